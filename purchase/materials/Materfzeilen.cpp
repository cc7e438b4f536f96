/*
 * Looks up the piece unit and carries the numbers of material lines between stored values, exact
 * decimals and the text a user reads and types.
 */
#include "purchase/materials/Materfzeilen.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

namespace mivo::purchase::materials {

namespace E = mivo::fields::mengeneinheit;

Stueckeinheit stueckeinheit(db::Database& db) {
    Stueckeinheit s;
    db.read(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = 4 AND \"row_deleted\" = %1 ORDER BY {}", E::ein_nid, E::ein_nvpe,
                        E::kTable, E::ein_ntyp, E::ein_nid)
                .arg(db.falseLiteral()),
            {}, [&](QSqlQuery& q) {
                if (q.next()) {
                    s.id = q.value(0).toLongLong();
                    s.vpe = std::max(1, q.value(1).toInt());
                }
                return 0;
            });
    return s;
}

db::Decimal dezimal(const QVariant& v) {
    if (!v.isValid() || v.isNull())
        return {};
    // The text is tried first, since a double could already have rounded the digits; the double
    // serves only when the text does not parse.
    if (const auto d = db::Decimal::parse(v.toString()))
        return *d;
    if (const auto d = db::Decimal::fromDouble(v.toDouble()))
        return *d;
    return {};
}

QString zahlText(const db::Decimal& d, int dezimalen) {
    QLocale ort;
    ort.setNumberOptions(QLocale::OmitGroupSeparator);
    if (dezimalen >= 0)
        return ort.toString(d.toDouble(), 'f', dezimalen);
    // Six decimals are written first, so the cut reaches only zeros behind the decimal sign: with
    // a German locale 100 becomes "100,000000" and then "100", and 0.5 becomes "0,5".
    return ort.toString(d.toDouble(), 'f', 6).remove(QRegularExpression(QStringLiteral("[.,]?0+$")));
}

std::optional<db::Decimal> zahlAusText(const QString& text) {
    QString t = text.trimmed();
    t.remove(QLatin1Char(' '));
    if (t.isEmpty())
        return db::Decimal();
    // "12.500" is twelve thousand five hundred as a German user writes it.
    static const QRegularExpression gruppiert(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})+$"));
    if (gruppiert.match(t).hasMatch())
        t.remove(QLatin1Char('.'));
    // With a comma present every dot is grouping, so "1.234,5" becomes "1234.5"; "1234.5" has no
    // comma and passes unchanged.
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return db::Decimal::parse(t);
}

}  // namespace mivo::purchase::materials
