#include "app/WorkingDayForms.h"

#include "app/EntryFormSetup.h"
#include "frame/core/GlobalSettings.h"
#include "frame/nav/EntryForms.h"
#include "time/day/forms/AzistForm.h"

#include <QDate>

namespace mivo::app {

namespace {

namespace tf = zeit::tag::forms;

bool tagesformOeffnen(const tf::AzistAufruf& aufruf, const nav::EntryFormCall& call) {
    // The installation records time by projects: the project day form takes the day over.
    if (frame::getglobsetting(QStringLiteral("projektzeiterfassung"), QStringLiteral("0")) == QLatin1String("1"))
        return nav::openEntryForm({QStringLiteral("azist2"), {aufruf.tagId, 0, aufruf.datum.isValid() ? aufruf.datum : QDate::currentDate()},
                                   call.modal, call.readOnly});
    return showEntryForm(std::make_unique<tf::AzistForm>(entryFormSetup(QStringLiteral("azist"), tf::AzistForm::kTyp), aufruf), call.modal);
}

bool tagNachNummer(const nav::EntryFormCall& call) {
    return tagesformOeffnen({call.args.value(0).toLongLong(), call.args.value(2).toDate(), call.args.value(3).toLongLong()}, call);
}

}  // namespace

void registerWorkingDayForms() {
    nav::registerEntryForm(QStringLiteral("ticketzeiten"), tagNachNummer);
    nav::registerEntryForm(QStringLiteral("azist"), tagNachNummer);
    nav::registerEntryForm(QStringLiteral("azist3"), [](const nav::EntryFormCall& call) {
        return tagesformOeffnen({0, call.args.value(1).toDate(), call.args.value(0).toLongLong()}, call);
    });
}

}  // namespace mivo::app
