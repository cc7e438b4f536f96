#include "time/project/forms/ProjektbuchungenForm.h"

#include "frame/nav/EntryForms.h"
#include "platform/db/DataSession.h"
#include "time/project/Projektbuchungen.h"

#include <QCheckBox>

namespace mivo::time::project::forms {

ProjektbuchungenForm::ProjektbuchungenForm(const ui::FormSetup& setup, qint64 projekt, qint64 person, const QDate& tag,
                                           QWidget* parent)
    : BuchungslisteRahmen(setup, QStringLiteral("istzeit3"),
                          {QStringLiteral("Projekt"), QStringLiteral("Beginn"), QStringLiteral("Datum"), QStringLiteral("Buchungsart")}, tag,
                          parent),
      projekt_(projekt), person_(person), tag_(tag) {
    resize(640, 420);
    aufbauen();
}

bookings::forms::BuchungslisteRahmen::Inhalt ProjektbuchungenForm::lesen() {
    const Projektbuchungen l = projektbuchungen(session().database(), projekt_, person_, tag_, nurHeute->isChecked());
    Inhalt i{l.personGefunden, l.nummer, l.name, {}};
    for (const Projektbuchung& z : l.zeilen)
        i.zeilen.push_back({z.id, {z.projekt, zeitText(z.beginn), zeitText(z.datum), z.art}});
    return i;
}

void ProjektbuchungenForm::bearbeiten(qint64 buchung) { nav::openEntryForm({QStringLiteral("istzeit4"), {buchung, person_}, true}); }

}  // namespace mivo::time::project::forms
