#include "app/CostingRunForms.h"

#include "app/EntryFormSetup.h"
#include "sales/print/DruckKontext.h"
#include "sales/print/Drucklauf.h"
#include "platform/expr/Commands.h"
#include "production/costing/forms/NachkalklaufForm.h"

namespace mivo::app {

void registerCostingRunForms() {
    // DO FORM nachkalk WITH mode, title: modal over the print dialog; its output choices and
    // the ticked rows of the list come from the running definition.
    sales::print::druckbefehle().registerForm(QStringLiteral("nachkalk"), [](const expr::CallContext& call) {
        sales::print::Befehlsumgebung* lauf = sales::print::laufenderBefehl();
        const int modus = !call.args.empty() && call.args[0].isNumber() ? int(call.args[0].asNumber()) : 0;
        const QString titel = call.args.size() > 1 && call.args[1].isText() ? call.args[1].asText() : QString();
        std::vector<qint64> auswahl;
        std::optional<output::ReportArgs> ausgabe;
        output::PrintContext* druck = nullptr;
        if (lauf) {
            // A definition run once per ticked row opens the dialog for the first of them only.
            const sales::print::DruckKontext& k = lauf->kontext;
            if (!k.aauswahl.empty() && k.nid != 0 && k.nid != k.aauswahl.front())
                return expr::Value(true);
            auswahl = k.aauswahl;
            output::ReportArgs a;
            a.nformat = lauf->nformat;
            a.noutput = lauf->noutput;
            a.cemail = lauf->cemail;
            a.coutfile = lauf->cfile;
            a.cfax = lauf->cfax;
            ausgabe = a;
            druck = &lauf->kontext.print;
        }
        production::costing::forms::NachkalklaufForm form(listDialogSetup(QStringLiteral("nachkalk"), 0), modus, titel, std::move(auswahl),
                                                         ausgabe, druck);
        // Closed otherwise than by the export (window button, Esc): as "Abbrechen".
        const bool abbruch = form.exec() != QDialog::Accepted || form.labort();
        if (abbruch)
            call.variables.set(QStringLiteral("labort"), true);
        return expr::Value(!abbruch);
    });
}

}  // namespace mivo::app
