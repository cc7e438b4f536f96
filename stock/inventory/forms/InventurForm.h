#pragma once

#include "stock/inventory/Inventur.h"
#include "ui/base/StandardForm2.h"

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace mivo::ui {
class BaseCheckBox;
class BaseComboText;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::stock::inventory::forms {

// `inventur(nid, nkat)` "Inventur": one stocktaking sheet (type 7001) and its counted lines,
// valued at purchase and sales price, written into a new workbook by "Drucken". Lines added or
// deleted on a stored sheet are stored at once; those of a new sheet wait for its OK, so that
// Cancel of a new sheet leaves no lines behind.
class InventurForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 7001;
    InventurForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    void hinzufuegen();
    // "Löschen": the shown lines offered in the multi-select dialog, the ticked ones deleted.
    void loeschen();
    // Deletes the lines by id; one no longer found is told ("Löschen fehlgeschlagen") and the
    // others go on.
    void zeilenLoeschen(const std::vector<qint64>& ids);
    // Recalculates the current line: piece values, weight, list and sums.
    void zeileBerechnen();
    // The article of the current line changed: its prices and dimensions, then recalculation.
    void artikelGewaehlt();
    void listeAufbauen();
    // "Drucken" to `pfad` (asked for when empty).
    bool drucken(QString pfad = {});
    const Inventurliste& liste() const { return liste_; }

    ui::BaseTextBox *jahr = nullptr, *blatt = nullptr, *datum = nullptr;
    ui::BaseCheckBox* gesperrt = nullptr;
    ui::BaseComboText *material = nullptr, *lagerort = nullptr;
    ui::BaseTextBox *inventar = nullptr, *laenge = nullptr, *breite = nullptr, *staerke = nullptr, *menge = nullptr, *ek = nullptr,
                    *vk = nullptr, *charge = nullptr, *gewicht = nullptr, *notiz = nullptr;
    QLineEdit *suchen = nullptr, *summeEk = nullptr, *summeVk = nullptr;
    QPushButton *plus = nullptr, *minus = nullptr, *druck = nullptr;
    QTableWidget* grid = nullptr;

private:
    std::vector<Inventurposten> posten();
    void zeileWaehlen(qint64 id);
    void freigeben();
    void linienSpeichern();
    bool neu_ = false;
    bool geoeffnet_ = false;
    qint64 id_ = 0;
    Inventurliste liste_;
    Abmessungsfreigabe freigabe_;
};

}  // namespace mivo::stock::inventory::forms
