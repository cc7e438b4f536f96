#pragma once

#include "masters/properties/Nummernkreis.h"
#include "masters/properties/Rechteseite.h"
#include "ui/base/StandardForm2.h"

#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QTableWidget;

namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class BaseEdit;
class BaseOptGrp;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::masters::properties::forms {

// Where the form was opened from: the folder id (> 0 a folder, -1 a generated tree node whose
// folder row is made on demand, 0 a menu node, below -1 a print definition), the node key, the
// node's text, its type code and whether it has sub-folders.
struct Knoten {
    qint64 folderId = 0;
    QString key;
    QString text;
    int typ = 0;
    bool hatKinder = false;
    QString tabelle;  // the table of the type's first registry row
};

// The properties form `eigenschaften` of one folder, menu node or print definition: the page
// "Allgemein" of a folder, the denied rights of the key ("Berechtigungen") and its number range
// ("Nummernkreis").
class EigenschaftenForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    // The user picker behind "Hinzufügen": the chosen holder, none when cancelled.
    using InhaberWahl = std::function<std::optional<Inhaber>()>;

    EigenschaftenForm(const ui::FormSetup& setup, const Knoten& knoten, InhaberWahl wahl = {}, QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }
    int typ() const { return typ_; }
    qint64 folderId() const { return folderId_; }
    Rechteseite& rechte() { return *rechte_; }

    // Rights page.
    void inhaberWaehlen(int zeile);
    void hinzufuegen();
    void entfernen();
    // "Vorgaben": a new custom field definition of the folder, and removing the selected one.
    void feldHinzufuegen(const QString& name, const QString& typ, const QString& kbez);
    void feldEntfernen(int zeile);
    // Number range page.
    void eigeneNummerierung(bool an);
    void zaehlerZeigen();

    QTabWidget* seiten = nullptr;
    ui::BaseButton* monatsordner = nullptr;  // order folders only
    // "Allgemein"
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseTextBox* position = nullptr;
    ui::BaseEdit* filter = nullptr;
    ui::BaseCheckBox* immerSichtbar = nullptr;
    ui::BaseCheckBox* ohneZuordnung = nullptr;
    // The folder kind (addresses: customers, suppliers ...; user groups; planning), null for
    // types without kinds.
    ui::BaseOptGrp* art = nullptr;
    // Address folders: what their kind means to the documents' address boxes (read-only).
    QPlainTextEdit* hinweis = nullptr;
    // "Berechtigungen"
    QTableWidget* inhaberListe = nullptr;
    QLabel* rechteFuer = nullptr;
    QTableWidget* rechteListe = nullptr;
    ui::BaseButton* hinzufuegenKnopf = nullptr;
    ui::BaseButton* entfernenKnopf = nullptr;
    // "Vorgaben"
    QTableWidget* felder = nullptr;
    bool lvorgabenchange = false;
    bool lfeldchanged = false;
    // "Kugeln": per ball short and long caption, shown, shown on positions (orders only)
    struct Kugel {
        QLineEdit* kurz = nullptr;
        QLineEdit* lang = nullptr;
        QCheckBox* sichtbar = nullptr;
        QCheckBox* position = nullptr;
    };
    std::vector<Kugel> kugeln;
    // "Nummernkreis"
    QCheckBox* eigene = nullptr;
    QLineEdit* maske = nullptr;
    QLineEdit* maske2 = nullptr;
    QLineEdit* von = nullptr;
    QLineEdit* bis = nullptr;
    QComboBox* ruecksetzen = nullptr;
    QDateEdit* datum = nullptr;
    QLabel* zaehlerLabel = nullptr;
    QLineEdit* zaehler = nullptr;
    ui::BaseButton* aendern = nullptr;

protected:
    bool beforeSave() override;
    void afterSave() override;

private:
    QWidget* allgemeinSeite();
    QWidget* rechteSeite();
    QWidget* nummernSeite();
    QWidget* vorgabenSeite();
    QWidget* kugelnSeite();
    void kugelnSchreiben();
    void felderAufbauen();
    void inhaberAufbauen();
    void rechteAufbauen();
    void bereichAnzeigen();
    void bereichSchreiben();
    db::Cursor* bereichZeile();

    Knoten knoten_;
    QString key_;
    int typ_ = 0;
    qint64 folderId_ = 0;
    InhaberWahl wahl_;
    std::unique_ptr<Rechteseite> rechte_;
    std::vector<Inhaber> inhaber_;
    int aktuellerInhaber_ = -1;
    QString zaehlerKey_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::masters::properties::forms
