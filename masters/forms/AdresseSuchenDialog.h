#pragma once

#include "masters/AdresseSuchen.h"
#include "ui/base/StandardForm.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mivo::ui {
class BaseComboText;
}

namespace mivo::masters {

// "Suche Adresse": an address found by its short name with its postal data and numbers; the
// phone, mail and web buttons reach the address, "OK" opens its form.
class AdresseSuchenDialog : public ui::StandardForm {
    Q_OBJECT
public:
    explicit AdresseSuchenDialog(const ui::FormSetup& setup, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    // The address chosen in the lookup box becomes the one shown (leaving the box does it).
    void laden();
    // The item `index` (0 first, 1 second number) of the kind's choice box.
    void folgeWaehlen(int art, int index);
    void anrufen(int art);
    void mailen();
    void webOeffnen();
    // Opens the address form for the shown address (0: a new one) and closes.
    void ok();
    const AdresseSuchenStand& stand() const { return stand_; }

    ui::BaseComboText* suche = nullptr;
    QLineEdit *vorname = nullptr, *name = nullptr, *strasse = nullptr, *postfach = nullptr, *land = nullptr, *ort = nullptr,
              *plzPostfach = nullptr, *plz = nullptr;
    std::array<QComboBox*, 6> auswahl{};
    std::array<QLineEdit*, 6> wert{};
    std::array<QPushButton*, 6> knopf{};  // phone (1, 2, 4; the fax's hidden), mail (5), web (6)
    QPushButton* okKnopf = nullptr;
    QPushButton* abbrechen = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void zeigen();
    AdresseSuchenStand stand_;
};

}  // namespace mivo::masters
