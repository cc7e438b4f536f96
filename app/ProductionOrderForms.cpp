#include "app/ProductionOrderForms.h"

#include "app/EntryFormSetup.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "sales/print/Drucklauf.h"
#include "platform/expr/Commands.h"
#include "frame/core/AppContext.h"
#include "production/papers/forms/FertigungsauftragAuswahlForm.h"
#include "production/papers/forms/FertigungsauftragForm.h"
#include "production/papers/forms/FertigungsbestimmungForm.h"

#include <QApplication>

namespace mivo::app {

namespace {

namespace pf = mivo::production::papers::forms;

// Opens the production papers modally; true unless the user cancelled.
bool papiere(qint64 aufnid, int art, const QString& titel) {
    pf::FertigungsbestimmungForm form(listDialogSetup(QStringLiteral("fertbestimmungen"), 0), aufnid, art, titel,
                                      QApplication::activeWindow());
    if (!form.geoeffnet())
        return false;
    form.exec();
    return !form.labort;
}

}  // namespace

void registerProductionOrderForms() {
    // DO fertbestimmungen WITH <order id>[, <kind>] of a print definition of orders.
    sales::print::druckbefehle().registerRoutine(QStringLiteral("fertbestimmungen"), [](const expr::CallContext& call) {
        const qint64 aufnid = call.args.empty() ? 0 : call.args[0].asDecimal().toInt64().value_or(0);
        const int art = call.args.size() > 1 && call.args[1].isNumber() ? int(call.args[1].asDecimal().toInt64().value_or(0)) : 0;
        const expr::Value titel = call.variables.get(QStringLiteral("ctitel"));
        const bool gedruckt = papiere(aufnid, art, titel.isText() ? titel.asText().trimmed() : QString());
        if (!gedruckt)
            call.variables.set(QStringLiteral("labort"), expr::Value(true));  // the caller's cancel flag
        return expr::Value(gedruckt);
    });
    nav::registerEntryForm(QStringLiteral("fertbestimmungen"), [](const nav::EntryFormCall& call) {
        papiere(call.args.value(0).toLongLong(), call.args.value(1).toInt(), QString());
        return true;
    });
    // fertauftrag(id[, folder, position]): the navigator's type 9501 and the order bill of material.
    nav::registerEntryForm(QStringLiteral("fertauftrag"), [](const nav::EntryFormCall& call) {
        return showEntryForm(std::make_unique<pf::FertigungsauftragForm>(entryFormSetup(QStringLiteral("fertauftrag"), pf::FertigungsauftragForm::kTyp),
                                                                         call.args.value(0).toLongLong(), call.args.value(1).toLongLong(),
                                                                         call.args.value(2).toLongLong()),
                             call.modal);
    });
    // ufauftrag(line id): answers `nauftrag` (and `labort` on cancel) in the caller's answer map.
    nav::registerSubsystem(QStringLiteral("ufauftrag"), [](const QVariantMap& args, QVariantMap& antwort) {
        db::Database* database = frame::appContext().tenant.database;
        if (!database)
            return false;
        const qint64 nauftrag = pf::ufauftrag(*database, args.value(QStringLiteral("stuid")).toLongLong(), QApplication::activeWindow());
        antwort.insert(QStringLiteral("nauftrag"), nauftrag);
        antwort.insert(QStringLiteral("labort"), nauftrag < 0);
        return true;
    });
    // The document form's "Fertigung": the production order papers of the document.
    nav::registerEntryForm(QStringLiteral("fertigung2"), [](const nav::EntryFormCall& call) {
        papiere(call.args.value(0).toLongLong(), 1, QString());
        return true;
    });
}

}  // namespace mivo::app
