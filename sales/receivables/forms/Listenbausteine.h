#pragma once

#include <QString>
#include <functional>

class QLayout;

namespace mivo::ui {
class BaseButton;
class BaseComboText;
class BaseLabel;
class StandardForm;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// What every receivables list dialog is built of, so that they look and behave alike.

// The dialog's heading: its title in bold, a fifth larger.
ui::BaseLabel* listenUeberschrift(ui::StandardForm& dialog, const QString& titel);

// The customer lookup "kunde" over addresses (`unterart` 0: every folder), by debtor number,
// showing the match code, bound to the field `feld` of the dialog's cursor `alias`.
ui::BaseComboText* kundenauswahl(ui::StandardForm& dialog, const QString& alias, const QString& feld, int unterart);

// The dialog's column: heading, the choices, and the row "OK" (default) / "Abbrechen" at the
// bottom right, their clicks running `ok` (a failure shown as a message, titled as the dialog)
// and `abbrechen`.
struct ListenKnoepfe {
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;
};
ListenKnoepfe listenSpalte(ui::StandardForm& dialog, ui::BaseLabel* ueberschrift, QLayout* auswahl, std::function<void()> ok,
                           std::function<void()> abbrechen);

}  // namespace mivo::sales::forms
