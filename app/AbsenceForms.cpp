#include "app/AbsenceForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "time/absences/forms/Fehlzeiten2Form.h"
#include "time/absences/forms/FehlzeitenForm.h"
#include "time/absences/forms/ZeitkorrekturForm.h"
#include "navigator/services/Hauptliste.h"

namespace mivo::app {

namespace {

// (person, date) or (person, "curdata", marked days); -1 books the marked rows of the main
// list; nothing given: the main list's user, else its marked rows.
time::absences::forms::Fehlzeiten2Aufruf aufruf(const nav::EntryFormCall& call) {
    time::absences::forms::Fehlzeiten2Aufruf a;
    a.person = call.args.value(0).toLongLong();
    if (call.args.isEmpty())
        a.person = frame::appContext().nav.akt_nuser > 0 ? frame::appContext().nav.akt_nuser : -1;
    const QVariant zweites = call.args.value(1);
    if (zweites.typeId() == QMetaType::QString && !zweites.toString().isEmpty()) {
        a.mitTagen = true;
        for (const QVariant& d : call.args.value(2).toList())
            a.tage.push_back(d.toDate());
    } else {
        a.datum = zweites.toDate();
    }
    if (a.person == -1)
        for (const qint64 id : navigator::hauptlisteMarkiert())
            a.personen.push_back(id);
    return a;
}

}  // namespace

void registerAbsenceForms() {
    nav::registerEntryForm(QStringLiteral("fehlzeiten2"), [](const nav::EntryFormCall& call) {
        time::absences::forms::Fehlzeiten2Aufruf a = aufruf(call);
        if (a.person == -1 && a.personen.empty()) {
            frame::basemsgbox(QStringLiteral("Keine Auswahl"), frame::IconExclamation, QStringLiteral("mivo"));
            return false;
        }
        return showEntryForm(std::make_unique<time::absences::forms::Fehlzeiten2Form>(entryFormSetup(QStringLiteral("fehlzeiten2"), 0),
                                                                                         std::move(a)),
                             call.modal);
    });
    // fehlzeiten(day id, person id, booking id, date): modal; without a person the main list's user.
    nav::registerEntryForm(QStringLiteral("fehlzeiten"), [](const nav::EntryFormCall& call) {
        const qint64 tag = call.args.value(0).toLongLong();
        qint64 person = call.args.value(1).toLongLong();
        if (tag <= 0 && person <= 0)
            person = frame::appContext().nav.akt_nuser;
        if (tag <= 0 && person <= 0) {
            frame::basemsgbox(QStringLiteral("Keine Auswahl"), frame::IconExclamation, QStringLiteral("mivo"));
            return false;
        }
        return showEntryForm(std::make_unique<time::absences::forms::FehlzeitenForm>(entryFormSetup(QStringLiteral("fehlzeiten"), 0), tag,
                                                                                        person, call.args.value(2).toLongLong(),
                                                                                        call.args.value(3).toDate()),
                             true);
    });
    nav::registerEntryForm(QStringLiteral("zeitkorrektur"), [](const nav::EntryFormCall& call) {
        return showEntryForm(
            std::make_unique<time::absences::forms::ZeitkorrekturForm>(entryFormSetup(QStringLiteral("zeitkorrektur"), 0)), call.modal);
    });
}

}  // namespace mivo::app
