#pragma once

#include "sales/panels/Einbehalt.h"
#include "ui/base/StandardForm2.h"

#include <memory>

namespace mivo::ui {
class BaseTextBox;
}

namespace mivo::sales::forms {

// The retention form `einbehalt(position id, document id)`, modal: rate and purpose of one
// retention. OK is the retention's OK (checks, then the one row committed).
class EinbehaltForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;

    EinbehaltForm(const ui::FormSetup& setup, std::unique_ptr<panels::Einbehalt> einbehalt, qint64 adtid, qint64 aufid,
                  QWidget* parent = nullptr);
    ~EinbehaltForm() override;

    // False when the retention could not be opened (the form is not shown then).
    bool geoeffnet() const { return geoeffnet_; }
    panels::Einbehalt& einbehalt() { return *einbehalt_; }

    ui::BaseTextBox* satz = nullptr;
    ui::BaseTextBox* zweck = nullptr;

protected:
    bool beforeSave() override;

private:
    EinbehaltForm(const ui::FormSetup& setup, std::unique_ptr<panels::Einbehalt> einbehalt, QWidget* parent);

    std::unique_ptr<panels::Einbehalt> einbehalt_;
    bool geoeffnet_ = false;
};

// How the conditions page reaches the retention form: registered at start (modal, writing into
// the document's own positions buffer); none registered: "Einbehalt nicht verfügbar".
void setEinbehaltFormular(panels::EinbehaltFormular formular);
const panels::EinbehaltFormular& einbehaltFormular();

}  // namespace mivo::sales::forms
