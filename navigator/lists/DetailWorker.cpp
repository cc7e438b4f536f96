// The worker choice of the detail grid: who works on the list row's position.
#include "navigator/lists/DetailWorker.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "navigator/lists/DetailSourceRows.h"
#include "navigator/lists/TypeCodes.h"

namespace mivo::navigator::lists {

namespace {
namespace F = mivo::fields;
using K = ColumnKind;

std::optional<DetailGrid> workerChoice(const DetailCall& call) {
    namespace P = F::person;
    namespace T = F::tagplan;
    // The hidden row number tells the rows apart, so that each of a person's day plans ticks
    // on its own.
    const std::vector<DetailCol> cols = {{QStringLiteral("auswahl"), K::Logical},     {QStringLiteral("Name"), K::Text},
                                         {QStringLiteral("Vorname"), K::Text},        {QStringLiteral("Datum"), K::Date},
                                         {QString::fromLatin1(P::per_nid), K::Integer}, {QString::fromLatin1(T::tag_nid), K::Integer},
                                         {QStringLiteral("nr"), K::Integer}};
    const int idColumn = int(cols.size()) - 1;
    db::Database* db = call.request.db;
    if (!db)
        return detailGrid(cols, 3, {}, idColumn);
    const QString text = db::sqlText(u"SELECT CASE WHEN t.{} IS NULL THEN 0 ELSE 1 END, p.{}, p.{}, t.{}, p.{}, t.{} FROM {} p "
                                     u"LEFT JOIN {} t ON t.{} = p.{} AND t.{} = ? AND t.\"row_deleted\" = ? "
                                     u"WHERE p.\"row_deleted\" = ? AND COALESCE(p.{}, ?) = ? AND COALESCE(p.{}, ?) = ? "
                                     u"ORDER BY p.{}, p.{}, t.{}, t.{}",
                                     T::tag_nid, P::per_cnachname, P::per_cvorname, T::tag_dfert, P::per_nid, T::tag_nid, P::kTable,
                                     T::kTable, T::tag_nperid1, P::per_nid, T::tag_nadtid, P::per_lzeit, P::per_lerledigt, P::per_cname,
                                     P::per_nid, T::tag_dfert, T::tag_nid);
    std::vector<DetailRow> rows =
        detailQuery(*db, text, {call.nid, false, false, false, false, false, false}, 6);
    qint64 number = 0;
    for (DetailRow& r : rows) {
        r[0] = r[0].toInt() != 0;
        r.push_back(++number);
    }
    DetailGrid grid = detailGrid(cols, 3, std::move(rows), idColumn);
    grid.captions.insert(QStringLiteral("auswahl"), QString());
    return grid;
}
}  // namespace

DetailBlock workerChoiceBlock() {
    DetailBlock b;
    b.order = 12;
    b.name = QStringLiteral("Werkerauswahl");
    b.serves = [](const DetailCall& c) { return isOneOf(c.typeCode, {9599, -9599}) && c.request.subtype == 0; };
    b.needsRows = false;
    b.build = workerChoice;
    return b;
}

}  // namespace mivo::navigator::lists
