#pragma once

#include "ui/base/StandardForm2.h"

class QTableView;

namespace mivo::ui {
class BaseButton;
class BaseLabel;
}  // namespace mivo::ui

namespace mivo::time::forms {

class UebertragTabelle;

// `azverlauf(person)`: the periods in which the person's working-time models applied, from,
// to and model, editable; OK refuses periods that overlap ("Zeiträume überschneiden sich").
class AzverlaufForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    AzverlaufForm(const ui::FormSetup& setup, qint64 person, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    // A new period with the person's current model, from today, open-ended.
    void neu();
    void loeschen();

    ui::BaseLabel* name = nullptr;
    QTableView* tabelle = nullptr;
    UebertragTabelle* modell = nullptr;
    ui::BaseButton* neuKnopf = nullptr;
    ui::BaseButton* loeschenKnopf = nullptr;

protected:
    bool beforeSave() override;

private:
    qint64 person_ = 0;
    bool geoeffnet_ = false;
};

}  // namespace mivo::time::forms
