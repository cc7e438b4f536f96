#pragma once

#include "sales/outside/Ausschreibung.h"
#include "ui/base/StandardForm.h"

#include <functional>
#include <optional>

class QTextBrowser;

namespace mivo::ui {
class BaseButton;
class HtmlZoom;
}  // namespace mivo::ui

namespace mivo::exchange::forms {

// The file dialog of the viewer (filter "X8?,P8?,D8?"); tests answer it. Empty: nothing chosen.
struct GaebDialoge {
    std::function<QString()> datei;
};
GaebDialoge& gaebDialoge();

// The viewer `gaeb2`: the tender read from a GAEB file shown as a page; OK, the second
// "Abbrechen" and Esc hand the tender to the caller, the first "Abbrechen" hands nothing.
class GaebViewer : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    GaebViewer(const ui::FormSetup& setup, sales::outside::Ausschreibung ausschreibung, const QString& seite, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }
    bool abgebrochen() const { return labort_; }
    const sales::outside::Ausschreibung& ausschreibung() const { return a_; }

    QTextBrowser* browser = nullptr;
    ui::HtmlZoom* zoom = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;   // sets labort
    ui::BaseButton* abbrechen2 = nullptr;  // closes, the caller goes on as after OK

private:
    sales::outside::Ausschreibung a_;
    bool labort_ = false;
};

// Asks for the file, reads it and shows the viewer; nullopt when no file was chosen, the file
// could not be read or the user cancelled.
std::optional<sales::outside::Ausschreibung> gaeb2(const ui::FormSetup& setup);

}  // namespace mivo::exchange::forms
