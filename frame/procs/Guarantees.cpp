/*
 * Sets milestone flags on guarantee rows through the data session and reads milestone labels and
 * bank names directly from the database. Both lookups leave out rows marked as deleted and report
 * a miss by their return text, not by an error.
 */
#include "frame/procs/Guarantees.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::frame {

namespace F = mivo::fields;

bool setMeilenStein(db::DataSession& session, const QString& field, qint64 naufid, qint64 nbrgid, bool value) {
    const QString table = QString::fromUtf8(F::buergschaft::kTable);
    const db::FieldMeta* f = field.trimmed().isEmpty() ? nullptr : session.tableMeta(table).field(field.trimmed());
    if (!f || f->type != db::FieldType::Logical)
        return false;
    // The field name is checked against the table layout above; only then is it quoted into SQL.
    const QVariantMap values{{f->name, value}};
    // A guarantee id takes precedence: naufid is used only when nbrgid is 0 or less.
    if (nbrgid > 0)
        session.updateWhere(table, values, db::sqlText(u"{} = ?", F::buergschaft::brg_nid), {nbrgid});
    else
        session.updateWhere(table, values, db::sqlText(u"{} = ?", F::buergschaft::brg_naufid), {naufid});
    // True means that the field was accepted and the update issued; how many rows it changed is
    // not checked.
    return true;
}

QString getBuergKz(db::Database& db, int nfeld, bool captionOnly) {
    // Ordered by id, so the lowest id decides when several rows carry the same field number.
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND row_deleted = %1 ORDER BY {}",
                                      F::meilenstein_eigenschaften::mse_ckz, F::meilenstein_eigenschaften::mse_ccaption,
                                      F::meilenstein_eigenschaften::kTable, F::meilenstein_eigenschaften::mse_nfield,
                                      F::meilenstein_eigenschaften::mse_nid)
                              .arg(db.falseLiteral()),
                          {nfeld});
    if (!q.next())
        return {};
    const QString kz = q.value(0).toString().trimmed();
    // An empty short label falls through to the caption even without captionOnly.
    if (!captionOnly && !kz.isEmpty())
        return kz;
    return q.value(1).toString().trimmed();
}

QString bank(db::Database& db, const QString& blz) {
    const QString blanks(50, QLatin1Char(' '));
    if (blz.trimmed().isEmpty() || !db.tableExists(QStringLiteral("blz")))
        return blanks;
    QSqlQuery q = db.exec(QStringLiteral("SELECT blz_kubez2 FROM blz WHERE blz_blz = ? AND row_deleted = %1")
                              .arg(db.falseLiteral()),
                          {blz.trimmed()});
    // A name that is found comes back as stored, not padded to the 50 characters of the blank
    // result.
    return q.next() ? q.value(0).toString() : blanks;
}

}  // namespace mivo::frame
