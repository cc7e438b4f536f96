#include "app/OrderBomListForms.h"

#include "frame/core/AppContext.h"
#include "frame/nav/EntryForms.h"
#include "sales/print/Drucklauf.h"
#include "platform/expr/Commands.h"
#include "purchase/bomlists/Druckbefehl.h"
#include "purchase/bomlists/forms/Anfragedialoge.h"
#include "purchase/bomlists/forms/GewichtForm.h"
#include "purchase/bomlists/forms/Kostenartwahl.h"

#include <QApplication>

namespace mivo::app {

void registerOrderBomListForms() {
    sales::print::druckbefehle().registerRoutine(QStringLiteral("stueckliste"), [](const expr::CallContext& call) {
        return purchase::bomlists::stuecklistenbefehl(call, purchase::bomlists::kostenartpicker(QApplication::activeWindow()));
    });
    sales::print::druckbefehle().registerRoutine(QStringLiteral("stueckliste2"), [](const expr::CallContext& call) {
        return purchase::bomlists::exportbefehl(call, purchase::bomlists::exportdialoge(QApplication::activeWindow()));
    });
    nav::registerEntryForm(QStringLiteral("matanf"), [](const nav::EntryFormCall& call) {
        db::Database* db = frame::appContext().tenant.database;
        if (!db)
            return false;
        std::vector<qint64> koepfe;
        for (const QVariant& v : call.args.value(1).toList())
            koepfe.push_back(v.toLongLong());
        purchase::bomlists::materialanfrageStarten(*db, call.args.value(0).toInt(), koepfe, QApplication::activeWindow());
        return true;
    });
    nav::registerEntryForm(QStringLiteral("gewicht"), [](const nav::EntryFormCall&) {
        db::Database* db = frame::appContext().tenant.database;
        if (!db)
            return false;
        purchase::bomlists::GewichtForm form(*db, QApplication::activeWindow());
        form.exec();
        return true;
    });
}

}  // namespace mivo::app
