/*
 * Bridges a print definition's command to the dunning run: it takes the session, print context and
 * output values from the print run under way, hands them to `mahnung` and turns the outcome into a
 * value for the expression.
 */
#include "sales/receivables/Mahnbefehl.h"

#include "sales/print/Drucklauf.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/expr/Commands.h"
#include "sales/receivables/Mahnlauf.h"

namespace mivo::sales::mahnung {

expr::Value mahnbefehl(const expr::CallContext& call) {
    const QString labort = QStringLiteral("labort");
    call.variables.set(labort, true);
    sales::print::Befehlsumgebung* lauf = sales::print::laufenderBefehl();
    if (!lauf) {
        sales::print::dienstFehlt("mahnung");
        return expr::Value(false);
    }
    const Mahnausgabe a = sales::print::befehlsausgabe(call, *lauf);
    const qint64 nid = call.args.size() > 5 && call.args[5].isNumber() ? call.args[5].asDecimal().toInt64().value_or(0) : 0;
    // The printer the run's printer choice picked serves the letters unless the period dialog names one.
    sales::print::GelieheneWerte geliehen(lauf->kontext.print.values);
    if (!lauf->kontext.laufDrucker.isEmpty())
        geliehen.set(QStringLiteral("cdrucker"), lauf->kontext.laufDrucker);
    const bool ok = mahnung(lauf->session, lauf->kontext.print, a, nid);
    // Set again after the dunning, so that the flag holds whatever the printing in between left in
    // it.
    call.variables.set(labort, true);
    return expr::Value(ok);
}

}  // namespace mivo::sales::mahnung
