/*
 * Helpers for shipping methods: the template files on disk, the price steps in an edit session,
 * and the address and tracking texts read from the database. The functions keep no state of their
 * own. Appending a step changes only the session passed in, and the lookups return an empty text
 * when no row fits.
 */
#include "sales/shipping/Versandart.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QDir>

namespace mivo::sales::versandart {

namespace F = mivo::fields;
namespace T = F::transportkosten;
namespace An = F::anschrift;

QString vorlagenordner(const QString& programmordner) {
    return QDir(programmordner).filePath(QStringLiteral("vorlagen/versand/Spedition"));
}

QStringList versandpapiere(const QString& programmordner) {
    const QDir ordner(vorlagenordner(programmordner));
    if (!ordner.exists())
        return {};
    return ordner.entryList(QDir::Files | QDir::Hidden, QDir::Unsorted);
}

qint64 preisstufeAnhaengen(db::DataSession& session, qint64 vsdid) {
    const QString alias = QString::fromUtf8(T::kTable);
    // A cursor that is already open is reused, so the new step joins the rows being edited there.
    db::Cursor* c = session.cursor(alias);
    if (!c)
        c = &session.openTable(alias, alias, db::OpenSpec::byKey(QString::fromUtf8(T::tra_nverid), vsdid));
    const qint64 id = c->append();
    // Without this key the step would belong to no method and would be missing when the steps are
    // next read by `tra_nverid`.
    c->setValue(QString::fromUtf8(T::tra_nverid), db::Value(vsdid));
    return id;
}

bool letzteZeile(const db::Cursor& cursor) {
    if (cursor.eof() || cursor.bof())
        return false;
    // Rows that are not visible do not count: on row 2 of 0 to 4 the answer is true when rows 3
    // and 4 are hidden.
    for (int row = cursor.position() + 1; row < cursor.rowCount(); ++row)
        if (cursor.isVisible(row))
            return false;
    return true;
}

QString postanschrift(db::Database& database, qint64 adrid) {
    const QString sql = db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 0 AND \"row_deleted\" = %1 ORDER BY {}", An::ans_mans,
                                    An::kTable, An::ans_nadrid, An::ans_nstans, An::ans_nid)
                            .arg(database.falseLiteral());
    return database.scalar(sql, {adrid}).toString();
}

QString trackingVorlage(db::Database& database, qint64 vsdid) {
    namespace V = F::versandart;
    if (vsdid <= 0)
        return {};
    return database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", V::vsd_mweb, V::kTable, V::vsd_nid) + db::liveRows(database),
                           {vsdid})
        .toString()
        .trimmed();
}

QString trackingAdresse(const QString& vorlage, const QString& nummer) {
    QString adresse = vorlage.trimmed();
    adresse.replace(QStringLiteral("<<trackno>>"), nummer.trimmed());
    if (!adresse.contains(QStringLiteral("http://"), Qt::CaseInsensitive) && !adresse.contains(QStringLiteral("https://"), Qt::CaseInsensitive))
        adresse.prepend(QStringLiteral("http://"));
    return adresse;
}

}  // namespace mivo::sales::versandart
