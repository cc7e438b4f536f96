#pragma once

#include "ui/base/StandardForm2.h"

namespace mivo::ui {
class BaseButton;
class BaseGrid;
}  // namespace mivo::ui

namespace mivo::exchange::forms {

// `preisklassen`: the price classes of the construction program's articles, one grid row each;
// their names must equal the program's price-class names. OK saves every change at once.
class PreisklassenForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 398;
    explicit PreisklassenForm(const ui::FormSetup& setup, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    void neu();
    void loeschen();

    ui::BaseGrid* grid = nullptr;
    ui::BaseButton* neuKnopf = nullptr;
    ui::BaseButton* loeschenKnopf = nullptr;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::exchange::forms
