#pragma once

#include <QFont>

class QPaintDevice;

namespace mivo::report {

// Text is measured once, on this device, so that every output breaks lines alike.
inline constexpr double kLayoutDpi = 600;
inline constexpr double kPxPerMm = kLayoutDpi / 25.4;

QPaintDevice& layoutDevice();

struct FontSpec;
// The font resolved for the layout device.
QFont layoutFont(const FontSpec& spec);

}  // namespace mivo::report
