/*
 * Brings the serial rows of a position up to its quantity: it collects the running numbers present
 * in the cursor and appends the ones that are not there. The new rows stay pending in the cursor
 * `serials`; nothing is committed here.
 */
#include "purchase/positions/Positionsserien.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <set>

namespace mivo::purchase::positions {

namespace F = mivo::fields;
namespace R = F::serials;
namespace B = F::bestelldetails;

bool positionsserienOeffnen(db::DataSession& session, qint64 bdtid, const db::Decimal& menge) {
    db::Database& database = session.database();
    const QString n = QString::fromUtf8(R::kTable);
    if (bdtid <= 0 ||
        database.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", B::kTable, B::bdt_nid).arg(database.falseLiteral()),
                        {bdtid})
                .toInt() == 0) {
        frame::basemsgbox(QStringLiteral("interner Fehler"));
        return false;
    }
    // An open cursor is used as it stands, without a new query, so the loop below also checks each
    // row's position and skips deleted rows.
    db::Cursor& s = session.isOpen(n) ? *session.cursor(n) : session.openTable(n, n, db::OpenSpec::byKey(QString::fromUtf8(R::ser_nbdtid), bdtid));
    std::set<qint64> vorhanden;
    for (int row = 0; row < s.rowCount(); ++row)
        if (s.go(row) && !s.isDeleted() && s.value(QString::fromUtf8(R::ser_nbdtid)).toInt() == bdtid)
            vorhanden.insert(s.value(QString::fromUtf8(R::ser_nlfd)).toInt());
    // A fraction counts only its whole units.
    const qint64 stueck = menge.sign() > 0 ? menge.toInt64().value_or(0) : 0;
    // Fills gaps as well as the end: with numbers 1 and 3 present and a quantity of 4.5, the rows
    // 2 and 4 are appended. A quantity of zero or less appends nothing.
    for (qint64 lfd = 1; lfd <= stueck; ++lfd) {
        if (vorhanden.count(lfd))
            continue;
        s.appendWithDefaults();
        s.setValue(QString::fromUtf8(R::ser_nbdtid), db::Value(bdtid));
        s.setValue(QString::fromUtf8(R::ser_nlfd), db::Value(lfd));
    }
    s.first();
    return true;
}

}  // namespace mivo::purchase::positions
