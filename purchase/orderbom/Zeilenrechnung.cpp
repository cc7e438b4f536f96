/*
 * Holds the arithmetic of a bill of material line: weight and price from its dimensions, the sort
 * number, document quantities, the part marking and the burnt share of an order. All but the burnt
 * share, which queries stored lines, work on their arguments alone. The calculations go through
 * mal and gerundet, which replace a failed decimal operation with a fallback instead of reporting
 * it.
 */
#include "purchase/orderbom/Zeilenrechnung.h"

#include "articles/Abmessungen.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "purchase/orderbom/Stuecklistenarten.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase::orderbom {

namespace S = mivo::fields::stueckliste;
namespace K = mivo::fields::stueckliste2;
using db::Decimal;

namespace {

const Decimal kTausend(1000);

Decimal inMetern(const Decimal& mm) { return Decimal::div(mm, kTausend).value_or(Decimal()); }

}  // namespace

// A product that cannot be formed becomes 0, so callers cannot tell it from a real 0.
Decimal mal(const Decimal& a, const Decimal& b) { return Decimal::mul(a, b).value_or(Decimal()); }

// If the value cannot be rescaled it is returned unrounded.
Decimal gerundet(const Decimal& a, int stellen) { return a.rescaled(stellen).value_or(a); }

// Example: width 500, length 2000 and thickness 10 with weight kind 4 and 7.85 per unit give 1 m²,
// 10 dm³ and a weight of 78.5. With unit type 3 and a unit price of 1.20 the piece price is 94.20,
// and 3 pieces cost 282.60.
Zeilenergebnis kalkulieren(const Zeilenwerte& w) {
    Zeilenergebnis e;
    e.abmessungen = articles::abmessungen2(w.breite, w.laenge, w.staerke);
    // Base quantity: the area in m² when both sides are given, else the one side in m.
    Decimal q(1);
    if (!w.breite.isZero())
        q = inMetern(w.breite);
    if (!w.laenge.isZero())
        q = inMetern(w.laenge);
    if (!w.breite.isZero() && !w.laenge.isZero())
        q = mal(inMetern(w.breite), inMetern(w.laenge));
    e.gewicht = w.gewicht;
    if (w.artikel) {
        // Kind 4 weighs by volume: the thickness in mm times the area gives dm³.
        if (w.gewichtsart == 4 && !w.staerke.isZero())
            q = mal(w.staerke, q);
        if (!w.gewichtManuell) {
            e.gewicht = mal(q, w.artikelgewicht);
            e.gewichtNeu = true;
        }
    }
    // The weight must be final before this point because type 3 prices by it. Type 1 takes the
    // width and uses the length only if the width is 0; type 2 gives 0 units, and so a price of 0,
    // if either side is 0.
    switch (w.einheitTyp) {
    case 1:
        e.einheiten = !w.breite.isZero() ? gerundet(inMetern(w.breite), 3)
                      : !w.laenge.isZero() ? gerundet(inMetern(w.laenge), 3)
                                           : Decimal(1);
        break;
    case 2: e.einheiten = gerundet(mal(inMetern(w.laenge), inMetern(w.breite)), 3); break;
    case 3: e.einheiten = e.gewicht; break;
    default: e.einheiten = Decimal(1); break;
    }
    e.stueckpreis = gerundet(mal(w.ek, e.einheiten), 4);
    // Starts from the rounded piece price: 0.33334 becomes 0.3333, so 1000 pieces cost 333.30, not
    // 333.34.
    e.gesamt = gerundet(mal(e.stueckpreis, w.menge), 2);
    e.gesamtgewicht = gerundet(mal(w.menge, e.gewicht), 2);
    return e;
}

int sortnummer(const QString& positionstext) {
    const QString t = positionstext.trimmed();
    int i = 0;
    const bool minus = i < t.size() && t.at(i) == u'-';
    if (minus || (i < t.size() && t.at(i) == u'+'))
        ++i;
    qint64 wert = 0;
    // The limit stops after nine significant digits, so the value is at most 999999999 and fits an
    // int: "1234567890" gives 123456789.
    for (; i < t.size() && t.at(i).isDigit() && wert < 100000000; ++i)
        wert = wert * 10 + t.at(i).digitValue();
    return int(minus ? -wert : wert);
}

Decimal belegmenge(const Decimal& zeilenmenge, qint64 baugruppen) {
    return gerundet(mal(zeilenmenge, Decimal(baugruppen == 0 ? qint64(1) : baugruppen)), 2);
}

QString bauteilkennung(const QString& auftragsnummer, const QString& zeichnung, const QString& position) {
    auto ohneRest = [](QString t) {
        while (!t.isEmpty() && t.back().isSpace())
            t.chop(1);
        return t;
    };
    const QString z = zeichnung.trimmed();
    // An empty drawing number still leaves both hyphens: order "A100" and position "3" give
    // "A100--3".
    return ohneRest(auftragsnummer) + u'-' + ohneRest(z.right(8)) + u'-' + ohneRest(position);
}

Decimal gebranntAnteil(db::Database& db, qint64 aufid) {
    if (aufid <= 0)
        return Decimal();
    QSqlQuery& q = db.execCached(db::sqlText(u"SELECT l.{}, l.{} FROM {} l JOIN {} k ON k.{} = l.{} WHERE k.{} = ? AND l.{} = ? AND ", S::stu_nmenge,
                                      S::stu_lstatus, S::kTable, K::kTable, K::st2_nid, S::stu_nst2id, K::st2_naufid, S::stu_ndispid) +
                              db::liveRows(db, "l") + QStringLiteral(" AND ") + db::liveRows(db, "k"),
                          {aufid, kDispoGebrannt});
    Decimal alle, gebrannt;
    while (q.next()) {
        const Decimal m = db::storedDecimal(q.value(0));
        alle = Decimal::add(alle, m).value_or(alle);
        if (db::storedBool(q.value(1)))
            gebrannt = Decimal::add(gebrannt, m).value_or(gebrannt);
    }
    q.finish();
    // Covers both no matching line and quantities that add up to 0, and keeps the division below
    // from having a zero divisor. Burnt 3 out of 7 gives 300 / 7, rounded to 42.9.
    if (alle.isZero())
        return Decimal();
    const Decimal anteil = Decimal::div(mal(gebrannt, Decimal(100)), alle).value_or(Decimal());
    return gerundet(anteil, 1);
}

}  // namespace mivo::purchase::orderbom
