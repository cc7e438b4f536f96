/*
 * Holds the rows of a table, a query or a local set in memory and lets callers move through them,
 * edit them, sort them and search them. Loading runs from requery() through fetch() and readRows()
 * to adopt(), and is refused while unsaved edits exist. An edit keeps the values as read beside
 * the new ones and marks the field's state, which is how modifiedRows() finds what there is to
 * write; acceptRow() or revert() then closes the edit. Navigation, values and searches share pos_,
 * which is -1 before the first row and rows_.size() past the last.
 */
#include "platform/db/Cursor.h"

#include "platform/db/ColumnReader.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/EngineError.h"
#include "platform/db/ResultRows.h"

#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <algorithm>

namespace mivo::db {

// The condition goes into `where` and not into keyFields, so boundParams() leaves the value as the
// caller gave it.
OpenSpec OpenSpec::byKey(const QString& field, const QVariant& value) {
    OpenSpec s;
    s.where = Database::quote(field) + QStringLiteral(" = ?");
    s.params = {value};
    return s;
}

// tableRows() compares `where` with this very text and then answers with no rows without asking
// the database.
OpenSpec OpenSpec::none() {
    OpenSpec s;
    s.where = QStringLiteral("1 = 0");
    return s;
}

// A cursor's name index and select list. Building them hashes and lower-cases every field
// name, which for wide tables costs more than reading a row by key, so the cursors of one table
// share the one built for its fields.
struct CursorLayout {
    std::vector<QString> names;  // as given, with their types: tells the layout still fits
    std::vector<FieldType> types;
    QHash<QString, int> index;   // lower-case name -> field; the last of equal names wins
    // Per field: its key in `index`, and whether that key gives this field (not so only for
    // names that differ in case alone).
    std::vector<QString> lower;
    std::vector<bool> own;
    QString columns[2];  // the select list per engine (SQLite, PostgreSQL)

    // Order counts as well as names and types, because the index maps a name to a place in the
    // field list. Names are compared with their case, so a field renamed from "name" to "Name"
    // needs a new layout.
    bool fits(const std::vector<FieldMeta>& fields) const {
        if (fields.size() != names.size())
            return false;
        for (std::size_t i = 0; i < fields.size(); ++i)
            if (fields[i].type != types[i] || fields[i].name != names[i])
                return false;
        return true;
    }
};

namespace {

// The select list is only read for cursors over a table; a query's cursor skips it.
std::shared_ptr<const CursorLayout> buildLayout(const std::vector<FieldMeta>& fields, bool selectList) {
    auto l = std::make_shared<CursorLayout>();
    const std::size_t n = fields.size();
    l->names.reserve(n);
    l->types.reserve(n);
    l->lower.reserve(n);
    l->index.reserve(qsizetype(n));
    for (std::size_t i = 0; i < n; ++i) {
        l->names.push_back(fields[i].name);
        l->types.push_back(fields[i].type);
        l->lower.push_back(fields[i].name.toLower());
        l->index.insert(l->lower.back(), int(i));
    }
    // This needs the finished index, since a later field can take over a key. With fields "Name"
    // and "NAME", the key "name" ends up at 1, so own is false for field 0 and true for field 1.
    l->own.assign(n, false);
    for (std::size_t i = 0; i < n; ++i)
        l->own[i] = l->index.value(l->lower[i], -1) == int(i);
    for (const Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
        if (!selectList)
            break;
        QStringList cols;
        cols.reserve(qsizetype(n) + 2);
        for (const FieldMeta& f : fields)
            cols << readColumn(engine, f);
        // These two must stay last and in this order: readRows() finds the version at place n and
        // the deletion mark at n + 1, n being the number of fields.
        cols << QStringLiteral("\"row_version\"") << QStringLiteral("\"row_deleted\"");
        l->columns[engine == Engine::PostgreSQL ? 1 : 0] = cols.join(QStringLiteral(", "));
    }
    return l;
}

// The table's shared layout when the fields are the table's own (as table cursors' are), else
// one of the cursor's own. A table whose fields changed since gets a new one.
std::shared_ptr<const CursorLayout> layoutOf(const TableMeta* table, const std::vector<FieldMeta>& fields) {
    if (!table)
        return buildLayout(fields, false);
    // Both checks are needed: the cursor may have been given other fields than the table's, and
    // the table's own fields may have changed since the layout was cached.
    if (table->cursorLayout_ && table->cursorLayout_->fits(fields) && table->cursorLayout_->fits(table->fields))
        return table->cursorLayout_;
    std::shared_ptr<const CursorLayout> l = buildLayout(fields, true);
    // A layout for differing fields stays with its cursor, so it cannot displace the one the
    // table's other cursors share. Cursors still holding an older layout keep it alive through
    // their shared_ptr.
    if (l->fits(table->fields))
        table->cursorLayout_ = l;
    return l;
}

}  // namespace

Cursor::Cursor(DataSession& session, QString alias, CursorKind kind, const TableMeta* table,
               std::vector<FieldMeta> fields)
    : session_(&session), alias_(std::move(alias)), kind_(kind), table_(table) {
    reshape(kind, table, std::move(fields));
}

// Gives the cursor a new structure and returns it to the unloaded state: rows, unsaved edits,
// order, local indexes and the remembered OpenSpec all go, without a check for pending changes.
void Cursor::reshape(CursorKind kind, const TableMeta* table, std::vector<FieldMeta> fields) {
    kind_ = kind;
    table_ = table;
    fields_ = std::move(fields);
    // The layout has to be in place before keyIndex_ is worked out below, because fieldIndex()
    // searches through it.
    layout_ = layoutOf(table, fields_);
    nameHint_ = 0;
    keyIndex_ = table_ && !table_->keyField.isEmpty() ? fieldIndex(table_->keyField) : -1;
    readOnly_ = table_ && table_->readOnly;
    rows_.clear();
    pos_ = -1;
    readCount_ = 0;
    nextAppendNumber_ = -1;
    spec_ = OpenSpec();
    order_.clear();
    localIndexes_.clear();
}

Cursor::~Cursor() = default;

// Tries the cheapest way first: the field found last and its neighbour, then the hash with the
// name as given, then the hash with a lower-case copy. Returns -1 for an unknown name.
int Cursor::fieldIndex(const QString& name) const {
    // The field the index would give for this very key, told without hashing.
    const auto own = [&](int i) {
        return i >= 0 && i < int(fields_.size()) && layout_->own[std::size_t(i)] && layout_->lower[std::size_t(i)] == name;
    };
    // Code that reads fields in their order hits the second candidate each time: after field 4 the
    // hint is 4, and the next name is compared with field 5.
    for (int i : {nameHint_, nameHint_ + 1})
        if (own(i)) {
            nameHint_ = i;
            return i;
        }
    // The keys are lower case, as the program's field names are: most lookups need no copy.
    if (const auto it = layout_->index.constFind(name); it != layout_->index.cend()) {
        nameHint_ = it.value();
        return it.value();
    }
    // A name without capitals is its own lower case: not found is not found (asked often, by
    // code that checks for an optional field).
    if (std::none_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() >= 0x80 || (c >= u'A' && c <= u'Z'); }))
        return -1;
    return layout_->index.value(name.toLower(), -1);
}

// For callers that use the result as an index straight away: an unknown name throws here, where
// fieldIndex() would hand them -1.
int Cursor::requireField(const QString& name) const {
    const int i = fieldIndex(name);
    if (i < 0)
        throw DbError(DbErrorKind::Other,
                      QStringLiteral("Das Feld %1 gibt es in %2 nicht.").arg(name, alias_));
    return i;
}

// Throws at both off-row positions, -1 and rows_.size(), so whoever gets a reference has a real
// row. The row may be a deleted one. The reference is valid until rows_ changes.
CursorRow& Cursor::current() {
    if (pos_ < 0 || pos_ >= int(rows_.size()))
        throw DbError(DbErrorKind::Other, QStringLiteral("%1 steht auf keinem Datensatz.").arg(alias_));
    return rows_[std::size_t(pos_)];
}

const CursorRow& Cursor::current() const { return const_cast<Cursor*>(this)->current(); }

// ---- navigation

bool Cursor::isVisible(int row) const {
    // The session is asked on each call, so a change of its setting affects rows already in the
    // buffer without a reload.
    return row >= 0 && row < int(rows_.size()) &&
           (!rows_[std::size_t(row)].deleted || session_->deletedVisible());
}

// Without a visible row the position goes past the end, as it does in last() and next(); prev() is
// the one that stops at -1.
bool Cursor::first() {
    for (int i = 0; i < int(rows_.size()); ++i)
        if (isVisible(i)) {
            pos_ = i;
            return true;
        }
    pos_ = int(rows_.size());
    return false;
}

bool Cursor::last() {
    for (int i = int(rows_.size()) - 1; i >= 0; --i)
        if (isVisible(i)) {
            pos_ = i;
            return true;
        }
    pos_ = int(rows_.size());
    return false;
}

bool Cursor::next() {
    // From -1 the search begins at row 0, so next() works directly after prev() has run off the
    // front.
    for (int i = std::max(pos_ + 1, 0); i < int(rows_.size()); ++i)
        if (isVisible(i)) {
            pos_ = i;
            return true;
        }
    pos_ = int(rows_.size());
    return false;
}

bool Cursor::prev() {
    // From past the end the search begins at the last row: with 3 rows and pos_ 3 it starts at 2.
    for (int i = std::min(pos_, int(rows_.size())) - 1; i >= 0; --i)
        if (isVisible(i)) {
            pos_ = i;
            return true;
        }
    pos_ = -1;
    return false;
}

// Moves by buffer index and, unlike the other moves, also lands on deleted rows that are hidden.
// An index out of range leaves the position as it was.
bool Cursor::go(int row) {
    if (row < 0 || row >= int(rows_.size()))
        return false;
    pos_ = row;
    return true;
}

// ---- values

Value Cursor::value(const QString& field) const {
    return current().values[std::size_t(requireField(field))];
}

Value Cursor::value(int row, int field) const {
    // Checked access: a wrong row or field raises std::out_of_range here, not a DbError.
    return rows_.at(std::size_t(row)).values.at(std::size_t(field));
}

void Cursor::setValue(const QString& field, const Value& v) { setValue(pos_, requireField(field), v); }

// Stores the value in the form the field keeps and updates the field's state. The row is named
// explicitly, so pos_ does not move and rows other than the current one can be edited.
void Cursor::setValue(int row, int field, const Value& v) {
    if (readOnly_)
        throw DbError(DbErrorKind::Other, QStringLiteral("%1 ist schreibgeschützt.").arg(alias_));
    if (row < 0 || row >= int(rows_.size()))
        throw DbError(DbErrorKind::Other, QStringLiteral("%1 steht auf keinem Datensatz.").arg(alias_));
    CursorRow& r = rows_[std::size_t(row)];
    const FieldMeta& f = fieldAt(field);
    const Value conformed = conformToField(f, v);
    // An empty `original` means the row has not been edited yet. Appended rows have theirs from
    // appendRow(), so they keep the empty values as their old ones.
    if (r.original.empty())
        r.original = r.values;  // the first edit keeps the row as read
    r.values[std::size_t(field)] = conformed;
    if (r.appended)
        r.setState(field, FieldState::AppendedChanged);
    else
        r.setState(field, conformed == r.original[std::size_t(field)] ? FieldState::Unchanged : FieldState::Changed);
}

Value Cursor::oldValue(const QString& field) const {
    return current().originalValue(requireField(field));
}

FieldState Cursor::fieldState(const QString& field) const {
    return current().state(requireField(field));
}

// Uses the field states for the deletion mark. A read row that is deleted and then recalled counts
// as Unchanged, because the mark is compared with the one it was read with.
FieldState Cursor::deletionState() const {
    const CursorRow& r = current();
    if (r.appended)
        return r.deleted ? FieldState::AppendedChanged : FieldState::Appended;
    return r.deleted != r.originalDeleted ? FieldState::Changed : FieldState::Unchanged;
}

// One digit for the deletion mark, then one per field in field order, so a cursor with 3 fields
// gives 4 characters. The digits are the numeric values of FieldState. Off a row the string is
// empty.
QString Cursor::fieldStates() const {
    if (pos_ < 0 || pos_ >= int(rows_.size()))
        return {};
    QString s;
    s.reserve(fieldCount() + 1);
    s += QChar(u'0' + int(deletionState()));
    for (int i = 0; i < fieldCount(); ++i)
        s += QChar(u'0' + int(current().state(i)));
    return s;
}

// ---- rows

qint64 Cursor::append() { return appendRow(false, true); }

qint64 Cursor::appendWithDefaults(bool drawKey) { return appendRow(true, drawKey); }

// Adds an empty row at the end of the buffer and makes it current; nothing is inserted into the
// table here. Returns the drawn key, or 0 if none was drawn.
qint64 Cursor::appendRow(bool withDefaults, bool drawKey) {
    if (readOnly_)
        throw DbError(DbErrorKind::Other, QStringLiteral("%1 ist schreibgeschützt.").arg(alias_));
    CursorRow r;
    r.values.reserve(fields_.size());
    for (const FieldMeta& f : fields_)
        r.values.push_back(Value::empty(f.type));
    // Taken before the key and the defaults are filled in, so the old values of a new row are the
    // empty ones throughout.
    r.original = r.values;
    r.states.assign(fields_.size(), FieldState::Appended);
    r.appended = true;
    // Appended rows count downwards from -1 while read rows count upwards from 1. sortRows() tells
    // the two groups apart by the sign.
    r.recordNumber = nextAppendNumber_--;
    qint64 id = 0;
    // Keys are drawn for table cursors with a key field alone. The key is marked AppendedChanged,
    // as if it had been set by hand.
    if (drawKey && kind_ == CursorKind::Table && keyIndex_ >= 0) {
        id = session_->database().nextId(table_->name, table_->keyField);
        r.values[std::size_t(keyIndex_)] = Value(id);
        r.states[std::size_t(keyIndex_)] = FieldState::AppendedChanged;
    }
    if (withDefaults)
        for (int i = 0; i < fieldCount(); ++i) {
            // The key is left out so that a default cannot overwrite the number just drawn. Fields
            // filled from defaults keep the state Appended, which tells them from fields set
            // through setValue().
            if (i == keyIndex_ || !fieldAt(i).defaultValue.isValid())
                continue;
            r.values[std::size_t(i)] = conformToField(fieldAt(i), fromVariant(fieldAt(i).defaultValue));
        }
    rows_.push_back(std::move(r));
    pos_ = int(rows_.size()) - 1;
    return id;
}

// Adds a row that counts as already stored: it is not marked as appended and has no field states,
// so rowHasChanges() stays false until it is edited. Values are taken over unconformed.
void Cursor::appendAsRead(const std::vector<Value>& values) {
    if (readOnly_)
        throw DbError(DbErrorKind::Other, QStringLiteral("%1 ist schreibgeschützt.").arg(alias_));
    CursorRow r;
    r.values.reserve(fields_.size());
    // Surplus values are dropped and missing ones filled with empties: for 5 fields, 3 given
    // values are followed by 2 empty ones.
    r.values.assign(values.begin(), values.begin() + std::min(values.size(), fields_.size()));
    for (std::size_t i = r.values.size(); i < fields_.size(); ++i)
        r.values.push_back(Value::empty(fields_[i].type));
    r.recordNumber = nextAppendNumber_--;
    rows_.push_back(std::move(r));
    pos_ = int(rows_.size()) - 1;
}

void Cursor::markDeleted() {
    if (readOnly_)
        throw DbError(DbErrorKind::Other, QStringLiteral("%1 ist schreibgeschützt.").arg(alias_));
    // Sets the mark and nothing else: the row stays in the buffer at its place, and
    // rowHasChanges() reports it if it was not deleted when read.
    current().deleted = true;
}

void Cursor::recall() { current().deleted = false; }

bool Cursor::isDeleted() const { return current().deleted; }

// Returns 0 when there is no key field or no current row, so callers can ask without checking the
// position first.
qint64 Cursor::id() const {
    if (keyIndex_ < 0 || pos_ < 0 || pos_ >= int(rows_.size()))
        return 0;
    return rows_[std::size_t(pos_)].values[std::size_t(keyIndex_)].toInt();
}

bool Cursor::rowHasChanges(int row) const {
    const CursorRow& r = rows_.at(std::size_t(row));
    if (r.appended)
        return !r.deleted;  // an appended row that is deleted again leaves nothing to write
    if (r.deleted != r.originalDeleted)
        return true;
    // Appended rows have been dealt with above, so a read row without a new deletion mark has
    // changes just when some field differs from its value as read.
    return std::any_of(r.states.begin(), r.states.end(),
                       [](FieldState s) { return s == FieldState::Changed; });
}

bool Cursor::hasPendingChanges() const { return firstModifiedRow() >= 0; }

int Cursor::firstModifiedRow() const {
    for (int i = 0; i < int(rows_.size()); ++i)
        if (rowHasChanges(i))
            return i;
    return -1;
}

std::vector<int> Cursor::modifiedRows() const {
    std::vector<int> result;
    for (int i = 0; i < int(rows_.size()); ++i)
        if (rowHasChanges(i))
            result.push_back(i);
    return result;
}

// Discards edits without touching the database: appended rows vanish, and read rows get back their
// values and deletion mark. For the current row alone, a position off the rows means nothing to
// do.
void Cursor::revert(CommitScope scope) {
    auto revertOne = [](CursorRow& r) {
        if (!r.original.empty())
            r.values = std::move(r.original);
        // Needed after the move as well: an empty `original` is what tells setValue() that the
        // next edit is the first one.
        r.original.clear();
        r.deleted = r.originalDeleted;
        r.states.clear();
    };
    if (scope == CommitScope::CurrentRow) {
        if (pos_ < 0 || pos_ >= int(rows_.size()))
            return;
        if (rows_[std::size_t(pos_)].appended) {
            // The following row moves into the freed place and becomes current. If the last row
            // was removed, the new last one is taken, or -1 when none is left.
            rows_.erase(rows_.begin() + pos_);
            if (pos_ >= int(rows_.size()))
                pos_ = int(rows_.size()) - 1;
        } else {
            revertOne(rows_[std::size_t(pos_)]);
        }
        return;
    }
    // Must be noted before the loop, which moves the rows out of rows_.
    const bool currentAppended = pos_ >= 0 && pos_ < int(rows_.size()) && rows_[std::size_t(pos_)].appended;
    int newPos = pos_;
    std::vector<CursorRow> kept;
    kept.reserve(rows_.size());
    for (int i = 0; i < int(rows_.size()); ++i) {
        if (rows_[std::size_t(i)].appended) {
            // Keeps the position on the same row while earlier ones drop out: with read, appended,
            // read and pos_ 2, one row before it goes and the position becomes 1.
            if (i < pos_)
                --newPos;
            continue;
        }
        revertOne(rows_[std::size_t(i)]);
        kept.push_back(std::move(rows_[std::size_t(i)]));
    }
    rows_ = std::move(kept);
    // If the current row was itself appended there is nothing to stay on, so the cursor goes to
    // the first visible row of those kept.
    pos_ = currentAppended ? (rows_.empty() ? -1 : 0) : std::min(newPos, int(rows_.size()) - 1);
    if (currentAppended && !rows_.empty())
        first();
}

// Makes the row's present content the state as read, for use once it has been written. Afterwards
// it has no pending changes, and revert() can no longer go back behind this point.
void Cursor::acceptRow(int row) {
    CursorRow& r = rows_[std::size_t(row)];
    r.original.clear();
    r.states.clear();
    r.originalDeleted = r.deleted;
    if (r.appended) {
        r.appended = false;
        // The negative append number gives way to the next read number, so the row now sorts after
        // the rows read earlier and before those still unsaved.
        r.recordNumber = ++readCount_;
    }
}

// ---- loading

QVariantList Cursor::boundParams(const OpenSpec& spec) const {
    // Key values are compared as the fields store them: "ABC  " finds "ABC", 1.0 finds 1.
    QVariantList params = spec.params;
    // Key values stand at the end of the parameters, after those of `where`. With 3 parameters and
    // 2 key fields, first is 1: parameter 0 belongs to `where`, 1 and 2 to the keys. Fewer
    // parameters than key fields makes it negative, and the list passes unchanged.
    const int first = int(params.size()) - int(spec.keyFields.size());
    const Engine engine = session_->database().engine();
    for (int k = 0; k < spec.keyFields.size() && first >= 0; ++k) {
        const int f = fieldIndex(spec.keyFields[k]);
        if (f < 0)
            continue;
        QVariant& p = params[first + k];
        p = toStorage(engine, fieldAt(f), conformToField(fieldAt(f), fromVariant(p)));
    }
    return params;
}

// The order of the conditions is tied to boundParams(): placeholders inside `where` come first,
// then one per key field. The deletion condition is a literal and takes no parameter.
QString Cursor::selectSql(const OpenSpec& spec) const {
    const Engine engine = session_->database().engine();
    QString sql = QStringLiteral("SELECT ") + layout_->columns[engine == Engine::PostgreSQL ? 1 : 0] +
                  QStringLiteral(" FROM ") + Database::quote(table_->name);
    QStringList conds;
    // The parentheses keep an OR inside `where` together; otherwise the conditions joined with AND
    // would bind to its last part alone.
    if (!spec.where.trimmed().isEmpty())
        conds << QStringLiteral("(%1)").arg(spec.where);
    for (const QString& f : spec.keyFields)
        conds << Database::quote(f) + QStringLiteral(" = ?");
    if (!session_->deletedVisible())
        conds << QStringLiteral("\"row_deleted\" = %1").arg(session_->database().falseLiteral());
    if (!conds.isEmpty())
        sql += QStringLiteral(" WHERE ") + conds.join(QStringLiteral(" AND "));
    // Rows are numbered as they arrive, so reading in key order also makes key order the fallback
    // in sortRows().
    if (keyIndex_ >= 0)
        sql += QStringLiteral(" ORDER BY ") + Database::quote(table_->keyField);
    return sql;
}

std::vector<CursorRow> Cursor::tableRows(const OpenSpec& spec) const {
    // Forms open many cursors empty (a new entry, a lookup box without a choice): the database
    // would only answer that it has nothing.
    if (spec.keyFields.isEmpty() && spec.params.isEmpty() && spec.where == OpenSpec::none().where)
        return {};
    return fetch(selectSql(spec), boundParams(spec));
}

// Reads through the SQLite statement if sqliteRead() supplies one, else through a Qt query. Both
// ways end in the same readRows(), so rows look alike whichever was taken.
std::vector<CursorRow> Cursor::fetch(const QString& sql, const QVariantList& params) const {
    Database& db = session_->database();
    if (sqlite3_stmt* st = db.sqliteRead(sql, params)) {
        ResultRows reader(st, fields_, kind_ != CursorKind::Table);
        return readRows(reader, kind_, fields_, db.engine(), sql);
    }
    return readRows(db.execCached(sql, params, Database::Fetch::Drained), kind_, fields_, db.engine());
}

std::vector<CursorRow> Cursor::readRows(QSqlQuery& q, CursorKind kind, const std::vector<FieldMeta>& fields,
                                        Engine engine) {
    ResultRows reader(q, fields, kind != CursorKind::Table);
    return readRows(reader, kind, fields, engine, q.lastQuery());
}

std::vector<CursorRow> Cursor::readRows(ResultRows& reader, CursorKind kind, const std::vector<FieldMeta>& fields,
                                        Engine engine, const QString& sql) {
    std::vector<CursorRow> rows;
    const int n = int(fields.size());
    int number = 0;
    while (reader.next()) {
        CursorRow r;
        r.values.reserve(std::size_t(n));
        reader.read(r.values);
        if (kind == CursorKind::Table) {
            r.rowVersion = reader.value(n).toLongLong();
            const QVariant del = reader.value(n + 1);
            // The mark can arrive as text instead of a boolean; then "t", "true" and "1" count as
            // deleted and other text does not.
            r.deleted = del.typeId() == QMetaType::QString ? del.toString() == QLatin1String("t") || del.toString() == QLatin1String("true") || del.toString() == QLatin1String("1")
                                                          : del.toBool();
            r.originalDeleted = r.deleted;
        }
        r.recordNumber = ++number;
        rows.push_back(std::move(r));
    }
    // next() also ends on an error of the engine; half a result is no result.
    const QSqlError err = reader.error();
    reader.finish();
    if (err.isValid()) {
        const QString text = err.databaseText().isEmpty() ? err.text() : err.databaseText();
        throw engineError(engine, err.nativeErrorCode(), text, sql);
    }
    return rows;
}

// Replaces the buffer with freshly read rows. The position is reset before sorting, because
// sortRows() would otherwise try to follow a row at the old index.
void Cursor::adopt(std::vector<CursorRow> rows) {
    rows_ = std::move(rows);
    pos_ = -1;
    // Matches the numbers given by readRows(): after 10 rows, the next one fetched singly or
    // accepted gets number 11.
    readCount_ = int(rows_.size());
    nextAppendNumber_ = -1;
    if (!order_.isEmpty())
        sortRows();
    first();
}

bool Cursor::requery() { return requery(spec_); }

// Repeats the last load with other parameters, keeping its condition and key fields.
bool Cursor::requery(const QVariantList& params) {
    OpenSpec s = spec_;
    s.params = params;
    return requery(s);
}

// Returns false and leaves the buffer alone if there are unsaved changes. A local cursor has no
// source to read from, so its rows stay and the result just tells whether changes are pending.
bool Cursor::requery(const OpenSpec& spec) {
    if (kind_ == CursorKind::Local)
        return !hasPendingChanges();
    if (hasPendingChanges())
        return false;
    // A query cursor keeps its statement in `where`.
    std::vector<CursorRow> rows = kind_ == CursorKind::Table ? tableRows(spec) : fetch(spec.where, spec.params);
    // Stored after the rows have been read: if the database throws, the cursor still has its old
    // rows together with the OpenSpec that produced them.
    spec_ = spec;
    adopt(std::move(rows));
    return true;
}

// ---- order and lookup

void Cursor::addIndex(const QString& tag, const QStringList& fieldNames) {
    for (const QString& f : fieldNames)
        requireField(f);
    // Tags are kept in lower case, as orderFields() looks them up. Adding a tag again replaces its
    // fields.
    localIndexes_.insert(tag.toLower(), fieldNames);
}

namespace {
QStringList splitFields(const QString& s) {
    QStringList out;
    for (const QString& p : s.split(QLatin1Char(','), Qt::SkipEmptyParts))
        out << p.trimmed();
    return out;
}
}  // namespace

// Resolves a text to field names in a fixed sequence: a local index, then an index of the table,
// then a comma-separated field list such as "name, city". A local index therefore hides a table
// index with the same tag. Empty text means no sort fields.
static QStringList orderFields(const Cursor& c, const TableMeta* table,
                               const QHash<QString, QStringList>& local, const QString& tagOrFields) {
    if (tagOrFields.isEmpty())
        return {};
    const auto it = local.find(tagOrFields.toLower());
    if (it != local.end())
        return it.value();
    if (table) {
        if (const IndexMeta* idx = table->index(tagOrFields); idx && !idx->fields.isEmpty())
            return idx->fields;
    }
    QStringList fields = splitFields(tagOrFields);
    for (const QString& f : fields)
        if (!c.hasField(f))
            throw DbError(DbErrorKind::Other,
                          QStringLiteral("Unbekannte Sortierung %1 für %2.").arg(tagOrFields, c.alias()));
    return fields;
}

void Cursor::setOrder(const QString& tagOrFields) {
    // Throws on an unknown order before order_ is changed, so the previous order survives the
    // failure.
    orderFields(*this, table_, localIndexes_, tagOrFields);  // validates
    order_ = tagOrFields;
    sortRows();
}

void Cursor::sortRows() {
    const QStringList names = orderFields(*this, table_, localIndexes_, order_);
    std::vector<int> idx;
    for (const QString& n : names)
        idx.push_back(requireField(n));
    const CursorRow* cur = pos_ >= 0 && pos_ < int(rows_.size()) ? &rows_[std::size_t(pos_)] : nullptr;
    // Remembered by number, since sorting moves the rows and both the index and the pointer then
    // refer to whichever row landed there.
    const int curNumber = cur ? cur->recordNumber : 0;
    std::stable_sort(rows_.begin(), rows_.end(), [&](const CursorRow& a, const CursorRow& b) {
        for (int i : idx) {
            // Values that compare as unordered are treated like equal ones, so the next field
            // decides.
            const auto c = a.values[std::size_t(i)] <=> b.values[std::size_t(i)];
            if (c == std::partial_ordering::less)
                return true;
            if (c == std::partial_ordering::greater)
                return false;
        }
        // read rows in read order, then appended rows in append order
        const bool aApp = a.recordNumber < 0, bApp = b.recordNumber < 0;
        if (aApp != bApp)
            return bApp;
        // Append numbers fall, so the larger comes first: -1 before -2. Without sort fields this
        // comparison alone decides, which brings back the order of reading.
        return aApp ? a.recordNumber > b.recordNumber : a.recordNumber < b.recordNumber;
    });
    if (cur)
        for (int i = 0; i < int(rows_.size()); ++i)
            if (rows_[std::size_t(i)].recordNumber == curNumber)
                pos_ = i;
}

// Goes to the first visible row, in buffer order, whose leading index fields match the key. It
// scans row by row, so the rows need not be sorted by the tag, and it does not re-sort them.
bool Cursor::seek(const std::vector<Value>& key, const QString& tag, bool beginsWith) {
    const QStringList names = orderFields(*this, table_, localIndexes_, tag.isEmpty() ? order_ : tag);
    if (names.isEmpty())
        throw DbError(DbErrorKind::Other, QStringLiteral("%1 hat keine Sortierung zum Suchen.").arg(alias_));
    std::vector<int> idx;
    std::vector<Value> wanted;
    // A key shorter than the index compares just its first fields, and surplus key values are
    // ignored. With no key values at all, the first visible row matches.
    for (int k = 0; k < int(key.size()) && k < names.size(); ++k) {
        idx.push_back(requireField(names[k]));
        wanted.push_back(conformToField(fieldAt(idx.back()), key[std::size_t(k)]));
    }
    for (int i = 0; i < int(rows_.size()); ++i) {
        if (!isVisible(i))
            continue;
        bool match = true;
        for (std::size_t k = 0; k < idx.size() && match; ++k) {
            const Value& have = rows_[std::size_t(i)].values[std::size_t(idx[k])];
            const FieldType t = fieldAt(idx[k]).type;
            // The prefix comparison applies to each character or memo field of the key, not just
            // the last one; other types must still be equal.
            if (beginsWith && (t == FieldType::Character || t == FieldType::Memo))
                match = have.toString().startsWith(wanted[k].toString());
            else
                match = have == wanted[k];
        }
        if (match) {
            pos_ = i;
            return true;
        }
    }
    pos_ = int(rows_.size());
    return false;
}

bool Cursor::locate(const std::function<bool(const Cursor&)>& predicate) {
    for (int i = 0; i < int(rows_.size()); ++i) {
        if (!isVisible(i))
            continue;
        // The cursor has to stand on the row before the call, because the predicate reads the
        // values through the cursor's current position.
        pos_ = i;
        if (predicate(*this))
            return true;
    }
    pos_ = int(rows_.size());
    return false;
}

// Looks in the buffer first and, for a table cursor, then in the table, so a row outside the
// loaded selection can be found too. If nothing is found the position is past the end; without a
// key field it stays unchanged.
bool Cursor::locateById(qint64 id) {
    if (keyIndex_ < 0)
        return false;
    for (int i = 0; i < int(rows_.size()); ++i)
        if (isVisible(i) && rows_[std::size_t(i)].values[std::size_t(keyIndex_)].toInt() == id) {
            pos_ = i;
            return true;
        }
    if (kind_ != CursorKind::Table) {
        pos_ = int(rows_.size());
        return false;
    }
    // Not in the buffer: fetch it from the table and keep it.
    const OpenSpec s = OpenSpec::byKey(table_->keyField, id);
    std::vector<CursorRow> fetched = fetch(selectSql(s), s.params);
    if (fetched.empty()) {
        pos_ = int(rows_.size());
        return false;
    }
    // readRows() numbered this row 1, being alone in its result; the next read number keeps it
    // distinct from the buffer's first row. It is added at the end, whatever order is set.
    fetched.front().recordNumber = ++readCount_;
    rows_.push_back(std::move(fetched.front()));
    pos_ = int(rows_.size()) - 1;
    return true;
}

}  // namespace mivo::db
