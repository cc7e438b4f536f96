#pragma once

#include "ui/base/StandardForm.h"

class QListWidget;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::exchange::forms {

// The window `logi_listen` (caption "Listen"): the construction program's print variants for
// one sales position (a double click prints one), "BAZ" for the machining centre,
// "Schnittkonstruktion" and "Schließen", the only way out. It opens only after a login.
class LogiListenForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    LogiListenForm(const ui::FormSetup& setup, qint64 nid, double nmenge, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    // The variant at `platz` of the list printed for the position.
    void varianteDrucken(int platz);
    void bazClick();
    void schnittClick();

    qint64 nid = 0;
    double nmenge = 0;
    QListWidget* liste = nullptr;
    ui::BaseButton* baz = nullptr;
    ui::BaseButton* schnitt = nullptr;
    ui::BaseButton* schliessen = nullptr;
    void reject() override {}  // Escape does not end it: "Schließen" is the way out

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::exchange::forms
