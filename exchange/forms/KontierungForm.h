#pragma once

#include "exchange/accounting/Kontierung.h"
#include "ui/base/StandardForm.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace mivo::exchange::forms {

// "Kontierung" (`kontierung`, the id of an incoming invoice): the invoice's cost lines in a
// grid, the current line's fields below, the invoice's net amount beside the lines' total.
class KontierungForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    KontierungForm(const ui::FormSetup& setup, qint64 rechnung, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    accounting::Kontierung& kontierung() { return *k_; }
    int aktuell() const { return aktuell_; }
    void waehle(int index);
    // The field edits of the current line, as leaving each field does.
    void betragVerlassen();
    void hinzufuegen();
    void loeschen();
    void kopieren();
    void bestellungWaehlen();
    void inStammdaten();
    bool ok();

    QLineEdit* suchen = nullptr;
    QTableWidget* grid = nullptr;
    QLineEdit* konto = nullptr;
    QLineEdit* kostenstelle = nullptr;
    QLineEdit* kostentraeger = nullptr;
    QLineEdit* buchungskreis = nullptr;
    QLineEdit* betrag = nullptr;
    QComboBox* ust = nullptr;
    QLineEdit* steuercode = nullptr;
    QLineEdit* buchungsschluessel = nullptr;
    QLabel* bestellung = nullptr;
    QLabel* rechnungsbetrag = nullptr;
    QLabel* gesamtsumme = nullptr;
    QPushButton *btnHinzufuegen = nullptr, *btnLoeschen = nullptr, *btnKopieren = nullptr, *btnStammdaten = nullptr, *btnBestellung = nullptr;
    QPushButton *okButton = nullptr, *abbrechenButton = nullptr;

private:
    void fuellen();
    void feldLeiste();
    bool zeileGueltig() const { return aktuell_ >= 0 && aktuell_ < int(k_->zeilen().size()); }
    std::unique_ptr<accounting::Kontierung> k_;
    int aktuell_ = -1;
    bool fuellt_ = false;
};

// An amount as the Sage KHK and account assignment forms show it: "1.234,50".
QString khkBetragText(const db::Decimal& d);

}  // namespace mivo::exchange::forms
