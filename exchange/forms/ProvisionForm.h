#pragma once

#include "exchange/accounting/Provision.h"
#include "sales/receivables/forms/Listendialog.h"

class QRadioButton;

namespace mivo::exchange::forms {

// `provisabrechnung` "Druck Provisionsabrechnung": period (the month before the month of
// today + 3 days), representative over representative folders, "alle Rechnungen" or "nur bezahlte
// Rechnungen", the statement date. OK makes one statement per representative to the opener's
// output, asks "Provisionsabrechnung buchen ?" and closes; without lines it says "Keine Daten"
// and stays open.
class ProvisionForm : public sales::forms::Listendialog {
    Q_OBJECT
public:
    static constexpr int kTyp = 1066;

    ProvisionForm(const ui::FormSetup& setup, accounting::ProvisionAusgabe ausgabe, output::PrintContext* druck = nullptr,
                  const QDate& heute = QDate::currentDate(), QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    accounting::ProvisionAuswahl auswahlWerte() const;
    void okClick() override;
    // The statements of the last OK (empty when none were made).
    const accounting::Provisionslauf& lauf() const { return lauf_; }

    QRadioButton* alle = nullptr;
    QRadioButton* nurBezahlte = nullptr;
    ui::BaseTextBox* datum = nullptr;

private:
    accounting::ProvisionAusgabe ausgabe_;
    output::PrintContext* druck_;
    accounting::Provisionslauf lauf_;
};

}  // namespace mivo::exchange::forms
