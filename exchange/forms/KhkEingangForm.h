#pragma once

#include "exchange/accounting/KhkEingangUebergabe.h"
#include "ui/base/StandardForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace mivo::exchange::forms {

// `erg_buchen_khk` (lists -71 and -72): the incoming invoices and credit notes to hand over to
// Sage KHK, each with its tick "Buchen"; OK runs the hand-over and closes once it got past its
// first checks, "Abbrechen" closes with nothing written. The booking month and year are shown
// for the accounting's sake only: this hand-over prints no proof.
class KhkEingangForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 1071;
    KhkEingangForm(const ui::FormSetup& setup, std::vector<accounting::KhkEingangsRechnung> liste, bool storno, QString programmordner,
                   QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    // The list with the grid's ticks.
    std::vector<accounting::KhkEingangsRechnung> liste() const;
    void okClick();
    const accounting::KhkEingangsErgebnis& ergebnis() const { return ergebnis_; }

    QLabel* ueberschrift = nullptr;
    QTableWidget* raster = nullptr;
    QLineEdit *buchungsmonat = nullptr, *buchungsjahr = nullptr;
    QPushButton *ok = nullptr, *abbrechen = nullptr;

private:
    std::vector<accounting::KhkEingangsRechnung> liste_;
    bool storno_;
    QString programmordner_;
    accounting::KhkEingangsErgebnis ergebnis_;
};

}  // namespace mivo::exchange::forms
