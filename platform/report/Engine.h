#pragma once

#include "platform/report/Layout.h"
#include "platform/report/PageModel.h"
#include "platform/report/Rows.h"

#include <QString>
#include <functional>
#include <optional>

namespace mivo::report {

// What a run gives the band engine besides the layout and its rows.
struct RenderOptions {
    // Names the layouts read besides the rows (the run-wide print values, the caller's values),
    // searched in this order after the built-in names and the row's fields. Plain scopes, not
    // chains: a chain's handles do not nest.
    std::vector<const expr::Scope*> values;
    bool hideSalesPrices = false;  // elements marked as sales prices stay empty
    int firstPageNumber = 1;       // a set continues the page numbers of the reports before
    // Rich texts are drawn only on the pages of this range (page numbers; last -1 = to the end).
    int rangeFrom = 1, rangeTo = -1;
    // Rows of the named sets that subreports print.
    std::function<const Rows*(const QString&)> rowSet;
};

// Built-in names every layout may read.
inline const QString kPageNumber = QStringLiteral("pagenumber");
inline const QString kPageTotal = QStringLiteral("pagetotal");

// Lays the rows out on pages. Everything a layout names is checked before page 1; nullopt
// with a German message when a name is missing, an expression fails, an image cannot be read
// or a rich text is malformed. A page total is known on every page (two passes when a layout
// reads it).
std::optional<Document> render(const Layout& layout, const Rows& rows, const RenderOptions& options, QString& error);

// A value as a field shows it: numbers with the German decimal comma, a picture such as
// "999,999.99" gives decimals and thousands grouping ("@Z" first: empty for zero); dates
// dd.mm.yyyy, the empty date empty.
QString formatValue(const expr::Value& value, const QString& picture);

}  // namespace mivo::report
