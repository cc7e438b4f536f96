#pragma once

#include <functional>

class QWidget;

namespace mivo::frame {

inline constexpr int loadingWindowMs = 200;

// Shows "wird geladen", closes itself after a moment and, while closing, opens the form
// (openForm creates and shows it, passing a value when there is one). Returns the window,
// which deletes itself.
QWidget* formload(std::function<void()> openForm, QWidget* parent = nullptr);

}  // namespace mivo::frame
