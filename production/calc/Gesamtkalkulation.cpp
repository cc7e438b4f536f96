/*
 * Costs the material of an order, chains surcharges onto a cost sum, and rewrites stored markups
 * and hourly rates in bulk. Stored component lines are read through the session, overlaid with the
 * caller's recalculated buffer values, priced line by line, then grouped and totalled; the freight
 * of the purchase documents behind them is added last. The two bulk edits share one pattern:
 * collect the order's articles, pick the rows whose stored value equals the old one, and update
 * them by id. Queries run under fixed alias names that are closed once their rows are copied out,
 * so no cursor reference may be used past its close.
 */
#include "production/calc/Gesamtkalkulation.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "production/calc/Rechnen.h"
#include "production/costing/NachkalkLesen.h"
#include "schema/Fields.h"

#include <QHash>

#include <algorithm>
#include <map>
#include <set>

namespace mivo::production::calc {

namespace F = mivo::fields;
namespace St = F::stueckliste;
namespace Ar = F::artikel;
namespace P = F::auftragdetail;
namespace G = F::stugrp;
namespace B = F::bestell;
namespace Bd = F::bestelldetails;

namespace {

const Decimal kHundert(100);
const Decimal kEins(1);

// Turns a percentage into the factor stored on a line: 25 gives 1 + 25/100 = 1.25. The zuschlag
// computed in materialRechnen is the inverse, so both must change together.
Decimal faktorAus(const Decimal& prozent) { return plus(kEins, geteilt(prozent, kHundert)); }

// The folder each component is filed in (its earliest filing of type code 2): id and text.
std::map<qint64, std::pair<qint64, QString>> ordnerDerKomponenten(db::DataSession& session, const std::vector<qint64>& komponenten) {
    namespace Z = F::katzuordnung;
    namespace K = F::kategorien;
    // A component without a matching filing gets no entry, so callers must look up with find and
    // supply their own fallback. The early return for an empty list keeps an empty IN list out of
    // the SQL.
    std::map<qint64, std::pair<qint64, QString>> ordner;
    if (komponenten.empty())
        return ordner;
    db::Database& d = session.database();
    QVariantList w;
    // inListe fills w with the bind values that belong to the text it returns; the two must reach
    // the select together.
    const QString liste = costing::inListe(komponenten, w);
    const QString alias = QStringLiteral("curkalkgesamt_ordner");
    const db::Cursor& c = session.select(alias,
                                         db::sqlText(u"SELECT z.{}, k.{}, k.{} FROM {} z JOIN {} k ON k.{} = z.{} AND ", Z::akt_nzuord, K::kat_nid,
                                                     K::kat_ctext, Z::kTable, K::kTable, K::kat_nid, Z::akt_nkatid) +
                                             db::liveRows(d, "k") + QStringLiteral(" WHERE ") + db::liveRows(d, "z") +
                                             db::sqlText(u" AND z.{} = 2 AND z.{} IN %1 ORDER BY z.{}", Z::akt_nstatus, Z::akt_nzuord, Z::akt_nid).arg(liste),
                                         w);
    // Rows come ordered by filing id and try_emplace leaves an existing key alone, so the first
    // filing wins. With insert_or_assign, or without the ORDER BY, a component filed twice could
    // change its group.
    for (int r = 0; r < c.rowCount(); ++r)
        ordner.try_emplace(c.value(r, 0).toInt(), c.value(r, 1).toInt(), c.value(r, 2).toString().trimmed());
    session.close(alias);
    return ordner;
}

// Counts live rows only: a table holding nothing but deleted cost types also switches the grouping
// to folders.
bool ohneKostenarten(db::Database& d) { return !d.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE ", G::kTable) + db::liveRows(d)).toInt(); }

// Without any cost type the lines are grouped by the folder their component is filed in (the
// earliest filing), "sonstiges" when in none.
void nachOrdnern(db::DataSession& session, std::vector<Materialzeile>& zeilen, const std::vector<qint64>& komponenten) {
    // Needs komponenten[i] to be the component of zeilen[i], so it has to run before the lines are
    // sorted. It overwrites the group and category already set from the cost type.
    const auto ordner = ordnerDerKomponenten(session, komponenten);
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const auto it = ordner.find(komponenten[i]);
        zeilen[i].gruppe = it == ordner.end() ? 0 : it->second.first;
        zeilen[i].kategorie = it == ordner.end() ? QStringLiteral("sonstiges") : it->second.second;
    }
}

// The buffered lines by id, so that recalculated values count before the stored ones.
struct Gepuffert {
    // Points into a cursor of the caller's buffer and holds a row number there; valid only while
    // that cursor lives and its rows keep their places.
    const db::Cursor* cursor = nullptr;
    int zeile = -1;
};
// Rows that are not visible are left out, so their lines fall back to the stored values. If a line
// id occurs in several cursors, the insert of the later one replaces the earlier.
QHash<qint64, Gepuffert> gepufferteZeilen(const Zeilenpuffer& puffer) {
    QHash<qint64, Gepuffert> out;
    for (const db::Cursor* c : puffer) {
        const int iId = c->fieldIndex(QString::fromUtf8(St::stu_nid));
        for (int r = 0; r < c->rowCount(); ++r)
            if (c->isVisible(r))
                out.insert(c->value(r, iId).toInt(), {c, r});
    }
    return out;
}

}  // namespace

// Each surcharge is taken on the running sum including those before it, so the order of the array
// changes the result. Kind 2 is a share of the sum after the surcharge, other kinds a share of the
// sum before it. Example: cost 900 with 10 percent of kind 1 adds 90, giving 990; then 10 percent
// of kind 2 gives 990 / 0.9 = 1100, so 110 is added, which is 10 percent of 1100.
Zuschlagkette zuschlagkette(const Decimal& herstellkosten, const std::array<Zuschlag, 6>& zuschlaege) {
    Zuschlagkette k;
    Decimal s = herstellkosten;
    for (std::size_t i = 0; i < zuschlaege.size(); ++i) {
        const Zuschlag& z = zuschlaege[i];
        Decimal betrag;
        if (z.art == 2) {
            // At 100 percent or more nothing remains to divide by; the check skips the division
            // and betrag keeps its initial value.
            const Decimal rest = geteilt(minus(kHundert, z.prozent), kHundert);
            if (rest.sign() > 0)
                betrag = minus(r2(geteilt(s, rest)), s);
        } else {
            betrag = r2(geteilt(mal(s, z.prozent), kHundert));
        }
        k.betrag[i] = betrag;
        s = plus(s, betrag);
    }
    k.verkaufspreis = s;
    return k;
}

// Built on the selling price, which already contains the purchase price times the factor; ekpreis
// must not be added again.
Decimal Materialsummen::summeMaterial() const { return plus(plus(vkpreis, beschichtung), fracht); }

// Both the article and its order position must be live. An order without such articles yields an
// empty vector, which the bulk edits take as nothing to do.
std::vector<qint64> kalkulationsartikel(db::DataSession& session, qint64 auftrag) {
    db::Database& d = session.database();
    const QString alias = QStringLiteral("curkalkgesamt_art");
    const db::Cursor& c = session.select(alias,
                                         db::sqlText(u"SELECT a.{} FROM {} a JOIN {} p ON p.{} = a.{} AND ", Ar::art_nid, Ar::kTable, P::kTable,
                                                     P::adt_nid, Ar::art_nadtid) +
                                             db::liveRows(d, "p") + QStringLiteral(" WHERE ") + db::liveRows(d, "a") +
                                             db::sqlText(u" AND p.{} = ? ORDER BY p.{}, a.{}", P::adt_naufid, P::adt_nid, Ar::art_nid),
                                         {auftrag});
    std::vector<qint64> ids;
    for (int r = 0; r < c.rowCount(); ++r)
        ids.push_back(c.value(r, 0).toInt());
    session.close(alias);
    return ids;
}

// The rows come from the select alone; the buffer replaces values of lines found there but adds
// none. Sums, sorting and freight all work on the lines kept by the loop.
Materialsummen materialRechnen(db::DataSession& session, qint64 auftrag, const Zeilenpuffer& puffer) {
    Materialsummen m;
    db::Database& d = session.database();
    const QString alias = QStringLiteral("curkalkgesamt_mat");
    // Columns are read by position below and in kNeuGerechnet, so a column inserted in the middle
    // shifts both. The live test for the cost type sits in the join condition: in the WHERE it
    // would drop lines whose cost type is missing or deleted, whereas here they stay with an empty
    // name. The component's article is joined without a live test, so its short name still appears
    // after deletion.
    const db::Cursor& c = session.select(
        alias,
        db::sqlText(u"SELECT s.{}, p.{}, p.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, g.{}, k.{}, s.{}, s.{}, "
                    u"s.{}, s.{}, s.{}, s.{}, s.{}, s.{} "
                    u"FROM {} s JOIN {} a ON a.{} = s.{} JOIN {} p ON p.{} = a.{} LEFT JOIN {} g ON g.{} = s.{} AND ",
                    St::stu_nid, P::adt_nid, P::adt_nmenge, St::stu_npreis, St::stu_nmenge, St::stu_nkalk4, St::stu_nbfaktor, St::stu_nbeschichtung,
                    St::stu_ngew2, St::stu_ngew, St::stu_nkalk1, St::stu_nkalk2, St::stu_ngrpid, St::stu_cartbez, St::stu_nbdtid, G::grp_cbez,
                    Ar::art_ckbez, St::stu_nstuid2, St::stu_nuartid, St::stu_nbreit, St::stu_nhoch, St::stu_ndick, St::stu_ntief, St::stu_cteil,
                    St::stu_mbem, St::kTable, Ar::kTable, Ar::art_nid, St::stu_nartid, P::kTable, P::adt_nid, Ar::art_nadtid,
                    G::kTable, G::grp_nid, St::stu_ngrpid) +
            db::liveRows(d, "g") + db::sqlText(u" LEFT JOIN {} k ON k.{} = s.{} WHERE ", Ar::kTable, Ar::art_nid, St::stu_nuartid) +
            db::liveRows(d, "s") + QStringLiteral(" AND ") + db::liveRows(d, "a") + QStringLiteral(" AND ") + db::liveRows(d, "p") +
            db::sqlText(u" AND p.{} = ? ORDER BY p.{}, s.{}", P::adt_naufid, P::adt_nid, St::stu_nid),
        {auftrag});
    // A set, because several lines can be supplied by the same purchase position.
    std::set<qint64> bestellpositionen;
    std::vector<qint64> komponenten;
    // The select's columns that a recalculation may change, by their place.
    static const std::map<int, const char*> kNeuGerechnet = {{3, St::stu_npreis},  {4, St::stu_nmenge},         {5, St::stu_nkalk4},
                                                             {6, St::stu_nbfaktor}, {7, St::stu_nbeschichtung}, {8, St::stu_ngew2},
                                                             {9, St::stu_ngew},     {10, St::stu_nkalk1},       {11, St::stu_nkalk2},
                                                             {19, St::stu_nbreit},  {20, St::stu_nhoch},        {21, St::stu_ndick},
                                                             {22, St::stu_ntief}};
    const QHash<qint64, Gepuffert> gepuffert = gepufferteZeilen(puffer);
    for (int r = 0; r < c.rowCount(); ++r) {
        const auto b = gepuffert.constFind(c.value(r, 0).toInt());
        // Takes the buffered value only if the line is buffered and the column is listed in
        // kNeuGerechnet; everything else, such as the order quantity in column 2, comes from the
        // select.
        auto zahl = [&](int f) {
            if (b != gepuffert.cend())
                if (const auto it = kNeuGerechnet.find(f); it != kNeuGerechnet.end())
                    return b->cursor->value(b->zeile, b->cursor->fieldIndex(QString::fromUtf8(it->second))).toDecimal();
            return c.value(r, f).toDecimal();
        };
        // Column 17 is not in kNeuGerechnet, so the stored parent id decides. Skipping before the
        // push_back calls keeps komponenten and m.zeilen in step, and a skipped line's purchase
        // position brings in no freight.
        if (zahl(17).sign() > 0)
            continue;  // sub-lines are costed inside their parent
        Materialzeile z;
        z.stuid = c.value(r, 0).toInt();
        z.adtid = c.value(r, 1).toInt();
        const Decimal menge = zahl(2), stuMenge = zahl(4);
        // Price times quantity per piece, raised by the percentage in column 5, times the order
        // quantity. Example: price 10, quantity 2, 5 percent, 3 pieces ordered gives 10 * 2 * 1.05
        // * 3 = 63; with a factor of 1.25 the vkpreis below becomes 78.75.
        z.ekpreis = r2(mal(mal(mal(zahl(3), stuMenge), plus(kEins, geteilt(zahl(5), kHundert))), menge));
        z.beschichtung = r2(mal(mal(mal(zahl(6), zahl(7)), stuMenge), menge));
        // The weight in column 8 takes precedence when it is positive; otherwise the one in column
        // 9 counts.
        z.gewicht = r2(mal(zahl(8).sign() > 0 ? zahl(8) : zahl(9), stuMenge));
        z.faktor = zahl(10);
        z.vkpreis = r2(mal(z.ekpreis, z.faktor));
        z.gewpreis = r2(mal(z.gewicht, zahl(11)));
        z.lohnkosten = minus(z.gewpreis, z.vkpreis);
        // Back from factor to percent: 1.25 gives 25.
        z.zuschlag = mal(minus(z.faktor, kEins), kHundert);
        const QString gruppe = c.value(r, 15).toString().trimmed();
        // The name decides, not the id: a line that still carries a group id whose cost type is
        // deleted or unnamed goes to group 0. zuschlagAendern repeats this rule and has to stay in
        // line with it.
        z.gruppe = gruppe.isEmpty() ? 0 : c.value(r, 12).toInt();
        z.kategorie = gruppe.isEmpty() ? QStringLiteral("sonstiges") : gruppe;
        const QString text = c.value(r, 13).toString().trimmed();
        z.kurzname = c.value(r, 16).toString().trimmed();
        z.text = text;
        // The line's own text comes first, the component's short name only when that is blank; the
        // result is cut to 100 characters, while z.text keeps the full text.
        z.artikel = (text.isEmpty() ? z.kurzname : text).left(100);
        z.menge = stuMenge;
        z.breit = zahl(19);
        z.hoch = zahl(20);
        z.dick = zahl(21);
        z.tief = zahl(22);
        z.teil = c.value(r, 23).toString().trimmed();
        z.bemerkung = c.value(r, 24).toString();
        // An id of 0 means the line has no purchase position.
        if (const qint64 bdt = c.value(r, 14).toInt(); bdt != 0)
            bestellpositionen.insert(bdt);
        komponenten.push_back(c.value(r, 18).toInt());
        m.zeilen.push_back(std::move(z));
    }
    session.close(alias);
    // Must come before the sort below, since komponenten is matched to the lines by index and is
    // not sorted along with them.
    if (!m.zeilen.empty() && ohneKostenarten(d))
        nachOrdnern(session, m.zeilen, komponenten);
    // Stable, so that within a group the lines keep the query's order by position and line id.
    std::stable_sort(m.zeilen.begin(), m.zeilen.end(), [](const Materialzeile& a, const Materialzeile& b) { return a.gruppe < b.gruppe; });
    // Adds up the finished line amounts instead of recalculating from the raw values, so the
    // totals agree with the lines listed.
    for (const Materialzeile& z : m.zeilen) {
        m.ekpreis = plus(m.ekpreis, z.ekpreis);
        m.vkpreis = plus(m.vkpreis, z.vkpreis);
        m.gewicht = plus(m.gewicht, z.gewicht);
        m.beschichtung = plus(m.beschichtung, z.beschichtung);
        m.lohnkosten = plus(m.lohnkosten, z.lohnkosten);
        m.gewpreis = plus(m.gewpreis, z.gewpreis);
    }
    // Without purchase positions the freight keeps its initial value, and no empty IN list is
    // built.
    if (!bestellpositionen.empty()) {
        QVariantList w;
        const QString liste = costing::inListe(std::vector<qint64>(bestellpositionen.begin(), bestellpositionen.end()), w);
        const QString falias = QStringLiteral("curkalkgesamt_fracht");
        // Each purchase document once, however many of its positions supply the lines.
        const db::Cursor& f = session.select(falias,
                                             db::sqlText(u"SELECT b.{} FROM {} b WHERE ", B::bes_nfracht, B::kTable) + db::liveRows(d, "b") +
                                                 db::sqlText(u" AND b.{} IN (SELECT d.{} FROM {} d WHERE d.{} IN %1)", B::bes_nid, Bd::bdt_nbesid,
                                                             Bd::kTable, Bd::bdt_nid)
                                                     .arg(liste),
                                             w);
        for (int r = 0; r < f.rowCount(); ++r)
            m.fracht = plus(m.fracht, f.value(r, 0).toDecimal());
        session.close(falias);
    }
    return m;
}

namespace {

// Writes `neu` into `feld` of the rows `ids` of `tabelle`.
int schreiben(db::DataSession& session, const char* tabelle, const char* schluessel, const char* feld, const std::vector<qint64>& ids,
              const Decimal& neu) {
    // No matching rows means no statement at all; an IN list needs at least one id.
    if (ids.empty())
        return 0;
    QVariantList p;
    const QString liste = costing::inListe(ids, p);
    return session.updateWhere(QString::fromUtf8(tabelle), {{QString::fromUtf8(feld), db::Value(neu).toVariant()}},
                               db::sqlText(u"{} IN ", schluessel) + liste, p);
}

}  // namespace

// Moves the lines of one group from the old percentage to the new one and returns the count
// reported by the update. Example: group 3, alt 25, neu 30 rewrites the lines of group 3 whose
// stored factor is 1.25 to 1.3; lines of that group at 1.5 stay as they are.
int zuschlagAendern(db::DataSession& session, qint64 auftrag, qint64 gruppe, const Decimal& alt, const Decimal& neu) {
    const std::vector<qint64> artikel = kalkulationsartikel(session, auftrag);
    if (artikel.empty() || alt == neu)
        return 0;
    // The comparison is made on the factor because that is what the line stores; the percentage
    // exists only for display and input.
    const Decimal faktorAlt = faktorAus(alt);
    db::Database& d = session.database();
    QVariantList w;
    const QString liste = costing::inListe(artikel, w);
    const QString alias = QStringLiteral("curkalkgesamt_umstellen");
    const db::Cursor& c = session.select(
        alias,
        db::sqlText(u"SELECT s.{}, s.{}, s.{}, g.{}, s.{} FROM {} s LEFT JOIN {} g ON g.{} = s.{} AND ", St::stu_nid, St::stu_nkalk1, St::stu_ngrpid,
                    G::grp_cbez, St::stu_nuartid, St::kTable, G::kTable, G::grp_nid, St::stu_ngrpid) +
            db::liveRows(d, "g") + QStringLiteral(" WHERE ") + db::liveRows(d, "s") + db::sqlText(u" AND s.{} IN %1", St::stu_nartid).arg(liste),
        w);
    // The group of a line as the material grid shows it: its cost type, or without any cost
    // type its component's folder, so that an edit reaches exactly the lines of its row.
    const bool ordnerGruppen = ohneKostenarten(d);
    // komponenten, zeilen and gruppen are filled in the same row order and matched by index from
    // here on. All three are complete before the cursor is closed.
    std::vector<qint64> komponenten;
    for (int r = 0; r < c.rowCount(); ++r)
        komponenten.push_back(c.value(r, 4).toInt());
    std::vector<std::pair<qint64, Decimal>> zeilen;  // line, factor
    std::vector<qint64> gruppen;
    for (int r = 0; r < c.rowCount(); ++r) {
        zeilen.emplace_back(c.value(r, 0).toInt(), c.value(r, 1).toDecimal());
        gruppen.push_back(c.value(r, 3).toString().trimmed().isEmpty() ? 0 : c.value(r, 2).toInt());
    }
    session.close(alias);
    // Replaces the groups taken from the cost types, with the same folder lookup and the same 0
    // for unfiled components as nachOrdnern.
    if (ordnerGruppen) {
        const auto ordner = ordnerDerKomponenten(session, komponenten);
        for (std::size_t i = 0; i < gruppen.size(); ++i) {
            const auto it = ordner.find(komponenten[i]);
            gruppen[i] = it == ordner.end() ? 0 : it->second.first;
        }
    }
    std::vector<qint64> ids;
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        if (gruppen[i] == gruppe && zeilen[i].second == faktorAlt)
            ids.push_back(zeilen[i].first);
    return schreiben(session, St::kTable, St::stu_nid, St::stu_nkalk1, ids, faktorAus(neu));
}

// Covers the order's articles as a whole, without regard to groups: each live row at exactly the
// old hourly rate gets the new one. Returns 0 without touching the database rows when the rates
// are equal or the order has no articles.
int satzAendern(db::DataSession& session, qint64 auftrag, const Decimal& alt, const Decimal& neu) {
    namespace S = F::sollzeit;
    const std::vector<qint64> artikel = kalkulationsartikel(session, auftrag);
    if (artikel.empty() || alt == neu)
        return 0;
    QVariantList w;
    const QString alias = QStringLiteral("curkalkgesamt_umstellen");
    const db::Cursor& c = session.select(alias,
                                         db::sqlText(u"SELECT {}, {} FROM {} WHERE ", S::sol_nid, S::sol_nstdsatz, S::kTable) +
                                             db::liveRows(session.database()) + db::sqlText(u" AND {} IN ", S::sol_nartid) + costing::inListe(artikel, w),
                                         w);
    // Compared as decimals, not by the engines' number types.
    std::vector<qint64> ids;
    for (int r = 0; r < c.rowCount(); ++r)
        if (c.value(r, 1).toDecimal() == alt)
            ids.push_back(c.value(r, 0).toInt());
    // Closed before the update; zuschlagAendern uses the same alias, so neither may leave it open.
    session.close(alias);
    return schreiben(session, S::kTable, S::sol_nid, S::sol_nstdsatz, ids, neu);
}

// Folds lines with the same group and the same factor into one row. Example: three lines of group
// 3 with factors 1.2, 1.2 and 1.5 give two rows, the first holding the sums of two lines. The
// factor belongs to the key because a row shows a single markup, which zuschlagAendern needs as
// its old value.
std::vector<Materialzeile> gruppiert(const std::vector<Materialzeile>& zeilen) {
    std::vector<Materialzeile> out;
    for (const Materialzeile& z : zeilen) {
        auto it = std::find_if(out.begin(), out.end(), [&](const Materialzeile& g) { return g.gruppe == z.gruppe && g.faktor == z.faktor; });
        if (it == out.end()) {
            // Only the shared values are set; line-specific fields such as stuid and adtid keep
            // their defaults, so a summary row does not identify a single line.
            Materialzeile g;
            g.gruppe = z.gruppe;
            g.kategorie = g.artikel = z.kategorie;
            g.faktor = z.faktor;
            g.zuschlag = z.zuschlag;
            out.push_back(g);
            // push_back may move the vector's storage, so the iterator is taken anew before the
            // sums are added.
            it = out.end() - 1;
        }
        it->ekpreis = plus(it->ekpreis, z.ekpreis);
        it->vkpreis = plus(it->vkpreis, z.vkpreis);
        it->gewicht = plus(it->gewicht, z.gewicht);
        it->beschichtung = plus(it->beschichtung, z.beschichtung);
        it->lohnkosten = plus(it->lohnkosten, z.lohnkosten);
        it->gewpreis = plus(it->gewpreis, z.gewpreis);
    }
    // Rows of one group with different factors stay in the order in which the factors first
    // appeared.
    std::stable_sort(out.begin(), out.end(), [](const Materialzeile& a, const Materialzeile& b) { return a.gruppe < b.gruppe; });
    return out;
}

namespace {

namespace K = F::kalkpara;
// Index i means the same surcharge in all three arrays, and their order is the order of the chain
// in zuschlagkette. K stands for kalkpara from here on; inside ordnerDerKomponenten it is a local
// alias for another table.
const std::array<const char*, 6> kNamen = {K::kal_cpara1, K::kal_cpara2, K::kal_cpara3, K::kal_cpara4, K::kal_cpara5, K::kal_cpara6};
const std::array<const char*, 6> kSaetze = {K::kal_npara1, K::kal_npara2, K::kal_npara3, K::kal_npara4, K::kal_npara5, K::kal_npara6};
const std::array<const char*, 6> kArten = {K::kal_npar11, K::kal_npar12, K::kal_npar13, K::kal_npar14, K::kal_npar15, K::kal_npar16};

}  // namespace

// Reads the cursor's current row, so the caller must have positioned it. Any kind other than 2 is
// turned into 1, which leaves zuschlagkette with two cases.
std::array<Zuschlag, 6> zuschlaegeAus(const db::Cursor& kalkpara) {
    std::array<Zuschlag, 6> z;
    for (std::size_t i = 0; i < z.size(); ++i) {
        z[i].prozent = kalkpara.value(QString::fromUtf8(kSaetze[i])).toDecimal();
        z[i].art = kalkpara.value(QString::fromUtf8(kArten[i])).toInt() == 2 ? 2 : 1;
    }
    return z;
}

// Stores name, rate and kind of the six surcharges under keys numbered 1 to 6. Returns false if at
// least one save failed; settings saved before or after the failure remain.
bool zuschlaegeAlsDefault(const db::Cursor& kalkpara) {
    bool ok = true;
    for (std::size_t i = 0; i < kNamen.size(); ++i) {
        const QString nr = QString::number(i + 1);
        // The save stands left of && so that it runs even when ok is already false; with the
        // operands swapped, the first failure would skip all later settings.
        ok = frame::saveglobsetting(QStringLiteral("Aufschlag") + nr, kalkpara.value(QString::fromUtf8(kNamen[i])).toString().trimmed()) && ok;
        // Padded with blanks on the left to ten characters; longer text is not cut.
        ok = frame::saveglobsetting(QStringLiteral("NAufschlag") + nr,
                                    kalkpara.value(QString::fromUtf8(kSaetze[i])).toDecimal().toString(2).rightJustified(10)) &&
             ok;
        // The kind is stored as it stands in the record, without the reduction to 1 or 2 made in
        // zuschlaegeAus.
        ok = frame::saveglobsetting(QStringLiteral("TAufschlag") + nr,
                                    QString::number(kalkpara.value(QString::fromUtf8(kArten[i])).toInt()).rightJustified(10)) &&
             ok;
    }
    return ok;
}

}  // namespace mivo::production::calc
