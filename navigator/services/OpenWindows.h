#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace mivo::navigator {

// One open window as the open-windows check sees it.
struct OpenWindow {
    QString caption;
    QString tag;               // "toolbar...": shell windows, never counted
    bool hasTitleBar = true;
    std::function<bool()> saveAll;  // false: not saved (the window has shown why)
    std::function<void()> release;
};

// True when no entry window is open, or the user let them be closed and every one was saved.
// A window whose save fails stays open with its edits; the check then answers false with
// "Abgebrochen".
bool checkopenwindows(const std::vector<OpenWindow>& windows);

}  // namespace mivo::navigator
