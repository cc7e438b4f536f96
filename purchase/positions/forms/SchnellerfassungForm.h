#pragma once

#include "purchase/positions/Schnellerfassung.h"
#include "ui/base/StandardForm2.h"

namespace mivo::ui {
class BaseButton;
class BaseEdit;
class BaseGrid;
class BaseLabel;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::purchase::positions::forms {

// `preisvergleich` (document): the quick entry of a purchase document's positions. Above, the
// current position's article number, text, quantity and price; below, every position of the
// document. "Neue Pos." starts the next one; OK stores what was entered, position by
// position, as the position editor does. Nothing is locked.
class SchnellerfassungForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 12;

    SchnellerfassungForm(const ui::FormSetup& setup, qint64 besid, QWidget* parent = nullptr);
    ~SchnellerfassungForm() override;
    bool geoeffnet() const { return geoeffnet_; }
    Schnellerfassung& erfassung() { return erfassung_; }

    // Shows the current position in the boxes and the list.
    void aktualisieren();
    void neuePosition();

    ui::BaseLabel* posnr = nullptr;
    ui::BaseTextBox* artikelnr = nullptr;
    ui::BaseEdit* text = nullptr;
    ui::BaseTextBox *menge = nullptr, *preis = nullptr, *endpreis = nullptr;
    ui::BaseButton* neuePos = nullptr;
    ui::BaseGrid* grid = nullptr;

protected:
    bool beforeSave() override;

private:
    void artikelnummerVerlassen();

    Schnellerfassung erfassung_;
    QString gezeigteNummer_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::purchase::positions::forms
