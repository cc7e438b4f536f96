#pragma once

#include "navigator/lists/ListQuery.h"

#include <QDate>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace mivo::navigator::lists {

class ResultSet;

// One term of the search box: terms are separated by ";" and "<" (AND) or ">" (OR).
struct SearchTerm {
    QString text;
    bool orJoin = false;  // joined to the terms before it by OR
};

// The terms of a search text: "[" and "]" read as blanks, every term trimmed, empty terms
// skipped; "*" alone is no search.
std::vector<SearchTerm> searchTerms(const QString& text);
// A term that reads as a German date (day.month.year), else nothing.
std::optional<QDate> searchDate(const QString& term);

// The user's choice of the fields the quick search looks at in the lists of one type code:
// every column is searched unless switched off; the positions and the drawing numbers of the
// bills of material only when switched on.
struct SearchFields {
    static const QString kPositions;     // "xxxpos"
    static const QString kBomDrawings;   // "xxxzgnrstliste"

    QSet<QString> off;  // lower-case column names
    bool positions = false;
    bool bomDrawings = false;

    bool searched(const QString& column) const { return !off.contains(column.toLower()); }
    // The stored choice of `userId` for `typeCode` over `columns` (the offered names).
    static SearchFields load(int typeCode, int userId, const QStringList& columns);
    static bool save(int typeCode, int userId, const QString& name, bool on);
    static QString path(int typeCode, int userId);
};

// One field the search options offer (`felder`): caption, searched, column name.
struct OfferedField {
    QString caption;
    bool searched = true;
    QString name;
};
// The text and date columns of the list (never intern…), then "Position" for sales and
// purchase documents outside the position view and "Zgnr Stückliste" for the order bills of
// material (type 9500).
std::vector<OfferedField> offeredFields(const ListQuery& query, int typeCode, int view2, const SearchFields& fields);

struct QuickSearchInput {
    QString text;    // the search box, with the user's personal filter and ";" in front
    QString number;  // the number box of the article lists with "Nummer suchen" on
    SearchFields fields;
    int typeCode = 0;
    int view2 = 1;
    bool box1 = false;  // option box 1 (address lists: contacts are not rows of their own)
};

// The quick search's condition over the columns of `query`, every value bound; nothing when
// there is no search. Each term matches the rows where a searched text column contains it
// (case ignored) or, when it is a date, a searched date column holds that date, or a related
// record found by the widening contains it. Terms join by AND or OR in their order, AND
// binding first. A term that matches nothing makes its AND group match nothing: "Müller;xyz"
// lists no row when xyz occurs nowhere.
std::optional<Sql> quickSearchCondition(const ListQuery& query, const QuickSearchInput& input);

// `bereinigen`: the lines of `text` that are not empty, each followed by a carriage return.
QString bereinigen(const QString& text);
// `removenull`: every null value of the rows replaced by its column's empty value; answers
// whether any was replaced.
bool removenull(ResultSet& rows);

// SQL helpers shared by the search conditions.
Sql containsTerm(db::Engine engine, const Sql& textExpr, const QString& term);
// The alternatives joined by OR; none gives a condition no row fulfils.
Sql anyOf(const std::vector<Sql>& alternatives);

}  // namespace mivo::navigator::lists
