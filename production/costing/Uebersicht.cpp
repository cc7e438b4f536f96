/*
 * Compares target and actual costs of a document, or of one of its positions, and prints the
 * comparison. uebersichtRechnen reads the document's number, subject and transport costs, runs the
 * post-costing routine and hands its totals to uebersichtAus, which forms the rows and margins.
 * uebersichtDrucken then sets the single values as print variables and passes the rows to the
 * report. Calculating and printing share only the finished overview and the call data, so both
 * need the same call: position, product and period are printed from it.
 */
#include "production/costing/Uebersicht.h"

#include "articles/Rechnen.h"
#include "frame/dialogs/MessageService.h"
#include "output/PrintContext.h"
#include "output/ReportRun.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/expr/Value.h"
#include "sales/postcosting/Nachkalkzahlen.h"
#include "schema/Fields.h"

namespace mivo::production::costing {

using namespace articles::rechnen;
using expr::Value;
namespace A = mivo::fields::auftrag;

namespace {
QString n(const char* f) { return QString::fromUtf8(f); }
const QString kArbeit = QStringLiteral("curnkueb");
}  // namespace

// The given revenue serves as both document value and position value, so the caller must pass the
// one that matches ganzerBeleg.
Uebersicht uebersichtAus(const nk::Summen& summen, const Decimal& erloes, const Decimal& ntk, bool ganzerBeleg) {
    nk::Zahlenaufruf a;
    a.summen = summen;
    a.ganzerBeleg = ganzerBeleg;
    a.nwert = erloes;
    a.positionswert = erloes;
    a.ntk = ntk;
    const nk::Zahlen z = nk::zahlenBerechnen(a);
    Uebersicht u;
    // Every row gets its difference here, so the sign is the same throughout: target 100 and
    // actual 120 give -20, an overrun. The order of the calls below is the order of the printed
    // rows.
    const auto zeile = [&u](const char* name, const Decimal& soll, const Decimal& ist, bool stunden = false) {
        u.zeilen.push_back({QString::fromUtf8(name), soll, ist, sub(soll, ist), stunden});
    };
    zeile("Stunden", z.sollzeit, z.istzeit, true);
    zeile("Lohn", z.solllohn, z.istlohn);
    zeile("Material", z.sollmat, z.istmat);
    zeile("Fremdleistungen", z.sollfremd, z.istfremd);
    zeile("Maschinenkosten", z.sollmasch, z.istmasch);
    zeile("Rückstellungen", z.sollrueck, z.istrueck);
    zeile("sonstige Kosten", z.sollsonst, z.istsonst);
    zeile("Gesamtkosten", z.sumsoll, z.sumist);
    u.erloes = erloes;
    // With revenue 1000, target costs 800 and actual costs 900, the margins are 200 and 100.
    u.deckungSoll = sub(erloes, z.sumsoll);
    u.deckungIst = sub(erloes, z.sumist);
    u.prozentSoll = nk::deckungProzent(erloes, z.sumsoll);
    u.prozentIst = nk::deckungProzent(erloes, z.sumist);
    return u;
}

std::optional<Uebersicht> uebersichtRechnen(db::DataSession& session, const nk::Uebersichtaufruf& aufruf) {
    const nk::NachkalkDienste& d = nk::nachkalkDienste();
    // Checked before the query, so this early return leaves no cursor open.
    if (!d.nachkalk) {
        nk::dienstFehlt(QStringLiteral("nachkalk"));
        return std::nullopt;
    }
    // The text ends in AND, which the condition from liveRows completes; the document id is bound
    // to the one placeholder.
    db::Cursor& c = session.select(kArbeit,
                                   db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND ", A::auf_cfaufnr, A::auf_cbetreff, A::auf_ntk,
                                               A::kTable, A::auf_nid) + db::liveRows(session.database()),
                                   {aufruf.naufid});
    if (!c.first()) {
        session.close(kArbeit);
        frame::basemsgbox(QStringLiteral("Auftrag nicht gefunden"), frame::IconExclamation, QStringLiteral("Nachkalkulation"));
        return std::nullopt;
    }
    // The values are copied out before the cursor is closed, and it is closed before the routine
    // runs.
    const QString nummer = c.value(n(A::auf_cfaufnr)).toString().trimmed();
    const QString betreff = c.value(n(A::auf_cbetreff)).toString().trimmed();
    // Position id 0 stands for the whole document. Only then do the document's transport costs
    // count; a single position gets 0 instead of bearing the costs of the entire document.
    const bool ganzerBeleg = aufruf.nposid == 0;
    const Decimal ntk = ganzerBeleg ? c.value(n(A::auf_ntk)).toDecimal() : Decimal(0);
    session.close(kArbeit);

    nk::NachkalkAufruf a;
    a.nid = aufruf.naufid;
    a.nadtid = aufruf.nposid;
    a.dvon = aufruf.dvon;
    a.dbis = aufruf.dbis;
    // An empty result is passed on without a message from here.
    const std::optional<nk::NachkalkErgebnis> e = d.nachkalk(session, a);
    if (!e)
        return std::nullopt;
    Uebersicht u = uebersichtAus(e->summen, aufruf.erloes, ntk, ganzerBeleg);
    u.nummer = nummer;
    u.betreff = betreff;
    return u;
}

report::Rows uebersichtliste(const Uebersicht& u) {
    report::Rows rows(QStringLiteral("curnkueb"), {QStringLiteral("kostenart"), QStringLiteral("soll"), QStringLiteral("ist"),
                                                   QStringLiteral("differenz"), QStringLiteral("einheit")});
    // Only the hours row carries "Std."; the cost rows and the total are in EUR.
    for (const Uebersichtzeile& z : u.zeilen)
        rows.addRow({Value(z.kostenart), Value(z.soll), Value(z.ist), Value(z.differenz),
                     Value(z.stunden ? QStringLiteral("Std.") : QStringLiteral("EUR"))});
    return rows;
}

bool uebersichtDrucken(const Uebersicht& u, const nk::Uebersichtaufruf& aufruf, output::PrintContext& druck, bool alsErsterDesSatzes) {
    expr::Variables& v = druck.values;
    // These overwrite values of the same names in the caller's print context and remain set there
    // after the call.
    v.set(QStringLiteral("erlös"), Value(u.erloes));
    v.set(QStringLiteral("ndeckungsoll"), Value(u.deckungSoll));
    v.set(QStringLiteral("ndeckungist"), Value(u.deckungIst));
    v.set(QStringLiteral("nprozentsoll"), Value(u.prozentSoll));
    v.set(QStringLiteral("nprozentist"), Value(u.prozentIst));
    v.set(n(A::auf_cfaufnr), Value(u.nummer));
    v.set(n(A::auf_cbetreff), Value(u.betreff));
    v.set(QStringLiteral("cposnr"), Value(aufruf.posnr));
    v.set(QStringLiteral("cprodukt"), Value(aufruf.produkt));
    v.set(QStringLiteral("dvon"), Value(aufruf.dvon));
    v.set(QStringLiteral("dbis"), Value(aufruf.dbis));
    druck.pageNumber = 1;
    druck.pageTotal = 1;
    druck.lfirstreportinset = true;
    // As the first of a set its pages wait for the lists that follow.
    druck.lnopreview = alsErsterDesSatzes;
    // The report data holds only a pointer to these rows, so they need a named local that lives
    // until prg_report has returned.
    const report::Rows rows = uebersichtliste(u);
    output::ReportData data;
    data.rows = &rows;
    output::ReportArgs args;
    args.creport = QString::fromUtf8(kUebersichtLayout);
    args.nformat = 7;
    return output::prg_report(druck, data, args);
}

}  // namespace mivo::production::costing
