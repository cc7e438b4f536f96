#pragma once

#include "platform/db/Decimal.h"
#include "ui/base/StandardForm.h"

#include <QDate>
#include <vector>

class QComboBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace mivo::ui {
class BaseButton;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::exchange::forms {

// The computation dialog `umsaetze` ("Berechnung Umsätze"): the period, OK computes and closes,
// "Abbrechen" sets `labort`, "Umsätze ändern" opens `umsaetze2`.
class UmsatzBerechnungForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    UmsatzBerechnungForm(const ui::FormSetup& setup, const QDate& heute, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    // True when the months were computed (the dialog closes); false keeps it open.
    bool okClick();
    void cancelClick();
    void aendernClick();

    bool labort = false;
    QDate dvon, dbis;

    ui::BaseTextBox* von = nullptr;
    ui::BaseTextBox* bis = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;
    ui::BaseButton* aendern = nullptr;
};

// The display form `umsaetze2` ("Umsätze"): the stored rows of existing plants, external or
// internal, corrected by hand; OK saves the corrections and recomputes every row's turnover in
// one transaction.
class UmsatzAnzeigeForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    explicit UmsatzAnzeigeForm(const ui::FormSetup& setup, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    struct Zeile {
        qint64 id = 0, werk = 0;
        int monat = 0, jahr = 0;
        bool intern = false;
        QString bereich;
        db::Decimal reg, altquot, neuquot, gut, schrott, umsatz;
        bool geaendert = false;
    };
    const std::vector<Zeile>& zeilen() const { return zeilen_; }
    void gruppeWaehlen(bool intern);
    void zeileWaehlen(int listenzeile);
    // Takes the edit fields into the current row; false (with a German message) when a figure
    // is no amount.
    bool feldUebernehmen();
    bool okClick();

    QTableWidget* liste = nullptr;
    QRadioButton* extern_ = nullptr;
    QRadioButton* intern_ = nullptr;
    QSpinBox* monat = nullptr;
    QSpinBox* jahr = nullptr;
    QComboBox* bereich = nullptr;
    QLineEdit* rechnungen = nullptr;
    QLineEdit* altquot = nullptr;
    QLineEdit* neuquot = nullptr;
    QLineEdit* gutschriften = nullptr;
    QLineEdit* schrott = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

private:
    void listeFuellen();
    void felderZeigen();
    std::vector<Zeile> zeilen_;
    std::vector<int> sichtbar_;  // indexes into zeilen_ of the listed rows
    int aktuell_ = -1;
    bool zeigt_ = false;
};

}  // namespace mivo::exchange::forms
