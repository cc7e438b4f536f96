#pragma once

#include "production/papers/Fertigungsbestimmung.h"
#include "ui/base/StandardForm.h"

#include <QSet>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::production::papers::forms {

// `fertbestimmungen`: the positions of one order to tick, with the quantity to produce, and the
// print run of the production papers (kind 0 with the regulations report, kind 1 without).
class FertigungsbestimmungForm : public ui::StandardForm {
    Q_OBJECT
public:
    // `titel` replaces the caption when the print dialog passes its definition's title.
    FertigungsbestimmungForm(const ui::FormSetup& setup, qint64 aufnid, int art, const QString& titel = {}, QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }
    bool labort = false;  // "Abbrechen"

    void aufbauen();
    void suchen(const QString& text);
    void alleWaehlen(bool an);
    // The print run; `drucken` to the printer. Closes the form when it printed.
    void laufen(bool drucken);
    void druckenClick();
    void abbrechenClick();
    const std::vector<Papierzeile>& zeilen() const { return zeilen_; }

    // The printer choice of "Drucken" (the system print dialog); false when cancelled. Tests
    // replace it.
    static void setDruckerwahl(std::function<bool()> wahl);

    QLineEdit* nummer = nullptr;
    QLineEdit* kunde = nullptr;
    QLineEdit* suche = nullptr;
    QTableWidget* raster = nullptr;
    QCheckBox* erledigte = nullptr;
    ui::BaseButton* alle = nullptr;
    ui::BaseButton* keine = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* drucken = nullptr;
    ui::BaseButton* abbrechen = nullptr;

private:
    void zeigen();
    void uebernehmen();  // ticks and quantities typed in the grid into the rows

    qint64 aufnid_ = 0;
    int art_ = 0;
    bool geoeffnet_ = false;
    bool fuellen_ = false;
    std::vector<Papierzeile> zeilen_;
};

}  // namespace mivo::production::papers::forms
