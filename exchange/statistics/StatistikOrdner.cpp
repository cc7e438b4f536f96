/*
 * Turns a folder text into an SQL condition on an entry id. All folders are loaded once and
 * matched in memory, then the ids found are bound as values of a subquery on the filing table.
 */
#include "exchange/statistics/StatistikOrdner.h"

#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>

namespace mivo::exchange::statistics {

namespace K = mivo::fields::kategorien;
namespace Z = mivo::fields::katzuordnung;

std::optional<Ordnerbedingung> ordnerbedingung(db::Database& database, const QString& ordnertext, const std::vector<int>& typen,
                                               bool unterordner, const QString& idSpalte) {
    const QString text = ordnertext.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    struct Ordner {
        qint64 id;
        QString key, parent, text;
        int typ;
    };
    std::vector<Ordner> alle;
    database.read(db::sqlText(u"SELECT {}, {}, {}, {}, {} FROM {} WHERE \"row_deleted\" = %1", K::kat_nid, K::kat_ckey, K::kat_cparent,
                              K::kat_ctext, K::kat_ntyp, K::kTable)
                      .arg(database.falseLiteral()),
                  {}, [&](QSqlQuery& q) {
                      const db::Row row(q);
                      while (q.next())
                          alle.push_back({row.id(K::kat_nid), row.text(K::kat_ckey).trimmed(), row.text(K::kat_cparent).trimmed(),
                                          row.text(K::kat_ctext).trimmed(), row.value(K::kat_ntyp).toInt()});
                  });
    // Ids and keys are kept apart: the ids form the result, the keys find the subfolders. Keys are
    // gathered before the kinds are tested, so a matching folder of another kind still leads to
    // its subfolders.
    QSet<qint64> gewaehlt;
    QSet<QString> schluessel;
    for (const Ordner& o : alle)
        if (o.text == text) {
            gewaehlt.insert(o.id);
            if (!o.key.isEmpty())
                schluessel.insert(o.key);
        }
    // One pass over the folders with the keys fixed beforehand: a subfolder's own key is not
    // added, so the search stops one level down. Blank parents are passed over.
    if (unterordner)
        for (const Ordner& o : alle)
            if (!o.parent.isEmpty() && schluessel.contains(o.parent))
                gewaehlt.insert(o.id);
    Ordnerbedingung b;
    QStringList ids;
    // Placeholders and values are appended together, so their numbers agree.
    for (const Ordner& o : alle)
        if (gewaehlt.contains(o.id) && std::find(typen.begin(), typen.end(), o.typ) != typen.end()) {
            ids << QStringLiteral("?");
            b.params << o.id;
        }
    if (ids.isEmpty()) {
        // A folder text no folder of these kinds carries: no entry counts.
        b.sql = QStringLiteral("1 = 0");
        return b;
    }
    b.sql = db::sqlText(u"%1 IN (SELECT {} FROM {} WHERE {} IN (%2) AND \"row_deleted\" = %3)", Z::akt_nzuord, Z::kTable, Z::akt_nkatid)
                .arg(idSpalte, ids.join(QStringLiteral(", ")), database.falseLiteral());
    return b;
}

}  // namespace mivo::exchange::statistics
