#include "sales/receivables/Mahnbefehl.h"

#include "output/print/Drucklauf.h"
#include "output/print/Nachdruckdienste.h"
#include "platform/expr/Commands.h"
#include "sales/receivables/Mahnlauf.h"

namespace mivo::sales::mahnung {

expr::Value mahnbefehl(const expr::CallContext& call) {
    const QString labort = QStringLiteral("labort");
    call.variables.set(labort, true);
    output::print::Befehlsumgebung* lauf = output::print::laufenderBefehl();
    if (!lauf) {
        output::print::dienstFehlt("mahnung");
        return expr::Value(false);
    }
    auto zahl = [&](std::size_t i, qint64 sonst) {
        return i < call.args.size() && call.args[i].isNumber() ? call.args[i].asDecimal().toInt64().value_or(sonst) : sonst;
    };
    auto text = [&](std::size_t i, const QString& sonst) {
        return i < call.args.size() && call.args[i].isText() ? call.args[i].asText() : sonst;
    };
    Mahnausgabe a;
    a.nformat = int(zahl(0, lauf->nformat));
    a.noutput = int(zahl(1, lauf->noutput));
    a.cemail = text(2, lauf->cemail);
    a.cfile = text(3, lauf->cfile);
    a.cfax = text(4, lauf->cfax);
    const bool ok = mahnung(lauf->session, lauf->kontext.print, a, zahl(5, 0));
    call.variables.set(labort, true);
    return expr::Value(ok);
}

}  // namespace mivo::sales::mahnung
