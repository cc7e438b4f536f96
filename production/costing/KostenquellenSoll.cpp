/*
 * Builds the target material of the costed positions from three origins: the lines of the costing
 * article, the purchase price of the master article as a fallback, and the order bills of the
 * family. sollmaterial loads all three in bulk first and then goes through the positions in
 * memory. It sets every total it owns afresh, so steps that add to them have to come later. If a
 * line names an existing cost kind, a second pass spreads the line values over the kinds.
 */
#include "production/costing/KostenquellenSchritte.h"

#include "articles/Rechnen.h"
#include "platform/db/Database.h"
#include "platform/db/ResultRows.h"
#include "platform/db/SqlText.h"
#include "production/costing/NachkalkLesen.h"
#include "schema/Fields.h"

#include <map>

namespace mivo::production::costing::quellen {

namespace S = mivo::fields::stueckliste;
namespace H = mivo::fields::stueckliste2;
namespace A = mivo::fields::artikel;
using namespace articles::rechnen;

namespace {

// A top-level line reduced to what the totals need; wert is already worked out by zeilenwert, so
// only the position's quantity is still to be applied.
struct Zeile {
    qint64 komponente = 0, grpid = 0;
    Decimal menge, wert;
    QString teilart;
};

// A template because one caller reads through ResultRows and the other through QSqlQuery. From
// column ab on it expects the six columns in the order that werteSpalten writes them.
template <typename Reihe>
Stuecklistenzeile zeileAus(const Reihe& q, int ab) {
    return {dez(q, ab), dez(q, ab + 1), dez(q, ab + 2), dez(q, ab + 3), dez(q, ab + 4), dez(q, ab + 5)};
}

// The order is a contract with zeileAus. The quantity has to stay first, since kalkulationszeilen
// also reads it on its own as column 3.
QString werteSpalten(const char* alias) {
    return db::sqlText(u"%1.{}, %1.{}, %1.{}, %1.{}, %1.{}, %1.{}", S::stu_nmenge, S::stu_npreis, S::stu_nkalk1, S::stu_nkalk4,
                       S::stu_ngew, S::stu_nbeschichtung)
        .arg(QString::fromUtf8(alias));
}

// The top-level lines of the costing articles, per article.
QHash<qint64, std::vector<Zeile>> kalkulationszeilen(Kontext& k, const QVariantList& artikel) {
    QHash<qint64, std::vector<Zeile>> z;
    if (artikel.isEmpty())
        return z;
    // A parent id of 0 or less marks a top-level line; deeper lines are left out.
    zeilenDurchgehen(k.db,
                     db::sqlText(u"SELECT s.{}, s.{}, s.{}, %1 FROM {} s WHERE s.\"row_deleted\" = %2 AND s.{} <= 0 AND s.{} IN ",
                                 S::stu_nartid, S::stu_nuartid, S::stu_ngrpid, S::kTable, S::stu_nstuid2, S::stu_nartid)
                             .arg(werteSpalten("s"), k.live()) +
                         inListe(artikel.size()),
                     artikel, [&](const db::ResultRows& q) {
                         z[id(q, 0)].push_back(Zeile{id(q, 1), id(q, 2), dez(q, 3), zeilenwert(zeileAus(q, 3), false), {}});
                     });
    return z;
}

// Order bills of the family: per position (0 for those of no position) the line values by part kind.
std::map<qint64, std::map<QString, Decimal>> auftragsstuecklisten(Kontext& k) {
    std::map<qint64, std::map<QString, Decimal>> r;
    if (k.familie.isEmpty())
        return r;
    QSqlQuery q = k.db.exec(
        db::sqlText(u"SELECT h.{}, h.{}, s.{}, %1 FROM {} h JOIN {} s ON s.{} = h.{} AND s.\"row_deleted\" = %2 "
                    u"WHERE h.\"row_deleted\" = %2 AND h.{} IN ",
                    H::st2_nadtid, H::st2_nmenge, S::stu_cteilart, H::kTable, S::kTable, S::stu_nst2id, H::st2_nid, H::st2_naufid)
                .arg(werteSpalten("s"), k.live()) +
            inListe(k.familie.size()),
        k.familie);
    while (q.next()) {
        // A bill with quantity 0 counts once instead of dropping out. With quantity 3, a line
        // value of 12.50 adds 37.50.
        Decimal menge = dez(q, 1);
        if (menge.isZero())
            menge = zahl(1);
        // Creates the entry at zero on first use, then keeps summing per position and part kind.
        Decimal& summe = r[id(q, 0)][text(q, 2).trimmed()];
        summe = add(summe, mul(menge, zeilenwert(zeileAus(q, 3), true)));
    }
    return r;
}

// Rounds each part kind's sum once and adds the same rounded amount to nmat and to one of the two
// part totals, so the two sides do not drift apart by cents.
void auftragsstuecklisteDazu(const std::map<QString, Decimal>& teilarten, nk::Summen& s) {
    for (const auto& [teilart, wert] : teilarten) {
        const Decimal w = runden(wert, 2);
        s.nmat = add(s.nmat, w);
        Decimal& teil = elektro(teilart) ? s.nsollmat_ek : s.nsollmat_mech;
        teil = add(teil, w);
    }
}

}  // namespace

void sollmaterial(Kontext& k, nk::Summen& s) {
    QVariantList kalk, stamm;
    // A position can name a costing article (art), a master article (art2), both or neither; 0
    // means none.
    for (const Kostenposition& p : k.basis.positionen) {
        if (p.art != 0)
            kalk << p.art;
        if (p.art2 != 0)
            stamm << p.art2;
    }
    const auto zeilen = kalkulationszeilen(k, kalk);
    QHash<qint64, Decimal> stammEk;
    // Master articles with at least one live bill line. Their purchase price is used only when the
    // switch aenderungen is on.
    QSet<qint64> stammMitStueckliste;
    if (!stamm.isEmpty()) {
        QSqlQuery a = k.db.exec(
            db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} IN ", A::art_nid, A::art_nek, A::kTable, A::art_nid).arg(k.live()) +
                inListe(stamm.size()),
            stamm);
        while (a.next())
            stammEk.insert(id(a, 0), dez(a, 1));
        QSqlQuery b = k.db.exec(
            db::sqlText(u"SELECT DISTINCT {} FROM {} WHERE \"row_deleted\" = %1 AND {} IN ", S::stu_nartid, S::kTable, S::stu_nartid).arg(k.live()) +
                inListe(stamm.size()),
            stamm);
        while (b.next())
            stammMitStueckliste.insert(id(b, 0));
    }
    const auto auftrag = auftragsstuecklisten(k);

    // Cleared because the loop below only adds; old contents would be counted again.
    s.nmat = Decimal();
    s.nsollmat_ek = Decimal();
    s.nsollmat_mech = Decimal();
    // Becomes true as soon as one line names an existing cost kind and then holds for all
    // positions.
    bool aufteilen = false;
    for (const Kostenposition& p : k.basis.positionen) {
        Decimal wert;
        bool mitZeile = false;
        if (const auto it = zeilen.constFind(p.art); p.art != 0 && it != zeilen.cend())
            for (const Zeile& z : *it) {
                aufteilen = aufteilen || k.stamm.kostenartGibtEs(z.grpid);
                // The master article as a component of its own costing article is not counted. If
                // it is the only line, mitZeile stays false and the fallback below can apply.
                if (z.komponente != 0 && z.komponente == p.art2)
                    continue;
                mitZeile = true;
                wert = add(wert, mul(p.menge, z.wert));
            }
        // Only without a counted line does the purchase price step in: quantity 4 at 2.50 gives
        // 10.00. A price that was not found gives a default value.
        if (!mitZeile && p.art2 != 0 && (k.schalter.aenderungen || !stammMitStueckliste.contains(p.art2)))
            wert = mul(p.menge, stammEk.value(p.art2));
        // Rounded per position, so the total equals the sum of the rounded positions.
        s.nmat = add(s.nmat, runden(wert, 2));
        if (const auto b = auftrag.find(p.pos); b != auftrag.end())
            auftragsstuecklisteDazu(b->second, s);
    }
    // The bills of no position belong to the document, not to a position costed alone.
    if (const auto b = auftrag.find(0); k.position() == 0 && b != auftrag.end())
        auftragsstuecklisteDazu(b->second, s);

    // The remaining target totals start from zero even without a split, in which case all the
    // material stands in nsollmat.
    s.nsollfremd = s.nsolllohn2 = s.nsollrueck = s.nsollmasch = s.nsollsonst = s.nsollzeit2 = Decimal();
    s.nsollmat = s.nmat;
    if (!aufteilen)
        return;
    // Split by cost kind over every top-level line, the master article's too.
    std::map<int, std::pair<Decimal, Decimal>> arten;  // kind: hours, value
    for (const Kostenposition& p : k.basis.positionen)
        if (const auto it = zeilen.constFind(p.art); p.art != 0 && it != zeilen.cend())
            for (const Zeile& z : *it) {
                // Lines are gathered by kind, not by group, so different groups of one kind share
                // an entry.
                auto& [stunden, wert] = arten[k.stamm.kostenart(z.grpid).art];
                // Position quantity 10 with a line quantity of 0.5 and a line value of 30 adds 5
                // hours and 300.
                stunden = add(stunden, mul(p.menge, z.menge));
                wert = add(wert, mul(p.menge, z.wert));
            }
    // The undivided sum gives way to the split: nsollmat is built up again from kind 2 alone, and
    // nmat stays at zero. nsollmat_ek and nsollmat_mech keep their amounts.
    s.nmat = s.nsollmat = Decimal();
    for (const auto& [art, sw] : arten) {
        // Rounded once per kind, after all positions are summed; the hours stay unrounded.
        const Decimal w = runden(sw.second, 2);
        switch (art) {
        case 1:
            s.nsolllohn2 = add(s.nsolllohn2, w);
            s.nsollzeit2 = add(s.nsollzeit2, sw.first);
            break;
        case 2: s.nsollmat = add(s.nsollmat, w); break;
        case 3: s.nsollfremd = add(s.nsollfremd, w); break;
        case 4: s.nsollmasch = add(s.nsollmasch, w); break;
        case 5: s.nsollrueck = add(s.nsollrueck, w); break;
        // Kinds other than 1 to 5 are collected here, so no line value is lost in the split.
        default: s.nsollsonst = add(s.nsollsonst, w); break;
        }
    }
}

}  // namespace mivo::production::costing::quellen
