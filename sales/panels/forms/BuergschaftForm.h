#pragma once

#include "sales/panels/Buergschaft.h"
#include "ui/base/StandardForm2.h"

#include <QHash>
#include <memory>

namespace mivo::ui {
class BaseCheckBox;
class BaseComboText;
class BaseOptGrp;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// The guarantee form `bürgschaft(id, 0, document, kind)`: kind, numbers, guarantor, the two
// retentions with their amounts, the period and the done mark of one guarantee, in the session
// of the headless `Buergschaft` it owns. OK is the guarantee's OK (checks, then one commit).
class BuergschaftForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 8000;

    BuergschaftForm(const ui::FormSetup& setup, db::Database& database, const panels::BuergschaftAufruf& aufruf,
                    QWidget* parent = nullptr);
    ~BuergschaftForm() override;

    bool geoeffnet() const { return geoeffnet_; }
    panels::Buergschaft& buergschaft() { return *buergschaft_; }

    ui::BaseTextBox* feld(const QString& name) const { return felder_.value(name); }
    ui::BaseOptGrp* art = nullptr;
    ui::BaseComboText* geber = nullptr;
    ui::BaseCheckBox* erledigt = nullptr;

protected:
    bool beforeSave() override;

private:
    BuergschaftForm(const ui::FormSetup& setup, std::unique_ptr<panels::Buergschaft> b, QWidget* parent);
    void aufbauen();

    std::unique_ptr<panels::Buergschaft> buergschaft_;
    QHash<QString, ui::BaseTextBox*> felder_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::sales::forms
