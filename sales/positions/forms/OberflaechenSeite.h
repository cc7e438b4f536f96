#pragma once

#include "sales/positions/forms/PositionSeite.h"

#include <array>

namespace mivo::ui {
class BaseCombo;
}

namespace mivo::sales::forms {

// Page "Oberflächenbehandlung": the surface treatment of eight groups of parts, each chosen from
// the surface master by its name and stored as its id in `adt_nobfid1` ... `adt_nobfid8`.
class OberflaechenSeite : public PositionSeite {
    Q_OBJECT
public:
    OberflaechenSeite(PositionSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;

    std::array<ui::BaseCombo*, 8> boxen{};
    static constexpr const char* kAlias = "curoberflaechen";

private:
    PositionSeitenKontext& kontext_;
};

}  // namespace mivo::sales::forms
