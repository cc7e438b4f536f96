#pragma once

#include "sales/shipping/Versandart.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <functional>

class QTabWidget;
class QToolButton;

namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class BaseCombo;
class BaseEdit;
class BaseGrid;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// The shipping-method master `versandart(id, folder)`: name, tracking link template, carrier
// address, shipping-paper template and printer, self-pickup, folders, and on the second tab
// the price steps of the transport costs. Everything stays in the form's buffers until OK.
class VersandartForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = versandart::kTyp;

    // The address picker of the "Anschrift" button: the chosen address id, 0 or less when none.
    using AdressWahl = std::function<qint64(QWidget* parent)>;

    // id 0 (or less) makes a new method; an id that is not found is told ("nicht gefunden")
    // and the form must not be shown. nkat: the folder the method is filed in.
    VersandartForm(const ui::FormSetup& setup, qint64 id, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
                   QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }
    qint64 vsdid() const { return vsdid_; }
    void setAdressWahl(AdressWahl wahl) { adressWahl_ = std::move(wahl); }
    void setDrucker(const QStringList& namen);  // the printers offered (default: the workstation's)

    // "Hinzufügen", "Löschen" and the down-arrow key of the price-step grid.
    void stufeHinzufuegen();
    void stufeLoeschen();
    void pfeilRunter();
    // The pick button beside "Anschrift".
    void anschriftWaehlen();

    QTabWidget* seiten = nullptr;
    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseEdit* web = nullptr;
    ui::BaseEdit* anschrift = nullptr;
    QToolButton* anschriftKnopf = nullptr;
    ui::BaseCombo* versandpapiere = nullptr;
    ui::BaseCombo* drucker = nullptr;
    ui::BaseCheckBox* selbstabholung = nullptr;
    ui::KatTreeView* ordner = nullptr;
    ui::BaseGrid* stufen = nullptr;  // built with its tab: null until then
    ui::BaseButton* hinzufuegen = nullptr;
    ui::BaseButton* loeschen = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* allgemeinSeite();
    // Builds the price-step tab's contents (buttons and grid) once.
    void kostenSeite();

    QWidget* kostenTab_ = nullptr;
    AdressWahl adressWahl_;
    qint64 vsdid_ = 0;
    bool geoeffnet_ = false;
};

}  // namespace mivo::sales::forms
