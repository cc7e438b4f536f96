/*
 * Reads position numbers by their leading digits and derives the next free one, either from a
 * given list or from the document's stored, undeleted positions, which feed the same calculation.
 */
#include "purchase/Positionsnummer.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>

namespace mivo::purchase {

namespace B = mivo::fields::bestelldetails;

// At most nine digits are converted: 999999999 still fits an int, whereas a longer run could
// overflow and make toInt return 0.
int positionsnummerWert(const QString& npos) {
    const QString text = npos.trimmed();
    int n = 0;
    while (n < text.size() && text.at(n).isDigit())
        ++n;
    return n == 0 ? 0 : text.left(std::min(n, 9)).toInt();
}

// "001", "2a" and "x" count 1, 2 and 0, so the next is "003"; an empty list gives "001".
QString naechstePositionsnummer(const QStringList& vorhandene) {
    int hoechste = 0;
    for (const QString& npos : vorhandene)
        hoechste = std::max(hoechste, positionsnummerWert(npos));
    return QStringLiteral("%1").arg(hoechste + 1, 3, 10, QLatin1Char('0'));
}

QString naechstePositionsnummer(db::Database& database, qint64 besid) {
    QStringList vorhandene;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", B::bdt_npos, B::kTable,
                                            B::bdt_nbesid)
                                    .arg(database.falseLiteral()),
                                {besid});
    while (q.next())
        vorhandene << q.value(0).toString();
    return naechstePositionsnummer(vorhandene);
}

}  // namespace mivo::purchase
