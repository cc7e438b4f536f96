/*
 * Builds the rows of the week's capacity list and answers the related questions about target time
 * and dates. kapazitaetsliste() takes the planned steps from istkapa() and resolves their ids
 * through lookup tables filled beforehand, so its final loop runs no query per row. vorgabeFuer()
 * turns a row's position, step and quantity into minutes, while knopfDatum() and ausserhalbWoche()
 * relate day buttons and typed dates to the week.
 */
#include "production/capacity/Kapazitaetsliste.h"

#include "frame/procs/Kalenderwoche.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "production/Fertigungsgruppe.h"
#include "production/capacity/Abfrage.h"
#include "production/capacity/Istkapa.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace mivo::production::capacity {

namespace {
namespace D = mivo::fields::auftragdetail;
namespace A = mivo::fields::auftrag;
namespace S = mivo::fields::arbeitsschritte;
namespace KT = mivo::fields::kategorien;
namespace KZ = mivo::fields::katzuordnung;

// What a row needs from its position: the order id, which leads to the order number and the unit
// filter, and the trimmed position number.
struct Position {
    qint64 aufid = 0;
    QString pos;
};

}  // namespace

std::vector<Kapazitaetsposten> kapazitaetsliste(db::Database& db, int kw, int jahr, qint64 werk) {
    std::vector<Kapazitaetsposten> out;
    const Istkapa ik = istkapa(db, kw, jahr);
    if (ik.zeilen.empty())
        return out;
    QHash<qint64, Position> positionen;
    QHash<qint64, QString> auftraege, schritte;
    {
        // The subselect limits the lookup to positions planned in this week. A position whose
        // order does not join is missing from the map, and its rows then drop out in the loop
        // below.
        QSqlQuery q = db.exec(db::sqlText(u"SELECT d.{}, d.{}, d.{}, a.{} FROM {} d JOIN {} a ON a.{} = d.{} AND ", D::adt_nid, D::adt_naufid,
                                          D::adt_npos, A::auf_cfaufnr, D::kTable, A::kTable, A::auf_nid, D::adt_naufid) +
                                  lebt(db, QStringLiteral("a")) + QStringLiteral(" WHERE ") + lebt(db, QStringLiteral("d")) +
                                  db::sqlText(u" AND d.{} IN (SELECT DISTINCT p.{} FROM {} p WHERE p.{} = ? AND p.{} = ?)", D::adt_nid,
                                              mivo::fields::planung::pla_nadtid, mivo::fields::planung::kTable,
                                              mivo::fields::planung::pla_nkw, mivo::fields::planung::pla_njahr),
                              {kw, jahr});
        while (q.next()) {
            positionen.insert(q.value(0).toLongLong(), {q.value(1).toLongLong(), q.value(2).toString().trimmed()});
            auftraege.insert(q.value(1).toLongLong(), q.value(3).toString().trimmed());
        }
    }
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE ", S::arb_nid, S::arb_cbez, S::kTable) + lebt(db));
        while (q.next())
            schritte.insert(q.value(0).toLongLong(), q.value(1).toString().trimmed());
    }
    QSet<qint64> imWerk;
    // With werk 0 the set stays empty and is not consulted. For any other unit an empty set means
    // that no order qualifies, so the list comes out empty.
    if (werk != 0) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT z.{} FROM {} z JOIN {} k ON k.{} = z.{} AND k.{} = ? AND k.{} = ? AND ", KZ::akt_nzuord,
                                          KZ::kTable, KT::kTable, KT::kat_nid, KZ::akt_nkatid, KT::kat_ntyp, KT::kat_nwerid) +
                                  lebt(db, QStringLiteral("k")) + QStringLiteral(" WHERE ") + lebt(db, QStringLiteral("z")),
                              {kTypAuftragsordner, werk});
        while (q.next())
            imWerk.insert(q.value(0).toLongLong());
    }
    for (const Wochenarbeit& z : ik.zeilen) {
        const auto p = positionen.find(z.adtid);
        // Missing ids are tested for explicitly because value() on the hash would quietly return
        // an empty text for them.
        if (p == positionen.end() || !schritte.contains(z.arbid))
            continue;
        if (werk != 0 && !imWerk.contains(p->aufid))
            continue;
        // The values follow the field order of Kapazitaetsposten; the 0 is tagid.
        out.push_back({auftraege.value(p->aufid), p->pos, schritte.value(z.arbid), z.menge, z.arbid, z.adtid, z.plaid, 0, p->aufid});
    }
    return out;
}

Vorgabe vorgabeFuer(db::Database& db, qint64 adtid, qint64 arbid, double menge) {
    namespace SZ = mivo::fields::sollzeit;
    namespace AR = mivo::fields::artikel;
    // adtid is bound twice: for target times on the position itself and for those of articles
    // whose art_nadtid points to it. Sorting by sol_npos and then sol_nid makes the choice
    // repeatable when several match.
    const auto r = db.firstRow(
        db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND ({} = ? OR {} IN (SELECT {} FROM {} WHERE {} = ? AND ", SZ::sol_nid,
                    SZ::sol_nmenge, SZ::sol_nte, SZ::sol_ntr, SZ::kTable, SZ::sol_narbid, SZ::sol_nadtid, SZ::sol_nartid, AR::art_nid,
                    AR::kTable, AR::art_nadtid) +
            lebt(db) + QStringLiteral(")) AND ") + lebt(db) + db::sqlText(u" ORDER BY {}, {}", SZ::sol_npos, SZ::sol_nid),
        {arbid, adtid, adtid});
    if (!r)
        return {};
    // A target quantity of 0 or less counts as 1. Quantity 10, target quantity 2, unit time 3 and
    // set-up 15 give 10 x 2 x 3 + 15 = 75 minutes; the set-up is added once, not per piece.
    const double je = r->value(1).toDouble() > 0 ? r->value(1).toDouble() : 1.0;
    return {r->value(0).toLongLong(), runden2(menge * je * r->value(2).toDouble() + r->value(3).toDouble())};
}

// Button 3 gives Monday plus 2 days, so Wednesday; a number outside 1 to 7 also gives an invalid
// date.
QDate knopfDatum(int kw, int jahr, int knopf) {
    const QDate montag = frame::wochenMontag(kw, jahr);
    return montag.isValid() && knopf >= 1 && knopf <= 7 ? montag.addDays(knopf - 1) : QDate();
}

// Week and year are compared together because of the turn of the year: 30.12.2024 lies in week 1
// of 2025, so it is inside 1/2025 but outside 1/2024.
bool ausserhalbWoche(const QDate& datum, int kw, int jahr) {
    return datum.isValid() && !(frame::kalenderwoche(datum) == frame::Kalenderwoche{kw, jahr});
}

}  // namespace mivo::production::capacity
