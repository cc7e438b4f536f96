#include "purchase/positions/Artikelvorschlaege.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase::positions {

namespace R = mivo::fields::artikel;

namespace {

QString arten(bool produkte) { return produkte ? QStringLiteral("(0, 1, 2, 5)") : QStringLiteral("(0, 2)"); }

}  // namespace

std::vector<Artikelvorschlag> artikelVorschlaege(db::Database& database, const QString& text, bool produkte) {
    std::vector<Artikelvorschlag> out;
    const QString suche = text.trimmed();
    if (suche.size() < kVorschlagAbZeichen)
        return out;
    // The lower-case number is indexed (`l_2`); the prefix runs on it in machine collation.
    const QString spalte = db::lowerSql(database.engine(), db::Database::quote(QString::fromUtf8(R::art_nnr)));
    const QString sql = db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND {} = %1 AND {} IN %2 AND %3 LIKE ? ESCAPE '\\' "
                                    u"ORDER BY {}, {}, {}",
                                    R::art_nid, R::art_nnr, R::art_crev, R::art_ckbez, R::kTable, R::art_lerledigt, R::art_nfert, R::art_nnr,
                                    R::art_ckbez, R::art_crev)
                            .arg(database.falseLiteral(), arten(produkte), spalte);
    QSqlQuery q = database.exec(sql, {db::escapeLike(db::lowerText(suche)) + QLatin1Char('%')});
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(), q.value(3).toString().trimmed()});
    return out;
}

qint64 artikelZurNummer(db::Database& database, const QString& nummer, bool produkte) {
    const QString text = db::rightTrimmed(nummer);
    if (text.trimmed().isEmpty())
        return 0;
    const QString spalte = db::lowerSql(database.engine(), db::Database::quote(QString::fromUtf8(R::art_nnr)));
    return database
        .scalar(db::sqlText(u"SELECT {} FROM {} WHERE \"row_deleted\" = %1 AND {} = %1 AND {} IN %2 AND %3 = ? ORDER BY {}", R::art_nid, R::kTable,
                            R::art_lerledigt, R::art_nfert, R::art_nid)
                    .arg(database.falseLiteral(), arten(produkte), spalte),
                {db::lowerText(text)})
        .toLongLong();
}

}  // namespace mivo::purchase::positions
