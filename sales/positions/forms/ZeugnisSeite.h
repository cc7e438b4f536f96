#pragma once

#include "sales/positions/forms/PositionSeite.h"

#include <array>

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace mivo::ui {
class BaseEdit;
}

namespace mivo::sales::forms {

// Page "Zeugnis": the test-certificate state as four options, the requirement text and the
// search over certificate texts. A requirement text turns "kein Prüfzeugnis" into "Prüfzeugnis
// erforderlich"; every change of the state is journalled and shown as the options' tooltip.
class ZeugnisSeite : public PositionSeite {
    Q_OBJECT
public:
    ZeugnisSeite(PositionSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override;

    QGroupBox* gruppe = nullptr;
    std::array<QRadioButton*, 4> optionen{};
    ui::BaseEdit* text = nullptr;
    QPushButton* suchen = nullptr;

private:
    PositionSeitenKontext& kontext_;
};

}  // namespace mivo::sales::forms
