#pragma once

#include "exchange/accounting/KhkRechnungslauf.h"
#include "ui/base/StandardForm.h"

#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace mivo::exchange::forms {

// `reg_buchen_khk`: the marked outgoing invoices and credit notes of the lists -68 (hand-over)
// and -69 (cancellation) with their "Buchen" ticks, the proof's booking period; OK hands the
// ticked ones over to Sage KHK, "Abbrechen" closes without writing anything.
class KhkRechnungForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 1069;

    KhkRechnungForm(const ui::FormSetup& setup, std::vector<accounting::KhkRechnung> rechnungen, QString programmordner,
                    const QDate& heute = QDate::currentDate(), QWidget* parent = nullptr);
    ~KhkRechnungForm() override;
    // Opens only with at least one document; the message is shown when there is none.
    bool geoeffnet() const { return !rechnungen_.empty(); }

    // The list with the grid's ticks.
    std::vector<accounting::KhkRechnung> rechnungen() const;
    void okClick();
    // The dienste the run uses; a test replaces the printer.
    accounting::KhkRechnungslaufDienste dienste;
    const accounting::KhkRechnungslaufErgebnis& ergebnis() const { return ergebnis_; }

    QTableWidget* raster = nullptr;
    QCheckBox* nachweisDrucken = nullptr;
    QLineEdit *monat = nullptr, *jahr = nullptr;
    QPushButton *ok = nullptr, *abbrechen = nullptr;
    static constexpr int kSpalteBuchen = 6;

private:
    void fehlerZeigen(const std::vector<accounting::KhkFehler>& fehler);

    std::vector<accounting::KhkRechnung> rechnungen_;
    QString programmordner_;
    accounting::KhkRechnungslaufErgebnis ergebnis_;
};

// The documents of the main list's marked ids for the hand-over (-69: cancellation); with none
// the user is told "Keine zu buchenden Vorgänge gefunden" and the list is empty.
std::vector<accounting::KhkRechnung> khkRechnungenZumBuchen(db::Database& db, const std::vector<qint64>& markiert, int aktTyp);

}  // namespace mivo::exchange::forms
