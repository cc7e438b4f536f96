#pragma once

#include "purchase/receipt/Wareneingang.h"
#include "ui/base/StandardForm2.h"

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace mivo::purchase::receipt::forms {

// `wareneingang` ("Wareneingang"): what a supplier delivered against the positions of one
// purchase document. Modeless, without record lock; OK stores and posts everything in one go
// and lists the postings that did not go through.
class WareneingangForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    // The grid's columns, in the order of the list's fields.
    enum Spalte {
        kKomplett, kPos, kArtnr, kProdukt, kLagerort, kLager, kAbmessungen, kNorm, kWerkstoff, kZgnr, kAngenommen, kEinzellaenge,
        kGesamtlaenge, kEinheit, kBestellmenge, kReklamiert, kOffen, kVpe, kVpeMenge, kVpeEinheit, kLiefermenge, kEinzelgewicht,
        kGewicht, kCharge, kLieferschein, kLieferdatum, kLagerteil, kUntermengen, kSpalten
    };

    WareneingangForm(const ui::FormSetup& setup, qint64 nbesid, QWidget* parent = nullptr);
    ~WareneingangForm() override;
    bool geoeffnet() const { return geoeffnet_; }

    EingangListe& liste() { return *liste_; }
    // Rebuilds the list from the tables (unsaved edits are dropped) and shows it.
    void gridrefresh();
    // A cell as the user leaves it: the text goes through the row's handler; bad input is told
    // and the cell shows the row as before.
    void zelleGeaendert(int zeile, int spalte, const QString& text);
    void lagerWaehlen(int zeile);

    QTableWidget* grid = nullptr;
    QLabel *ueberschrift = nullptr, *direkt = nullptr;
    QPlainTextEdit* anschrift = nullptr;
    QLineEdit *lsnr = nullptr, *charge = nullptr;
    QDateEdit* datum = nullptr;
    QComboBox* lagerort = nullptr;
    QCheckBox *ausblenden = nullptr, *keineBuchungen = nullptr;
    QPushButton *alles = nullptr, *vorgabe = nullptr, *verschlagworten = nullptr;

protected:
    bool beforeSave() override;

private:
    void zeigen();
    void kopfUebernehmen();
    void archivieren();

    qint64 besid_ = 0;
    std::optional<EingangBeleg> beleg_;
    std::unique_ptr<EingangListe> liste_;
    std::optional<QString> anhang_;
    bool geoeffnet_ = false;
    bool zeigt_ = false;
};

}  // namespace mivo::purchase::receipt::forms
