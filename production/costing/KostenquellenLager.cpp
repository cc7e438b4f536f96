/*
 * Turns the stock movements of the positions within the period into actual costs. lagerbuchungen
 * runs the stages in order: read the rows, price them through the costing service on a scratch
 * cursor, merge them into groups unless single bookings are wanted, then build one cost line and
 * one booking per entry. Later stages fill in or move from the vector that the reading stage
 * returns. The answer is nullopt both when no movement was read and when the service is absent.
 */
#include "production/costing/KostenquellenSchritte.h"

#include "articles/KalkDienste.h"
#include "articles/Rechnen.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <map>
#include <tuple>

namespace mivo::production::costing::quellen {

namespace L = mivo::fields::lagerbewegungen;
namespace A = mivo::fields::artikel;
namespace P = mivo::fields::person;
namespace S = mivo::fields::stueckliste;
using namespace articles::rechnen;

namespace {

// One movement, or after grouping the sum of several. wert and gewicht keep their defaults until
// bewerten fills them, and for movements flagged ohneWert they keep them for good.
struct Bewegung {
    qint64 artikel = 0, position = 0, einheit = 0, einheit2 = 0;
    QDate tag;
    Decimal menge, laenge, wert, gewicht, ek;
    Decimal breit, hoch, tief;
    bool fragtHoehe = false, ohneWert = false;
    Kostenart kostenart;
    QString kurz, personalnr;
};

// The bound values must follow the order of the question marks: from, to, then the positions. The
// column numbers below follow the SELECT list, so a column inserted in its middle shifts all later
// ones.
std::vector<Bewegung> lesen(Kontext& k) {
    std::vector<Bewegung> r;
    if (k.positionen.isEmpty())
        return r;
    QVariantList p{k.von, k.bis};
    p += k.positionen;
    QSqlQuery q = k.db.exec(
        db::sqlText(u"SELECT l.{}, l.{}, l.{}, l.{}, l.{}, l.{}, l.{}, l.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, "
                    u"a.{}, p.{} FROM {} l JOIN {} a ON a.{} = l.{} AND a.\"row_deleted\" = %1 "
                    u"LEFT JOIN {} p ON p.{} = l.{} AND p.\"row_deleted\" = %1 "
                    u"WHERE l.\"row_deleted\" = %1 AND l.{} <> 0 AND l.{} >= ? AND l.{} <= ? AND l.{} IN ",
                    L::lag_nartid, L::lag_nmenge, L::lag_dldate, L::lag_nbreit, L::lag_nhoch, L::lag_ntief, L::lag_nek, L::lag_nadtid,
                    A::art_ngrpid, A::art_ckbez, A::art_lbreit, A::art_lhoch, A::art_ltief, A::art_nbreit, A::art_nhoch, A::art_ntief,
                    A::art_neinid, A::art_neinid2, P::per_cnummer, L::kTable, A::kTable, A::art_nid, L::lag_nartid, P::kTable,
                    P::per_nid, L::lag_nuser, L::lag_nmenge, L::lag_dldate, L::lag_dldate, L::lag_nadtid)
                .arg(k.live()) +
            inListe(k.positionen.size()) + db::sqlText(u" ORDER BY l.{}, l.{}", L::lag_dldate, L::lag_nid),
        p);
    while (q.next()) {
        Bewegung b;
        b.artikel = id(q, 0);
        // The sign is turned so that use counts as positive: a stored -5 becomes 5 used, while a
        // stored 5 becomes -5 and lowers the cost.
        b.menge = -dez(q, 1);
        b.tag = datum(q, 2);
        const Decimal breit = dez(q, 3), hoch = dez(q, 4), tief = dez(q, 5);
        b.ek = dez(q, 6);
        b.position = id(q, 7);
        b.kostenart = k.stamm.kostenart(id(q, 8));
        b.kurz = text(q, 9);
        // The article's flags decide for each dimension whether the movement's measure or the
        // article's own counts. With the width flag set and the height flag clear, a movement of
        // 300 by 0 on an article of 100 by 50 gives 300 by 50.
        const bool fragtBreite = q.value(10).toBool(), fragtTiefe = q.value(12).toBool();
        b.fragtHoehe = q.value(11).toBool();
        b.breit = fragtBreite ? breit : dez(q, 13);
        b.hoch = b.fragtHoehe ? hoch : dez(q, 14);
        b.tief = fragtTiefe ? tief : dez(q, 15);
        b.einheit = id(q, 16);
        b.einheit2 = id(q, 17);
        b.personalnr = text(q, 18).trimmed();
        // Uses the movement's height, not b.hoch, and is shown only for articles that ask for the
        // height: 4 pieces of 1500 give 6000.
        b.laenge = mul(b.menge, hoch);
        // A measure that is asked for but zero leaves nothing to price. bewerten passes over such
        // a movement, yet it still becomes a cost line with its quantity.
        b.ohneWert = (b.fragtHoehe && hoch.isZero()) || (fragtBreite && breit.isZero());
        r.push_back(std::move(b));
    }
    return r;
}

// `mat_kalkulieren` over one scratch line per movement: the article as component, the
// movement's dimensions and purchase price; it leaves the material's unit price and weight.
void bewerten(Kontext& k, std::vector<Bewegung>& bewegungen) {
    // Fetched before the cursor is opened, so a failure here leaves no alias to close.
    const auto& matKalkulieren = articles::dienst(articles::kalkDienste().matKalkulieren, "mat_kalkulieren");
    const QString alias = QStringLiteral("nachkalk_lagerwert");
    db::Cursor& c = k.session.openTable(QString::fromUtf8(S::kTable), alias, db::OpenSpec::none());
    const auto feld = [&c](const char* name) { return c.fieldIndex(QString::fromUtf8(name)); };
    const int owner = feld(S::stu_nartid), komponente = feld(S::stu_nuartid), menge = feld(S::stu_nmenge), ek = feld(S::stu_nek),
              breit = feld(S::stu_nbreit), hoch = feld(S::stu_nhoch), tief = feld(S::stu_ntief), preis = feld(S::stu_npreis),
              gewicht = feld(S::stu_ngew);
    constexpr qint64 kEigner = -1;  // owns only the scratch lines
    // Movements of one article with the same dimensions and price share one line.
    using Schluessel = std::tuple<qint64, Decimal, Decimal, Decimal, Decimal>;
    std::map<Schluessel, int> zeileFuer;
    // The pointers lead into bewegungen, which must not grow or be reordered until the results are
    // written back.
    std::vector<std::pair<Bewegung*, int>> zeilen;
    try {
        for (Bewegung& b : bewegungen) {
            if (b.ohneWert)
                continue;
            // rowCount() is read before the append, so it is the index the new row will get. A
            // second movement with an equal key finds that index and appends nothing.
            const auto [it, neu] = zeileFuer.try_emplace(Schluessel{b.artikel, b.breit, b.hoch, b.tief, b.ek}, c.rowCount());
            zeilen.emplace_back(&b, it->second);
            if (!neu)
                continue;
            c.appendRow(true, false);
            const int r = it->second;
            c.setValue(r, owner, db::Value(kEigner));
            c.setValue(r, komponente, db::Value(b.artikel));
            // Quantity 1 yields a price per unit, which the last loop multiplies by each
            // movement's own quantity: at 2.50 per unit, movements of 3 and 5 cost 7.50 and 12.50.
            c.setValue(r, menge, db::Value(zahl(1)));
            c.setValue(r, ek, db::Value(b.ek));
            c.setValue(r, breit, db::Value(b.breit));
            c.setValue(r, hoch, db::Value(b.hoch));
            c.setValue(r, tief, db::Value(b.tief));
        }
        // One call prices all lines of the alias together; it must come after the last append and
        // before the results are read.
        if (!zeilen.empty())
            matKalkulieren(k.session, articles::MatKalkAufruf{kEigner, 0, false, {}, alias});
        for (auto [b, r] : zeilen) {
            b->wert = mul(b->menge, c.value(r, preis).toDecimal());
            b->gewicht = mul(b->menge, c.value(r, gewicht).toDecimal());
        }
    } catch (...) {
        // The alias is a fixed name, so it is closed on failure too before the error goes on to
        // lagerbuchungen.
        k.session.close(alias);
        throw;
    }
    k.session.close(alias);  // nothing of it is written
}

nk::Kostenzeile zeileAus(Kontext& k, const Bewegung& b, bool einzeln) {
    nk::Kostenzeile z;
    z.vorgang = QStringLiteral("Lagerabbuchung");
    z.art = 3;
    z.nid = b.artikel;
    z.ntyp2 = 4;
    z.gruppe = b.kostenart.name;
    z.nr = b.tag.isValid() ? b.tag.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    z.datum = b.tag;
    z.kgpreis = b.ek;
    z.gewicht = b.gewicht;
    z.wert = b.wert;
    z.pos = k.posnr.value(b.position).trimmed();
    // The units cross over: the article's second unit goes into einheit, its first into einheit2,
    // next to the quantity.
    z.einheit = k.stamm.einheit(b.einheit2);
    if (b.fragtHoehe) {
        z.menge = b.laenge;
        z.einheit2 = QStringLiteral("mm");
    } else {
        z.menge = b.menge;
        z.einheit2 = k.stamm.einheit(b.einheit);
    }
    const QString kurz = b.kurz.trimmed();
    // The staff number appears on single bookings only, since a group can mix several people.
    // Number 12 and short name "Blech" give "PNr.: 12 - Blech"; without a short name it is "PNr.:
    // 12".
    if (einzeln && !b.personalnr.isEmpty())
        z.text = (QStringLiteral("PNr.: ") + b.personalnr + (kurz.isEmpty() ? QString() : QStringLiteral(" - ") + kurz)).trimmed();
    else
        z.text = kurz + u' ';
    z.text2 = z.text;
    return z;
}

}  // namespace

std::optional<Istbeitrag> lagerbuchungen(Kontext& k) {
    std::vector<Bewegung> bewegungen = lesen(k);
    if (bewegungen.empty())
        return std::nullopt;
    try {
        bewerten(k, bewegungen);
    } catch (const articles::DienstFehlt& f) {
        // Unvalued movements would cost nothing: the stock source is left out, and said so.
        frame::basemsgbox(f.text() + QStringLiteral("\nDie Lagerbuchungen sind in der Nachkalkulation nicht enthalten."),
                          frame::IconExclamation, QStringLiteral("Nachkalkulation"));
        return std::nullopt;
    }
    // Grouped per article, day, cost type, short name and position unless told to list each.
    std::vector<Bewegung> zeilen;
    if (k.schalter.einzelbuchungen) {
        zeilen = std::move(bewegungen);
    } else {
        using Schluessel = std::tuple<qint64, QDate, QString, QString, qint64>;
        // Holds indexes into zeilen rather than pointers, because push_back can relocate the
        // elements. Groups stand in the order of their first movement.
        std::map<Schluessel, std::size_t> gruppe;
        for (Bewegung& b : bewegungen) {
            // The key copies its strings, so it stays valid when b is moved from below.
            const Schluessel s{b.artikel, b.tag, b.kostenart.name, b.kurz, b.position};
            const auto [it, neu] = gruppe.try_emplace(s, zeilen.size());
            if (neu) {
                zeilen.push_back(std::move(b));
                continue;
            }
            // Only the four sums grow; the price shown stays that of the first movement.
            // Quantities 2 and 3 worth 5.00 and 7.50 become 5 worth 12.50.
            Bewegung& g = zeilen[it->second];
            g.menge = add(g.menge, b.menge);
            g.laenge = add(g.laenge, b.laenge);
            g.wert = add(g.wert, b.wert);
            g.gewicht = add(g.gewicht, b.gewicht);
        }
    }
    Istbeitrag beitrag;
    for (const Bewegung& b : zeilen) {
        beitrag.zeilen.push_back(zeileAus(k, b, k.schalter.einzelbuchungen));
        const int art = b.kostenart.art;
        // Only kind 2 passes a net value, equal to the value itself; the other kinds pass nullopt.
        beitrag.buchen(art, b.wert, art == 2 ? std::optional<Decimal>(b.wert) : std::nullopt, b.menge, Teil::keiner);
    }
    return beitrag;
}

}  // namespace mivo::production::costing::quellen
