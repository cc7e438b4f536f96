#pragma once

#include <functional>

class QPrinter;
class QWidget;

namespace mivo::navigator {

// Asks for the printer and its settings; false when the user cancelled.
using DruckerFrage = std::function<bool(QPrinter&)>;

// The standard print dialog with a German title, over the window.
bool druckerFragen(QPrinter& printer, QWidget* parent);

// `druck`: the window as it is shown, printed on one page, scaled to the page and kept in
// proportion. Nothing is printed when the question is cancelled. True when printed.
bool druck(QWidget* window, const DruckerFrage& frage);

}  // namespace mivo::navigator
