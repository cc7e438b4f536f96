#pragma once

#include "masters/settings/forms/SyseinstSeiten.h"

#include <vector>

namespace mivo::ui {
class BaseComboText;
}

namespace mivo::masters::settings::forms {

// "Ansprechpartner": for nine document kinds the person entered as processor of every new
// document (section "Ansprechpartner", key "ansprech" + the kind's type code; 0 for none).
class AnsprechpartnerSeite : public SyseinstSeite {
    Q_OBJECT
public:
    explicit AnsprechpartnerSeite(QWidget* parent = nullptr);
    void laden() override;
    QString schreiben() override;

    ui::BaseComboText* box(int typ) const;

private:
    std::vector<ui::BaseComboText*> boxen_;
    // Without the persons' lookup the boxes stay disabled and the stored ids are written back.
    bool verfuegbar_ = false;
    std::vector<qint64> ids_;
};

}  // namespace mivo::masters::settings::forms
