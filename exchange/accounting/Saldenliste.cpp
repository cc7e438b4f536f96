#include "exchange/accounting/Saldenliste.h"

#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>
#include <map>

namespace mivo::exchange::accounting {

namespace F = mivo::fields;

namespace {

// What the payments of an invoice come to.
constexpr const char kGezahlt[] = "gezahlt";

db::Decimal dec(const QVariant& v) { return v.isNull() ? db::Decimal() : db::Decimal::parse(v.toString()).value_or(db::Decimal()); }
db::Decimal plus(const db::Decimal& a, const db::Decimal& b) { return db::Decimal::add(a, b).value_or(a); }

}  // namespace

std::pair<QDate, QDate> saldenZeitraum(const QDate& heute) {
    const QDate erster = QDate(heute.year(), heute.month(), 1).addMonths(-1);
    return {erster, erster.addMonths(1).addDays(-1)};
}

std::vector<SaldenZeile> saldenliste(db::Database& db, const std::vector<qint64>& adressen, const QDate& von, const QDate& bis) {
    namespace A = F::auftrag;
    namespace Ad = F::adresse;
    namespace Z = F::zahlungen;
    std::vector<qint64> ids = adressen;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    std::map<qint64, SaldenZeile> summen;
    const QString nein = db.falseLiteral();
    constexpr std::size_t kSeite = 500;
    for (std::size_t ab = 0; ab < ids.size(); ab += kSeite) {
        QVariantList werte{von, bis};
        for (std::size_t i = ab; i < std::min(ids.size(), ab + kSeite); ++i)
            werte << ids[i];
        const QString in = db::placeholders(qsizetype(werte.size() - 2));
        // The payments are summed per invoice first, so an invoice's value counts once however
        // many payments it has.
        const QString sql =
            db::sqlText(u"SELECT r.{}, a.{}, r.{}, (SELECT SUM(z.{}) FROM {} z WHERE z.{} = r.{} AND z.\"row_deleted\" = %1) AS {}"
                        u" FROM {} r JOIN {} a ON a.{} = r.{} AND a.\"row_deleted\" = %1 WHERE r.\"row_deleted\" = %1 AND r.{} = 13"
                        u" AND (r.{} = %1 OR r.{} IS NULL) AND r.{} >= ? AND r.{} <= ? AND r.{} IN (",
                        A::auf_nadrid, Ad::adr_cmatch, A::auf_nwertv, Z::zah_nbetrag, Z::kTable, Z::zah_naufid, A::auf_nid, kGezahlt, A::kTable,
                        Ad::kTable, Ad::adr_nid, A::auf_nadrid, A::auf_nstatus, A::auf_lber, A::auf_lber, A::auf_deing, A::auf_deing,
                        A::auf_nadrid)
                .arg(nein) +
            in + QLatin1Char(')');
        db.read(sql, werte, [&](QSqlQuery& q) {
            const db::Row row(q);
            while (q.next()) {
                const qint64 adresse = row.id(A::auf_nadrid);
                SaldenZeile& z = summen[adresse];
                z.adresse = adresse;
                z.kunde = row.text(Ad::adr_cmatch).trimmed();
                z.rechnungssumme = plus(z.rechnungssumme, dec(row.value(A::auf_nwertv)));
                z.gezahlt = plus(z.gezahlt, dec(row.value(kGezahlt)));
            }
        });
    }
    std::vector<SaldenZeile> out;
    for (qint64 a : adressen)
        if (auto it = summen.find(a); it != summen.end()) {
            out.push_back(it->second);
            summen.erase(it);
        }
    return out;
}

report::Rows saldenRows(const std::vector<SaldenZeile>& zeilen) {
    report::Rows rows(QStringLiteral("cursalden3"), {QStringLiteral("kunde"), QStringLiteral("rechnungssumme"), QStringLiteral("gezahlt")});
    for (const SaldenZeile& z : zeilen)
        rows.addRow({expr::Value(z.kunde), expr::Value(z.rechnungssumme), expr::Value(z.gezahlt)});
    return rows;
}

}  // namespace mivo::exchange::accounting
