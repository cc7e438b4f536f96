#pragma once

#include "stock/levels/Lagereintrag.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mivo::db {
class Database;
}

namespace mivo::stock::levels::forms {

// The entry form `artlager(entry, article)`: one stock entry with its dimensions, charge,
// dates, opening stock and prices, the values of one quantity unit recomputed on every
// refresh. OK stores it with the article's stock and a movement for a changed stock; the
// entry exists only in the form until then, so cancel leaves nothing.
class ArtlagerForm : public QDialog {
    Q_OBJECT
public:
    ArtlagerForm(db::Database& db, qint64 eintrag, qint64 artikel, QWidget* parent = nullptr);
    ~ArtlagerForm() override;
    // False when the entry was not found ("nicht gefunden" went to the error log) or another
    // workstation holds its record lock: not to be shown.
    bool gueltig() const { return gueltig_; }
    const Lagereintrag& eintrag() const { return e_; }

    // OK: the entry read from the boxes, then stored; false keeps the form open.
    bool speichern();
    // The values of one quantity unit and the unit captions, from the boxes.
    void auffrischen();
    void berechnen();          // "<< berechnen"
    void ausStammdaten();      // "<< aus Stammdaten aktualiseren"

    QComboBox* lagerplatz = nullptr;
    QLineEdit *laenge = nullptr, *breite = nullptr, *staerke = nullptr;
    QLineEdit *bestand = nullptr, *abestand = nullptr, *adatum = nullptr, *datum = nullptr;
    QLineEdit *charge = nullptr, *details = nullptr, *reserviert = nullptr;
    QLineEdit *ek = nullptr, *zuschlag = nullptr, *wert = nullptr, *vk = nullptr, *wertVk = nullptr, *gewicht = nullptr;
    QCheckBox* rest = nullptr;
    QLabel *bestandEinheit = nullptr, *reserviertEinheit = nullptr, *ekBeschriftung = nullptr, *wertBeschriftung = nullptr;
    QPushButton *ok = nullptr, *abbrechen = nullptr, *berechnenKnopf = nullptr, *stammdatenKnopf = nullptr;

protected:
    void reject() override;

private:
    void bauen();
    void sperren();
    void zeigen();
    // The boxes into the entry; false (with the message) on a text that is no number or date.
    bool lesen();
    db::Database& db_;
    Lagereintrag e_;
    db::Decimal geladen_;  // the stock as the form opened it
    bool gueltig_ = true;
    bool sperre_ = false;  // this form took the entry's record lock
    bool geaendert_ = false;
};

}  // namespace mivo::stock::levels::forms
