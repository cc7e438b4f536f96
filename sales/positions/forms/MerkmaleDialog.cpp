/*
 * Shows a set of characteristic values as a grid of inputs and keeps the two in step. The values
 * live in `werte_`, and the widgets only display them, found by characteristic id through two
 * hashes. A user's change goes into `werte_` first, and then the display is renewed from there,
 * because one entry can alter computed values in other rows. `bearbeiten` is the modal entry
 * point, and only the save button writes the values on.
 */
#include "sales/positions/forms/MerkmaleDialog.h"

#include "platform/db/Cursor.h"
#include "sales/positions/editor/PositionEdit.h"
#include "schema/Fields.h"
#include "ui/base/BaseLabel.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace mivo::sales::forms {

// `werte` must not be null, since the rows are built from it right here. `bearbeiten` makes sure
// of that before it creates the dialog.
MerkmaleDialog::MerkmaleDialog(std::unique_ptr<Merkmalwerte> werte, QWidget* parent) : QDialog(parent), werte_(std::move(werte)) {
    setObjectName(QStringLiteral("parameter"));
    setWindowTitle(QStringLiteral("Parameter"));
    auto* l = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    flaeche_ = new QWidget(scroll);
    // The grid has to be set on the widget before `setWidget`, because a scroll area does not show
    // a widget that gets its layout later.
    raster_ = new QGridLayout(flaeche_);
    scroll->setWidget(flaeche_);
    l->addWidget(scroll, 1);
    auto* knoepfe = new QDialogButtonBox(this);
    QPushButton* sichern = knoepfe->addButton(QStringLiteral("Speichern"), QDialogButtonBox::AcceptRole);
    sichern->setObjectName(QStringLiteral("cmdSpeichern"));
    QPushButton* abbrechen = knoepfe->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    abbrechen->setObjectName(QStringLiteral("cmdAbbrechen"));
    // The button calls `speichern()` itself and accepts only on success, so a failed save leaves
    // the dialog open with the entries.
    connect(sichern, &QPushButton::clicked, this, [this] {
        if (speichern())
            accept();
    });
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    l->addWidget(knoepfe);
    zeilenBauen();
    resize(520, 420);
}

// False has two meanings here: no values could be opened for the article, or the user left without
// saving.
bool MerkmaleDialog::bearbeiten(PositionEdit& edit, QWidget* parent) {
    // The master article as the position now holds it (after a take-over too).
    const qint64 stamm = edit.position().value(QString::fromUtf8(mivo::fields::auftragdetail::adt_nartid2)).toInt();
    std::unique_ptr<Merkmalwerte> w = Merkmalwerte::oeffnen(edit, stamm);
    if (!w)
        return false;
    MerkmaleDialog d(std::move(w), parent);
    return d.exec() == QDialog::Accepted;
}

void MerkmaleDialog::zeilenBauen() {
    // The rows go later: a choice box may be the sender of the change being handled.
    while (QLayoutItem* item = raster_->takeAt(0)) {
        // `takeAt` hands over the layout item, which is deleted below, while the widget still
        // belongs to `flaeche_`. It is hidden at once because it lives on until the event loop
        // runs, and would otherwise show through the new rows.
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    // The hashes must be emptied with the grid, or `werteZeigen` would write into inputs that are
    // about to be deleted.
    eingaben_.clear();
    auswahlen_.clear();
    int z = 0;
    for (const MerkmalZeile& zeile : werte_->zeilen()) {
        const Merkmal* m = werte_->merkmal(zeile.merkmal);
        // A row whose characteristic is not found is skipped before `z` is raised, so it leaves no
        // gap in the grid.
        if (!m)
            continue;
        auto* name = new ui::BaseLabel(m->bez, flaeche_);
        name->setContentsMargins(zeile.eingerueckt ? 24 : 0, 0, 0, 0);
        raster_->addWidget(name, z, 0);
        const qint64 id = m->id;
        if (m->art == Merkmal::Auswahlbox) {
            auto* box = new QComboBox(flaeche_);
            box->setObjectName(QStringLiteral("mer_%1").arg(id));
            const std::vector<const Merkmal*> optionen = werte_->optionen(id);
            for (const Merkmal* o : optionen)
                box->addItem(o->bez, o->id);
            // `findData` gives -1 when no option is chosen yet, which leaves the box empty.
            box->setCurrentIndex(box->findData(werte_->gewaehlteOption(id)));
            // `activated` is sent only for a choice by the user, unlike `currentIndexChanged`, so
            // presetting the box does not count as one.
            connect(box, QOverload<int>::of(&QComboBox::activated), this, [this, id](int i) { optionGewaehlt(id, i); });
            raster_->addWidget(box, z, 1);
            auswahlen_.insert(id, box);
        } else {
            auto* e = new QLineEdit(flaeche_);
            e->setObjectName(QStringLiteral("mer_%1").arg(id));
            e->setReadOnly(m->art == Merkmal::Berechnung);
            connect(e, &QLineEdit::editingFinished, this, [this, id] { eingabeVerlassen(id); });
            raster_->addWidget(e, z, 1);
            eingaben_.insert(id, e);
            if (!m->einheit.isEmpty())
                raster_->addWidget(new ui::BaseLabel(m->einheit, flaeche_), z, 2);
        }
        ++z;
    }
    raster_->setRowStretch(z, 1);
    raster_->setColumnStretch(1, 1);
    werteZeigen();
}

// Renews every input, not just the edited one, as computed values may depend on it. Values that
// could not be computed turn red, and the empty style sheet takes the colour away again.
void MerkmaleDialog::werteZeigen() {
    for (auto i = eingaben_.begin(); i != eingaben_.end(); ++i) {
        const bool fehlt = werte_->nichtBerechnet(i.key());
        i.value()->setText(werte_->anzeige(i.key()));
        i.value()->setStyleSheet(fehlt ? QStringLiteral("color: red;") : QString());
    }
}

void MerkmaleDialog::eingabeVerlassen(qint64 merkmal) {
    QLineEdit* e = eingaben_.value(merkmal);
    const Merkmal* m = werte_->merkmal(merkmal);
    // `editingFinished` comes on Return and again when the focus leaves. Only typing sets the
    // modified flag and `setText` clears it, so the second signal ends here and an unchanged input
    // is not evaluated.
    if (!e || !m || m->art == Merkmal::Berechnung || !e->isModified())
        return;
    e->setModified(false);
    werte_->eingabe(merkmal, e->text());
    werteZeigen();
}

void MerkmaleDialog::optionGewaehlt(qint64 merkmal, int index) {
    QComboBox* box = auswahlen_.value(merkmal);
    if (!box || index < 0)
        return;
    const std::size_t vorher = werte_->zeilen().size();
    // The item data holds the option's id, stored by `zeilenBauen`, so the box index is turned
    // into an id here.
    werte_->auswahl(merkmal, box->itemData(index).toLongLong());
    if (werte_->zeilen().size() != vorher)
        zeilenBauen();
    else
        werteZeigen();
}

bool MerkmaleDialog::speichern() { return werte_->speichern(); }

}  // namespace mivo::sales::forms
