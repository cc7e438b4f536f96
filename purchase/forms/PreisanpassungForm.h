#pragma once

#include "purchase/EkPreisanpassung.h"
#include "articles/prices/forms/PreisanpassungRahmen.h"
#include "articles/prices/forms/WertZeile.h"

class QCheckBox;
class QComboBox;

namespace mivo::ui {
class BaseComboText;
}

namespace mivo::purchase::forms {

// `preisanpassung` "Preisanpassung": the purchase prices of the handed-over articles changed at
// once, or each supplier's latest order price taken over; tab "Einkaufspreise" of the three.
// "Preise manuell anpassen" opens "Preise erfassen" on the same articles.
class PreisanpassungForm : public articles::prices::PreisanpassungRahmen {
    Q_OBJECT
public:
    PreisanpassungForm(db::Database& db, articles::prices::Artikelliste liste, QWidget* parent = nullptr);

    // OK: validates, asks for every supplier when none is chosen, runs, reports and closes.
    // False when the form stays open (declined, bad value, failure told).
    bool ok() override;
    // The options as the controls stand; none with the message shown for a bad value.
    std::optional<EkAnpassung> optionen() const;

    // The addresses filed in supplier folders; empty: every supplier.
    ui::BaseComboText* lieferant = nullptr;
    // Empty: every group.
    ui::BaseComboText* artikelgruppe = nullptr;
    articles::prices::WertZeile aenderung, legierung, rabatt, schrott, teuerung, kalkulation, zuschlag1, zuschlag2;
    QComboBox* art = nullptr;  // "%", "€"
    QCheckBox* waehrungHaken = nullptr;
    QComboBox* waehrung = nullptr;
    QCheckBox* standard = nullptr;
    QCheckBox* letzteBestellung = nullptr;

private:
    void uebernahmeModus(bool an);
};

}  // namespace mivo::purchase::forms
