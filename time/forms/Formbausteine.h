#pragma once

#include <QString>

class QGridLayout;
class QWidget;

namespace mivo::ui {
class BaseCheckBox;
class BaseTextBox;
class StandardForm;
}  // namespace mivo::ui

namespace mivo::time::forms {

// A caption and a text box bound to `alias.field` in row `zeile` of the grid; the box takes the
// field's width as its limit.
ui::BaseTextBox* textfeld(ui::StandardForm& form, QGridLayout& raster, int zeile, const QString& caption,
                          const QString& alias, const char* field, int breite = 0);
ui::BaseCheckBox* haken(ui::StandardForm& form, QGridLayout& raster, int zeile, const QString& caption, const QString& alias,
                        const char* field);

}  // namespace mivo::time::forms
