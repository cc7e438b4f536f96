#pragma once

#include "exchange/accounting/Abzuege.h"
#include "ui/base/StandardForm.h"

#include <vector>

class QLineEdit;
class QPushButton;

namespace mivo::exchange::forms {

// The dialog `abzuege` of one incoming payment: one amount per ledger account that is not a bank
// account. OK stores them all or nothing; "Abbrechen" stores nothing.
class AbzuegeForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    AbzuegeForm(const ui::FormSetup& setup, qint64 zahlung, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    // OK: the amounts read (a bad one is told and nothing stored), stored, the dialog closed.
    bool ok();

    std::vector<accounting::Abzugszeile> zeilen;
    std::vector<QLineEdit*> betraege;
    QPushButton* okButton = nullptr;
    QPushButton* abbrechenButton = nullptr;

private:
    qint64 zahlung_ = 0;
};

}  // namespace mivo::exchange::forms
