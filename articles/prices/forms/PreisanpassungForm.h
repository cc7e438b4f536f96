#pragma once

#include "articles/prices/Artikelliste.h"
#include "articles/prices/EkPreisanpassung.h"
#include "articles/prices/forms/WertZeile.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace mivo::db {
class Database;
}

namespace mivo::articles::prices {

class PreisReiter;

// `preisanpassung` "Preisanpassung": the purchase prices of the handed-over articles changed at
// once, or each supplier's latest order price taken over; tab "Einkaufspreise" of the three.
class PreisanpassungForm : public QWidget {
    Q_OBJECT
public:
    PreisanpassungForm(db::Database& db, Artikelliste liste, QWidget* parent = nullptr);

    const Artikelliste& liste() const { return liste_; }
    // OK: validates, asks for every supplier when none is chosen, runs, reports and closes.
    // False when the form stays open (declined, bad value, failure told).
    bool ok();
    // "Preise manuell anpassen": closes and opens "Preise erfassen" on the same articles.
    void manuell();
    // The options as the controls stand; none with the message shown for a bad value.
    std::optional<EkAnpassung> optionen() const;

    QRadioButton* nurAusgewaehlte = nullptr;
    QRadioButton* alleArtikel = nullptr;
    QComboBox* lieferant = nullptr;
    QComboBox* artikelgruppe = nullptr;
    WertZeile aenderung, legierung, rabatt, schrott, teuerung, kalkulation, zuschlag1, zuschlag2;
    QComboBox* art = nullptr;  // "%", "€"
    QCheckBox* waehrungHaken = nullptr;
    QComboBox* waehrung = nullptr;
    QCheckBox* standard = nullptr;
    QCheckBox* letzteBestellung = nullptr;
    QPushButton* btnManuell = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnAbbrechen = nullptr;
    PreisReiter* reiter = nullptr;

private:
    void uebernahmeModus(bool an);
    db::Database& db_;
    Artikelliste liste_;
};

}  // namespace mivo::articles::prices
