#pragma once

#include "platform/db/Decimal.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <optional>

namespace mivo::ui {
class BaseButton;
class BaseComboText;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::exchange::forms {

// Entry form `kassenbuch` of one cash-book entry (type 67) in a year folder, with the running
// balance. A new entry is written on OK only; OK stores the balance and locks the entry, and the
// later entries' balances follow.
class KassenbuchForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 67;

    KassenbuchForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
                   QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    // "Ändern": the opening balance becomes editable.
    void anfangAendern();
    // Opening + receipt − payment out, shown anew.
    void bestaendeZeigen();
    db::Decimal aktuellerBestand();

    ui::BaseTextBox* datum = nullptr;
    ui::BaseTextBox* text = nullptr;
    ui::BaseTextBox* einnahmen = nullptr;
    ui::BaseTextBox* ausgaben = nullptr;
    ui::BaseComboText* kunde = nullptr;
    ui::BaseComboText* rechnung = nullptr;
    ui::BaseComboText* lieferant = nullptr;
    ui::BaseTextBox* anfangsbestand = nullptr;
    ui::BaseTextBox* bestand = nullptr;
    ui::BaseButton* aendern = nullptr;
    ui::KatTreeView* ordner = nullptr;

protected:
    void afterSave() override;

private:
    void rechnungGewaehlt();
    bool geoeffnet_ = false;
    db::Decimal anfang_;
    std::optional<db::Decimal> anfangGetippt_;
    qint64 rechnungVorher_ = 0;
};

}  // namespace mivo::exchange::forms
