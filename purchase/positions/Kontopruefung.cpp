/*
 * Checks an expense account against the VAT rate of a purchase document by comparing the tax kind
 * stored with each, and shows the message itself when they differ.
 */
#include "purchase/positions/Kontopruefung.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::purchase::positions {

namespace F = mivo::fields;
namespace K = F::konten;
namespace U = F::umsatzsteuer;
namespace S = F::bestell;

bool aufwandskontoPruefen(db::Database& database, const QString& konto, qint64 besid) {
    const QString nummer = konto.trimmed();
    if (nummer.isEmpty())
        return true;
    const QString no = database.falseLiteral();
    // Blanks around the stored number do not count, nor does case.
    const QString gefaltet =
        db::foldedSql(database.engine(), QStringLiteral("TRIM(%1)").arg(db::Database::quote(QString::fromUtf8(K::kon_ckonto))));
    // The typed number is folded like the stored one, so both sides compare alike. If several
    // accounts match, the one with the lowest id decides.
    QSqlQuery k = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE \"row_deleted\" = %1 AND %2 = ? ORDER BY {}", K::kon_nust, K::kTable, K::kon_nid)
                                    .arg(no, gefaltet),
                                {db::foldCase(nummer)});
    if (!k.next())
        return true;
    const int kontoArt = k.value(0).toInt();
    // The inner join gives no row when the document has no rate or its rate is marked deleted; the
    // kind is then 0.
    const int belegArt = database
                             .scalar(db::sqlText(u"SELECT u.{} FROM {} s JOIN {} u ON u.{} = s.{} AND u.\"row_deleted\" = %1 "
                                                 u"WHERE s.{} = ? AND s.\"row_deleted\" = %1",
                                                 U::ums_nart, S::kTable, U::kTable, U::ums_nid, S::bes_nust, S::bes_nid)
                                         .arg(no),
                                     {besid})
                             .toInt();
    // An account of kind 0 fits every document. An account of kind 2 passes with a rate of kind 2,
    // but is refused with kind 1 and also with 0, a document without a rate.
    if (kontoArt != 0 && kontoArt != belegArt) {
        frame::basemsgbox(QStringLiteral("Die Steuerart des Kontos passt nicht zu der angegebenen Umsatzsteuer"), frame::IconStop);
        return false;
    }
    return true;
}

}  // namespace mivo::purchase::positions
