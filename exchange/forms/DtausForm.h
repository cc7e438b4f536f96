#pragma once

#include "exchange/accounting/Ueberweisung.h"
#include "ui/base/StandardForm.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace mivo::exchange::forms {

// "DTAUS-Datei erstellen": the ticked incoming invoices with what is still to be paid, the own
// account to pay from, the execution date; OK writes the DTAUS file and, on request, books the
// payments. Nothing is written to the database before the file is saved.
class DtausForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    // The grid's sixteen columns, from the payee to the amount.
    enum Spalte {
        Empfaenger, Rechnungsnr, Rechnungsbetrag, Gutschrift, Bezahlt, Konto, Blz, Bank, Verwend1, Verwend2, Verwend3, Verwend4,
        Zahlart, Skonto, Einbehalt, Betrag, kSpalten
    };

    DtausForm(const ui::FormSetup& setup, const QVector<qint64>& rechnungen, const QDate& heute = QDate::currentDate(),
              QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    // What the run asks outside itself: the file's place (empty: cancelled) and the print of a
    // report over its rows (the cover sheet after saving, the list by "Drucken").
    std::function<QString()> dateiWaehlen;
    std::function<void(const report::Rows& rows, const QString& bericht)> drucken;

    const std::vector<accounting::Ueberweisung>& zeilen() const { return zeilen_; }
    void okClick();
    void druckenClick();
    // Takes the edited cell of the row back into the run (recomputing after skonto or einbehalt).
    void zelleUebernehmen(int row, int column);

    QComboBox* konten = nullptr;
    QLineEdit* konto = nullptr;
    QLineEdit* inhaber = nullptr;
    QLineEdit* blz = nullptr;
    QLineEdit* bank = nullptr;
    QDateEdit* ausfuehrung = nullptr;
    QLineEdit* summe = nullptr;
    QTableWidget* grid = nullptr;
    QPushButton* druckenButton = nullptr;
    QPushButton* ok = nullptr;
    QPushButton* abbrechen = nullptr;

private:
    void kontoWaehlen(int index);
    void gridFuellen();

    bool geoeffnet_ = false;
    bool fuellt_ = false;
    QDate heute_;
    std::vector<accounting::Absenderkonto> absender_;
    std::vector<accounting::Ueberweisung> zeilen_;  // every row, for "Drucken"
    std::vector<int> gezeigt_;                      // grid row -> index into zeilen_
};

}  // namespace mivo::exchange::forms
