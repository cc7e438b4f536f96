/*
 * Puts change stamps and first-line copies into a row's new values before the row is written.
 * beforeWrite gets the field positions from layoutOf, which derives them from the table's name
 * prefix and keeps them per TableMeta address. sameLayout decides whether a kept entry still fits
 * or has to be built again. A negative position means that the table has no such field, and that
 * stamp is skipped.
 */
#include "frame/data/SaveStamps.h"
#include "schema/Fields.h"

#include <QDateTime>
#include <QStringList>

namespace mivo::frame {

namespace F = mivo::fields;

namespace {

bool isNumberType(db::FieldType t) {
    return t == db::FieldType::Numeric || t == db::FieldType::Integer || t == db::FieldType::Double ||
           t == db::FieldType::Currency;
}

// The field's index when the table has it with a fitting type, else -1.
int stampField(const db::TableMeta& table, const QString& name, bool number, bool dateToo = false) {
    const db::FieldMeta* f = table.field(name);
    if (!f)
        return -1;
    const bool fits = number ? isNumberType(f->type)
                             : f->type == db::FieldType::DateTime || (dateToo && f->type == db::FieldType::Date);
    // The position is the distance from the start of the fields array, so it also serves as index
    // into the row's values.
    return fits ? int(f - table.fields.data()) : -1;
}

// Leaves out only the stamps for last user and local change time; layoutOf still looks up the
// other three for these tables and prefixes.
bool userStampsExcluded(const db::TableMeta& table, const QString& prefix) {
    static const QStringList tables{F::aufgaben::kTable, F::aufuser::kTable, F::sperren::kTable};
    static const QStringList prefixes{QStringLiteral("bes"), QStringLiteral("ber")};
    return tables.contains(table.name, Qt::CaseInsensitive) || prefixes.contains(prefix, Qt::CaseInsensitive);
}

// Memo fields whose first line is kept in a character field.
struct FirstLineCopy {
    const char* memo;
    const char* text;
};
constexpr FirstLineCopy kFirstLineCopies[] = {
    {F::auftrag::auf_mbem, F::auftrag::auf_cbem},
    {F::zahlungen::zah_mbem, F::zahlungen::zah_cbem},
    {F::bestell::bes_mvermerk, F::bestell::bes_cvermerk},
};

// "Anruf\r\nMorgen" gives "Anruf"; an empty text gives an empty copy.
QString firstLine(const QString& text) {
    QString first = text.section(QLatin1Char('\n'), 0, 0);
    first.remove(QLatin1Char('\r'));
    return first;
}

// The workstation's clock, cut to whole seconds.
QDateTime localNow() {
    const QDateTime now = QDateTime::currentDateTime();
    return QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
}

}  // namespace

// A table layout freed and another built at its address must not inherit its indexes.
// The layout holds its names, so a name still sharing their data is unchanged: each row saved
// costs no comparing of texts.
bool SaveStamps::sameLayout(const Layout& layout, const db::TableMeta& table) {
    auto same = [](const QString& kept, const QString& name) {
        return (kept.constData() == name.constData() && kept.size() == name.size()) || kept == name;
    };
    if (!same(layout.tableName, table.name) || layout.fieldNames.size() != qsizetype(table.fields.size()))
        return false;
    for (std::size_t i = 0; i < table.fields.size(); ++i)
        if (!same(layout.fieldNames[qsizetype(i)], table.fields[i].name))
            return false;
    return true;
}

// Taken from the first field's name: "AUF_NR" gives "auf". A name with no underscore, or with one
// at the very start, gives an empty prefix; table.prefix is consulted only when the table has no
// fields.
QString stampPrefix(const db::TableMeta& table) {
    const QString first = !table.fields.empty() ? table.fields.front().name : table.prefix;
    const int underscore = int(first.indexOf(QLatin1Char('_')));
    return underscore > 0 ? first.left(underscore).toLower() : QString();
}

const SaveStamps::Layout& SaveStamps::layoutOf(const db::TableMeta& table) {
    Layout& l = layouts_[&table];
    if (sameLayout(l, table))
        return l;
    // Rebuilding starts from an empty layout because field names and first-line pairs are appended
    // below; old ones would otherwise stay in front.
    l = Layout{};
    l.tableName = table.name;
    for (const db::FieldMeta& f : table.fields)
        l.fieldNames << f.name;
    for (const FirstLineCopy& c : kFirstLineCopies) {
        const db::FieldMeta* memo = table.field(QLatin1String(c.memo));
        const db::FieldMeta* text = table.field(QLatin1String(c.text));
        // Both fields must exist. This runs before the prefix test, so a table without a prefix
        // still gets its copies.
        if (memo && text)
            l.firstLines.emplace_back(int(memo - table.fields.data()), int(text - table.fields.data()));
    }
    const QString prefix = stampPrefix(table);
    if (prefix.isEmpty())
        return l;
    l.dlaen2 = stampField(table, prefix + QStringLiteral("_dlaen2"), false);
    if (!userStampsExcluded(table, prefix)) {
        l.nuser = stampField(table, prefix + QStringLiteral("_nuser"), true);
        l.dlaen = stampField(table, prefix + QStringLiteral("_dlaen"), false);
    }
    // The one stamp that may also be a plain Date field; beforeWrite picks the matching value by
    // the field's type.
    l.derst = stampField(table, prefix + QStringLiteral("_derst"), false, true);
    l.nerstuser = stampField(table, prefix + QStringLiteral("_nerstuser"), true);
    return l;
}

void SaveStamps::beforeWrite(db::RowChange& change, db::CommitContext& context) {
    if (!change.table || change.table->readOnly || change.kind == db::RowChangeKind::Deleted)
        return;  // a deletion is not an edit of the row's contents
    const Layout& l = layoutOf(*change.table);
    // A reference, so the stamps go straight into the pending change. Positions count the table's
    // fields, so newValues must hold one value per field in the same order.
    auto& values = change.newValues;
    const db::CommitOptions& options = context.options();
    // Written on each insert or update whatever changedReally says, with the server's time, unlike
    // the local time used for dlaen below.
    if (l.dlaen2 >= 0)
        values[std::size_t(l.dlaen2)] = db::Value(context.serverTime());
    if (options.changedReally) {
        if (l.nuser >= 0)
            values[std::size_t(l.nuser)] = db::Value(options.userId);
        if (l.dlaen >= 0)
            values[std::size_t(l.dlaen)] = db::Value(localNow());
    }
    // Filled only while empty, so later saves keep the first date; an older row without one
    // receives it at its next save.
    if (l.derst >= 0 && values[std::size_t(l.derst)].isEmpty()) {
        const QDateTime now = context.serverTime();
        values[std::size_t(l.derst)] =
            change.table->fields[std::size_t(l.derst)].type == db::FieldType::Date ? db::Value(now.date()) : db::Value(now);
    }
    // User 0 is not entered, which leaves the field open for a later save with a known user.
    if (l.nerstuser >= 0 && values[std::size_t(l.nerstuser)].isEmpty() && options.userId != 0)
        values[std::size_t(l.nerstuser)] = db::Value(options.userId);
    // The copy is renewed from the memo on each write, so text entered directly in the character
    // field is overwritten.
    for (const auto& [memo, text] : l.firstLines)  // cut to the field's width by the commit
        values[std::size_t(text)] = db::Value(firstLine(values[std::size_t(memo)].toString()));
}

SaveStamps& saveStamps() {
    // Created at the first call and shared by all callers, so positions found for a table are
    // reused by later saves.
    static SaveStamps stamps;
    return stamps;
}

}  // namespace mivo::frame
