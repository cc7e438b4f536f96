/*
 * Turns a search text into one bound SQL condition over the columns of a list. searchTerms() cuts
 * the text into terms, quickSearchCondition() gathers the alternatives for each term (text match,
 * date equality, widening), and anyOf() joins them by OR. SearchFields holds the stored choice of
 * columns that take part, and offeredFields() shows the same choice to the user. Placeholders are
 * bound by position, so parameters have to be added in the order in which their question marks
 * stand in the text.
 */
#include "navigator/lists/QuickSearch.h"

#include "frame/text/FieldCaption.h"
#include "platform/db/TextMatch.h"
#include "schema/Fields.h"
#include "navigator/lists/ResultSet.h"
#include "navigator/lists/SearchWidening.h"
#include "navigator/lists/TypeCodes.h"
#include "navigator/services/NavSettings.h"

namespace mivo::navigator::lists {

const QString SearchFields::kPositions = QStringLiteral("xxxpos");
const QString SearchFields::kBomDrawings = QStringLiteral("xxxzgnrstliste");

namespace {
bool internal(const QString& name) { return name.startsWith(QStringLiteral("intern"), Qt::CaseInsensitive); }
// A column naming no field, a bound constant shown as a column (the colour placeholder "_" of the
// sales lists): it holds no row's data and is never searched.
bool constant(const Sql& expr) { return !expr.text.contains(u'"'); }
}  // namespace

std::vector<SearchTerm> searchTerms(const QString& text) {
    QString t = text;
    t.replace(u'[', u' ').replace(u']', u' ');
    std::vector<SearchTerm> out;
    // Tested after the brackets became blanks, so "[*]" is no search either.
    if (t.trimmed() == QStringLiteral("*"))
        return out;
    QString current;
    bool orJoin = false;  // the separator in front of the current term
    auto flush = [&] {
        const QString term = current.trimmed();
        // The first term never joins by OR, even with a separator in front: ">abc" gives one plain
        // term.
        if (!term.isEmpty())
            out.push_back({term, orJoin && !out.empty()});
        current.clear();
    };
    for (const QChar c : t) {
        if (c == u';' || c == u'<' || c == u'>') {
            // The finished term is stored before orJoin changes, because it belongs to the
            // separator in front of it: "a>b;c" gives a, b by OR, c by AND.
            flush();
            // A separator after an empty stretch still decides how the next term joins.
            orJoin = c == u'>';
            continue;
        }
        current += c;
    }
    // The last term has no separator behind it and would be lost without this call.
    flush();
    return out;
}

std::optional<QDate> searchDate(const QString& term) {
    // Day and month may have one or two digits, so "1.2.2024" and "01.02.2024" both read as 1
    // February. An impossible day such as "31.2.2024" gives nothing, and the term is then matched
    // as text only.
    const QDate d = QDate::fromString(term.trimmed(), QStringLiteral("d.M.yyyy"));
    if (!d.isValid())
        return std::nullopt;
    return d;
}

// Type code 62 and user 5 give felder62\5.
QString SearchFields::path(int typeCode, int userId) { return QStringLiteral("felder%1\\%2").arg(typeCode).arg(userId); }

SearchFields SearchFields::load(int typeCode, int userId, const QStringList& columns) {
    SearchFields f;
    const QString p = path(typeCode, userId);
    // Only a stored "0" switches a column off; a column without a setting is searched. Names are
    // lower-cased here, in save() and in searched(), so the three must stay alike.
    for (const QString& c : columns)
        if (navigator::getsetting(c.toLower(), QStringLiteral("1"), p).toString() == QStringLiteral("0"))
            f.off.insert(c.toLower());
    f.positions = navigator::getsetting(kPositions, QStringLiteral("0"), p).toString() == QStringLiteral("1");
    f.bomDrawings = navigator::getsetting(kBomDrawings, QStringLiteral("0"), p).toString() == QStringLiteral("1");
    return f;
}

bool SearchFields::save(int typeCode, int userId, const QString& name, bool on) {
    return navigator::savesetting(name.toLower(), on ? QStringLiteral("1") : QStringLiteral("0"), path(typeCode, userId));
}

std::vector<OfferedField> offeredFields(const ListQuery& q, int typeCode, int view2, const SearchFields& fields) {
    std::vector<OfferedField> out;
    for (const QueryColumn& c : q.columns()) {
        // The same columns are left out in quickSearchCondition(), so no field is offered that the
        // search would pass over.
        if (internal(c.name) || constant(c.expr) || (c.kind != ColumnKind::Text && c.kind != ColumnKind::Date))
            continue;
        // A name with "_" as its fourth character, such as "art_nnr", takes its caption from
        // feldname(); others only get a capital first letter.
        QString caption = c.name.left(1).toUpper() + c.name.mid(1);
        if (c.name.size() > 3 && c.name[3] == u'_')
            caption = frame::feldname(c.name);
        out.push_back({caption, fields.searched(c.name), c.name});
    }
    const bool documents = q.table() == QString::fromUtf8(fields::auftrag::kTable) ||
                           q.table() == QString::fromUtf8(fields::bestell::kTable);
    if (documents && view2 != 2)
        out.push_back({QStringLiteral("Position"), fields.positions, SearchFields::kPositions});
    if (typeCode == 9500)
        out.push_back({QStringLiteral("Zgnr Stückliste"), fields.bomDrawings, SearchFields::kBomDrawings});
    return out;
}

Sql containsTerm(db::Engine engine, const Sql& textExpr, const QString& term) {
    Sql out;
    // COALESCE makes a null an empty text, so the comparison gives true or false and not null.
    out.text = db::foldedSql(engine, QStringLiteral("COALESCE(CAST(%1 AS TEXT), '')").arg(textExpr.text)) + QStringLiteral(" LIKE ? ESCAPE '\\'");
    // The expression's own placeholders stand before the LIKE one, so its parameters go first. The
    // outer percent signs are added after escaping and so remain wildcards.
    out.params = textExpr.params;
    out.params << QStringLiteral("%") + db::escapeLike(db::foldCase(db::rightTrimmed(term))) + QStringLiteral("%");
    return out;
}

Sql anyOf(const std::vector<Sql>& alternatives) {
    // An empty text would leave empty brackets in the caller's condition, which is invalid SQL.
    if (alternatives.empty())
        return sql(QStringLiteral("1 = 0"));
    Sql out;
    for (std::size_t i = 0; i < alternatives.size(); ++i) {
        out.text += i ? QStringLiteral(" OR (") : QStringLiteral("(");
        append(out, alternatives[i]);
        out.text += u')';
    }
    return out;
}

std::optional<Sql> quickSearchCondition(const ListQuery& q, const QuickSearchInput& in) {
    std::vector<Sql> parts;  // ANDed
    const QString number = in.number.trimmed();
    // The number is compared as a whole, case folded, and not as a part of the article number; for
    // other type codes or main tables it is ignored.
    if (!number.isEmpty() && isOneOf(in.typeCode, {2, 62, 63, 64}) && q.table() == QString::fromUtf8(fields::artikel::kTable)) {
        const QString folded = db::foldedSql(q.engine(), q.ref(q.table(), fields::artikel::art_nnr));
        parts.push_back(sql(folded + QStringLiteral(" = ?"), {db::foldCase(number)}));
    }
    const std::vector<SearchTerm> terms = searchTerms(in.text);
    if (!terms.empty()) {
        const Widening w{in.typeCode, in.view2, in.fields.positions, in.fields.bomDrawings, in.box1};
        Sql condition;
        for (const SearchTerm& term : terms) {
            const std::optional<QDate> date = searchDate(term.text);
            std::vector<Sql> alternatives;
            for (const QueryColumn& c : q.columns()) {
                if (internal(c.name) || constant(c.expr) || !in.fields.searched(c.name))
                    continue;
                if (c.kind == ColumnKind::Text) {
                    alternatives.push_back(containsTerm(q.engine(), c.expr, term.text));
                } else if (c.kind == ColumnKind::Date && date) {
                    // Starts from a copy of the column's expression, so parameters it already has
                    // stay in front of the date.
                    Sql eq = c.expr;
                    eq.text = QStringLiteral("(%1) = ?").arg(eq.text);
                    eq.params << *date;
                    alternatives.push_back(eq);
                }
            }
            if (std::optional<Sql> related = wideningMatch(q, w, term.text))
                alternatives.push_back(*related);
            if (!condition.text.isEmpty())
                condition.text += term.orJoin ? QStringLiteral(" OR ") : QStringLiteral(" AND ");
            // Brackets surround each term but not the AND groups, leaving precedence to SQL:
            // "a;b>c" becomes (a) AND (b) OR (c), read as (a AND b) OR c.
            condition.text += u'(';
            append(condition, anyOf(alternatives));
            condition.text += u')';
        }
        parts.push_back(condition);
    }
    if (parts.empty())
        return std::nullopt;
    Sql out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // The brackets keep an OR between terms from escaping the number condition in front of it.
        out.text += i ? QStringLiteral(" AND (") : QStringLiteral("(");
        append(out, parts[i]);
        out.text += u')';
    }
    return out;
}

// "a", an empty line and "b" give "a\rb\r" whichever line ends the text uses. Lines of blanks only
// are dropped, while blanks within a kept line stay.
QString bereinigen(const QString& text) {
    QString out;
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    for (const QString& line : normal.split(u'\n'))
        if (!line.trimmed().isEmpty())
            out += line + u'\r';
    return out;
}

bool removenull(ResultSet& rows) {
    bool any = false;
    std::vector<std::vector<QVariant>> all;
    all.reserve(std::size_t(rows.rowCount()));
    for (int r = 0; r < rows.rowCount(); ++r) {
        std::vector<QVariant> cells = rows.row(r);
        for (std::size_t c = 0; c < cells.size(); ++c)
            if (cells[c].isNull()) {
                cells[c] = typedValue(QVariant(), rows.kinds()[c]);
                any = true;
            }
        all.push_back(std::move(cells));
    }
    // setRows() sorts and indexes the whole list again, so it is called only when a cell changed.
    if (any)
        rows.setRows(std::move(all));
    return any;
}

}  // namespace mivo::navigator::lists
