#include "office/documents/ExcelTabelle.h"

#include "platform/db/Cursor.h"
#include "platform/expr/Value.h"
#include "platform/report/Rows.h"

namespace mivo::office::documents {

int ExcelTabelle::spalte(const QString& name) const {
    for (std::size_t i = 0; i < spalten.size(); ++i)
        if (spalten[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

ExcelTabelle tabelleAus(const db::Cursor& cursor) {
    ExcelTabelle t;
    for (const db::FieldMeta& f : cursor.fields())
        t.spalten.push_back({f.name, f.type, {}});
    for (int r = 0; r < cursor.rowCount(); ++r) {
        if (!cursor.isVisible(r))
            continue;
        std::vector<db::Value> zeile;
        zeile.reserve(t.spalten.size());
        for (int i = 0; i < cursor.fieldCount(); ++i)
            zeile.push_back(cursor.value(r, i));
        t.zeilen.push_back(std::move(zeile));
    }
    return t;
}

ExcelTabelle tabelleAus(const report::Rows& rows) {
    ExcelTabelle t;
    const int n = int(rows.columns().size());
    for (int i = 0; i < n; ++i) {
        db::FieldType typ = db::FieldType::Character;
        for (int r = 0; r < rows.count(); ++r) {
            const expr::Value& v = rows.row(r)[std::size_t(i)];
            if (v.isNull())
                continue;
            typ = v.isLogical() ? db::FieldType::Logical
                : v.isNumber()  ? db::FieldType::Numeric
                : v.isDate()    ? db::FieldType::Date
                : v.isDateTime() ? db::FieldType::DateTime
                                 : db::FieldType::Character;
            break;
        }
        t.spalten.push_back({rows.columns()[i], typ, {}});
    }
    for (int r = 0; r < rows.count(); ++r) {
        std::vector<db::Value> zeile;
        zeile.reserve(std::size_t(n));
        for (int i = 0; i < n; ++i)
            zeile.push_back(rows.row(r)[std::size_t(i)].toDb());
        t.zeilen.push_back(std::move(zeile));
    }
    return t;
}

}  // namespace mivo::office::documents
