#pragma once

#include "frame/forms/UserauswahlTree.h"
#include "masters/persons/PersonSatz.h"
#include "platform/os/PathMapper.h"
#include "ui/base/StandardForm2.h"

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class BaseOptGrp;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::masters::forms {

// `person(nid, nkat)`: one person (user and employee) on seven pages. Every change, including
// the employee address made by "Details", the vacation rows of "Neu" and "Löschen" and the
// rights take-over, stays in the form's buffers until OK saves them in one transaction;
// Cancel leaves the tables as they were.
class PersonForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 8;
    PersonForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    persons::PersonStand stand;

    // What the user does, callable as the controls call it.
    void loginVerlassen();
    void karteVerlassen(ui::BaseTextBox* box);
    void passwortVerlassen();
    void schichtGewaehlt(int schicht);
    void rechteUebernehmenClick();
    void detailsClick();
    void bildWaehlen(bool unterschrift, const QString& datei);
    void urlaubNeuClick();
    void urlaubLoeschenClick();
    void seiteGezeigt(int seite);

    // The user choice of the take-over; default: `userauswahl` over the tenant.
    std::function<std::optional<frame::UserauswahlAnswer>(const frame::UserauswahlRequest&)> personenwahl;

    // The pages after the first are filled when first shown; their controls are null until then.
    QTabWidget* seiten = nullptr;
    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* login = nullptr;
    ui::BaseTextBox* kuerzel = nullptr;
    ui::BaseTextBox* nachname = nullptr;
    ui::BaseTextBox* vorname = nullptr;
    ui::BaseTextBox* karte = nullptr;
    ui::BaseTextBox* karte2 = nullptr;
    QLabel* passwortLabel = nullptr;
    QLineEdit* passwort = nullptr;
    QLabel* bild = nullptr;
    QLabel* unterschrift = nullptr;
    ui::BaseCheckBox* schichtarbeit = nullptr;
    ui::BaseOptGrp* schicht = nullptr;
    QLineEdit* woche = nullptr;
    std::array<ui::BaseCheckBox*, 10> flags{};
    ui::BaseTextBox* filter = nullptr;
    ui::BaseButton* uebernehmen = nullptr;
    ui::BaseButton* druckrechte = nullptr;
    ui::BaseCheckBox* keineZeit = nullptr;
    ui::BaseCheckBox* nichtRunden = nullptr;
    ui::BaseCheckBox* trennen = nullptr;
    QWidget* samstag = nullptr;
    QWidget* sonntag = nullptr;
    QTreeWidget* gruppen = nullptr;
    QTreeWidget* fertigung = nullptr;
    QTreeWidget* arbeitsschritte = nullptr;
    QTreeWidget* bundeslaender = nullptr;
    QTableWidget* urlaub = nullptr;
    QTableWidget* lager = nullptr;
    QComboBox* artikelgruppe = nullptr;

protected:
    bool beforeSave() override;
    void showEvent(QShowEvent* event) override;

private:
    // A category folder as offered on "Kategorien/Gruppen", read at opening.
    struct Ordner {
        qint64 id = 0;
        QString text;
        bool drin = false;
    };
    void seiteFuellen(int seite);
    QString masseSchluessel(int seite);
    void personendaten(QWidget* seite);
    void kategorien(QWidget* seite);
    void taetigkeiten(QWidget* seite);
    void urlaubsseite(QWidget* seite);
    void ueberstunden(QWidget* seite);
    void lagerseite(QWidget* seite);
    void bundeslandseite(QWidget* seite);
    void titelSetzen();
    void bilderZeigen();
    std::vector<Ordner> ordnerLesen(int art);
    void ordnerBaum(QTreeWidget* baum, int art, const std::vector<Ordner>& ordner);
    void ordnerGetickt(QTreeWidgetItem* item, int art);
    void arbeitsschritteBauen();
    void bundeslaenderBauen();
    void urlaubBauen();
    void urlaubLesen();
    void lagerBauen();
    void artikelgruppenFuellen();
    void schichtZeigen();

    bool geoeffnet_ = false;
    bool passwortGeaendert_ = false;
    bool urlaubGezeigt_ = false;
    std::array<bool, 7> gefuellt_{};
    std::vector<Ordner> gruppenOrdner_, fertigungOrdner_;
    bool ordnerAendern_ = false;
    os::PathMapper pfade_;
};

}  // namespace mivo::masters::forms
