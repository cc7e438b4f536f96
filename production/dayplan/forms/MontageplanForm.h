#pragma once

#include "production/dayplan/Montageplan.h"
#include "ui/base/StandardForm.h"

#include <vector>

class QLineEdit;
class QTableWidget;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::production::dayplan::forms {

// `montageplan`(planned start, latest start): both values as given and the assembly plan
// entries meeting the window between them, each with its day plans; the entries' texts are
// edited in place and saved by "Speichern".
class MontageplanForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    MontageplanForm(const ui::FormSetup& setup, const QString& dfert, const QString& dfert2, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }
    const std::vector<Montageeintrag>& eintraege() const { return eintraege_; }
    // Writes the changed texts; false, with the message shown, when the save failed.
    bool speichern();

    QLineEdit* beginn = nullptr;
    QLineEdit* spaetester = nullptr;
    QTableWidget* liste = nullptr;
    ui::BaseButton* sichern = nullptr;
    ui::BaseButton* ok = nullptr;

private:
    std::vector<Montageeintrag> eintraege_;
};

}  // namespace mivo::production::dayplan::forms
