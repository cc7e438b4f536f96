#pragma once

#include "time/Rundung.h"
#include "ui/base/StandardForm.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::time::forms {

// The rounding rules `runden`, modal, without tables: the tolerances and intervals of the
// begin and end of work, five exception windows and "Zeiten generell nicht runden"; OK stores
// the section "Rundung".
class RundenForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    explicit RundenForm(const ui::FormSetup& setup, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    // OK: checks, stores and closes; false (nothing stored) on a bad entry.
    bool okClick();
    void cancelClick();

    QLineEdit* toleranz1 = nullptr;
    QLineEdit* toleranz2 = nullptr;
    QComboBox* intervall1 = nullptr;
    QComboBox* intervall2 = nullptr;
    std::array<std::array<QLineEdit*, 3>, 5> ausnahmen{};  // von, bis, Zeitbuchung
    QCheckBox* generell = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

private:
    void generellSetzen(bool an);
    void fuellen(const Rundungsregeln& r);
};

}  // namespace mivo::time::forms
