#pragma once

#include "masters/persons/Druckrechte.h"
#include "ui/base/StandardForm.h"

class QTreeWidget;

namespace mivo::masters::forms {

// `reports_rechte(owner)`: a tick per print definition for a person (> 0) or a user group
// (negated folder id); unticked definitions are denied to that owner.
class ReportsRechteForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    ReportsRechteForm(const ui::FormSetup& setup, int inhaber, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }
    bool speichern();

    QTreeWidget* liste = nullptr;

private:
    int inhaber_ = 0;
    std::vector<persons::Druckrecht> rechte_;
};

}  // namespace mivo::masters::forms
