/*
 * Builds the entry form for one workplace record and fills in its shortcut when the user leaves
 * the name. The constructor opens the record first, because the fields, the step tree and the
 * folder part all need its alias or id, and calls init() once they exist. From then on an event
 * filter on the name box leads to nameVerlassen().
 */
#include "production/forms/ArbeitsplatzForm.h"

#include "masters/catalogues/forms/Katalogform.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "production/Schrittzuordnung.h"
#include "production/forms/Formteile.h"
#include "production/forms/Schrittbaum.h"
#include "schema/Fields.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QEvent>
#include <QGridLayout>

namespace mivo::production::forms {

namespace {
namespace P = mivo::fields::arbeitsplatz;
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

ArbeitsplatzForm::ArbeitsplatzForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights, QWidget* parent)
    : StandardForm2(setup, parent) {
    setObjectName(QStringLiteral("arbeitsplatz"));
    setWindowTitle(QStringLiteral("Arbeitsplatz"));
    const QString alias = n(P::kTable);
    // On failure the constructor stops here: geoeffnet() stays false and the widget pointers stay
    // null, so test it before touching a field.
    if (!openMainRecord(alias, n(P::apl_nid), nid, QStringLiteral("nicht gefunden")))
        return;
    id_ = session().cursor(alias)->id();

    masters::catalogues::Feldzeilen f(*this, alias);
    nummer = f.nummer(QStringLiteral("Nr."), P::apl_nid);
    bezeichnung = f.box(QStringLiteral("Bezeichnung"), P::apl_cbez, 50);
    bezeichnung->installEventFilter(this);
    shortcut = f.box(QStringLiteral("Shortcut"), P::apl_ckey, 10);
    kommentar = haken(*this, *f.layout(), f.zeile(), QStringLiteral("Kommentar erforderlich"), alias, P::apl_lkommentar);
    f.weiter();
    sortierung = f.box(QStringLiteral("Sortierung"), P::apl_nsort);
    f.beschriftung(QStringLiteral("Arbeitsschritte"));
    f.weiter();
    schritte = new Schrittbaum(*this, n(fields::arbeitsschritte::arb_naplid), id_,
                               QStringLiteral("Arbeitschritt ist bereits einem anderen Arbeitsplatz zugeordnet"), this);
    f.layout()->addWidget(schritte, f.zeile(), 0, 1, 2);
    f.weiter();
    ordner = masters::catalogues::feldUndOrdner(*this, f.layout(), kTyp, id_, nkat, std::move(rights));
    geoeffnet_ = init();
    // The tree is switched by hand from lreadonly(), after init() has run.
    schritte->setEnabled(!lreadonly());
}

void ArbeitsplatzForm::nameVerlassen() {
    // Confirmed first, so that the shortcut is worked out after the name entry is complete. The
    // shortcut is set only if the result differs, so an unchanged one causes no edit.
    bezeichnung->confirm();
    const QString kuerzel = arbeitsplatzKuerzel(bezeichnung->text(), shortcut->text());
    if (kuerzel != shortcut->text())
        shortcut->setValue(db::Value(kuerzel));
}

bool ArbeitsplatzForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == bezeichnung && event->type() == QEvent::FocusOut && !lreadonly())
        nameVerlassen();
    return StandardForm2::eventFilter(watched, event);
}

}  // namespace mivo::production::forms
