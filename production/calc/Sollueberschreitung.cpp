/*
 * Finds the work steps of order positions on which more hours were booked than planned, and prints
 * them. The search sums the bookings first; the positions found there limit the queries for
 * targets and position data, and the results are matched in memory by position and work step.
 * Printing runs the search, hands its cursor to the report and closes it. The command adds the
 * period dialog and takes session, format and print context from the running print job.
 */
#include "production/calc/Sollueberschreitung.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "sales/print/Drucklauf.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/expr/Commands.h"
#include "production/calc/Rechendienste.h"
#include "production/calc/Rechnen.h"
#include "production/costing/NachkalkLesen.h"
#include "purchase/lists/Listenzeilen.h"
#include "schema/Fields.h"

#include <algorithm>
#include <map>

namespace mivo::production::calc {

namespace F = mivo::fields;
namespace I = F::istzeit;
namespace S = F::sollzeit;
namespace P = F::auftragdetail;
namespace A = F::auftrag;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

using Schluessel = std::pair<qint64, qint64>;  // position, work step

// One line of the finished list; `soll` and `ist` are hours already rounded to two decimals.
struct Zeile {
    QString nummer, kunde, pos, text, schritt;
    Decimal soll, ist;
};

// Position numbers as numbers where both read as one ("2" before "10"), else as text.
bool posVor(const QString& a, const QString& b) {
    bool ea = false, eb = false;
    const double x = a.toDouble(&ea), y = b.toDouble(&eb);
    // Numerically equal texts such as "2" and "2.0" fall through to the text comparison, so they
    // still get a fixed order.
    if (ea && eb && x != y)
        return x < y;
    return a < b;
}

// Booked hours per position and work step. Bookings without a position (0) are left out, as they
// have no target to be compared with.
std::map<Schluessel, Decimal> gebuchteStunden(db::DataSession& s, const sales::listen::Zeitraum& z) {
    db::Database& d = s.database();
    std::map<Schluessel, Decimal> ist;
    const QString alias = QStringLiteral("curistsumme");
    // The upper bound is the day after `bis`, exclusive, so bookings at any time of the last day
    // count: a period ending 31 March reads up to, but not including, 1 April.
    const db::Cursor& c = s.select(alias,
                                   db::sqlText(u"SELECT {}, {}, SUM({}) FROM {} WHERE {} >= ? AND {} < ? AND ", I::ist_nadtid, I::ist_narbid,
                                               I::ist_nte, I::kTable, I::ist_ddatum, I::ist_ddatum) +
                                       db::liveRows(d) + db::sqlText(u" AND {} <> 0 GROUP BY {}, {}", I::ist_nadtid, I::ist_nadtid, I::ist_narbid),
                                   {costing::grenze(s, I::kTable, I::ist_ddatum, z.von), costing::grenze(s, I::kTable, I::ist_ddatum, z.bis.addDays(1))});
    for (int r = 0; r < c.rowCount(); ++r)
        ist[{c.value(r, 0).toInt(), c.value(r, 1).toInt()}] = c.value(r, 2).toDecimal();
    s.close(alias);
    return ist;
}

// Per position and work step the target minutes per unit and of set-up, from the set times of
// the articles that belong to the positions.
std::map<Schluessel, std::pair<Decimal, Decimal>> sollMinuten(db::DataSession& s, const std::vector<qint64>& positionen) {
    namespace Ar = F::artikel;
    db::Database& d = s.database();
    std::map<Schluessel, std::pair<Decimal, Decimal>> soll;
    QVariantList w;
    // The text of the IN list goes into the statement, while `w` carries the values bound to it.
    const QString liste = costing::inListe(positionen, w);
    const QString alias = QStringLiteral("cursollsumme");
    // The two sums stay apart because only the first, set quantity times unit minutes, is
    // multiplied by the position's quantity later; set-up minutes count once per position and
    // step.
    const db::Cursor& c = s.select(
        alias,
        db::sqlText(u"SELECT a.{}, z.{}, SUM(z.{} * z.{}), SUM(z.{}) FROM {} z JOIN {} a ON a.{} = z.{} AND ", Ar::art_nadtid, S::sol_narbid,
                    S::sol_nmenge, S::sol_nte, S::sol_ntr, S::kTable, Ar::kTable, Ar::art_nid, S::sol_nartid) +
            db::liveRows(d, "a") + QStringLiteral(" WHERE ") + db::liveRows(d, "z") +
            db::sqlText(u" AND z.{} > 0 AND a.{} IN %1 GROUP BY a.{}, z.{}", S::sol_nartid, Ar::art_nadtid, Ar::art_nadtid, S::sol_narbid).arg(liste),
        w);
    for (int r = 0; r < c.rowCount(); ++r)
        soll[{c.value(r, 0).toInt(), c.value(r, 1).toInt()}] = {c.value(r, 2).toDecimal(), c.value(r, 3).toDecimal()};
    s.close(alias);
    return soll;
}

// What the list shows of a position, plus `menge`, which scales its target minutes.
struct Positionsdaten {
    QString nummer, kunde, pos, text;
    Decimal menge;
};

// The positions whose document has an existing customer.
std::map<qint64, Positionsdaten> positionen(db::DataSession& s, const std::vector<qint64>& ids) {
    namespace Ad = F::adresse;
    db::Database& d = s.database();
    std::map<qint64, Positionsdaten> aus;
    QVariantList w;
    const QString liste = costing::inListe(ids, w);
    const QString alias = QStringLiteral("curuebpos");
    // Inner joins: a position whose document or customer is not a live row is missing from the
    // map, and the search then drops it.
    const db::Cursor& c =
        s.select(alias,
                 db::sqlText(u"SELECT p.{}, p.{}, p.{}, p.{}, a.{}, r.{} FROM {} p JOIN {} a ON a.{} = p.{} JOIN {} r ON r.{} = a.{} WHERE ",
                             P::adt_nid, P::adt_npos, P::adt_mpos, P::adt_nmenge, A::auf_cfaufnr, Ad::adr_cmatch, P::kTable, A::kTable, A::auf_nid,
                             P::adt_naufid, Ad::kTable, Ad::adr_nid, A::auf_nadrid) +
                     db::liveRows(d, "p") + QStringLiteral(" AND ") + db::liveRows(d, "a") + QStringLiteral(" AND ") + db::liveRows(d, "r") +
                     db::sqlText(u" AND p.{} IN %1", P::adt_nid).arg(liste),
                 w);
    // The columns are not read in select order: 4 and 5 are the document number and the customer's
    // short name, which come first in the struct.
    for (int r = 0; r < c.rowCount(); ++r)
        aus[c.value(r, 0).toInt()] = {c.value(r, 4).toString().trimmed(), c.value(r, 5).toString().trimmed(), c.value(r, 1).toString().trimmed(),
                                      c.value(r, 2).toString(), c.value(r, 3).toDecimal()};
    s.close(alias);
    return aus;
}

// Names of all live work steps by id, read in one go instead of one query per line.
std::map<qint64, QString> schritte(db::DataSession& s) {
    namespace Ab = F::arbeitsschritte;
    std::map<qint64, QString> aus;
    const QString alias = QStringLiteral("curuebschritt");
    const db::Cursor& c = s.select(alias, db::sqlText(u"SELECT {}, {} FROM {} WHERE ", Ab::arb_nid, Ab::arb_cbez, Ab::kTable) + db::liveRows(s.database()));
    for (int r = 0; r < c.rowCount(); ++r)
        aus[c.value(r, 0).toInt()] = c.value(r, 1).toString().trimmed();
    s.close(alias);
    return aus;
}

}  // namespace

// Rebuilds the list from scratch on each call and leaves it open in the session for the caller to
// read and close.
int sollUeberschrittenSuchen(db::DataSession& session, const sales::listen::Zeitraum& zeitraum) {
    frame::setStatusText(QStringLiteral("Summiere Istzeiten"));
    const std::map<Schluessel, Decimal> ist = gebuchteStunden(session, zeitraum);
    std::vector<qint64> ids;
    // The map is ordered by position first, so equal positions are neighbours and comparing with
    // the last id is enough: (5,1), (5,2), (8,1) give 5 and 8.
    for (const auto& [k, h] : ist)
        if (ids.empty() || ids.back() != k.first)
            ids.push_back(k.first);
    frame::setStatusText(QStringLiteral("Summiere Sollzeiten"));
    const auto soll = sollMinuten(session, ids);
    frame::setStatusText(QStringLiteral("Berechne Ergebnis"));
    const auto pos = positionen(session, ids);
    const auto arb = schritte(session);
    std::vector<Zeile> zeilen;
    // Runs over the targets, so a booking on a step without a target is never listed.
    for (const auto& [k, minuten] : soll) {
        const auto i = ist.find(k);
        const auto p = pos.find(k.first);
        const auto a = arb.find(k.second);
        if (i == ist.end() || p == pos.end() || a == arb.end())
            continue;
        // With quantity 10, 10 minutes per unit and 20 minutes of set-up this gives (10 x 10 + 20)
        // / 60 = 2 hours.
        const Decimal stunden = geteilt(plus(mal(p->second.menge, minuten.first), minuten.second), Decimal(60));
        // Equal hours are not an overrun. The comparison uses unrounded hours: 2.004 booked
        // against a target of 2 is listed although both show as 2.00.
        if (!(stunden < i->second))
            continue;
        zeilen.push_back({p->second.nummer, p->second.kunde, p->second.pos, p->second.text, a->second, r2(stunden), r2(i->second)});
    }
    // Document numbers compare as text. The stable sort keeps the lines of one position in the
    // order of their work step ids, which they have from the map.
    std::stable_sort(zeilen.begin(), zeilen.end(), [](const Zeile& x, const Zeile& y) {
        if (x.nummer != y.nummer)
            return x.nummer < y.nummer;
        return posVor(x.pos, y.pos);
    });
    using T = db::FieldType;
    const QString alias = n(kUeberschrittenListe);
    // A list left open under this name would collide with the new cursor, so it is closed first.
    if (session.cursor(alias))
        session.close(alias);
    db::Cursor& c = session.createCursor(
        alias, {purchase::lists::textspalte(A::auf_cfaufnr, 20), purchase::lists::textspalte(F::adresse::adr_cmatch, 80),
                purchase::lists::textspalte(P::adt_npos, 30), db::FieldMeta{n(P::adt_mpos), T::Memo}, purchase::lists::textspalte("arbeitsschritt", 100),
                purchase::lists::betragsspalte("sollzeit"), purchase::lists::betragsspalte("istzeit")});
    // The values are matched to the columns by place, so their order must follow the column list
    // above.
    for (const Zeile& z : zeilen)
        c.appendAsRead({db::Value(z.nummer), db::Value(z.kunde), db::Value(z.pos), db::Value::memo(z.text), db::Value(z.schritt),
                        db::Value::numeric(z.soll, 2), db::Value::numeric(z.ist, 2)});
    c.first();
    frame::setStatusText(QString());
    return c.rowCount();
}

bool sollUeberschrittenDrucken(db::DataSession& session, const sales::listen::Zeitraum& zeitraum, output::PrintContext& context,
                               const output::ReportArgs& ausgabe) {
    // The row count is not needed here, since an empty list is printed as well.
    sollUeberschrittenSuchen(session, zeitraum);
    context.values.set(QStringLiteral("ctitel"), expr::Value(QStringLiteral("Sollzeit überschritten")));
    const bool ok = purchase::lists::listeDrucken(session, n(kUeberschrittenListe), kUeberschrittenReport, context, ausgabe);
    // Closed whether or not printing succeeded, hence the result is kept in `ok` beforehand.
    session.close(n(kUeberschrittenListe));
    return ok;
}

expr::Value sollUeberschrittenBefehl(const expr::CallContext& call) {
    const QString labort = QStringLiteral("labort");
    sales::print::Befehlsumgebung* lauf = sales::print::laufenderBefehl();
    // Without a running print command there is no session, format or context to work with.
    if (!lauf) {
        sales::print::dienstFehlt("soll_ueberschritten");
        return expr::Value(false);
    }
    call.variables.set(labort, true);
    if (!rechendienste().zeitraum) {
        sales::print::dienstFehlt("zeitraum");
        return expr::Value(false);
    }
    const std::optional<sales::listen::Zeitraum> z = rechendienste().zeitraum({QDate(1900, 1, 1), QDate::currentDate()});
    if (!z)
        return expr::Value(false);
    // Only the format is taken from the run; the other output settings keep their defaults.
    output::ReportArgs ausgabe;
    ausgabe.nformat = lauf->nformat;
    return expr::Value(sollUeberschrittenDrucken(lauf->session, *z, lauf->kontext.print, ausgabe));
}

}  // namespace mivo::production::calc
