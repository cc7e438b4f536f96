#pragma once

#include "sales/receivables/Listenmuster.h"
#include "ui/base/StandardForm.h"

#include <optional>

class QGridLayout;

namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class BaseComboText;
class BaseLabel;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// The frame of the receivables list dialogs: a heading, the period "Zeitraum" ... "bis" (the
// proposed month, disabled until "Nach Datum filtern" is ticked; a chosen from-date sets the
// to-date to its month's end), the customer lookup "Kunde" over customer folders, the dialog's
// own controls in `auswahl()`, and "OK" / "Abbrechen". It edits no record: nothing is locked,
// "Abbrechen" closes without a question.
// The address lookup's caption and folder subtype (1 customers, 2 suppliers, 0 every folder).
struct ListenPartner {
    QString text = QStringLiteral("Kunde");
    int unterart = 1;
};

class Listendialog : public ui::StandardForm {
    Q_OBJECT
public:
    using Partner = ListenPartner;
    Listendialog(const ui::FormSetup& setup, const QString& titel, const QDate& heute = QDate::currentDate(),
                 QWidget* parent = nullptr, const Partner& partner = {});

    // The period while "Nach Datum filtern" is ticked, else none.
    std::optional<listen::Zeitraum> zeitraum() const;
    // The chosen customer's address id; 0 = every customer.
    qint64 kundeId() const;
    // Takes the boxes' entries and checks them: a usable period when filtering by date, a
    // partner that still exists. False after a German message.
    bool eingabenPruefen();
    // Sets the from-date as a choice of the user does (the to-date follows).
    void vonWaehlen(const QDate& von);

    ui::BaseLabel* ueberschrift = nullptr;
    ui::BaseCheckBox* nachDatum = nullptr;
    ui::BaseTextBox* von = nullptr;
    ui::BaseTextBox* bis = nullptr;
    ui::BaseComboText* kunde = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

protected:
    // Rows below "Kunde" for the dialog's own controls (column 0 captions, 1 and 2 the controls).
    QGridLayout* auswahl() const { return auswahl_; }
    // "OK": the dialog's run.
    virtual void okClick() = 0;
    // Closes the dialog (after a run or a final message).
    void schliessen(int ergebnis) { finish(ergebnis); }

private:
    void datumFilternUmschalten(bool an);

    QGridLayout* auswahl_ = nullptr;
    QString partner_;  // what the partner box is captioned, for the message about a deleted one
};

}  // namespace mivo::sales::forms
