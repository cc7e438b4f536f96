/*
 * Finds the document a new entry starts from in two steps. The folder key leads to a document
 * number in the global settings, and that number to a record id in the order table. A folder
 * without a setting ends quietly with 0, while a number that finds no record also puts a message
 * in the status line.
 */
#include "navigator/services/DefaultDocument.h"

#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::navigator {

qint64 defaultDocument(db::Database& db, const QString& folderKey) {
    namespace A = fields::auftrag;
    const QString key = folderKey.trimmed();
    if (key.isEmpty())
        return 0;
    const QString nummer = frame::getglobsetting(key, QString(), kDefaultDocumentSection).trimmed();
    if (nummer.isEmpty())
        return 0;
    // Stored numbers may carry the field's padding; the lowest id wins should two share it.
    const QVariant id = db.scalar(db::sqlText(u"SELECT MIN({}) FROM {} WHERE TRIM({}) = ? AND \"row_deleted\" = %1", A::auf_nid,
                                              A::kTable, A::auf_cfaufnr)
                                      .arg(db.falseLiteral()),
                                  {nummer});
    // MIN over no rows returns one row holding null, so a missing document shows up as a null
    // value and not as an empty result.
    if (!id.isValid() || id.isNull() || id.toLongLong() <= 0) {
        frame::setStatusText(QStringLiteral("Der Standardvorgang %1 des Ordners ist nicht mehr vorhanden; der neue Vorgang "
                                                "beginnt leer.")
                                     .arg(nummer));
        return 0;
    }
    return id.toLongLong();
}

}  // namespace mivo::navigator
