#pragma once

#include <QtGlobal>
#include <QString>

namespace mivo::frame {

// Row colours of list grids, as 0xRRGGBB.
inline constexpr quint32 gridbcolor1 = 0xFFFFFF;    // even rows
inline constexpr quint32 gridbcolor2 = 0xF1F1F1;    // odd rows
inline constexpr quint32 gridselcolor = 0xFDF19A;   // ticked rows

// Status text of a time booking by its kind (1..20); an empty, missing or unknown kind
// shows "Nicht begonnen".
QString aplantext(int kind);
// Kinds a pick list shows but does not offer (interrupted, resumed).
bool aplanGesperrt(int kind);

// Copy label of a print: empty for the first copy, "1. Kopie" for the second, and so on.
QString kopieLabel(int copy);

}  // namespace mivo::frame
