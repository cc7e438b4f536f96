/*
 * Builds the entry form for one salutation: it opens the record, binds three boxes to its fields,
 * sets up the folder tree and runs the base form's opening. The steps depend on each other, since
 * the boxes and the tree need the opened cursor. The result of the opening is kept for the caller,
 * who must ask for it before showing the form.
 */
#include "masters/forms/AnredeForm.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace mivo::masters {

namespace anr = mivo::fields::anrede;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

AnredeForm::AnredeForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("anrede"));
    setWindowTitle(QStringLiteral("Anrede"));
    const QString alias = n(anr::kTable);

    // Leaving here keeps geoeffnet_ false and the control pointers null.
    if (!openMainRecord(alias, n(anr::anr_nid), nid, QStringLiteral("Nicht gefunden")))
        return;
    // Taken from the cursor, since for a new salutation nid names no record.
    const qint64 id = session().cursor(alias)->id();

    auto* felder = new QGridLayout;
    // One field constant serves as object name and bound column, so a box cannot be named after
    // one field and show another.
    const auto box = [&](const char* field, int row) {
        auto* b = new ui::BaseTextBox(this);
        b->setObjectName(n(field));
        binder().bind(*b, alias, n(field));
        felder->addWidget(b, row, 1);
        return b;
    };
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Nr."), this), 0, 0);
    nummer = box(anr::anr_nid, 0);
    nummer->setLocked(true);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Bezeichnung"), this), 1, 0);
    bezeichnung = box(anr::anr_cbez, 1);
    bezeichnung->setMaxLength(50);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Anredefloskel"), this), 2, 0);
    floskel = box(anr::anr_cfloskel, 2);
    floskel->setMaxLength(50);
    auto* hinweis = new ui::BaseLabel(QStringLiteral("% ist der Platzhalten für den Nachnamen"), this);
    hinweis->setObjectName(QStringLiteral("hinweis"));
    felder->addWidget(hinweis, 3, 1);
    felder->setColumnStretch(1, 1);
    // The empty row 4 takes the spare height, which keeps the boxes together at the top.
    felder->setRowStretch(4, 1);

    // The folder tree of type 31; opened from a folder, a new salutation is filed there.
    ordner = new ui::KatTreeView(*this, std::move(rights), this);
    ordner->setObjectName(QStringLiteral("ordner"));
    // start() is handed just the folder, so type and record are set on the tree beforehand.
    ordner->ntype = kTyp;
    ordner->nzuord = id;
    ordner->start(nkat);

    auto* zeile = new QHBoxLayout;
    zeile->addLayout(felder, 3);
    zeile->addWidget(ordner, 2);
    contentLayout()->addLayout(zeile);

    geoeffnet_ = init();
}

}  // namespace mivo::masters
