#pragma once

#include <QString>

class QGridLayout;

namespace mivo::ui {
class BaseTextBox;
class StandardForm2;
}  // namespace mivo::ui

namespace mivo::purchase::positions::forms {

// A text box bound to `alias`.`field` in row `zeile` of the grid: its caption in column
// `spalte` (none for an empty caption), the box after it over `spalten` columns, at most
// `breite` pixels wide.
ui::BaseTextBox* gebundenesFeld(ui::StandardForm2& form, QGridLayout& g, int zeile, int spalte, const QString& beschriftung,
                                const QString& alias, const char* field, int breite, int spalten = 1);

}  // namespace mivo::purchase::positions::forms
