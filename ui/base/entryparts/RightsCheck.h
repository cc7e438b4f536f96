#pragma once

#include <QString>
#include <functional>

namespace mivo::ui {

// Asks whether the logged-in user holds a right on an object key. Panels take it as a value
// so that their rules can be tried without a rights table.
using RightsCheck = std::function<bool(const QString& objectKey, int right)>;

// The frame's check for the logged-in user (berechtigung).
RightsCheck loggedInUserRights();

// Rights the panels ask for.
inline constexpr int kRightNew = 1;     // create entries of a type
inline constexpr int kRightSee = 8;     // see a folder
inline constexpr int kRightFile = 11;   // change the filings of the current folder key

}  // namespace mivo::ui
