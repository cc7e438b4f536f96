/*
 * Looks up addresses by id or by a communication entry. adressSpalten() fixes the column order
 * that absenderAdresse() and kontaktText() read by number, so the three must change together.
 */
#include "sales/outside/Absendersuche.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales::outside {

namespace K = mivo::fields::kommunikation;
namespace ADR = mivo::fields::adresse;

QString kontaktText(const QSqlQuery& q) {
    return q.value(2).toString().trimmed() + QLatin1Char(' ') + q.value(3).toString().trimmed() + QLatin1Char(' ') +
           q.value(4).toString().trimmed();
}

// Ends in a blank so that a WHERE clause can follow directly.
QString adressSpalten() {
    return db::sqlText(u"SELECT {}, {}, {}, {}, {}, {} FROM {} ", ADR::adr_nid, ADR::adr_nadrid, ADR::adr_canrede, ADR::adr_cvname,
                       ADR::adr_cname, ADR::adr_cmatch, ADR::kTable);
}

// Leaves `a` untouched when no row is found. Id 57 with adr_nadrid 12 gives address 12 and the
// contact text; with adr_nadrid 0 it gives 57 and leaves a.kontakt as it was.
bool absenderAdresse(db::Database& database, qint64 id, Absender& a) {
    QSqlQuery q = database.exec(adressSpalten() + db::sqlText(u"WHERE {} = ?", ADR::adr_nid), {id});
    if (!q.next())
        return false;
    if (q.value(1).toLongLong() != 0) {
        a.kontakt = kontaktText(q);
        a.adresse = q.value(1).toLongLong();
    } else {
        a.adresse = id;
    }
    return true;
}

// `spalte` becomes part of the SQL and must be a column name; the text is passed as a parameter.
// Rows marked deleted do not count, and among several matches the lowest kom_nid wins.
std::optional<qint64> kommunikationsAdresse(db::Database& database, const char* spalte, const QString& text, bool kleinschrift) {
    if (text.trimmed().isEmpty())
        return std::nullopt;
    const QString name = QString::fromLatin1(spalte);
    const QString bedingung = kleinschrift ? QStringLiteral("LOWER(TRIM(\"%1\")) = ?").arg(name) : QStringLiteral("TRIM(\"%1\") = ?").arg(name);
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE ", K::kom_nadrid, K::kTable) + bedingung +
                                    QStringLiteral(" AND \"row_deleted\" = ") + database.falseLiteral() +
                                    db::sqlText(u" ORDER BY {}", K::kom_nid),
                                {kleinschrift ? text.trimmed().toLower() : text.trimmed()});
    if (!q.next())
        return std::nullopt;
    return q.value(0).toLongLong();
}

}  // namespace mivo::sales::outside
