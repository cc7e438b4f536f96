/*
 * Turns a list of article ids into label rows and hands them to the report engine. One query
 * fetches the articles with their stock place, and its result is then re-sorted in memory into the
 * caller's order. The rows are the only link between the two steps, so they can be built without
 * printing.
 */
#include "articles/forms/ArtikelEtiketten.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "output/ReportRun.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/expr/Value.h"
#include "schema/Fields.h"

namespace mivo::articles {

namespace A = mivo::fields::artikel;
namespace Z = mivo::fields::artzusatz;
namespace L = mivo::fields::lagerplatz;

report::Rows etikettenZeilen(db::DataSession& session, const std::vector<qint64>& articles) {
    // With no ids the IN list would be empty, which is not valid SQL; the rows returned here have
    // no columns, and etikettenDrucken stops on their zero count.
    if (articles.empty())
        return report::Rows(QStringLiteral("curausdruck"), {});
    QVariantList ids;
    for (const qint64 id : articles)
        ids << id;
    db::Database& db = session.database();
    const QString f = db.falseLiteral();
    // The deleted check on the stock place belongs in the ON clause: in WHERE it would drop
    // articles without a place, which now get an empty name.
    const QString sql = db::sqlText(u"SELECT a.*, a.{} AS interne_id, COALESCE(l.{}, '') AS {} FROM {} a JOIN {} z ON z.{} = a.{} "
                                    u"LEFT JOIN {} l ON l.{} = z.{} AND l.\"row_deleted\" = %1 "
                                    u"WHERE a.\"row_deleted\" = %1 AND z.\"row_deleted\" = %1 AND a.{} IN (%2)",
                                    A::art_nid, L::lpl_cbez, L::lpl_cbez, A::kTable, Z::kTable, Z::arz_nartid, A::art_nid, L::kTable, L::lpl_nid,
                                    Z::arz_nlagerid, A::art_nid)
                            .arg(f, db::placeholders(ids.size()));
    db::Cursor& cur = session.select(QStringLiteral("curausdruck"), sql, ids);
    QStringList spalten;
    for (const db::FieldMeta& m : cur.fields())
        spalten << m.name;
    report::Rows rows(QStringLiteral("curausdruck"), spalten);
    const int idSpalte = int(spalten.indexOf(QStringLiteral("interne_id")));
    // In the given order, one label per article (its first additions row).
    for (const qint64 id : articles) {
        // The query has no ORDER BY, so each id searches the whole result. Ids 7, 3, 7 give labels
        // 7, 3, 7, or 7, 7 if 3 has no row.
        for (int r = 0; r < cur.rowCount(); ++r) {
            if (cur.value(r, idSpalte).toVariant().toLongLong() != id)
                continue;
            std::vector<expr::Value> zeile;
            for (int i = 0; i < cur.fieldCount(); ++i)
                zeile.push_back(expr::Value::fromDb(cur.value(r, i)));
            rows.addRow(std::move(zeile));
            break;
        }
    }
    return rows;
}

void etikettenDrucken(const report::Rows& rows) {
    if (rows.count() == 0)
        return;
    const frame::AppContext& ctx = frame::appContext();
    output::PrintContext druck;
    druck.programFolder = ctx.paths.cdefpath;
    druck.ldarfnichtpreis = ctx.user.ldarfnichtpreis;
    druck.globalSetting = [](const QString& key) { return frame::getglobsetting(key, QStringLiteral("0")); };
    output::ReportData data;
    // Only a pointer is passed, so the caller's rows must outlive the report call.
    data.rows = &rows;
    output::ReportArgs args;
    args.creport = QStringLiteral("reports\\artikeletiketten");
    args.nformat = 0;  // the preview, printed from there through the printer dialog
    output::prg_report(druck, data, args);
}

}  // namespace mivo::articles
