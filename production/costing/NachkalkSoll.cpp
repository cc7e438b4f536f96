/*
 * Computes what the work should have taken and cost, from set times held per article and per order
 * bill of material. The set times of each position's article become target rows, which also fill
 * gaps in the time list handed in. The order bills then add to the totals without giving rows of
 * their own. The time list must therefore be built before sollzeiten() is called, and the returned
 * rows alone need not add up to the sums in `summen`.
 */
#include "production/costing/NachkalkSoll.h"

#include "articles/Rechnen.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/ResultRows.h"
#include "platform/db/SqlText.h"
#include "production/costing/NachkalkLesen.h"
#include "schema/Fields.h"

#include <map>
#include <set>
#include <tuple>

namespace mivo::production::costing {

using namespace articles::rechnen;
namespace S = mivo::fields::sollzeit;
namespace U2 = mivo::fields::stueckliste2;

namespace {

const Decimal kSechzig(60);

// One set time. `nte` is minutes per piece and `ntr` minutes once per row, `nmenge` multiplies the
// quantity, and `nstdsatz` is the hourly rate stored with the set time itself.
struct Satzzeit {
    qint64 bezug = 0, arb = 0;  // article or order bill; step
    Decimal nte, ntr, nmenge, nstdsatz;
};

// Reads the set times whose column `bezugsfeld` holds one of the ids. The column name goes into
// the SQL text, so it must be a field constant; the ids are bound as values. Rows come in id
// order, on which the choice of the first match later depends.
std::vector<Satzzeit> satzzeiten(db::DataSession& s, const char* bezugsfeld, const std::vector<qint64>& bezuege) {
    std::vector<Satzzeit> r;
    if (bezuege.empty())
        return r;
    db::Database& db = s.database();
    QVariantList werte;
    const QString sql = db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} WHERE {} IN ", bezugsfeld, S::sol_narbid, S::sol_nte, S::sol_ntr,
                                    S::sol_nmenge, S::sol_nstdsatz, S::kTable, bezugsfeld) +
                        inListe(bezuege, werte) + QStringLiteral(" AND ") + db::liveRows(db) + db::sqlText(u" ORDER BY {}", S::sol_nid);
    const Spalte nte(s, S::kTable, S::sol_nte), ntr(s, S::kTable, S::sol_ntr), nmenge(s, S::kTable, S::sol_nmenge),
        satz(s, S::kTable, S::sol_nstdsatz);
    zeilenDurchgehen(db, sql, werte, [&](const db::ResultRows& q) {
        r.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), nte(q.value(2)).toDecimal(), ntr(q.value(3)).toDecimal(),
                     nmenge(q.value(4)).toDecimal(), satz(q.value(5)).toDecimal()});
    });
    return r;
}

// For a quantity of 10 with nmenge 2, nte 3 and ntr 15: (10 * 2 * 3 + 15) / 60 = 1.25 hours. `ntr`
// is added after the multiplication, so it does not grow with the quantity.
Decimal stunden(const Decimal& menge, const Satzzeit& z) { return div(add(mul(mul(menge, z.nmenge), z.nte), z.ntr), kSechzig); }

}  // namespace

std::vector<nk::Sollzeile> sollzeiten(db::DataSession& s, const Kalkulationsbasis& basis, const Satzquellen& quellen,
                                      std::vector<nk::Zeitzeile>& zeitliste, nk::Summen& summen) {
    const bool nurKalkulation = frame::getglobsetting(QStringLiteral("Sollzeiten nur aus Kalkulation")).trimmed() == u"1";
    std::vector<qint64> artikel;
    std::vector<std::pair<const Kostenposition*, qint64>> quelle;  // position and the article its targets come from
    for (const Kostenposition& p : basis.positionen) {
        // The costing article wins. The master article steps in only when there is none and the
        // setting is not "1"; with the setting at "1" such a position gets no target rows.
        const qint64 art = p.art != 0 ? p.art : nurKalkulation ? 0 : p.art2;
        if (art <= 0)
            continue;
        quelle.emplace_back(&p, art);
        artikel.push_back(art);
    }
    // Several positions may share one article. Its set times are read once and looked up per
    // position, so each position gets them with its own quantity. Rows of one article keep their
    // id order in the multimap.
    std::multimap<qint64, Satzzeit> jeArtikel;
    for (const Satzzeit& z : satzzeiten(s, S::sol_nartid, artikel))
        jeArtikel.emplace(z.bezug, z);

    std::vector<nk::Sollzeile> soll;
    Decimal zeit, lohn;
    for (const auto& [p, art] : quelle) {
        auto [von, bis] = jeArtikel.equal_range(art);
        for (auto it = von; it != bis; ++it) {
            const Satzzeit& z = it->second;
            const Schritt* st = quellen.schritt(z.arb);
            // A set time whose step is not among the live ones gives no row and does not enter the
            // sums.
            if (!st)
                continue;
            nk::Sollzeile r;
            r.arbeitsschritt = st->cbez;
            r.sollzeit = stunden(p->menge, z);
            // The target wage uses the rate stored in the set time, not the wage option's rate
            // from `quellen`.
            r.solllohn = mul(r.sollzeit, z.nstdsatz);
            r.adtNid = p->pos;
            r.arbNid = z.arb;
            zeit = add(zeit, r.sollzeit);
            lohn = add(lohn, r.solllohn);
            soll.push_back(r);
        }
    }
    for (nk::Zeitzeile& z : zeitliste) {
        // A target time found while the time list was built is kept, and a row without position
        // cannot be matched.
        if (!z.sollzeit.isZero() || z.adtNid == 0)
            continue;
        for (const nk::Sollzeile& r : soll)
            if (r.adtNid == z.adtNid && r.arbNid == z.arbNid) {
                z.sollzeit = r.sollzeit;
                // The difference was reckoned without this target time, so it has to be renewed
                // with it. The first target row of the position and step decides; further ones of
                // the same step are not added.
                z.differenz = sub(z.sollzeit, z.istzeit);
                break;
            }
    }

    // The order bills of material of the family without position and of the positions.
    db::Database& db = s.database();
    QVariantList werte;
    std::vector<qint64> familie, positionen;
    for (const Familienbeleg& f : basis.familie)
        familie.push_back(f.aufNid);
    for (const Kostenposition& p : basis.positionen)
        positionen.push_back(p.pos);
    // Both lists append their values to `werte`, so they are built in separate statements, in the
    // order in which their marks stand in the SQL. Inside one expression the order of the two
    // calls would not be assured.
    const QString belegListe = inListe(familie, werte);
    const QString positionsListe = inListe(positionen, werte);
    QString sql = db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE ", U2::st2_nid, U2::st2_nmenge, U2::st2_nadtid, U2::kTable) + db::liveRows(db) +
                  db::sqlText(u" AND (({} = 0 AND {} IN ", U2::st2_nadtid, U2::st2_naufid) + belegListe + db::sqlText(u") OR {} IN ", U2::st2_nadtid) +
                  positionsListe + QStringLiteral(")");
    std::map<qint64, std::pair<Decimal, qint64>> stuecklisten;  // quantity (1 when 0), position
    std::vector<qint64> ids;
    {
        zeilenDurchgehen(db, sql, werte, [&](const db::ResultRows& q) {
            // A quantity of 0 would drop the time per piece and leave only `ntr`, hence the 1.
            const qint64 menge = q.value(1).toLongLong();
            stuecklisten[q.value(0).toLongLong()] = {Decimal(menge == 0 ? 1 : menge), q.value(2).toLongLong()};
            ids.push_back(q.value(0).toLongLong());
        });
    }
    std::set<std::tuple<Decimal, Decimal, qint64, qint64>> gezaehlt;
    for (const Satzzeit& z : satzzeiten(s, S::sol_nst2id, ids)) {
        if (!quellen.schritt(z.arb))
            continue;
        const auto& [menge, pos] = stuecklisten[z.bezug];
        const Decimal h = stunden(menge, z);
        const Decimal w = mul(h, z.nstdsatz);
        // Equal hours, wage, position and step count once: two bills of position 7 with 1.5 hours
        // and a wage of 30 for the same step add 1.5 hours, not 3. If the hours or the wage
        // differ, both count.
        if (!gezaehlt.insert({h, w, pos, z.arb}).second)
            continue;
        zeit = add(zeit, h);
        lohn = add(lohn, w);
    }
    // Rounded only here, so that the rounding of single rows does not add up in the totals.
    summen.nsollzeit = runden(zeit, 2);
    summen.nsolllohn = runden(lohn, 2);
    return soll;
}

}  // namespace mivo::production::costing
