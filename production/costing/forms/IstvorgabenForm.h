#pragma once

#include "production/costing/Istvorgaben.h"
#include "ui/base/StandardForm.h"

#include <map>

class QComboBox;

namespace mivo::ui {
class BaseButton;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::production::costing::forms {

// `istvorgaben`: manual actual ("Istwerte") or target values ("Sollwerte") of a document or one
// of its positions, one amount per cost kind that has a cost type, labour as hours, rate and
// work step. Opens only when there is a cost type; OK stores, "Abbrechen" leaves everything.
class IstvorgabenForm : public ui::StandardForm {
    Q_OBJECT
public:
    IstvorgabenForm(const ui::FormSetup& setup, qint64 nid, int nstatus, qint64 npos, QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }
    bool okClick();
    void abbrechenClick();
    // The work step chosen in the lookup: the rate becomes its rate valid today, the wage
    // follows.
    void schrittGewaehlt();
    void lohnRechnen();

    ui::BaseTextBox* stunden = nullptr;
    ui::BaseTextBox* satz = nullptr;
    ui::BaseTextBox* lohn = nullptr;
    QComboBox* schritt = nullptr;
    std::map<int, ui::BaseTextBox*> betraege;  // kinds 2 to 6
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

protected:
    void escapeConfirmed() override;
    void closeBoxRequested() override;

private:
    qint64 nid_ = 0;
    int nstatus_ = 1;
    qint64 npos_ = 0;
    std::vector<Vorgabeart> arten_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::production::costing::forms
