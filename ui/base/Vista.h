#pragma once

class QWidget;

namespace mivo::ui {

// Gives a widget that does not inherit from a form (a top-level helper window, a popup) the
// look of that form: its style, palette and font.
void vista(QWidget* widget, const QWidget* form);

}  // namespace mivo::ui
