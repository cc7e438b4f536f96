/*
 * Turns the rows of a search dialog into one bound SQL condition and keeps named sets of such rows
 * in the database. A list's result first yields the columns on offer; checkRows tests the typed
 * values against them, and dialogCondition tests them again on the query's own columns before it
 * builds the text. Both read values through readValue, so an unfit value gives the same message in
 * either. SavedSearches spreads each row over several control records on saving and gathers them
 * by control name and tag on loading. Positions in the comparison list, enum values and stored
 * indexes must stay in step.
 */
#include "navigator/lists/SearchDialogRules.h"

#include "frame/data/StandardHooks.h"
#include "frame/text/FieldCaption.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"
#include "navigator/lists/QuickSearch.h"
#include "navigator/lists/ResultSet.h"

#include <QDateTime>
#include <map>

namespace mivo::navigator::lists {

namespace F = mivo::fields;
namespace sp = F::suchparameter;

const QStringList& comparisonEntries() {
    // Entry i stands for the Comparison with value i + 1: "gleich" at 0 is Equal (1), the blank at
    // 5 is None (6). Reordering one side alone changes what an entry means, and saved searches
    // hold the same numbers.
    static const QStringList entries{QStringLiteral("gleich"), QStringLiteral("kleiner"), QStringLiteral("kleiner gleich"),
                                     QStringLiteral("größer"), QStringLiteral("größer gleich"), QStringLiteral(" ")};
    return entries;
}

std::vector<DialogField> dialogFields(const ResultSet& rows) {
    std::vector<DialogField> out;
    for (int c = 0; c < rows.names().size(); ++c) {
        const QString& name = rows.names()[c];
        const ColumnKind kind = rows.kinds()[std::size_t(c)];
        QString caption = name;
        // An underscore as fourth character marks a field name with a three-letter prefix, such as
        // adr_cmatch; only those get a looked-up caption, while "produkt" is its own. The size
        // test keeps the index in range.
        if (name.size() > 3 && name[3] == u'_')
            caption = frame::feldname(name);
        // Both tests are needed: "interne_id" is dropped by its name, but a name with the
        // three-letter prefix can only be recognised by its caption.
        if (kind == ColumnKind::Logical || name.startsWith(QStringLiteral("intern"), Qt::CaseInsensitive) ||
            caption.startsWith(QStringLiteral("intern"), Qt::CaseInsensitive))
            continue;
        out.push_back({name, caption, kind});
    }
    return out;
}

QString typeWord(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Text:
        return QStringLiteral("Zeichen");
    case ColumnKind::Number:
    case ColumnKind::Integer:
        return QStringLiteral("Zahl");
    case ColumnKind::Logical:
        return QStringLiteral("Logisch");
    case ColumnKind::Date:
        return QStringLiteral("Datum");
    case ColumnKind::DateTime:
        return QStringLiteral("Datum/Zeit");
    }
    return {};
}

namespace {
// Equal and None share the default; rows with None are filtered out by used() before an operator
// is asked for.
const char* sqlOperator(Comparison op) {
    switch (op) {
    case Comparison::Less:
        return "<";
    case Comparison::LessEqual:
        return "<=";
    case Comparison::Greater:
        return ">";
    case Comparison::GreaterEqual:
        return ">=";
    default:
        return "=";
    }
}

// A row's value read for its column: a number, a date or a date-time (with whether a time was
// given); an error text when it does not read.
struct ReadValue {
    QVariant value;
    bool withTime = false;
    QString error;
};

// Failure shows in `error` alone, since `value` is filled even for an unreadable number, so
// callers must test `error` first. `number` is the one-based row named in the message.
ReadValue readValue(const SearchRow& row, ColumnKind kind, int number) {
    const QString v = row.value.trimmed();
    ReadValue out;
    switch (kind) {
    case ColumnKind::Number:
    case ColumnKind::Integer: {
        QString t = v;
        // The points go first, as thousands separators, and only then does the comma become the
        // decimal point: "1.234,50" to "1234,50" to "1234.50". The other way round the new decimal
        // point would be removed too, giving 123450.
        t.remove(u'.').replace(u',', u'.');
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (!ok)
            out.error = QStringLiteral("Zeile %1: \"%2\" ist keine Zahl.").arg(number).arg(row.value);
        out.value = d;
        return out;
    }
    case ColumnKind::Date: {
        const std::optional<QDate> d = searchDate(v);
        if (!d)
            out.error = QStringLiteral("Zeile %1: \"%2\" ist kein gültiges Datum (Tag.Monat.Jahr).").arg(number).arg(row.value);
        else
            out.value = *d;
        return out;
    }
    case ColumnKind::DateTime: {
        // A typed time counts even at midnight: "5.3.2024 0:00" sets withTime and means that
        // moment, while "5.3.2024" matches neither format, falls through to searchDate and means
        // the day.
        for (const char* format : {"d.M.yyyy H:mm:ss", "d.M.yyyy H:mm"}) {
            const QDateTime t = QDateTime::fromString(v, QString::fromLatin1(format));
            if (t.isValid()) {
                out.value = t;
                out.withTime = true;
                return out;
            }
        }
        if (const std::optional<QDate> d = searchDate(v))
            out.value = QDateTime(*d, QTime(0, 0));
        else
            out.error = QStringLiteral("Zeile %1: \"%2\" ist kein gültiger Zeitpunkt (Tag.Monat.Jahr Stunde:Minute).")
                            .arg(number)
                            .arg(row.value);
        return out;
    }
    default:
        out.value = v;
        return out;
    }
}

// An empty value does not switch a row off: on a number column it is an error, and on a text
// column "gleich" then matches whatever the column holds.
bool used(const SearchRow& row) { return !row.field.isEmpty() && row.op != Comparison::None; }

// Fixed width from the year down to the second, so comparing two stamps as text gives their order
// in time.
QString stamp(const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

// The comparison of one row, not yet negated.
Sql comparison(const ListQuery& q, const QueryColumn& column, const SearchRow& row, const ReadValue& read) {
    const QString op = QString::fromLatin1(sqlOperator(row.op));
    Sql out;
    switch (column.kind) {
    case ColumnKind::Text: {
        // Null becomes '' here, so a text comparison has a definite result even for an unset
        // column. Column and value are folded alike, which makes the comparison ignore case.
        const QString folded = db::foldedSql(q.engine(), QStringLiteral("COALESCE(CAST(%1 AS TEXT), '')").arg(column.expr.text));
        const QString value = db::foldCase(db::rightTrimmed(read.value.toString()));
        out.params = column.expr.params;
        if (row.op == Comparison::Equal) {
            // The table engine's non-exact equality: the column begins with the value.
            out.text = QStringLiteral("substr(%1, 1, ?) = ?").arg(folded);
            // The length is taken from the folded value and bound before it, after the column's
            // own parameters, in the order of the placeholders. An empty value gives length 0, and
            // '' = '' holds for each row.
            out.params << int(value.size()) << value;
        } else {
            out.text = QStringLiteral("%1 %2 ?").arg(folded, op);
            out.params << value;
        }
        return out;
    }
    case ColumnKind::Number:
    case ColumnKind::Integer:
        out.text = QStringLiteral("CAST(%1 AS DOUBLE PRECISION) %2 ?").arg(column.expr.text, op);
        out.params = column.expr.params;
        out.params << read.value;
        return out;
    case ColumnKind::DateTime:
        if (!read.withTime) {
            // A day without a time stands for the whole day.
            const QDateTime from = read.value.toDateTime();
            // The day is a half-open range: 5.3.2024 runs from 2024-03-05 00:00:00 up to, but not
            // including, 2024-03-06 00:00:00.
            const QString start = stamp(from), next = stamp(from.addDays(1));
            const QString e = column.expr.text;
            QVariantList p = column.expr.params;
            // Each call brings the column's parameters along with its expression, because Equal
            // uses the expression twice and needs them bound twice.
            auto one = [&](const QString& cmp, const QString& bound) {
                Sql s{QStringLiteral("(%1) %2 ?").arg(e, cmp), p};
                s.params << bound;
                return s;
            };
            // "kleiner gleich" includes the whole day and "größer" starts after it, so both take
            // the next midnight as bound; "kleiner" and "größer gleich" take the day's own
            // midnight.
            switch (row.op) {
            case Comparison::Equal: {
                out = one(QStringLiteral(">="), start);
                out.text += QStringLiteral(" AND ");
                append(out, one(QStringLiteral("<"), next));
                return out;
            }
            case Comparison::Less:
                return one(QStringLiteral("<"), start);
            case Comparison::LessEqual:
                return one(QStringLiteral("<"), next);
            case Comparison::Greater:
                return one(QStringLiteral(">="), next);
            default:
                return one(QStringLiteral(">="), start);
            }
        }
        out.text = QStringLiteral("(%1) %2 ?").arg(column.expr.text, op);
        out.params = column.expr.params;
        out.params << stamp(read.value.toDateTime());
        return out;
    default:  // Date
        out.text = QStringLiteral("(%1) %2 ?").arg(column.expr.text, op);
        out.params = column.expr.params;
        out.params << read.value;
        return out;
    }
}
}  // namespace

// Returns the message of the first bad row, or an empty string when the used rows pass. Field
// names are compared exactly, case included.
QString checkRows(const std::vector<DialogField>& fields, const std::vector<SearchRow>& rows) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (!used(rows[i]))
            continue;
        // Unused rows count too, so the number agrees with the dialog: with row 1 blank and row 2
        // wrong, the message says "Zeile 2".
        const int number = int(i) + 1;
        auto f = std::find_if(fields.begin(), fields.end(), [&](const DialogField& d) { return d.name == rows[i].field; });
        if (f == fields.end())
            return QStringLiteral("Zeile %1: Das Feld \"%2\" gibt es in dieser Liste nicht.").arg(number).arg(rows[i].field);
        const ReadValue read = readValue(rows[i], f->kind, number);
        if (!read.error.isEmpty())
            return read.error;
    }
    return {};
}

// The first bad row ends the work with `error` set and `condition` unset. With no used row both
// stay empty, which means no restriction rather than a failure.
DialogCondition dialogCondition(const ListQuery& q, const std::vector<SearchRow>& rows) {
    DialogCondition out;
    Sql condition;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const SearchRow& row = rows[i];
        if (!used(row))
            continue;
        const int number = int(i) + 1;
        const QueryColumn* column = nullptr;
        for (const QueryColumn& c : q.columns())
            if (c.name == row.field)
                column = &c;
        // Logical columns are refused as if absent, matching what dialogFields offers;
        // comparison() relies on this, as its default branch treats the rest as dates.
        if (!column || column->kind == ColumnKind::Logical) {
            out.error = QStringLiteral("Zeile %1: Das Feld \"%2\" gibt es in dieser Liste nicht.").arg(number).arg(row.field);
            return out;
        }
        const ReadValue read = readValue(row, column->kind, number);
        if (!read.error.isEmpty()) {
            out.error = read.error;
            return out;
        }
        Sql one = comparison(q, *column, row, read);
        // NOT of a null comparison would stay null and drop the row; with COALESCE an unset date
        // gives NOT false, so "Nicht" keeps it.
        if (row.negate)  // a row whose column holds nothing comparable counts as not matching
            one.text = QStringLiteral("NOT COALESCE((%1), %2)").arg(one.text, q.boolLiteral(false));
        // The connector of the first used row is ignored. If only rows 1 and 3 are used, the one
        // on row 3 joins them.
        if (!condition.text.isEmpty())
            condition.text += row.orBefore ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
        // The parentheses hold a row's own AND together, as in a whole-day range. No groups of
        // rows are bracketed, so SQL's precedence decides between them.
        condition.text += u'(';
        append(condition, one);
        condition.text += u')';
    }
    if (!condition.text.isEmpty())
        out.condition = condition;
    return out;
}

// Saved searches ---------------------------------------------------------------------------

namespace {
// Control names and group numbers as the dialog names its controls.
struct Control {
    QString name;
    int tag;
    const char* type;
};
std::vector<Control> controls() {
    std::vector<Control> out;
    // Rows 1 to 5 have five controls and the last has four, as connector n sits between rows n and
    // n + 1: 29 records for six rows. Saving and loading read the row from the last digit, so
    // kRows must stay below 10.
    for (int n = 1; n <= SavedSearches::kRows; ++n) {
        out.push_back({QStringLiteral("cboFeld%1").arg(n), 1, "Basecombo"});
        out.push_back({QStringLiteral("Basecombo%1").arg(n), 2, "Basecombo"});
        out.push_back({QStringLiteral("cboVgl%1").arg(n), 3, "Basecombo"});
        out.push_back({QStringLiteral("Check%1").arg(n), 4, "Checkbox"});
        if (n < SavedSearches::kRows)
            out.push_back({QStringLiteral("Combo%1").arg(n), 5, "Basecombo"});
    }
    return out;
}

// The longest name, field or value, in characters, that save() accepts.
constexpr int kTextWidth = 50;
}  // namespace

// The key is trimmed and cut once here, so names(), save() and load() look under the same one.
SavedSearches::SavedSearches(db::Database& db, QString listKey, int userId)
    : db_(db), key_(listKey.trimmed().left(10)), user_(userId) {}

QStringList SavedSearches::names() const {
    // A search has one record per control, so DISTINCT is what lists its name once.
    QSqlQuery q = db_.exec(db::sqlText(u"SELECT DISTINCT {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = ? ORDER BY 1",
                                       sp::such_cbez, sp::kTable, sp::such_caktid, sp::such_nuserid),
                           {key_, user_, false});
    QStringList out;
    while (q.next())
        if (const QString n = q.value(0).toString().trimmed(); !n.isEmpty())
            out << n;
    return out;
}

bool SavedSearches::save(const QString& name, const std::vector<SearchRow>& rows, QString* error) {
    const QString n = name.trimmed();
    if (n.isEmpty()) {
        *error = QStringLiteral("Keine Bezeichnung eingegeben");
        return false;
    }
    if (n.size() > kTextWidth) {
        *error = QStringLiteral("Die Bezeichnung ist zu lang (höchstens %1 Zeichen).").arg(kTextWidth);
        return false;
    }
    // The checks come before the session is opened, so a refused save leaves the stored search as
    // it was. `error` is written without a null test and must point to a string.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].value.size() > kTextWidth || rows[i].field.size() > kTextWidth) {
            *error = QStringLiteral("Zeile %1: Der Wert ist zu lang zum Speichern (höchstens %2 Zeichen).").arg(i + 1).arg(kTextWidth);
            return false;
        }
    db::DataSession s(db_);
    frame::attachStandardHooks(s, user_);
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ? AND {} = ? AND {} = ?", sp::such_caktid, sp::such_nuserid, sp::such_cbez);
    spec.params = {key_, user_, n};
    db::Cursor& c = s.openTable(QString::fromUtf8(sp::kTable), {}, spec);
    // The earlier records of this name go first; otherwise load() would find two records for each
    // control.
    for (bool ok = c.first(); ok; ok = c.next())
        c.markDeleted();
    for (const Control& control : controls()) {
        // "cboFeld3" gives index 2. Rows the caller did not pass are written as empty ones, so a
        // search is stored with its full set of controls.
        const int row = control.name.right(1).toInt() - 1;
        const SearchRow empty;
        const SearchRow& r = row < int(rows.size()) ? rows[std::size_t(row)] : empty;
        QString value;
        int index = 0;
        switch (control.tag) {
        case 1:
            value = r.field;
            break;
        case 2:
            value = r.value;
            break;
        case 3:
            // 0 marks a row without a field; load() ignores it and keeps the default comparison.
            index = r.field.isEmpty() ? 0 : int(r.op);
            break;
        case 4:
            value = r.negate ? QStringLiteral("1") : QStringLiteral("0");
            break;
        case 5: {
            // The connector is kept on the lower row but stored under the upper row's number:
            // "Combo2" holds rows[2].orBefore, as 2 for "ODER" and 1 for "UND".
            const SearchRow& next = row + 1 < int(rows.size()) ? rows[std::size_t(row + 1)] : empty;
            index = next.orBefore ? 2 : 1;
            break;
        }
        }
        c.append();
        c.setValue(sp::such_caktid, db::Value(key_));
        c.setValue(sp::such_nuserid, db::Value(user_));
        c.setValue(sp::such_cbez, db::Value(n));
        c.setValue(sp::such_cctrl, db::Value(control.name));
        c.setValue(sp::such_cwert, db::Value(value));
        c.setValue(sp::such_nlistindex, db::Value(index));
        c.setValue(sp::such_ntag, db::Value(control.tag));
        c.setValue(sp::such_cctrltyp, db::Value(QString::fromLatin1(control.type)));
    }
    s.commitAll();
    return true;
}

std::vector<SearchRow> SavedSearches::load(const QString& name) const {
    // Starts from kRows default rows, so an unknown name gives empty rows and not an error.
    std::vector<SearchRow> rows(kRows);
    QSqlQuery q = db_.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND \"row_deleted\" = ? "
                                       u"ORDER BY {}",
                                       sp::such_cctrl, sp::such_cwert, sp::such_nlistindex, sp::such_ntag, sp::kTable,
                                       sp::such_caktid, sp::such_nuserid, sp::such_cbez, sp::such_ntag),
                           {key_, user_, name.trimmed(), false});
    while (q.next()) {
        const QString control = q.value(0).toString().trimmed();
        const QString value = db::rightTrimmed(q.value(1).toString());
        const int index = q.value(2).toInt();
        const int tag = q.value(3).toInt();
        // A control name without a final digit reads as 0, gives -1 and is skipped by the range
        // test.
        const int row = control.right(1).toInt() - 1;
        if (row < 0 || row >= kRows)
            continue;
        SearchRow& r = rows[std::size_t(row)];
        switch (tag) {
        case 1:
            r.field = value.trimmed();
            break;
        case 2:
            r.value = value;
            break;
        case 3:
            // The range is tested before the cast, so a stored number outside 1 to 6 cannot become
            // an invalid Comparison.
            if (index >= 1 && index <= int(Comparison::None))
                r.op = Comparison(index);
            break;
        case 4:
            r.negate = value.trimmed() == QStringLiteral("1");
            break;
        case 5:
            if (row + 1 < kRows)
                rows[std::size_t(row + 1)].orBefore = index == 2;
            break;
        }
    }
    return rows;
}

}  // namespace mivo::navigator::lists
