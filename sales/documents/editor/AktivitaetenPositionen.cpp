/*
 * Finds the positions of other documents that are connected with a document through the source
 * links. Starting from the document's own positions, a breadth-first search goes one link step per
 * round, to children and parents alike, until a round brings nothing new. Only ids are collected
 * on the way; a last pass reads document id, number and kind for them and drops deleted rows. Ids
 * are bound in chunks throughout, so the size of a statement does not grow with the number of
 * positions.
 */
#include "sales/documents/editor/AktivitaetenPositionen.h"

#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <set>

namespace mivo::sales {

namespace {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;

// The parent query selects these fields in this order and reads them back by index. A further link
// field needs only an entry here, as the count is derived, but it also raises the number of values
// bound per chunk.
const char* const kLinks[] = {D::adt_nadtid0, D::adt_nadtid1, D::adt_nadtid2, D::adt_nadtid3, D::adt_nadtid3a,
                              D::adt_nadtid4, D::adt_nadtid5, D::adt_nadtid6};
constexpr int kLinkAnzahl = int(std::size(kLinks));
// Ids per statement: the children ask every link field for each, so a chunk binds 8 times as
// many values.
constexpr std::size_t kStueck = 100;

// Repeats the whole list, not each id: {5, 7} with mal 2 gives 5, 7, 5, 7, which fits one complete
// IN list after the other.
QVariantList gebunden(const std::vector<qint64>& ids, int mal) {
    QVariantList params;
    for (int i = 0; i < mal; ++i)
        for (qint64 id : ids)
            params << id;
    return params;
}

// The positions one link step away from `ids`: made from them, and those they were made from.
std::vector<qint64> nachbarn(db::Database& database, const std::vector<qint64>& ids) {
    const QString in = QStringLiteral(" IN (") + db::placeholders(qsizetype(ids.size())) + QLatin1Char(')');
    QStringList oder;
    QStringList felder;
    for (const char* l : kLinks) {
        oder << db::Database::quote(QString::fromLatin1(l)) + in;
        felder << db::Database::quote(QString::fromLatin1(l));
    }
    std::vector<qint64> out;
    // One IN list per link field, joined with OR, so a full chunk of 100 ids binds 800 values. The
    // brackets keep the live test valid for all of the alternatives.
    QSqlQuery kinder = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE (", D::adt_nid, D::kTable) + oder.join(QStringLiteral(" OR ")) +
                                         QStringLiteral(") AND ") + db::liveRows(database),
                                     gebunden(ids, kLinkAnzahl));
    while (kinder.next())
        out.push_back(kinder.value(0).toLongLong());
    // Parents need no search: the links stand in the rows themselves. Empty links read as 0 and
    // are skipped. The ids found are not checked here, so one may belong to a deleted position;
    // the last query of verknuepftePositionen sorts that out.
    QSqlQuery eltern = database.exec(QStringLiteral("SELECT ") + felder.join(u',') + db::sqlText(u" FROM {} WHERE {}", D::kTable, D::adt_nid) +
                                         in + QStringLiteral(" AND ") + db::liveRows(database),
                                     gebunden(ids, 1));
    while (eltern.next())
        for (int i = 0; i < kLinkAnzahl; ++i)
            if (const qint64 id = eltern.value(i).toLongLong(); id > 0)
                out.push_back(id);
    return out;
}

}  // namespace

std::vector<VerknuepftePosition> verknuepftePositionen(db::Database& database, qint64 aufnid) {
    // Holds the document's own positions from the start, so a link leading back to them is neither
    // followed again nor reported.
    std::set<qint64> gesehen;
    std::vector<qint64> rand;
    {
        QSqlQuery eigene = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", D::adt_nid, D::kTable, D::adt_naufid) +
                                             db::liveRows(database),
                                         {aufnid});
        while (eigene.next())
            if (gesehen.insert(eigene.value(0).toLongLong()).second)
                rand.push_back(eigene.value(0).toLongLong());
    }
    std::vector<qint64> gefunden;
    // With own position 1, position 2 made from 1 and 3 made from 2, the rounds run with {1}, {2}
    // and {3}; the last finds only known ids, weiter stays empty and the loop ends with gefunden
    // {2, 3}.
    while (!rand.empty()) {
        std::vector<qint64> weiter;
        for (std::size_t i = 0; i < rand.size(); i += kStueck) {
            const std::vector<qint64> stueck(rand.begin() + qsizetype(i), rand.begin() + qsizetype(std::min(rand.size(), i + kStueck)));
            for (qint64 id : nachbarn(database, stueck))
                if (gesehen.insert(id).second) {
                    weiter.push_back(id);
                    gefunden.push_back(id);
                }
        }
        rand = std::move(weiter);
    }
    // Sorting before the split makes the chunks ascend: of 150 ids the first query gets the 100
    // smallest, the second the other 50. Each result is ordered by id, so appending them keeps the
    // whole list ordered.
    std::sort(gefunden.begin(), gefunden.end());
    std::vector<VerknuepftePosition> liste;
    for (std::size_t i = 0; i < gefunden.size(); i += kStueck) {
        const std::vector<qint64> stueck(gefunden.begin() + qsizetype(i),
                                         gefunden.begin() + qsizetype(std::min(gefunden.size(), i + kStueck)));
        // The inner join also drops positions whose document is deleted or absent. aufnid is bound
        // last because its placeholder follows the IN list.
        QSqlQuery q = database.exec(db::sqlText(u"SELECT d.{}, d.{}, a.{}, a.{} FROM {} d JOIN {} a ON a.{} = d.{} WHERE d.{} IN (",
                                                D::adt_nid, D::adt_naufid, A::auf_cfaufnr, A::auf_nstatus, D::kTable, A::kTable,
                                                A::auf_nid, D::adt_naufid, D::adt_nid) +
                                        db::placeholders(qsizetype(stueck.size())) + db::sqlText(u") AND d.{} <> ? AND ", D::adt_naufid) +
                                        db::liveRows(database, "d") + QStringLiteral(" AND ") + db::liveRows(database, "a") +
                                        db::sqlText(u" ORDER BY d.{}", D::adt_nid),
                                    gebunden(stueck, 1) << aufnid);
        while (q.next())
            liste.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toString().trimmed(), int(q.value(3).toLongLong())});
    }
    return liste;
}

}  // namespace mivo::sales
