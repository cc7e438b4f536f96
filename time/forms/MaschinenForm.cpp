/*
 * Edits a machine, which is stored as a row of the person table and told apart by a flag. The
 * constructor opens the row, sets that flag on a new one, binds the fields and adds the folder
 * tree; `beforeSave` then checks the name on the same cursor. If the row cannot be opened,
 * `geoeffnet_` stays false and no widgets are built.
 */
#include "time/forms/MaschinenForm.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "schema/Fields.h"
#include "time/forms/Formbausteine.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace mivo::time::forms {

namespace P = fields::person;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

MaschinenForm::MaschinenForm(const ui::FormSetup& setup, qint64 id, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("maschinen2"));
    setWindowTitle(QStringLiteral("Maschine"));
    titleLabel()->hide();
    const QString alias = n(P::kTable);
    if (!openMainRecord(alias, n(P::per_nid), id, QStringLiteral("Maschine nicht gefunden")))
        return;
    db::Cursor& c = *session().cursor(alias);
    // The row's own id is kept, since the argument can be 0 or negative for a new machine. The
    // folder tree below relies on it.
    id_ = c.id();
    // Tests the argument, not `id_`: a value of 0 or less asks for a new row, and only then is the
    // flag set. An existing row keeps the flag it has.
    if (id <= 0)
        c.setValue(n(P::per_lmaschine), true);
    auto* felder = new QGridLayout;
    name = textfeld(*this, *felder, 0, QStringLiteral("Name"), alias, P::per_cname);
    nummer = textfeld(*this, *felder, 1, QStringLiteral("Nummer"), alias, P::per_cnummer, 120);
    felder->addWidget(new ui::BaseLabel(QStringLiteral("Arbeitszeitmodell"), this), 2, 0);
    modell = new ui::BaseComboText(this);
    modell->setObjectName(n(P::per_nazeid));
    modell->settings.ntype = 22;
    modell->settings.canzeigefeld = n(fields::arbeitszeit::aze_cbez);
    // The box is bound only if lookup type 22 is registered; otherwise it is disabled and leaves
    // the stored model untouched.
    if (ui::lookupTypeRow(22))
        binder().bind(*modell, alias, n(P::per_nazeid));
    else
        modell->setEnabled(false);
    felder->addWidget(modell, 2, 1);
    prozent = textfeld(*this, *felder, 3, QStringLiteral("Prozent"), alias, P::per_nproz, 80);
    planung = haken(*this, *felder, 4, QStringLiteral("In der Planung"), alias, P::per_lplanung);
    // The first row behind the fields takes the spare height, which keeps the fields together at
    // the top.
    felder->setRowStretch(felder->rowCount(), 1);

    ordner = new ui::KatTreeView(*this, std::move(rights), this);
    ordner->setObjectName(QStringLiteral("ordner"));
    ordner->setMinimumWidth(180);
    // Type and record id have to be in place before `start` opens the tree at folder `nkat`.
    ordner->ntype = kTyp;
    ordner->nzuord = id_;
    ordner->start(nkat);
    auto* zeile = new QHBoxLayout;
    zeile->addLayout(felder, 3);
    zeile->addWidget(ordner, 1);
    contentLayout()->addLayout(zeile);
    resize(620, 320);
    geoeffnet_ = init();
}

// The name is trimmed only for the test, so a name of blanks alone is refused while the stored
// text is not altered.
bool MaschinenForm::beforeSave() {
    const db::Cursor& c = *session().cursor(n(P::kTable));
    if (c.value(n(P::per_cname)).toString().trimmed().isEmpty()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie den Namen der Maschine ein. Es wurde nichts gespeichert."),
                          frame::IconExclamation, QStringLiteral("Maschine"));
        return false;
    }
    return true;
}

}  // namespace mivo::time::forms
