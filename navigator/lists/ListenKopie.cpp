/*
 * Copies a result set into a new session cursor, optionally with the ticks of the grid. The field
 * list is built first and each row's values are then appended in exactly that order: an added
 * mark, the list's columns, an added id. Without markiert the columns are copied as they are and
 * nothing is added.
 */
#include "navigator/lists/ListenKopie.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "navigator/lists/ResultSet.h"

#include <algorithm>

namespace mivo::navigator::lists {

namespace {

db::FieldType typAus(ColumnKind k) {
    switch (k) {
    case ColumnKind::Number: return db::FieldType::Double;
    case ColumnKind::Integer: return db::FieldType::Integer;
    case ColumnKind::Logical: return db::FieldType::Logical;
    case ColumnKind::Date: return db::FieldType::Date;
    case ColumnKind::DateTime: return db::FieldType::DateTime;
    case ColumnKind::Text: break;
    }
    // Memo: a list's text is never cut to a width.
    return db::FieldType::Memo;
}

}  // namespace

db::Cursor& alsCursor(db::DataSession& session, const QString& alias, const ResultSet& rows,
                      const std::vector<int>* markiert) {
    const QString auswahl = QStringLiteral("auswahl"), interne = QStringLiteral("interne_id");
    std::vector<db::FieldMeta> felder;
    const bool mitMarke = markiert && rows.column(auswahl) < 0;
    const bool mitId = markiert && rows.idColumn() >= 0 && rows.column(interne) < 0;
    if (mitMarke)
        felder.push_back({auswahl, db::FieldType::Logical});
    // Names are lower-cased here, and the comparison with auswahl further down relies on that.
    for (int c = 0; c < rows.names().size(); ++c)
        felder.push_back({rows.names()[c].toLower(), typAus(rows.kinds()[std::size_t(c)])});
    if (mitId)
        felder.push_back({interne, db::FieldType::Integer});
    db::Cursor& out = session.createCursor(alias, felder);
    // An added mark shifts the list's columns by one, so column 0 is then described by felder[1].
    const int erste = mitMarke ? 1 : 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        std::vector<db::Value> werte;
        werte.reserve(felder.size());
        // markiert holds row indexes, not entry ids. In a list without an id column no row counts
        // as ticked.
        const bool tick = markiert && rows.idColumn() >= 0 && std::find(markiert->begin(), markiert->end(), r) != markiert->end();
        if (mitMarke)
            werte.emplace_back(tick);
        for (int c = 0; c < rows.names().size(); ++c) {
            const db::FieldMeta& f = felder[std::size_t(erste + c)];
            // An auswahl column the list already has takes the tick instead of its stored value.
            werte.push_back(markiert && f.name == auswahl ? db::Value(tick) : db::fromStorage(f, rows.value(r, c)));
        }
        if (mitId)
            werte.emplace_back(rows.id(r));
        out.appendAsRead(werte);
    }
    out.first();
    return out;
}

}  // namespace mivo::navigator::lists
