#pragma once

#include <QString>

class QGridLayout;

namespace mivo::ui {
class BaseCheckBox;
class BaseComboText;
class StandardForm2;
}  // namespace mivo::ui

namespace mivo::production::forms {

// A caption and a lookup box of the type code bound to `alias.field` in row `zeile`, showing
// `anzeige` of the chosen entry. A type without registry row leaves the box disabled.
ui::BaseComboText* nachschlagen(ui::StandardForm2& form, QGridLayout& raster, int zeile, const QString& caption, const QString& alias,
                                const char* feld, int typ, const char* anzeige, int subtype = 0);
// A check box bound to `alias.field`, spanning both columns of row `zeile`.
ui::BaseCheckBox* haken(ui::StandardForm2& form, QGridLayout& raster, int zeile, const QString& caption, const QString& alias,
                        const char* feld);

}  // namespace mivo::production::forms
