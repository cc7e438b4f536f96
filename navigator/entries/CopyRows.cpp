/*
 * Copies rows of one table inside a DataSession and changes single rows by key. copyRows reads the
 * source through one cursor, builds the new rows in a second one and commits them together, while
 * updateRow writes directly with one statement. Both put table and field names known only at run
 * time into SQL through sqlNames and take the key field from the schema registry. Both report a
 * failure by throwing CopyRefused, so a caller's transaction can end there.
 */
#include "navigator/entries/CopyRows.h"

#include "frame/data/RecordAccess.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Registry.h"

namespace mivo::navigator::entries {

namespace {

// The running number makes each alias new, so the two cursors copyRows opens on one table, and
// those of later calls in the same session, do not meet under one name.
QString freshAlias() {
    static int counter = 0;
    return QStringLiteral("kopie_%1").arg(++counter);
}

db::CommitOptions really() {
    db::CommitOptions o;
    o.changedReally = true;
    return o;
}

}  // namespace

// A {} left over once the names run out is copied as it stands, and so is a %1, which callers fill
// afterwards with arg().
QString sqlNames(QStringView format, std::initializer_list<QString> names) {
    QString out;
    auto name = names.begin();
    for (qsizetype i = 0; i < format.size(); ++i) {
        if (format[i] == u'{' && i + 1 < format.size() && format[i + 1] == u'}' && name != names.end()) {
            out += db::Database::quote(*name++);
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

QString keyFieldOf(const QString& table) {
    const schema::TableSpec* spec = schema::Registry::instance().spec(table);
    return spec ? spec->keyField : QString();
}

// An unknown table gives an empty set, so no stamp field is held back for it.
QSet<QString> stampFields(const QString& table) {
    const schema::TableSpec* spec = schema::Registry::instance().spec(table);
    QSet<QString> out;
    if (!spec)
        return out;
    for (const char* s : {"derst", "nerstuser", "dlaen", "dlaen2", "nuser"})
        out.insert(spec->prefix + QString::fromLatin1(s));
    return out;
}

std::vector<CopiedRow> copyRows(db::DataSession& session, const QString& table, const QString& whereField, const QVariant& whereValue,
                                const QSet<QString>& skip, const QVariantMap& set,
                                const std::function<void(const db::Cursor&, db::Cursor&)>& adjust) {
    const QString key = keyFieldOf(table);
    db::OpenSpec spec{sqlNames(u"{} = ?", {whereField}), {whereValue}};
    db::Cursor& source = session.openTable(table, freshAlias(), spec);
    std::vector<CopiedRow> out;
    if (source.rowCount() == 0)
        return out;
    const QString alias = freshAlias();
    db::Cursor* copy = &session.openTable(table, alias, db::OpenSpec::none());
    // Both cursors are of the one table, so the fields stand at the same places.
    std::vector<int> taken;
    for (int f = 0; f < source.fieldCount(); ++f) {
        const QString& name = source.fields()[std::size_t(f)].name;
        // Fields in `set` are left out because their values follow below. Version and deletion
        // mark belong to the source row and are not carried over.
        if (name != key && !skip.contains(name) && !set.contains(name) && name != u"row_version" && name != u"row_deleted")
            taken.push_back(f);
    }
    for (int r = 0; r < source.rowCount(); ++r) {
        source.go(r);
        if (source.isDeleted())
            continue;
        CopiedRow row;
        row.oldId = source.value(key).toInt();
        // The values below go to copy->position(), so the new record has to be the current row of
        // `alias` before they are set.
        row.newId = frame::neuer_datensatz(session, alias, key, false, table);
        for (int f : taken)
            copy->setValue(copy->position(), f, source.value(r, f));
        for (auto it = set.begin(); it != set.end(); ++it)
            copy->setValue(it.key(), db::fromVariant(it.value()));
        if (adjust)
            adjust(source, *copy);
        out.push_back(row);
    }
    // When every source row is marked deleted nothing is committed, and the caller gets an empty
    // list.
    if (!out.empty()) {
        const db::CommitResult result = session.commit(*copy, db::CommitScope::AllRows, really());
        if (!result.ok)
            throw CopyRefused(result.conflicts.empty() ? result.error : result.conflictText());
    }
    return out;
}

void updateRow(db::DataSession& session, const QString& table, qint64 id, const QVariantMap& values) {
    if (values.isEmpty())
        return;
    const QString where = sqlNames(u"{} = ?", {keyFieldOf(table)});
    // A write that changes nothing counts no row; the row must still be there.
    if (session.updateWhere(table, values, where, {id}) != 1 &&
        session.database().scalar(sqlNames(u"SELECT COUNT(*) FROM {} WHERE ", {table}) + where, {id}).toLongLong() != 1)
        throw CopyRefused(QStringLiteral("Der Eintrag %1 der Tabelle %2 ist nicht mehr vorhanden.").arg(id).arg(table));
}

}  // namespace mivo::navigator::entries
