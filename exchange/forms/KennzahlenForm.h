#pragma once

#include "exchange/statistics/Kennzahlen.h"
#include "ui/base/StandardForm.h"

#include <array>
#include <functional>

class QButtonGroup;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

namespace mivo::exchange::forms {

// Opens the result list `uebersicht` over the session's `details` (and `cursummen`) with the
// type code of its entries. The program fills it; without it a drill-down says so.
using Ergebnisliste = std::function<void(db::DataSession& session, int typ)>;
void setErgebnisliste(Ergebnisliste oeffnen);

// The form `stats2` ("Auswertung Vorgänge"): for a key date the number and net sum of the
// documents of seven kinds on the day, the day before, the week, the month and the year, with
// the stock value and the work in progress; every figure lists its documents. It stores only
// its three options as workstation settings.
class KennzahlenForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    explicit KennzahlenForm(const ui::FormSetup& setup, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    QDateEdit* stichtag = nullptr;
    QPushButton* ok = nullptr;
    QCheckBox* ohneErsteAbschlag = nullptr;  // `ab1`; visible only while `ar_kumuliert` is "0"
    QButtonGroup* datumRechnung = nullptr;   // `val1`: 1 "n. Eingangsdatum", 2 "n. Rechnungsdatum"
    QButtonGroup* datumGutschrift = nullptr; // `val2`: 1 "n. Eingangsdatum", 2 "n. Gutschriftsdatum"
    // anz<p>_<k> and sum<p>_<k>, [k - 1][period]
    std::array<std::array<QLineEdit*, statistics::kPerioden>, statistics::kAbschnitte> anzahl{}, summe{};
    QLineEdit* sumLager = nullptr;
    QLineEdit* sumTeilfertig = nullptr;

    // "OK" and the options: evaluate all figures; the options store their state first.
    void auswerten();
    void abschlagGeklickt(bool an);
    void datumGewaehlt(int abschnitt, int wahl);
    // "..." of figure (k, periode), of the stock value, of the work in progress: evaluates and
    // opens the list; returns the type code handed to the list.
    int detailsAnzeigen(int k, int periode);
    int lagerAnzeigen();
    int teilfertigAnzeigen();

    const statistics::Kennzahlen& kennzahlen() const { return werte_; }

private:
    statistics::KennzahlAuswahl auswahl() const;
    void zeigen();
    void liste(int typ);
    statistics::Kennzahlen werte_;
};

}  // namespace mivo::exchange::forms
