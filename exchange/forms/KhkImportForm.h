#pragma once

#include "exchange/accounting/KhkImportErgebnis.h"
#include "ui/base/StandardForm.h"

#include <functional>

class QLabel;
class QProgressBar;

namespace mivo::db {
class DataSession;
}

namespace mivo::exchange::forms {

// "Sage-Import" (`khkimport`, `khkkundenimport`): a progress window without close box that runs
// its import once when first shown, tells a refusal or the rows left out, and closes itself.
class KhkImportForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    using Lauf = std::function<accounting::KhkImportErgebnis(db::DataSession&, const accounting::KhkFortschritt&)>;
    KhkImportForm(const ui::FormSetup& setup, Lauf lauf, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    // The run (once); its outcome.
    const accounting::KhkImportErgebnis& import();

    QLabel* lbImport = nullptr;
    QLabel* zaehler = nullptr;
    QProgressBar* fortschritt = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeBoxRequested() override {}

private:
    Lauf lauf_;
    bool gelaufen_ = false;
    accounting::KhkImportErgebnis ergebnis_;
};

}  // namespace mivo::exchange::forms
