#include "purchase/bomlists/Druckbefehl.h"

#include "output/ReportRun.h"
#include "output/print/DruckKontext.h"
#include "output/print/Drucklauf.h"
#include "output/print/Nachdruckdienste.h"
#include "platform/expr/Commands.h"

namespace mivo::purchase::bomlists {

expr::Value stuecklistenbefehl(const expr::CallContext& call, const Kostenartpicker& picker) {
    output::print::Befehlsumgebung* lauf = output::print::laufenderBefehl();
    if (!lauf) {
        output::print::dienstFehlt("stueckliste");
        return expr::Value(false);
    }
    const auto zahl = [&](std::size_t i) -> std::optional<db::Decimal> {
        if (i < call.args.size() && call.args[i].isNumber())
            return call.args[i].asDecimal();
        return std::nullopt;
    };
    const auto logisch = [&](std::size_t i) { return i < call.args.size() && call.args[i].isLogical() && call.args[i].asBool(); };
    Druckaufruf a;
    a.nid = zahl(0).value_or(db::Decimal()).toInt64().value_or(0);
    a.nid2 = zahl(1).value_or(db::Decimal()).toInt64().value_or(0);
    if (const std::optional<db::Decimal> m = zahl(2); m && !m->isZero())
        a.nmenge = *m;
    a.lnorekursion = logisch(4);
    if (logisch(3))
        return expr::Value(true);  // nothing a command could read: the rows are only for the packing slip
    output::ReportArgs args;
    args.nformat = lauf->nformat;
    args.noutput = lauf->noutput;
    args.cemail = lauf->cemail;
    args.coutfile = lauf->cfile;
    args.cfax = lauf->cfax;
    return expr::Value(stuecklisteDrucken(lauf->session, a, picker, lauf->kontext.print, args));
}

}  // namespace mivo::purchase::bomlists
