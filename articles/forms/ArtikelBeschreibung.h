#pragma once

#include "platform/os/PathMapper.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <QWidget>

class QLabel;
class QTabBar;

namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class BaseCombo;
class BaseComboArtikel;
class BaseEdit;
class BaseOptGrp;
class BaseTextBox;
class StandardForm2;
}  // namespace mivo::ui

namespace mivo::articles {

struct ArtikelFormStand;
class ArtikelBeschreibungSeiten;

// Page "Beschreibung" of the article form: number, EAN, names per language, the replacement
// article, weights, picture and the inner pages. Bound to the form's cursors "artikel" and
// "artzusatz" (when open); nothing is saved here except the replacement in the bills of
// material, which the user confirms and which is written at once.
class ArtikelBeschreibung : public QWidget {
    Q_OBJECT
public:
    ArtikelBeschreibung(ui::StandardForm2& form, ArtikelFormStand& stand, QWidget* parent = nullptr);

    // Leaving the controls (the tests call them as the focus change does).
    bool nummerVerlassen();   // false keeps the focus: a forbidden duplicate
    bool revisionVerlassen();
    void eanVerlassen();
    void kurzbezVerlassen();
    void ersatzVerlassen();
    // Enables the weights by the bill of material, the user's purchase-price right and the
    // manual flag; the form calls it when the page is activated.
    void gewichtRegel();
    void gewichtBerechnen();
    // Stores a chosen picture file (in the form every workstation reaches) and shows it.
    void bildSetzen(const QString& datei);
    void bildLoeschen();
    // "O": the picture in the program the system opens it with; without a picture, or when its
    // file is missing, says so.
    void bildOeffnenKlick();
    void uebersetzen();
    // Binds the two names to the article (tab 0) or to its texts in the tab's language.
    void spracheWaehlen(int tab);
    // Shows every bound control again and applies the rules that follow the data.
    void aktualisieren();

    void setRechte(ui::RightsCheck rechte);
    // Maps local folders of a chosen picture back to the stored drive or share.
    os::PathMapper pfade;

    ui::BaseTextBox *nummer = nullptr, *revision = nullptr, *altnummer = nullptr, *ean = nullptr, *kurzbez = nullptr;
    ui::BaseEdit* langbez = nullptr;
    ui::BaseButton *textBearbeiten = nullptr, *uebersetzenKnopf = nullptr;
    ui::BaseCheckBox* nichtMehrVerwenden = nullptr;
    ui::BaseComboArtikel* ersatz = nullptr;
    QLabel* ersatzFuer = nullptr;
    ui::BaseTextBox *gewicht = nullptr, *dinGewicht = nullptr;
    ui::BaseCombo* gewichtsart = nullptr;
    ui::BaseButton* gewichtRechnen = nullptr;
    ui::BaseCheckBox *gewichtManuell = nullptr, *stuecklisteUnterpos = nullptr, *keineZeichnung = nullptr;
    QLabel* bild = nullptr;
    ui::BaseButton *bildWaehlen = nullptr, *bildEntfernen = nullptr, *bildOeffnen = nullptr;
    ui::BaseOptGrp* tourStatus = nullptr;
    QTabBar* sprachen = nullptr;
    ArtikelBeschreibungSeiten* seiten = nullptr;

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void sprachenAufbauen();
    void ersatzFuerLesen();
    void bildZeigen();
    qint64 artikelId() const;
    QString ordnerSchluessel() const;

    ui::StandardForm2& form_;
    ArtikelFormStand& stand_;
    ui::RightsCheck rechte_;
};

}  // namespace mivo::articles
