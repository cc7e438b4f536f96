#pragma once

#include "stock/postings/Bestandsbuchung.h"
#include "stock/postings/Lagerposten.h"

#include <QDialog>

#include <optional>
#include <vector>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace mivo::db {
class Database;
}

namespace mivo::ui {
class BaseButton;
class BaseComboText;
}

namespace mivo::stock::postings::forms {

// `bestandsbuchung` "Lagerbuchungen": books one article into or out of stock by hand, or moves
// a quantity between places or order positions; every posting goes through the posting
// routine. Opened with an article and a sales position (each 0 when none); it locks no record.
class BestandsbuchungForm : public QDialog {
    Q_OBJECT
public:
    BestandsbuchungForm(db::Database& db, qint64 artikel, qint64 adtid, QWidget* parent = nullptr);

    Buchungsart art() const;
    // A click on an option: the mode's controls, the mode kept for the workstation.
    void setArt(Buchungsart art);
    // The article change: the parcel list rebuilt; `geaendert` (a new choice) also takes the
    // list's current row into the fields, or the article's own dimensions without one.
    void artikelWechsel(qint64 artikel, bool geaendert);
    // A row of the parcel list into the fields.
    void postenNehmen(int row);
    // Typing in "Art.Nr. / Bestell-Nr." and leaving it.
    void nummerGetippt(const QString& text);
    void nummerVerlassen();
    // Leaving a position field, and its "Öffnen" (the navigator as picker).
    void positionVerlassen(bool ziel);
    void positionWaehlen(bool ziel);
    // "Buchen" and "Buchen u. Schließen": false when refused.
    bool buchen(bool schliessen = false);

    qint64 artikel() const { return nartid_; }
    qint64 nadtid() const { return nadtid_; }
    qint64 nadtid2() const { return nadtid2_; }
    const std::vector<Lagerposten>& liste() const { return liste_; }

    QButtonGroup* modus = nullptr;
    QLineEdit* nummer = nullptr;
    QTableWidget* treffer = nullptr;
    ui::BaseComboText* artikelBox = nullptr;
    ui::BaseComboText* lagerort = nullptr;
    ui::BaseComboText* lagerort2 = nullptr;
    QLabel* von = nullptr;
    QLabel* nach = nullptr;
    QLabel* nachPosition = nullptr;
    QLineEdit* position = nullptr;
    QLineEdit* position2 = nullptr;
    ui::BaseButton* positionOeffnen = nullptr;
    ui::BaseButton* position2Oeffnen = nullptr;
    QDoubleSpinBox* laenge = nullptr;
    QDoubleSpinBox* breite = nullptr;
    QDoubleSpinBox* staerke = nullptr;
    QLineEdit* charge = nullptr;
    QLineEdit* details = nullptr;
    QComboBox* buchungstext = nullptr;
    QDoubleSpinBox* preis = nullptr;
    QDoubleSpinBox* menge = nullptr;
    QDateEdit* datum = nullptr;
    QLineEdit* gesamtbestand = nullptr;
    QTableWidget* posten = nullptr;
    ui::BaseButton* cmdBuchen = nullptr;
    ui::BaseButton* cmdBuchenSchliessen = nullptr;
    ui::BaseButton* cmdEnde = nullptr;

private:
    void artikelNehmen(qint64 id);
    void positionenZeigen();
    void listeZeigen(int zeile);
    db::Database& db_;
    std::vector<Lagerposten> liste_;
    qint64 nartid_ = 0, nadtid_ = 0, nadtid2_ = 0;
    std::optional<qint64> nalaid_;
    bool oeffnung_ = true;
    bool fuellen_ = false;  // the list is filled by code: no parcel is taken
};

}  // namespace mivo::stock::postings::forms
