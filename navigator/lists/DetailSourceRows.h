#pragma once

#include "platform/db/Decimal.h"
#include "navigator/lists/DetailBlocks.h"
#include "navigator/lists/ListQuery.h"

#include <QDate>
#include <QVariantList>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::lists {

// One column of a detail block: its result name, its kind, and how its text is cut.
struct DetailCol {
    QString name;
    ColumnKind kind = ColumnKind::Text;
    int width = 0;           // texts cut to this many characters; 0 keeps them whole
    bool firstLine = false;  // a memo shows its first line only
};

using DetailRow = std::vector<QVariant>;

// The raw rows of a query, `columns` values each; a null (the driver's own test) stays null.
std::vector<DetailRow> detailQuery(db::Database& db, const QString& text, const QVariantList& params, int columns);

// A grid of `cols` over `rows` (one value per column, in order), typed by the columns; the last
// `hiddenTail` columns are hidden and the first of them is the id the ticks and double clicks use
// (or the column `idColumn` when given).
DetailGrid detailGrid(const std::vector<DetailCol>& cols, int hiddenTail, std::vector<DetailRow> rows = {},
                      std::optional<int> idColumn = std::nullopt);

// The folder restriction of the detail documents `entryRef` (a quoted column): only documents
// filed in the list's chosen folders; nullopt when no folder is chosen or the chosen folders
// hold no filings (then every document counts).
std::optional<Sql> detailFolderRestriction(const DetailCall& call, const QString& entryRef);

QDate detailToday(const DetailCall& call);
// A feature switch (the request's settings stand in for the switch file where given).
QString detailSwitch(const DetailCall& call, const QString& key, const QString& fallback = QStringLiteral("0"));
// The current list row's value of `column`; null without the column or a current row.
QVariant detailRowValue(const DetailCall& call, const QString& column);
int detailYear(const DetailCall& call);  // akt_jahr, else the year of today

// Amounts: a stored number as a decimal (null as 0), a product rounded to cents, and the cents
// as the grid's number columns hold them.
db::Decimal detailNumber(const QVariant& v);
db::Decimal detailProduct(const db::Decimal& a, const db::Decimal& b);  // rounded to 2 places
db::Decimal detailPlus(const db::Decimal& a, const db::Decimal& b);
QVariant detailMoney(const db::Decimal& d);

}  // namespace mivo::navigator::lists
