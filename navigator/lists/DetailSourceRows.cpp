// What the detail blocks share: reading their rows, typing them, the folder restriction of the
// documents they show and the amounts they work out.
#include "navigator/lists/DetailSourceRows.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "navigator/lists/ListError.h"

#include <QSqlQuery>

namespace mivo::navigator::lists {

// Reads the whole result into memory, still untyped; detailGrid does the typing. The number of
// columns must match the select list, as the cells are fetched by position.
std::vector<DetailRow> detailQuery(db::Database& db, const QString& text, const QVariantList& params, int columns) {
    std::vector<DetailRow> rows;
    QSqlQuery q = db.exec(text, params);
    while (q.next()) {
        DetailRow row(static_cast<std::size_t>(columns), QVariant());
        for (int i = 0; i < columns; ++i)
            // The PostgreSQL driver hands a null number as a typed 0: its own null test counts.
            row[std::size_t(i)] = q.isNull(i) ? QVariant() : q.value(i);
        rows.push_back(std::move(row));
    }
    return rows;
}

// Brings the raw rows into the shape the columns describe and builds the grid from them. The rows
// are taken by value and changed in place, so a caller that no longer needs them can move them in.
DetailGrid detailGrid(const std::vector<DetailCol>& cols, int hiddenTail, std::vector<DetailRow> rows, std::optional<int> idColumnAt) {
    QStringList names;
    std::vector<ColumnKind> kinds;
    for (const DetailCol& c : cols) {
        names << c.name;
        kinds.push_back(c.kind);
    }
    // Without an explicit id column the first hidden one serves: 8 columns with a hidden tail of 2
    // give index 6. With nothing hidden it is -1.
    const int idColumn = idColumnAt ? *idColumnAt : hiddenTail > 0 ? int(cols.size()) - hiddenTail : -1;
    for (DetailRow& row : rows) {
        // Short rows are filled up with nulls and long ones cut, which keeps the index in the loop
        // below valid.
        row.resize(cols.size());
        for (std::size_t i = 0; i < cols.size(); ++i) {
            QVariant& v = row[i];
            if (v.isNull())
                continue;
            if (cols[i].kind == ColumnKind::Text) {
                QString t = v.toString();
                if (cols[i].firstLine) {
                    // Cutting at the line feed leaves the carriage return of a Windows line end
                    // behind, so "Platte\r\nroh" needs the second step to become "Platte".
                    t = t.section(QLatin1Char('\n'), 0, 0);
                    t.remove(QLatin1Char('\r'));
                }
                if (cols[i].width > 0)
                    t = t.left(cols[i].width);
                v = t;
            }
            v = typedValue(v, cols[i].kind);
        }
    }
    DetailGrid grid(ResultSet(names, kinds, idColumn));
    grid.rows.setRows(std::move(rows));
    grid.hiddenTail = hiddenTail;
    return grid;
}

// No result means no restriction, and the caller then shows the documents of all folders; it does
// not mean that nothing matches.
std::optional<Sql> detailFolderRestriction(const DetailCall& call, const QString& entryRef) {
    const DetailRequest& r = call.request;
    if (r.folderId == 0 || !r.db)
        return std::nullopt;
    FolderChoice choice = r.folders;
    // With no folder marked, the current folder stands in as the only mark.
    if (choice.marked.empty())
        choice.marked.push_back(r.folderId);
    int type = r.folderType != 0 ? r.folderType : call.typeCode;
    // The mapping comes after the choice of the type, so it holds for the request's folder type
    // and for the call's type code alike.
    if (type == 66 || type == -66)
        type = 13;
    FolderPredicate p;
    try {
        p = folderPredicate(entryRef, choice, FolderSet::read(*r.db), type, r.folderEntryType);
    } catch (const ListError&) {
        return std::nullopt;  // a folder that is gone restricts nothing here; its list says so
    }
    if (p.set.text.isEmpty())
        return std::nullopt;
    // The chosen folders without any filing: every document counts.
    if (!p.ids.text.isEmpty() &&
        detailQuery(*r.db, QStringLiteral("SELECT 1 FROM (") + p.ids.text + QStringLiteral(") f"), p.ids.params, 1).empty())
        return std::nullopt;
    return p.set;
}

// The request's own setting function takes precedence over the settings files. The answer is
// trimmed whichever of them gives it.
QString detailSwitch(const DetailCall& call, const QString& key, const QString& fallback) {
    const DetailRequest& r = call.request;
    return (r.setting ? r.setting(key, fallback, {}) : frame::gettestsetting(key, fallback)).trimmed();
}

// A missing list, a row outside it and an unknown column all give an invalid value, which a caller
// cannot tell from an empty cell by isNull.
QVariant detailRowValue(const DetailCall& call, const QString& column) {
    const ResultSet* list = call.request.list;
    if (!list || call.request.row < 0 || call.request.row >= list->rowCount())
        return {};
    const int c = list->column(column);
    return c < 0 ? QVariant() : list->value(call.request.row, c);
}

QDate detailToday(const DetailCall& call) { return call.request.today.isValid() ? call.request.today : QDate::currentDate(); }

// A year of 0 follows detailToday, so a date set in the request also decides the year.
int detailYear(const DetailCall& call) { return call.request.year > 0 ? call.request.year : detailToday(call).year(); }

db::Decimal detailNumber(const QVariant& v) { return v.isNull() ? db::Decimal() : db::fromVariant(v).toDecimal(); }

// Each product is rescaled by itself before it is added up: 0.333 times 1, taken three times, sums
// to 0.99 and not to 1.00. If the rescaling fails the unrounded product stands; if the
// multiplication fails, a default Decimal does.
db::Decimal detailProduct(const db::Decimal& a, const db::Decimal& b) {
    const db::Decimal p = db::Decimal::mul(a, b).value_or(db::Decimal());
    return p.rescaled(2).value_or(p);
}

// When the addition gives no result the first operand comes back unchanged, so a running total
// belongs in a.
db::Decimal detailPlus(const db::Decimal& a, const db::Decimal& b) { return db::Decimal::add(a, b).value_or(a); }

// The step from Decimal to double is meant for the finished cell; sums are formed before it, with
// detailPlus.
QVariant detailMoney(const db::Decimal& d) { return QVariant(d.rescaled(2).value_or(d).toDouble()); }

}  // namespace mivo::navigator::lists
