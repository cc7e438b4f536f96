#pragma once

#include <QString>

namespace mivo::frame {

inline constexpr int dialNumberWidth = 40;

// The dialling form of a telephone number: only digits, "*" and "+", padded with blanks (or
// cut) to 40 characters. A blank input comes back unchanged.
QString ctrim(const QString& nr);

}  // namespace mivo::frame
