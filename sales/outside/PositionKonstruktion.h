#pragma once

namespace mivo::sales {
class PositionEdit;
}

// The button "Logikal" of the position editor without widgets: the position's construction in
// the construction program, new or opened, and its result taken into the position.
namespace mivo::sales::outside {

// The kinds of a new construction offered by the button's menu.
inline constexpr int kMaterialposition = 7, kPositionsgeruest = 10, kTuerpaket = 13, kBeschlagsposition = 14;

// The discountability check, the editor's save, the login, the program's editor (a new
// construction of `art`, 0 the program's default, when the position has none), then from its
// position data file the description, size and picture into the editor's buffer and the
// calculation article with its bill of material. "Position wurde nicht importiert" when the data
// file cannot be read or has no elevation. False when it stopped before the program ran.
bool positionKonstruieren(PositionEdit& edit, int art = 0);

}  // namespace mivo::sales::outside
