#pragma once

#include <QFont>
#include <QFontMetricsF>

class QPaintDevice;

namespace mivo::report {

// Text is measured once, on this device, so that every output breaks lines alike.
inline constexpr double kLayoutDpi = 600;
inline constexpr double kPxPerMm = kLayoutDpi / 25.4;

QPaintDevice& layoutDevice();

struct FontSpec;
// The font resolved for the layout device.
QFont layoutFont(const FontSpec& spec);

// Measures of a font on the layout device, kept per font.
struct FontMeasures {
    QFont font;
    double ascent = 0;      // layout pixels
    double lineHeight = 0;  // of one laid-out line
    QFontMetricsF metrics{QFont()};
};
const FontMeasures& fontMeasures(const FontSpec& spec);

}  // namespace mivo::report
