#pragma once

#include "ui/base/StandardForm.h"

#include <vector>

class QLabel;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::purchase::fromsales::forms {

// `einkauf_alt` ("Einkauf"): which kind of supplier or burning-shop document to make for a
// sales document and one of its positions, or, given no sales document, for the bill of
// material of the article `artid`. A choice opens `bestell3` with that kind and closes the
// launcher; it creates nothing itself.
class EinkaufAltForm : public ui::StandardForm {
    Q_OBJECT
public:
    EinkaufAltForm(const ui::FormSetup& setup, qint64 aufid, qint64 adtid, qint64 artid = 0, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    void waehlen(int nart);

    std::vector<ui::BaseButton*> knoepfe;  // in the order of `einkaufswahl`
    std::vector<QLabel*> beschriftungen;
    ui::BaseButton* okKnopf = nullptr;

protected:
    void closeBoxRequested() override {}

private:
    qint64 aufid_ = 0;
    qint64 adtid_ = 0;
    qint64 artid_ = 0;
    bool geoeffnet_ = false;
};

}  // namespace mivo::purchase::fromsales::forms
