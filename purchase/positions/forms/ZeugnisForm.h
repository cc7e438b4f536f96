#pragma once

#include "ui/base/StandardForm2.h"

namespace mivo::ui {
class BaseComboText;
class BaseButton;
class BaseLabel;
class KatTreeView;
}

namespace mivo::purchase::positions::forms {

// The material test certificate `zeugnis` (id, folder): the record with its files, the link to
// the purchase position it certifies and the copies into the orders' "Prüfzeugnisse" folders.
class ZeugnisForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 1900;
    ZeugnisForm(const ui::FormSetup& setup, qint64 id, qint64 nkat, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    // "Suchen": the purchase order picker limited to the supplier; the question about the
    // certificates received decides the position's state.
    void positionSuchen();
    void positionOeffnen();
    void inAuftragsordner();
    void bestellpositionZeigen();

    ui::BaseLabel* bestellposition = nullptr;
    ui::BaseComboText* lieferant = nullptr;
    ui::BaseButton *suchen = nullptr, *oeffnen = nullptr, *ablegen = nullptr;
    ui::KatTreeView* ordner = nullptr;

protected:
    bool beforeSave() override;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::purchase::positions::forms
