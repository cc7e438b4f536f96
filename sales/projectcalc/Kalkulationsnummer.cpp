/*
 * Numbers a project's calculations by reading the counts back out of the numbers already given.
 * The parser turns one number into its count, and the builder takes the highest count of the
 * revision and adds one.
 */
#include "sales/projectcalc/Kalkulationsnummer.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>

namespace mivo::sales::projectcalc {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

int kalkulationsZaehler(const QString& nummer, const QString& projektnummer) {
    const QString n = nummer.trimmed();
    const QString praefix = projektnummer.trimmed() + QLatin1Char('/');
    // The slash belongs to the prefix, so for project "P1" the number "P10/004" does not match and
    // counts as 0.
    if (!n.startsWith(praefix))
        return 0;
    bool ok = false;
    const QString rest = n.mid(praefix.size());
    const int z = rest.toInt(&ok);
    // toInt alone would accept a sign, as in "P1/-2", so each character must be a digit as well.
    // "P1/007" gives 7.
    return ok && !rest.isEmpty() && std::all_of(rest.begin(), rest.end(), [](QChar c) { return c.isDigit(); }) ? z : 0;
}

QString naechsteKalkulationsnummer(db::Database& database, qint64 aufid, int rev) {
    const QString projekt =
        database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::auf_cfaufnr, A::kTable, A::auf_nid), {aufid}).toString().trimmed();
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND COALESCE({}, 0) = ? AND \"row_deleted\" = %1", D::adt_npos,
                                            D::kTable, D::adt_naufid, D::adt_nrev)
                                    .arg(database.falseLiteral()),
                                {aufid, rev});
    // Starting at 0 makes the first number end in "001"; 7 leads to "008" and 999 to "1000".
    int hoechste = 0;
    while (q.next())
        hoechste = std::max(hoechste, kalkulationsZaehler(q.value(0).toString(), projekt));
    return projekt + QLatin1Char('/') + QString::number(hoechste + 1).rightJustified(3, QLatin1Char('0'));
}

}  // namespace mivo::sales::projectcalc
