#pragma once

#include <QString>
#include <optional>

namespace mivo::output {

// The zoom box of viewer and preview: a value from 2 to 500 percent becomes the zoom, rounded
// to two decimals (comma or point); anything else is refused (nullopt) and the box shows the
// current zoom again.
std::optional<double> acceptZoomEntry(const QString& text);

// The page box: a whole number from 1 to the page count; anything else is refused.
std::optional<int> acceptPageEntry(const QString& text, int pageCount);

// The zoom as the box shows it: up to two decimals with a comma, no trailing zeros.
QString zoomText(double zoom);

}  // namespace mivo::output
