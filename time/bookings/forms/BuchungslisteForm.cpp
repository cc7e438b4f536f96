/*
 * Supplies the rows and the editor call for the list frame in the base class, which does the
 * display, the deletion and the reloading.
 */
#include "time/bookings/forms/BuchungslisteForm.h"

#include "frame/core/GlobalSettings.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/DataSession.h"
#include "time/bookings/Buchungsliste.h"
#include "ui/base/BaseButton.h"

#include <QCheckBox>

namespace mivo::time::bookings::forms {

BuchungslisteForm::BuchungslisteForm(const ui::FormSetup& setup, qint64 person, const QDate& tag, QWidget* parent)
    : BuchungslisteRahmen(setup, QStringLiteral("istzeit"),
                          {QStringLiteral("Auftrag"), QStringLiteral("Pos."), QStringLiteral("Arbeitsschritt"), QStringLiteral("Datum"),
                           QStringLiteral("Beginn"), QStringLiteral("Buchungsart"), QStringLiteral("Bereich")},
                          tag, parent),
      person_(person), tag_(tag) {
    okButton()->hide();
    resize(760, 420);
    // Called here and not in the base constructor, where the virtual lesen() would not yet reach
    // this class and person_ and tag_ would be unset.
    aufbauen();
}

BuchungslisteRahmen::Inhalt BuchungslisteForm::lesen() {
    const Buchungsliste l = buchungsliste(session().database(), person_, tag_, nurHeute->isChecked());
    Inhalt i{l.personGefunden, l.nummer, l.name, {}};
    // The cells must keep the order of the captions passed to the constructor.
    for (const Listenzeile& z : l.zeilen)
        i.zeilen.push_back({z.id, {z.auftrag, z.pos, z.arbeitsschritt, zeitText(z.datum), zeitText(z.beginn), z.art, z.bereich}});
    return i;
}

// Only an existing booking can go to istzeit4, and only with the setting at 1; id 0, a new
// booking, goes to istzeit2 in either case.
void BuchungslisteForm::bearbeiten(qint64 buchung) {
    const bool projekt = buchung != 0 && frame::getglobsetting(QStringLiteral("projektzeiterfassung"), QStringLiteral("0")).trimmed() ==
                                             QLatin1String("1");
    nav::openEntryForm({projekt ? QStringLiteral("istzeit4") : QStringLiteral("istzeit2"), {buchung, person_}, projekt});
}

}  // namespace mivo::time::bookings::forms
