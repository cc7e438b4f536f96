/*
 * Builds the common body of a catalogue form: a two-column grid of captions and bound boxes, set
 * beside a folder tree. `Feldzeilen` fills the grid row by row, and `feldUndOrdner` then puts the
 * finished grid into the form's content layout. Until that call the grid has no owner, so each
 * grid built has to be handed over.
 */
#include "masters/catalogues/forms/Katalogform.h"

#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/StandardForm2.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace mivo::masters::catalogues {

Feldzeilen::Feldzeilen(ui::StandardForm2& form, QString alias) : form_(form), alias_(std::move(alias)), felder_(new QGridLayout) {
    felder_->setColumnStretch(1, 1);
}

// Doesn't advance the row: whatever belongs beside the caption goes into the same row, and a
// caller placing it itself must then call `weiter()`.
ui::BaseLabel* Feldzeilen::beschriftung(const QString& text) {
    auto* l = new ui::BaseLabel(text, &form_);
    l->setWordWrap(false);
    felder_->addWidget(l, zeile_, 0);
    letzte_ = l;
    return l;
}

ui::BaseTextBox* Feldzeilen::box(const QString& text, const char* feld, int zeichen) {
    beschriftung(text);
    auto* b = new ui::BaseTextBox(&form_);
    b->setObjectName(QString::fromUtf8(feld));
    form_.binder().bind(*b, alias_, QString::fromUtf8(feld));
    if (zeichen > 0)
        b->setMaxLength(zeichen);
    // The row advances only here, after caption and box share it.
    felder_->addWidget(b, zeile_++, 1);
    return b;
}

ui::BaseTextBox* Feldzeilen::nummer(const QString& text, const char* feld) {
    ui::BaseTextBox* b = box(text, feld);
    b->setLocked(true);
    return b;
}

ui::KatTreeView* feldUndOrdner(ui::StandardForm2& form, QGridLayout* felder, int typ, qint64 id, qint64 nkat,
                               ui::RightsCheck rights) {
    auto* links = new QVBoxLayout;
    links->addLayout(felder);
    links->addStretch();
    auto* ordner = new ui::KatTreeView(form, std::move(rights), &form);
    ordner->setObjectName(QStringLiteral("ordner"));
    // Type and record id are set before `start`, which opens the tree.
    ordner->ntype = typ;
    ordner->nzuord = id;
    ordner->start(nkat);
    auto* zeile = new QHBoxLayout;
    zeile->addLayout(links, 3);
    zeile->addWidget(ordner, 2);
    form.contentLayout()->addLayout(zeile);
    return ordner;
}

}  // namespace mivo::masters::catalogues
