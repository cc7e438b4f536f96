#pragma once

#include <QString>

namespace mivo::frame {
struct RefreshRequests;
}

namespace mivo::navigator {

// What a click on one of the list window's option boxes 1, 3, 4 and 5 asks for: which refresh
// flags it sets and the settings section that keeps its state per type code (none for box 5,
// which lasts only while the type stays).
struct OptionBoxClick {
    bool labfrageneu = false;
    bool laktualisieren = false;
    bool lneuereintrag = false;
    QString section;
};
OptionBoxClick optionBoxClick(int box);

// The kept state of option box `box` for `typeCode` (key "_<type code>" in its section),
// with the list builder's defaults: box 1 ticked except for type 4, the others not.
bool storedOptionBox(int box, int typeCode);

// The click itself: sets the box's refresh flags in `flags` and keeps its new state as "0" or
// "1". The caller re-lists afterwards.
void optionBoxClicked(int box, int typeCode, bool on, frame::RefreshRequests& flags);

// Option box 5 ("Gutschriften anzeigen" and the like) is shown exactly on these types.
bool creditBoxShown(int typeCode);

}  // namespace mivo::navigator
