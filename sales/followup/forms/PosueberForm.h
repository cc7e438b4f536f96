#pragma once

#include "sales/followup/TakeOver.h"
#include "ui/base/StandardForm2.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::sales::followup::forms {

// `posueber`, "Positionen übernehmen": the work list of the headless TakeOver it owns, in the
// take-over's session. OK is the take-over's OK (questions first, one transaction); the form
// closes only when it succeeded.
class PosueberForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    PosueberForm(const ui::FormSetup& setup, db::Database& database, const Aufruf& aufruf, QWidget* parent = nullptr);
    ~PosueberForm() override;

    // False when the form is not to be shown (missing document, or it ran at once).
    bool zeigen() const { return zeigen_; }
    TakeOver& uebernahme() { return *take_; }
    Ergebnis ergebnis() const { return take_->ergebnis(); }

    QTableWidget* grid = nullptr;
    QComboBox* rechnungsart = nullptr;
    QLineEdit* leistungsstand = nullptr;
    QLineEdit* wert = nullptr;
    QLabel* kumuliert = nullptr;
    ui::BaseButton* alles = nullptr;
    ui::BaseButton* nichts = nullptr;

    // The grid shown again from the work list, and its edits taken back.
    void tabelleZeigen();

protected:
    bool beforeSave() override;

private:
    PosueberForm(const ui::FormSetup& setup, db::Database& database, std::unique_ptr<TakeOver> take, const Aufruf& aufruf,
                 QWidget* parent);
    void aufbauen();
    void zelleGeaendert(int row, int column);
    void fortschrittZeigen();
    // Wide enough for the shown columns, within the screen.
    void oeffnungsgroesse();
    QCheckBox* option(const QString& text, const QString& setting, bool wert);

    std::unique_ptr<TakeOver> take_;
    bool zeigen_ = false;
    bool fuellen_ = false;
};

}  // namespace mivo::sales::followup::forms
