/*
 * Registers the turnover dialogs under the names by which the rest of the program opens them. Each
 * call builds a new form from the list setup of the same name, so no state carries over from one
 * opening to the next. `umsaetze` is entered twice: as an entry form that is just shown, and as a
 * subsystem that also returns what the user chose.
 */
#include "app/StatisticsForms.h"

#include "app/EntryFormSetup.h"
#include "exchange/forms/UmsatzMonateForms.h"
#include "exchange/forms/UmsatzlisteForm.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"

#include <QDate>

namespace mivo::app {

void registerStatisticsForms() {
    namespace X = exchange::forms;
    nav::registerEntryForm(QStringLiteral("umsaetze"), [](const nav::EntryFormCall&) {
        return showEntryForm(std::make_unique<X::UmsatzBerechnungForm>(listDialogSetup(QStringLiteral("umsaetze"), X::UmsatzBerechnungForm::kTyp),
                                                                        QDate::currentDate()),
                             true);
    });
    // The office export's call: the dialog with the period, "labort" and, after OK, "dvon"/"dbis".
    nav::registerSubsystem(QStringLiteral("umsaetze"), [](const QVariantMap&, QVariantMap& antwort) {
        // Kept on the stack instead of going through showEntryForm(), because its fields are read
        // after exec() has returned.
        X::UmsatzBerechnungForm form(listDialogSetup(QStringLiteral("umsaetze"), X::UmsatzBerechnungForm::kTyp), QDate::currentDate());
        form.exec();
        // Closing the dialog in any way other than accepting it counts as an abort, even if the
        // form did not set its own flag. The two dates are filled in either way, so a caller has
        // to look at "labort" first.
        antwort.insert(QStringLiteral("labort"), form.labort || form.result() != QDialog::Accepted);
        antwort.insert(QStringLiteral("dvon"), form.dvon);
        antwort.insert(QStringLiteral("dbis"), form.dbis);
        return true;
    });
    nav::registerEntryForm(QStringLiteral("umsaetze2"), [](const nav::EntryFormCall&) {
        return showEntryForm(std::make_unique<X::UmsatzAnzeigeForm>(listDialogSetup(QStringLiteral("umsaetze2"), X::UmsatzAnzeigeForm::kTyp)), true);
    });
    nav::registerEntryForm(QStringLiteral("umsatzliste"), [](const nav::EntryFormCall&) {
        return showEntryForm(std::make_unique<X::UmsatzlisteForm>(listDialogSetup(QStringLiteral("umsatzliste"), X::UmsatzlisteForm::kTyp),
                                                                   QDate::currentDate()),
                             true);
    });
}

}  // namespace mivo::app
