// Rendering of a compiled condition as a WHERE fragment for SQLite and PostgreSQL, with
// the storage conventions of the data engine: texts stored right-trimmed, logicals as 0/1
// (SQLite) or boolean, dates as 'YYYY-MM-DD' text (SQLite) or date, the empty date
// 0001-01-01. Numbers follow the evaluator's exact decimal arithmetic: numeric on
// PostgreSQL (whose division picks the scale the evaluator picks), the registered mivo_*
// functions on SQLite. Case mappings go through TextMatch's SQL. So the same condition
// selects the same rows in C++ and in SQL.
#include "platform/expr/Expression.h"

#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/TextMatch.h"
#include "platform/expr/ExprError.h"
#include "platform/expr/Functions.h"

#include <cmath>
#include <optional>

namespace mivo::expr {

namespace {

using db::Engine;

// A piece of SQL with what is known about its value. The flags let later steps leave out casts and
// trims; a false `trimmed` or `numeric` means "not known" and costs at most an extra rtrim or
// cast. Kind::Null stands for an SQL NULL without a type and is accepted where a typed operand is
// expected.
struct Frag {
    QString sql;
    Kind kind = Kind::Null;
    bool trimmed = false;   // a text known to carry no trailing blanks
    // Serves as a yes/no flag: param() sets it to 0 for every bound value, so it is no index into
    // params_.
    int param = -1;         // >= 0 when the fragment is one bound value
    QString text;           // that value, for texts
    bool numeric = false;   // PostgreSQL: already of type numeric
    bool binary = false;    // a B column (double precision on PostgreSQL)
    const db::FieldMeta* column = nullptr;  // a plain table column
    std::optional<db::Decimal> number;      // the bound value, for numbers
};

// Renders the tree bottom-up: render() gives a fragment per node, parents paste the SQL of their
// children into their own, and run() finally replaces the markers. It holds references to the
// program and the target, so both must outlive it.
class Renderer {
public:
    // One handle per entry of p.names. Without variables the list is filled with -1 and not read,
    // because renderNode() then binds against an empty set.
    Renderer(const Expression::Program& p, const SqlTarget& t)
        : p_(p), t_(t), handles_(t.variables ? bindNames(*t.variables, p.names) : std::vector<int>(p.names.size(), -1)) {}

    SqlCondition run() {
        // A condition that is NULL as a whole is let through: in a WHERE it selects no row.
        Frag f = render(p_.root);
        if (f.kind != Kind::Logical && f.kind != Kind::Null)
            fail(p_.root, QStringLiteral("Die Bedingung ergibt keinen logischen Wert"));
        // Placeholders become '?' in text order, each with its own copy of the value: a
        // fragment may appear more than once, and operands are rendered in any order.
        SqlCondition out;
        const QString& sql = f.sql;
        for (int i = 0; i < sql.size(); ++i) {
            if (sql[i] != kMarkOpen) {
                out.sql += sql[i];
                continue;
            }
            // The digits between the two marks are the index into params_. A text that names
            // marker 0 twice yields two '?' and the value twice; a marker that was dropped on the
            // way leaves no parameter behind.
            const int close = int(sql.indexOf(kMarkClose, i));
            out.params << params_[sql.mid(i + 1, close - i - 1).toInt()];
            out.sql += u'?';
            i = close;
        }
        return out;
    }

private:
    // Control characters delimit a marker. Bound texts stay in params_ and not in the SQL, so such
    // a character inside a value is not mistaken for one.
    static constexpr QChar kMarkOpen = QChar(0x1);
    static constexpr QChar kMarkClose = QChar(0x2);

    // Appends without reuse, so an index handed out earlier keeps pointing at its value, whatever
    // is rendered afterwards.
    QString marker(const QVariant& v) {
        params_ << v;
        return QString(kMarkOpen) + QString::number(params_.size() - 1) + QString(kMarkClose);
    }

    bool pg() const { return t_.engine == Engine::PostgreSQL; }

    // Being [[noreturn]], it may end a branch of a function that has to return a fragment. The
    // position of the node travels with the error.
    [[noreturn]] void fail(const Node& n, const QString& why) const {
        throw ExprError(QStringLiteral("Nicht als Datenbankbedingung darstellbar: %1").arg(why), n.pos);
    }

    struct Column {
        const db::FieldMeta* field = nullptr;
        QString prefix;
    };

    // An empty qualifier matches every table, so a plain field name is looked up in all of them.
    static bool names(const db::TableMeta& t, const QStringList& aliases, const QString& qualifier) {
        return qualifier.isEmpty() || qualifier.compare(t.name, Qt::CaseInsensitive) == 0
               || aliases.contains(qualifier, Qt::CaseInsensitive);
    }

    // The main table comes before the joined ones, and these in their given order: a plain name
    // that several tables have means the first. A table that fits the qualifier but lacks the
    // field does not end the search. `m.name` is not taken for a column, even if a field has that
    // name.
    Column column(const Node& n) const {
        if (n.op != Op::Name)
            return {};
        const NameRef& r = p_.names[std::size_t(n.slot)];
        if (r.memvar)
            return {};
        if (t_.table && names(*t_.table, t_.aliases, r.qualifier))
            if (const db::FieldMeta* f = t_.table->field(r.name))
                return {f, t_.columnPrefix};
        for (const SqlTarget::Table& j : t_.joined)
            if (j.table && names(*j.table, j.aliases, r.qualifier))
                if (const db::FieldMeta* f = j.table->field(r.name))
                    return {f, j.columnPrefix};
        return {};
    }

    const db::FieldMeta* field(const Node& n) const { return column(n).field; }

    // Decides for a whole subtree whether it has to become SQL or can be computed beforehand; one
    // field at any depth is enough.
    bool usesFields(const Node& n) const {
        if (field(n))
            return true;
        for (const Node& k : n.kids)
            if (usesFields(k))
                return true;
        return false;
    }

    Frag param(const Value& v) {
        Frag f;
        f.kind = v.kind();
        f.param = 0;
        // On PostgreSQL the cast fixes the type of the placeholder, so values handed over as text
        // ('true', '12.50', '2024-03-05') are read as boolean, numeric or date. SQLite gets the
        // bare marker.
        auto cast = [&](const QVariant& value, const char* pgType) {
            const QString m = marker(value);
            return pg() ? QStringLiteral("CAST(%1 AS %2)").arg(m, QLatin1String(pgType)) : m;
        };
        switch (v.kind()) {
        case Kind::Null:
            // NULL is written out as a literal, so nothing is bound and `param` goes back to -1.
            f.sql = QStringLiteral("NULL");
            f.param = -1;
            return f;
        case Kind::Logical:
            f.sql = pg() ? cast(QString(v.asBool() ? QStringLiteral("true") : QStringLiteral("false")), "boolean")
                         : marker(v.asBool() ? 1 : 0);
            return f;
        case Kind::Number: {
            // PostgreSQL: the exact text with its decimals (they choose a quotient's scale).
            const db::Decimal& d = v.asDecimal();
            f.number = d;
            if (pg()) {
                f.sql = cast(d.toString(), "numeric");
                f.numeric = true;
                return f;
            }
            // SQLite: 5 binds as integer, 2.5 as double. A whole number beyond 64 bits has no
            // toInt64() value and binds as double too.
            const std::optional<qint64> whole = d.isInteger() ? d.toInt64() : std::nullopt;
            f.sql = whole ? marker(*whole) : marker(d.toDouble());
            return f;
        }
        case Kind::Text:
            f.sql = cast(v.asText(), "text");
            f.text = v.asText();
            return f;
        case Kind::Date: {
            const QDate d = v.asDate();
            // An invalid date is the empty one and takes its stored form. It then equals empty
            // fields and sorts before every later date, without a special case in compare().
            f.sql = cast(d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral("0001-01-01"), "date");
            return f;
        }
        case Kind::DateTime: {
            const QDateTime dt = v.asDateTime();
            f.sql = cast(dt.isValid() ? dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : QStringLiteral("0001-01-01 00:00:00"),
                         "timestamp");
            return f;
        }
        }
        return f;
    }

    Frag columnFrag(const Column& c, const Node& n) {
        const db::FieldMeta& fm = *c.field;
        Frag f;
        f.sql = c.prefix + db::Database::quote(fm.name);
        f.column = &fm;
        using db::FieldType;
        switch (fm.type) {
        // Only Character columns count as stored without trailing blanks. A Memo is not marked, so
        // comparisons wrap it in rtrim().
        case FieldType::Character: f.kind = Kind::Text; f.trimmed = true; break;
        case FieldType::Memo: f.kind = Kind::Text; break;
        case FieldType::Numeric: case FieldType::Currency: f.kind = Kind::Number; f.numeric = true; break;
        // Not marked numeric, which makes arithmetic() cast the column on PostgreSQL.
        case FieldType::Integer: f.kind = Kind::Number; break;
        case FieldType::Double: f.kind = Kind::Number; f.binary = true; break;
        case FieldType::Logical: f.kind = Kind::Logical; break;
        case FieldType::Date: f.kind = Kind::Date; break;
        case FieldType::DateTime: f.kind = Kind::DateTime; break;
        case FieldType::General: fail(n, QStringLiteral("Feld %1 ist ein Binärfeld").arg(fm.name));
        }
        return f;
    }

    // A number in arithmetic: on PostgreSQL of type numeric, as the evaluator computes
    // (integer / integer would divide whole, double precision in binary).
    QString arithmetic(const Frag& f) const {
        // With integer columns 7 / 2 would give 3 on PostgreSQL; after the cast it gives 3.5.
        if (pg() && !f.numeric)
            return QStringLiteral("CAST(%1 AS numeric)").arg(f.sql);
        return f.sql;
    }

    // A number in a comparison: a B column as the evaluator reads it (15 digits).
    QString compared(const Frag& f) const {
        if (pg() && f.binary)
            return QStringLiteral("CAST(%1 AS numeric)").arg(f.sql);
        return f.sql;
    }

    // PostgreSQL: a whole number compared with an I column binds as bigint, which shares the
    // integer columns' operators, so their index and statistics serve the comparison; as
    // numeric it would turn the column into numeric. Decimals, and numbers beyond bigint,
    // stay numeric and compare exactly.
    std::optional<QString> integerOperand(const Frag& value, const Frag& other) {
        if (!pg() || !value.number || !other.column || other.column->type != db::FieldType::Integer
            || !value.number->isInteger())
            return std::nullopt;
        const std::optional<qint64> whole = value.number->toInt64();
        if (!whole)
            return std::nullopt;
        // Binds the value a second time. The numeric marker made by param() then no longer occurs
        // in the SQL, and run() leaves its value out.
        return QStringLiteral("CAST(%1 AS bigint)").arg(marker(*whole));
    }

    // Removes trailing blanks at the cheapest place: not at all when they are known to be absent,
    // here in C++ for a bound value ("AB  " is bound anew as "AB"), otherwise by rtrim() in the
    // database. An untouched column also keeps an ordinary index on it usable.
    QString trimmedText(const Frag& f) {
        if (f.trimmed)
            return f.sql;
        if (f.param >= 0) {
            QString s = f.text;
            while (s.endsWith(u' '))
                s.chop(1);
            return param(Value(s)).sql;
        }
        return QStringLiteral("rtrim(%1, ' ')").arg(f.sql);
    }

    QString emptyDateSql(Kind k) const {
        if (k == Kind::Date)
            return pg() ? QStringLiteral("DATE '0001-01-01'") : QStringLiteral("'0001-01-01'");
        return pg() ? QStringLiteral("TIMESTAMP '0001-01-01 00:00:00'") : QStringLiteral("'0001-01-01 00:00:00'");
    }

    // Lifts a date to midnight of that day. On SQLite both sides are text, so '2024-03-05' must
    // become '2024-03-05 00:00:00' to equal a date-time of the same moment.
    QString asDateTime(const Frag& f) const {
        if (f.kind != Kind::Date)
            return f.sql;
        return pg() ? QStringLiteral("CAST(%1 AS timestamp)").arg(f.sql) : QStringLiteral("(%1 || ' 00:00:00')").arg(f.sql);
    }

    // Cuts toward zero on both engines. PostgreSQL's cast alone would round 2.7 to 3, hence the
    // trunc(); SQLite's CAST already gives 2.
    QString integer(const Frag& f) const {
        return pg() ? QStringLiteral("CAST(trunc(%1) AS integer)").arg(f.sql) : QStringLiteral("CAST(%1 AS INTEGER)").arg(f.sql);
    }

    Frag logical(QString sql) const {
        Frag f;
        f.sql = std::move(sql);
        f.kind = Kind::Logical;
        return f;
    }

    // Shared by the comparison operators, BETWEEN and INLIST. The checks build on each other: NULL
    // first, as it has no type, then `$`, then equal kinds, where Date and DateTime may mix. After
    // that the operands are adapted per kind.
    Frag compare(Op op, Frag a, Frag b, const Node& n, bool ignoreCase = false) {
        // The result is NULL and not false, so a NOT around it does not select the row either.
        if (a.kind == Kind::Null || b.kind == Kind::Null)
            return logical(QStringLiteral("NULL"));
        if (op == Op::Contains) {
            if (a.kind != Kind::Text || b.kind != Kind::Text)
                fail(n, QStringLiteral("'$' verlangt Zeichenketten"));
            // `a $ b` asks whether a occurs in b, so the operands change places. Neither is
            // trimmed: blanks count in the search.
            const QString pos = pg() ? QStringLiteral("strpos(%1, %2)").arg(b.sql, a.sql)
                                     : QStringLiteral("instr(%1, %2)").arg(b.sql, a.sql);
            // Both engines find an empty text at position 1; the length test makes an empty left
            // operand give false instead.
            return logical(QStringLiteral("(length(%1) > 0 AND %2 > 0)").arg(a.sql, pos));
        }
        const bool dates = (a.kind == Kind::Date || a.kind == Kind::DateTime) && (b.kind == Kind::Date || b.kind == Kind::DateTime);
        if (a.kind != b.kind && !dates)
            fail(n, QStringLiteral("Operator/Operand-Typ stimmt nicht überein"));
        QString x = a.sql, y = b.sql;
        if (a.kind == Kind::Number) {
            x = compared(a);
            y = compared(b);
            if (const std::optional<QString> whole = integerOperand(b, a))
                y = *whole;
            else if (const std::optional<QString> whole = integerOperand(a, b))
                x = *whole;
        }
        // Two dates, or two date-times, compare as they are; only a mixed pair is lifted to
        // date-times.
        if (dates && a.kind != b.kind) {
            x = asDateTime(a);
            y = asDateTime(b);
        }
        const char* sym = "=";
        switch (op) {
        case Op::Lt: sym = "<"; break;
        case Op::Le: sym = "<="; break;
        case Op::Gt: sym = ">"; break;
        case Op::Ge: sym = ">="; break;
        default: break;
        }
        if (a.kind == Kind::Text) {
            // Trailing blanks do not count in text comparisons, so "AB " equals "AB". Folding
            // comes after trimming and covers both sides.
            x = trimmedText(a);
            y = trimmedText(b);
            if (ignoreCase) {
                x = db::foldedSql(t_.engine, x);
                y = db::foldedSql(t_.engine, y);
            }
            // 'ABC' = 'AB' holds, since the first two characters are 'AB'; 'AB' = 'ABC' does not.
            // An empty right text matches everything, as zero characters are compared. The right
            // operand appears twice, and with it its marker.
            if (op == Op::Eq || op == Op::Ne) {
                // Non-exact: the left text begins with the right one.
                const QString begins = pg() ? QStringLiteral("left(%1, length(%2)) = %2").arg(x, y)
                                            : QStringLiteral("substr(%1, 1, length(%2)) = %2").arg(x, y);
                return logical(op == Op::Ne ? QStringLiteral("NOT (%1)").arg(begins) : QStringLiteral("(%1)").arg(begins));
            }
            // Orders by code instead of by the database's locale, as SQLite does by default.
            // Equality keeps the column's own collation.
            if (op != Op::ExactEq && pg())
                y += QStringLiteral(" COLLATE \"C\"");
        }
        // Reached for kinds other than text, whose `#` was answered above as a negated prefix
        // test.
        if (op == Op::Ne)
            return logical(QStringLiteral("(%1 <> %2)").arg(x, y));
        // Op::Eq and Op::ExactEq both keep the default "=".
        return logical(QStringLiteral("(%1 %2 %3)").arg(x, QLatin1String(sym), y));
    }

    // Lets NULL pass for any kind, since SQL carries it on through the surrounding expression.
    Frag needKind(Frag f, Kind k, const Node& n, const char* what) {
        if (f.kind != k && f.kind != Kind::Null)
            fail(n, QStringLiteral("%1 erwartet").arg(QLatin1String(what)));
        return f;
    }

    // Renders all arguments first, then picks the SQL by name. Op::Iif comes here too, so n.fn has
    // to be set for it as well.
    Frag function(const Node& n) {
        const QString name = n.fn->name;
        std::vector<Frag> a;
        for (const Node& k : n.kids)
            a.push_back(render(k));
        // text() hands back just the SQL, number() the whole fragment, because integer() and
        // arithmetic() need its type flags.
        auto text = [&](int i) { return needKind(a[std::size_t(i)], Kind::Text, n.kids[std::size_t(i)], "Zeichenkette").sql; };
        auto number = [&](int i) { return needKind(a[std::size_t(i)], Kind::Number, n.kids[std::size_t(i)], "Zahl"); };
        auto result = [](QString sql, Kind k, bool trimmed = false) {
            Frag f;
            f.sql = std::move(sql);
            f.kind = k;
            f.trimmed = trimmed;
            return f;
        };
        // A field of a left-joined table without a partner row is NULL (the week plan's nodes
        // of the unplanned ask for it); a stored field never is.
        if (name == QLatin1String("ISNULL") && a.size() == 1)
            return logical(QStringLiteral("(%1 IS NULL)").arg(a[0].sql));
        if (name == QLatin1String("EMPTY")) {
            const Frag& x = a[0];
            switch (x.kind) {
            case Kind::Text:
                // Blanks, tabs and line ends count as empty, as in the evaluator.
                return logical(QStringLiteral("(trim(%1, ' ' || %2(9) || %2(10) || %2(13)) = '')")
                                   .arg(x.sql, pg() ? QStringLiteral("chr") : QStringLiteral("char")));
            case Kind::Number: return logical(QStringLiteral("(%1 = 0)").arg(x.sql));
            // PostgreSQL does not compare a boolean with 0, so it needs NOT; SQLite stores 0/1.
            case Kind::Logical: return logical(pg() ? QStringLiteral("(NOT %1)").arg(x.sql) : QStringLiteral("(%1 = 0)").arg(x.sql));
            case Kind::Date: case Kind::DateTime:
                return logical(QStringLiteral("(%1 <= %2)").arg(x.sql, emptyDateSql(x.kind)));
            case Kind::Null: return logical(pg() ? QStringLiteral("false") : QStringLiteral("0"));
            }
        }
        // Case mapping leaves trailing blanks as they were, so `trimmed` is taken over from the
        // argument. LTRIM below does the same.
        if (name == QLatin1String("UPPER"))
            return result(db::upperSql(t_.engine, text(0)), Kind::Text, a[0].trimmed);
        if (name == QLatin1String("LOWER"))
            return result(db::lowerSql(t_.engine, text(0)), Kind::Text, a[0].trimmed);
        if (name == QLatin1String("ALLTRIM"))
            return result(QStringLiteral("%1(%2, ' ')").arg(pg() ? QStringLiteral("btrim") : QStringLiteral("trim"), text(0)), Kind::Text, true);
        if (name == QLatin1String("TRIM") || name == QLatin1String("RTRIM"))
            return result(QStringLiteral("rtrim(%1, ' ')").arg(text(0)), Kind::Text, true);
        if (name == QLatin1String("LTRIM"))
            return result(QStringLiteral("ltrim(%1, ' ')").arg(text(0)), Kind::Text, a[0].trimmed);
        const QString maxFn = pg() ? QStringLiteral("greatest") : QStringLiteral("max");
        // A negative length counts as 0; PostgreSQL would raise an error, SQLite would take
        // characters before the start. The result is not marked trimmed: LEFT of 'AB CD' with 3 is
        // 'AB ', which ends in a blank.
        if (name == QLatin1String("LEFT"))
            return result(QStringLiteral("substr(%1, 1, %2(%3, 0))").arg(text(0), maxFn, integer(number(1))), Kind::Text);
        if (name == QLatin1String("SUBSTR")) {
            const QString s = text(0), start = integer(number(1));
            // Without a third argument the length of the whole text is used, which reaches the end
            // from any start.
            const QString len = a.size() > 2 ? QStringLiteral("%1(%2, 0)").arg(maxFn, integer(number(2))) : QStringLiteral("length(%1)").arg(s);
            // The guard keeps a start below 1 from the engines, which treat it differently: SQLite
            // counts a negative start from the end of the text.
            return result(QStringLiteral("(CASE WHEN %2 < 1 THEN '' ELSE substr(%1, %2, %3) END)").arg(s, start, len), Kind::Text);
        }
        if (name == QLatin1String("LEN"))
            return result(QStringLiteral("length(%1)").arg(text(0)), Kind::Number);
        if (name == QLatin1String("ABS")) {
            // abs() keeps the type of its operand, so both type flags go along.
            Frag f = result(QStringLiteral("abs(%1)").arg(number(0).sql), Kind::Number);
            f.numeric = a[0].numeric;
            f.binary = a[0].binary;
            return f;
        }
        if (name == QLatin1String("INT")) {
            // Cuts toward zero: -2.7 becomes -2. On PostgreSQL the operand is numeric before
            // trunc(), and so is the result.
            Frag f = result(pg() ? QStringLiteral("trunc(%1)").arg(arithmetic(number(0))) : QStringLiteral("CAST(%1 AS INTEGER)").arg(number(0).sql), Kind::Number);
            f.numeric = pg();
            return f;
        }
        if (name == QLatin1String("YEAR") || name == QLatin1String("MONTH") || name == QLatin1String("DAY")) {
            const Frag& d = a[0];
            if (d.kind != Kind::Date && d.kind != Kind::DateTime)
                fail(n.kids[0], QStringLiteral("Datum erwartet"));
            // The function name in lower case is also the field name for extract(). Both texts go
            // into one arg() call, which replaces in a single pass, so the percent sign of '%Y' is
            // not read as a placeholder.
            const QString part = pg() ? QStringLiteral("CAST(extract(%1 from %2) AS integer)").arg(name.toLower(), d.sql)
                                      : QStringLiteral("CAST(strftime('%1', %2) AS INTEGER)")
                                            .arg(name == QLatin1String("YEAR") ? QStringLiteral("%Y") : name == QLatin1String("MONTH") ? QStringLiteral("%m") : QStringLiteral("%d"), d.sql);
            // The empty date gives 0; its stored form 0001-01-01 would otherwise give 1 for each
            // of the three.
            return result(QStringLiteral("(CASE WHEN %1 <= %2 THEN 0 ELSE %3 END)").arg(d.sql, emptyDateSql(d.kind), part), Kind::Number);
        }
        if (name == QLatin1String("BETWEEN")) {
            // Going through compare() gives the bounds the same trimming, collation and date
            // handling as >= and <=. Both bounds belong to the range.
            const Frag lo = compare(Op::Ge, a[0], a[1], n);
            const Frag hi = compare(Op::Le, a[0], a[2], n);
            return logical(QStringLiteral("(%1 AND %2)").arg(lo.sql, hi.sql));
        }
        if (name == QLatin1String("INLIST")) {
            QStringList parts;
            for (std::size_t i = 1; i < a.size(); ++i)
                parts << compare(Op::ExactEq, a[0], a[i], n).sql;
            return logical(QStringLiteral("(%1)").arg(parts.join(QStringLiteral(" OR "))));
        }
        if (name == QLatin1String("IIF")) {
            needKind(a[0], Kind::Logical, n.kids[0], "Bedingung");
            if (a[1].kind != a[2].kind && a[1].kind != Kind::Null && a[2].kind != Kind::Null)
                fail(n, QStringLiteral("IIF() mit Zweigen verschiedenen Typs"));
            // A NULL branch takes the kind of the other one. `trimmed` and `numeric` need both
            // branches, but one double precision branch is enough for `binary`, as PostgreSQL then
            // makes the whole CASE double precision and compared() has to cast it.
            Frag f = result(QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(a[0].sql, a[1].sql, a[2].sql),
                            a[1].kind != Kind::Null ? a[1].kind : a[2].kind, a[1].trimmed && a[2].trimmed);
            f.numeric = a[1].numeric && a[2].numeric;
            f.binary = a[1].binary || a[2].binary;
            return f;
        }
        // A function not listed above is refused when it depends on a field. Over constants and
        // variables it does not get here, as renderNode() computes such calls.
        fail(n, QStringLiteral("Funktion %1() über Datenbankfelder").arg(name));
    }

    // Chooses by the kinds of both operands: number with number, text + text, date with number,
    // date - date. Other pairs are refused, and a NULL operand makes the result NULL.
    Frag arith(const Node& n) {
        const Frag a = render(n.kids[0]);
        const Frag b = render(n.kids[1]);
        Frag f;
        if (a.kind == Kind::Null || b.kind == Kind::Null) {
            f.sql = QStringLiteral("NULL");
            return f;
        }
        if (a.kind == Kind::Number && b.kind == Kind::Number) {
            f.kind = Kind::Number;
            const QString x = arithmetic(a), y = arithmetic(b);
            if (!pg()) {
                // A zero divisor gives NULL, so no row instead of an engine error.
                const char* fn = n.op == Op::Add ? "mivo_add" : n.op == Op::Sub ? "mivo_sub" : n.op == Op::Mul ? "mivo_mul" : "mivo_div";
                if (n.op != Op::Add && n.op != Op::Sub && n.op != Op::Mul && n.op != Op::Div)
                    fail(n, QStringLiteral("Operator"));
                f.sql = QStringLiteral("%1(%2, %3)").arg(QLatin1String(fn), x, y);
                return f;
            }
            f.numeric = true;
            switch (n.op) {
            case Op::Add: f.sql = QStringLiteral("(%1 + %2)").arg(x, y); return f;
            case Op::Sub: f.sql = QStringLiteral("(%1 - %2)").arg(x, y); return f;
            case Op::Mul: f.sql = QStringLiteral("(%1 * %2)").arg(x, y); return f;
            // NULLIF turns a divisor of 0 into NULL, so the quotient is NULL instead of an error
            // that would end the query.
            case Op::Div: f.sql = QStringLiteral("(%1 / NULLIF(%2, 0))").arg(x, y); return f;
            default: fail(n, QStringLiteral("Operator"));
            }
        }
        if (n.op == Op::Add && a.kind == Kind::Text && b.kind == Kind::Text) {
            f.kind = Kind::Text;
            f.trimmed = b.trimmed;
            f.sql = QStringLiteral("(%1 || %2)").arg(a.sql, b.sql);
            return f;
        }
        // A number may be subtracted from a date, but a date not from a number; in an addition
        // either order works.
        const bool addDate = (n.op == Op::Add || n.op == Op::Sub) && a.kind == Kind::Date && b.kind == Kind::Number;
        if (addDate || (n.op == Op::Add && a.kind == Kind::Number && b.kind == Kind::Date)) {
            const Frag& d = a.kind == Kind::Date ? a : b;
            const Frag& k = a.kind == Kind::Date ? b : a;
            const QString sign = n.op == Op::Sub ? QStringLiteral("-") : QStringLiteral("+");
            // Adds whole days: 2024-01-31 + 1 gives 2024-02-01. PostgreSQL needs an integer for
            // date + n, and SQLite goes through the Julian day and back to date text.
            const QString moved = pg() ? QStringLiteral("(%1 %2 %3)").arg(d.sql, sign, integer(k))
                                       : QStringLiteral("date(julianday(%1) %2 %3)").arg(d.sql, sign, integer(k));
            f.kind = Kind::Date;
            // The empty date stays empty whatever is added. The date operand appears three times
            // in this text, so chained date sums grow quickly.
            f.sql = QStringLiteral("(CASE WHEN %1 <= %2 THEN %1 ELSE %3 END)").arg(d.sql, emptyDateSql(Kind::Date), moved);
            return f;
        }
        if (n.op == Op::Sub && a.kind == Kind::Date && b.kind == Kind::Date) {
            f.kind = Kind::Number;
            // Julian days are floating point on SQLite; rounding before the cast keeps a
            // difference slightly below 31 from becoming 30.
            f.sql = pg() ? QStringLiteral("(%1 - %2)").arg(a.sql, b.sql)
                         : QStringLiteral("CAST(round(julianday(%1) - julianday(%2)) AS INTEGER)").arg(a.sql, b.sql);
            return f;
        }
        fail(n, QStringLiteral("Operator für diese Typen"));
    }

    // Some renderings name an operand more than once (the empty-date guard, non-exact
    // compares), so nesting can grow the text fast: a bound keeps hostile input small.
    static constexpr int kMaxSql = 256 * 1024;

    Frag render(const Node& n) {
        Frag f = renderNode(n);
        // Checked after each node, so growth stops at the first subtree over the limit, before its
        // parent can repeat that text.
        if (f.sql.size() > kMaxSql)
            fail(n, QStringLiteral("Bedingung zu umfangreich"));
        return f;
    }

    // Splits the tree at the topmost nodes without a field: in `qty > 2 + 3` the right side is
    // evaluated once and bound as 5, while `qty` becomes a column. The variables therefore count
    // with their values at the time of rendering.
    Frag renderNode(const Node& n) {
        if (!usesFields(n)) {
            // Everything without a table field is computed here and bound as one value.
            if (t_.variables)
                return param(evaluateNode(n, *t_.variables, handles_, p_.names));
            Variables none;
            return param(evaluateNode(n, none, bindNames(none, p_.names), p_.names));
        }
        switch (n.op) {
        case Op::Name: return columnFrag(column(n), n);
        case Op::Call:
        case Op::Iif: return function(n);
        case Op::Neg: {
            const Frag a = needKind(render(n.kids[0]), Kind::Number, n, "Zahl");
            Frag f;
            f.kind = Kind::Number;
            f.numeric = pg();
            // The parentheses also keep a double negation apart: (-(-x)), as two adjacent minus
            // signs would start an SQL comment.
            f.sql = QStringLiteral("(-%1)").arg(arithmetic(a));
            return f;
        }
        case Op::Not: {
            const Frag a = needKind(render(n.kids[0]), Kind::Logical, n, "Logischer Ausdruck");
            return logical(QStringLiteral("(NOT %1)").arg(a.sql));
        }
        case Op::And:
        case Op::Or: {
            const Frag a = needKind(render(n.kids[0]), Kind::Logical, n.kids[0], "Logischer Ausdruck");
            const Frag b = needKind(render(n.kids[1]), Kind::Logical, n.kids[1], "Logischer Ausdruck");
            // Each logical node brings its own parentheses, so the grouping of the tree holds
            // regardless of SQL's precedence.
            return logical(QStringLiteral("(%1 %2 %3)").arg(a.sql, n.op == Op::And ? QStringLiteral("AND") : QStringLiteral("OR"), b.sql));
        }
        case Op::Add: case Op::Sub: case Op::Mul: case Op::Div: return arith(n);
        case Op::Mod: case Op::Pow: fail(n, QStringLiteral("Operator % oder ^ über Datenbankfelder"));
        case Op::Element: fail(n, QStringLiteral("Feldindex über Datenbankfelder"));
        default:
            if (isComparison(n.op))
                return compare(n.op, render(n.kids[0]), render(n.kids[1]), n, n.ignoreCase);
            fail(n, QStringLiteral("Ausdruck"));
        }
    }

    const Expression::Program& p_;
    const SqlTarget& t_;
    // Parallel to p_.names: a node's slot indexes both.
    std::vector<int> handles_;
    QVariantList params_;
};

}  // namespace

// Throws ExprError for an empty expression and for anything that has no SQL form here; a partial
// condition is not returned. The result holds its own copies of the values, so the target is
// needed only during the call.
SqlCondition Expression::toSql(const SqlTarget& target) const {
    if (!program_)
        throw ExprError(QStringLiteral("Leerer Ausdruck"));
    Renderer r(*program_, target);
    return r.run();
}

}  // namespace mivo::expr
