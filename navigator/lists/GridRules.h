#pragma once

#include "navigator/lists/ResultSet.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

namespace mivo::navigator::lists {

inline constexpr const char* kNotSortable = "Nach diesem Feld kann nicht sortiert werden";
inline constexpr const char* kFormatNotSupported = "Format nicht unterstützt";

// One item of a stored sort string: the upper-case column name, its first ten characters and
// the direction, joined by ",".
QString sortItem(const QString& column, bool descending);

// The sort string after a left click on a column header. A column already in the sort turns
// its direction in place (an item stored in lower case is found too) and the other keys stay;
// a column not yet in the sort becomes the only key, or with Shift/Ctrl is appended as a
// further key. Empty when the click may not sort (a text value longer than 120 characters).
std::optional<QString> headerSort(const QString& oldOrder, const QString& column, bool modifier, bool longText);

// A click on the tick column's header: every row ticked when any is unticked, else none
// (rows, not entries: a list may show an entry in several rows, each ticked alone).
std::vector<int> tickAll(const ResultSet& rows, const std::vector<int>& tickedRows);

// The stored list share of the list area, in per cent with three decimals ("62.500").
QString heightPercentText(int listHeight, int areaHeight);

// Manual ordering of planning rows: the remembered row takes the clicked row's place and the
// clicked row follows it. Rows are (entry id, sortierung) of the list; the result holds the
// rows whose value changes, with their new value. The values stay strictly increasing in the
// new order, so rows of equal value (new rows are all 0) still come out in the chosen order.
std::vector<std::pair<qint64, int>> manualOrder(std::vector<std::pair<qint64, int>> rows, qint64 remembered, qint64 clicked);
// The sort a manual reorder leaves: the single ascending item of `sortierung`, in lower case.
QString manualOrderSort();

// Dropping files onto a list: only address lists take files, and only vCards (judged by the
// first file's extension, any case).
bool acceptsFileDrop(int typeCode, const QStringList& files);

}  // namespace mivo::navigator::lists
