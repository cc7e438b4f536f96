/*
 * Computes the net value of many documents with one statement for the document heads and one for
 * their positions. Both statements embed the caller's subquery once and bind the same values, so
 * the counting condition appended to the second must bring no placeholders of its own. The
 * positions are collected under their head, and the values are worked out after both reads.
 */
#include "exchange/statistics/StatistikAuftragswerte.h"

#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/ZaehlendePosition.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::exchange::statistics {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;
namespace Z = mivo::fields::adtzusatz;

namespace {
// Whether a position is marked as taking no discount.
constexpr const char kOhneRabatt[] = "ohnerabatt";
}  // namespace

std::unordered_map<qint64, db::Decimal> auftragswerte(db::Database& database, const QString& auswahl, const QVariantList& params) {
    struct Kopf {
        bool festpreis = false;
        db::Decimal nwert, nrab2;
        std::vector<sales::WertZeile> zeilen;
    };
    // The heads are read first, because the position loop attaches lines only to ids found here.
    std::unordered_map<qint64, Kopf> koepfe;
    database.read(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} IN (%1)", A::auf_nid, A::auf_lfestpreis, A::auf_nwert, A::auf_nrab2,
                              A::kTable, A::auf_nid)
                      .arg(auswahl),
                  params, [&](QSqlQuery& q) {
                      const db::Row row(q);
                      while (q.next())
                          koepfe[row.id(A::auf_nid)] = {db::storedBool(row.value(A::auf_lfestpreis)),
                                                        db::storedDecimal(row.value(A::auf_nwert)),
                                                        db::storedDecimal(row.value(A::auf_nrab2)), {}};
                  });
    // The same positions and the same counting rule as the value of one document.
    const QString positionen =
        db::sqlText(u"SELECT {}, {}, {}, EXISTS (SELECT 1 FROM {} z WHERE z.{} = {}.{} AND z.{} = %1 AND z.\"row_deleted\" = %2) AS {}"
                    u" FROM {} WHERE {} IN (%3) AND \"row_deleted\" = %2 AND ",
                    D::adt_naufid, D::adt_nvk, D::adt_nmenge, Z::kTable, Z::adz_nadtid, D::kTable, D::adt_nid, Z::adz_lkeinrabatt,
                    kOhneRabatt, D::kTable, D::adt_naufid)
            .arg(database.trueLiteral(), database.falseLiteral(), auswahl) +
        sales::zaehlendeBedingung(database, sales::mitOhneBerechnung());
    database.read(positionen, params, [&](QSqlQuery& q) {
        const db::Row row(q);
        while (q.next()) {
            // A find instead of operator[] keeps a position without a head that was read from
            // creating an empty document in the result.
            const auto k = koepfe.find(row.id(D::adt_naufid));
            if (k != koepfe.end())
                k->second.zeilen.push_back({db::storedDecimal(row.value(D::adt_nvk)), db::storedDecimal(row.value(D::adt_nmenge)),
                                            db::storedBool(row.value(kOhneRabatt))});
        }
    });
    std::unordered_map<qint64, db::Decimal> werte;
    werte.reserve(koepfe.size());
    // A fixed-price document takes its stored auf_nwert and ignores its positions; the others are
    // computed from their lines and auf_nrab2. Each head gets an entry, also one without counting
    // positions, whose value is what nettoWert gives for no lines.
    for (const auto& [id, k] : koepfe)
        werte[id] = k.festpreis ? k.nwert : sales::nettoWert(k.zeilen, k.nrab2);
    return werte;
}

}  // namespace mivo::exchange::statistics
