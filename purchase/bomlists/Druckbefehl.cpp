/*
 * Connects two commands of a print definition to the parts list and its workbook export. Both take
 * session, context and output settings from the running print command and give up with a message
 * when there is none. Arguments are read leniently: a missing one or one of the wrong type counts
 * as not given.
 */
#include "purchase/bomlists/Druckbefehl.h"

#include "output/ReportRun.h"
#include "sales/print/DruckKontext.h"
#include "sales/print/Drucklauf.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/expr/Commands.h"
#include "purchase/bomoutputs/Stuecklistendruck.h"
#include "purchase/orderbom/Disposition.h"

namespace mivo::purchase::bomlists {

expr::Value stuecklistenbefehl(const expr::CallContext& call, const Kostenartpicker& picker) {
    sales::print::Befehlsumgebung* lauf = sales::print::laufenderBefehl();
    if (!lauf) {
        sales::print::dienstFehlt("stueckliste");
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
    // A quantity of zero is treated like a missing one: nmenge stays unset and each position
    // prints with its own quantity.
    if (const std::optional<db::Decimal> m = zahl(2); m && !m->isZero())
        a.nmenge = *m;
    a.lnorekursion = logisch(4);
    // Leaves before any list is built, so the session is not touched.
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

expr::Value exportbefehl(const expr::CallContext& call, const Exportdialoge& dialoge) {
    sales::print::Befehlsumgebung* lauf = sales::print::laufenderBefehl();
    if (!lauf) {
        sales::print::dienstFehlt("stueckliste2");
        return expr::Value(false);
    }
    // The second argument is lret; when true the call succeeds without exporting.
    if (call.args.size() > 1 && call.args[1].isLogical() && call.args[1].asBool())
        return expr::Value(true);
    const sales::print::DruckKontext& k = lauf->kontext;
    std::vector<qint64> koepfe(k.aauswahl.begin(), k.aauswahl.end());
    if (koepfe.empty()) {
        // Without marked bills a numeric first argument names the bill, otherwise the record being
        // printed does. With 7, 9 and 12 marked, the call for 7 exports all three and the calls
        // for 9 and 12 just succeed.
        const qint64 nid = !call.args.empty() && call.args[0].isNumber() ? call.args[0].asDecimal().toInt64().value_or(0) : k.nid;
        koepfe.push_back(nid);
    } else if (k.nid != koepfe.front()) {
        return expr::Value(true);  // the marked bills went out with the first of them
    }
    // Cancelled or refused (told the user) ends nothing else of the run.
    tabellenexport(lauf->session, koepfe, orderbom::dispositionen(), bomoutputs::vorlagendatei(), dialoge);
    return expr::Value(true);
}

}  // namespace mivo::purchase::bomlists
