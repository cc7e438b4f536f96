/*
 * Raises a cost amount by an article's surcharges. The rates are read first, from a buffered row
 * if the session has one and otherwise from the database, then applied in order to a running sum,
 * so each one also bears on those before it. The further surcharge of the article row comes last,
 * on the sum reached by then.
 */
#include "articles/costing/Kalkzuschlaege.h"

#include "articles/Rechnen.h"
#include "frame/core/AppEvents.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::articles::costing {

namespace F = mivo::fields;
namespace K = F::kalkpara;
using namespace rechnen;

namespace {
// One surcharge as the row holds it.
struct Satz {
    Decimal p;
    // True for mode 2 only: the rate is then a share of the raised sum, not of the sum before it.
    bool imHundert = false;
    QString name;
};
// Each entry names the columns for rate, mode and name. The order of the entries is the order of
// application and also the index into the six amounts of the result.
const char* const kSaetze[6][3] = {{K::kal_npara1, K::kal_npar11, K::kal_cpara1}, {K::kal_npara2, K::kal_npar12, K::kal_cpara2},
                                   {K::kal_npara3, K::kal_npar13, K::kal_cpara3}, {K::kal_npara4, K::kal_npar14, K::kal_cpara4},
                                   {K::kal_npara5, K::kal_npar15, K::kal_cpara5}, {K::kal_npara6, K::kal_npar16, K::kal_cpara6}};

QString n(const char* s) { return QString::fromUtf8(s); }

// The article's surcharge row: the session's buffered one (a costing page's edits) before the
// stored one; empty when it has none.
std::vector<Satz> saetze(db::DataSession& session, qint64 artnid) {
    std::vector<Satz> out;
    // Only a cursor whose alias is the table's own name is asked; without the article column, or
    // without a visible row for the article, the stored row is read.
    if (db::Cursor* c = session.cursor(n(K::kTable)); c && c->fieldIndex(n(K::kal_nartid)) >= 0) {
        const int iArt = c->fieldIndex(n(K::kal_nartid));
        for (int r = 0; r < c->rowCount(); ++r)
            if (c->isVisible(r) && c->value(r, iArt).toInt() == artnid) {
                for (const auto& f : kSaetze)
                    out.push_back({c->value(r, c->fieldIndex(n(f[0]))).toDecimal(), c->value(r, c->fieldIndex(n(f[1]))).toInt() == 2,
                                   c->value(r, c->fieldIndex(n(f[2]))).toString().trimmed()});
                return out;
            }
    }
    db::Database& db = session.database();
    // The columns come in groups of three, so surcharge i has its rate at 3 × i, its mode at 3 × i
    // + 1 and its name at 3 × i + 2; the third one is read from 6, 7 and 8. If an article has
    // several rows, the one with the lowest `kal_nid` counts.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} "
                                      u"FROM {} WHERE {} = ? AND row_deleted = %1 ORDER BY {}",
                                      K::kal_npara1, K::kal_npar11, K::kal_cpara1, K::kal_npara2, K::kal_npar12,
                                      K::kal_cpara2, K::kal_npara3, K::kal_npar13, K::kal_cpara3, K::kal_npara4,
                                      K::kal_npar14, K::kal_cpara4, K::kal_npara5, K::kal_npar15, K::kal_cpara5,
                                      K::kal_npara6, K::kal_npar16, K::kal_cpara6, K::kTable, K::kal_nartid, K::kal_nid)
                              .arg(db.falseLiteral()),
                          {artnid});
    if (q.next())
        for (int i = 0; i < 6; ++i)
            out.push_back({db::fromVariant(q.value(3 * i)).toDecimal(), q.value(3 * i + 1).toInt() == 2,
                           q.value(3 * i + 2).toString().trimmed()});
    return out;
}

// The further surcharge `art_ndb`: the buffered article row before the stored one.
Decimal weitererZuschlag(db::DataSession& session, qint64 artnid) {
    namespace A = F::artikel;
    // Both columns must be present, since the id finds the row and `art_ndb` is the value taken
    // from it.
    if (db::Cursor* c = session.cursor(n(A::kTable)); c && c->fieldIndex(n(A::art_ndb)) >= 0 && c->fieldIndex(n(A::art_nid)) >= 0) {
        const int iId = c->fieldIndex(n(A::art_nid));
        for (int r = 0; r < c->rowCount(); ++r)
            if (c->isVisible(r) && c->value(r, iId).toInt() == artnid)
                return c->value(r, c->fieldIndex(n(A::art_ndb))).toDecimal();
    }
    db::Database& db = session.database();
    return db::fromVariant(db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND row_deleted = %1", A::art_ndb, A::kTable,
                                                 A::art_nid)
                                         .arg(db.falseLiteral()),
                                     {artnid}))
        .toDecimal();
}
}  // namespace

KalkZuschlaege kalkzuschlaege(db::DataSession& session, qint64 artnid, const Decimal& betrag) {
    KalkZuschlaege z;
    z.betrag = betrag;
    const std::vector<Satz> s = saetze(session, artnid);
    // An article without a surcharge row gives an empty list, so the loop is passed over and only
    // `art_ndb` can still raise the amount.
    for (std::size_t i = 0; i < s.size(); ++i) {
        const Decimal& p = s[i].p;
        if (p.isZero())
            continue;
        Decimal anteil;
        if (!s[i].imHundert) {
            // On a running sum of 200, 10 % adds 20.00; a following 5 % is then taken on 220 and
            // adds 11.00.
            anteil = runden(div(mul(z.betrag, p), zahl(100)), 2);
        } else if (p >= zahl(100)) {
            // This has to be caught before the division below, whose divisor would be zero or
            // negative. A surcharge without a name is reported by its number, counted from 1.
            frame::setStatusTextOnce(QStringLiteral("Zuschlag %1 mit %2 % im Hundert nicht berechenbar, ausgelassen")
                                         .arg(s[i].name.isEmpty() ? QString::number(i + 1) : s[i].name, p.toString()));
            continue;
        } else {
            // On a sum of 200, 20 % gives 200 / 0.8 = 250.00, so 50.00 is added, which is 20 % of
            // the new sum.
            anteil = sub(runden(div(z.betrag, div(sub(zahl(100), p), zahl(100))), 2), z.betrag);
        }
        z.p[i] = anteil;
        // The same rounded share is recorded and added, so the recorded amounts account exactly
        // for the growth of the sum in this loop.
        z.betrag = add(z.betrag, anteil);
    }
    // This share goes into the total only; it has no place among the six amounts.
    const Decimal db_ = weitererZuschlag(session, artnid);
    if (!db_.isZero())
        z.betrag = add(z.betrag, runden(div(mul(z.betrag, db_), zahl(100)), 2));
    return z;
}

}  // namespace mivo::articles::costing
