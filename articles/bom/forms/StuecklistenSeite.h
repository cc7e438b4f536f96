#pragma once

#include "articles/bom/Zeilenliste.h"
#include "articles/bom/forms/Seitenzeile.h"
#include "articles/bom/forms/Zeilenseite.h"
#include "articles/forms/ArtikelSeite.h"

#include <QHash>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QTabBar;
class QWidget;

namespace mivo::db {
class Database;
}
namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class BaseComboText;
class BaseGrid;
class BaseOptGrp;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::articles {
struct MaterialForm;
}

namespace mivo::articles::bom {

class Importknoepfe;
class Preisbereich;
class Zeilenknoepfe;

// The page "Stückliste" of the article form as a grid: one tab per cost type (or a list with
// more than twelve), the line grid with its totals, the grid of what lies beneath the current
// line, and the controls of the current line, bound to the form's buffered `stueckliste`.
// Moving to another row commits the line left; a conflict with another workstation is told and
// the edit stays in the buffer.
class StuecklistenSeite : public ArtikelSeite, public Zeilenseite {
    Q_OBJECT
public:
    StuecklistenSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);

    void aktivieren(bool erstes) override;
    void auffrischen() override;

    // `set_ds`: makes the line grid's current row the current line (rebuilding the sub-lines),
    // or with an id that line (a row of the sub-line grid), keeping the sub-lines.
    void setDs(qint64 id = 0, bool ausUnterzeilen = false);
    // The id of the cost type shown: the tag of the active tab or the list's choice; −1 "Gesamt".
    qint64 getgrpid() const override;
    db::DataSession& session() const override;
    qint64 eigner() const override { return owner_; }
    ui::BaseComboText& komponente() const override { return *artikel; }
    void zeilenGeaendert(Zeilenaenderung was, qint64 id) override;
    void vorSortieren() override { zeilenNeu(); }
    // Rebuilds the line cursor for the cost type shown (the line grid's refresh).
    void zeilenNeu();
    // `lchanged`: recalculates the current line, updates its row and the totals.
    void neuBerechnen() override;
    void refreshtotal();
    // With "Fremdleistungen als Stücklisteneinträge" "1": the current line's coatings as
    // outside-work lines of the bill, brought up to date and shown.
    void beschichtungenaktualisieren();
    static bool beschichtungenAlsZeilen();
    // The page's own refresh steps, then the controls (the line list is not rebuilt).
    void seiteAuffrischen();
    // What leaving a control after a change does: the component lookup (take-over), the
    // quantity, the overhead box, the cost type, the description.
    void komponenteGewaehlt() override;
    void mengeVerlassen();
    void zuschlagVerlassen();
    void kostenartGewaehlt();
    void beschreibungVerlassen();
    // "Ansehen" of the component lookup: the line is the context of the opened form
    // (`akt_nstuid`) and committed first, so that the form reads it.
    void komponenteOeffnen();
    // The drawing's form, opened from its lookup and waited for, has closed.
    void zeichnungGeschlossen();

    // The controls other code and the tests reach.
    QTabBar* seiten = nullptr;           // Basepageframe1
    QComboBox* kostenartListe = nullptr;  // Basecombo4
    ui::BaseGrid* grid1 = nullptr;
    ui::BaseGrid* grid2 = nullptr;
    QLineEdit *sumMat = nullptr, *sumTeile = nullptr, *gesKg = nullptr, *gesQm = nullptr;
    QLabel* komponentenLabel = nullptr;  // Baselabel1
    ui::BaseComboText* artikel = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;  // Basetextbox8
    ui::BaseComboText* zeichnung = nullptr;  // Basecombotext3, "Zg.-Nr." (type 1235)
    ui::BaseTextBox* menge = nullptr;
    ui::BaseComboText* kostenart = nullptr;  // Basecombotext1
    QLineEdit* zuschlag = nullptr;           // Basetextbox2, "MK-Zuschlag"
    ui::BaseTextBox* verschnitt = nullptr;   // Basetextbox15
    ui::BaseTextBox* teiler = nullptr;       // Basetextbox6
    QComboBox* mengeneinheit = nullptr;      // Basecombo2, the quantity unit
    QComboBox* preiseinheit = nullptr;       // Basecombo3, the price unit
    QLineEdit* bemerkung = nullptr;          // Basetextbox9, first line of the remark for production
    ui::BaseTextBox* zeugnis = nullptr;      // Basetextbox5
    ui::BaseButton* zeugnisSuchen = nullptr; // Basebutton11
    ui::BaseTextBox* zeugnistext = nullptr;  // Basedit2
    QLabel* materialformLabel = nullptr;     // lblmatform
    QComboBox* materialform = nullptr;       // Basecombo1
    QLabel* materialformBild = nullptr;      // the material form's picture
    ui::BaseButton* langtext = nullptr;      // Basebutton5, "Text bearbeiten"
    ui::BaseTextBox *breite = nullptr, *laenge = nullptr, *tiefe = nullptr, *dicke = nullptr, *du = nullptr, *du2 = nullptr;
    QLineEdit* qm = nullptr;
    ui::BaseCheckBox* lqm = nullptr;
    ui::BaseTextBox* gewicht = nullptr;
    ui::BaseCheckBox* lgew = nullptr;  // Basecheckbox2
    ui::BaseTextBox* fertiggewicht = nullptr;
    QLineEdit* einzelgewicht = nullptr;
    ui::BaseComboText* beschichtung = nullptr;  // Basecombotext2
    ui::BaseTextBox* beschichtungPreis = nullptr;
    QWidget* mehrereBeschichtungen = nullptr;  // Container1 with "diverse"
    ui::BaseButton* beschichtungenKnopf = nullptr;  // Basebutton2
    ui::BaseOptGrp* bestellart = nullptr;
    QLabel* bestellMengeLabel = nullptr;
    ui::BaseTextBox *bestellMenge = nullptr, *bestellBreite = nullptr, *bestellLaenge = nullptr, *bestellDicke = nullptr;
    ui::BaseButton* details = nullptr;
    ui::BaseButton* lager = nullptr;
    ui::BaseCheckBox* erledigt = nullptr;  // Basecheckbox1
    ui::BaseTextBox* reihenfolge = nullptr;
    ui::BaseTextBox* position = nullptr;
    Preisbereich* preise = nullptr;
    Zeilenknoepfe* knoepfe = nullptr;  // the line operations

    // The formula editor the formula buttons open (the owner's id and the formula; nullopt
    // when left without OK).
    std::function<std::optional<QString>(db::Database&, qint64, const QString&)> formelEditor;

    int ngrid = 1;
    int ntype = 2;
    Importknoepfe* importKnoepfe = nullptr;  // "Import" and "Zeichnungen anhängen"

private:
    // The build steps of the page, in their order.
    void gitterAnlegen();
    QHBoxLayout* summenAnlegen();
    void komponenteAnlegen(Feldraster& f);
    void mengenAnlegen(Feldraster& f);
    void einheitenAnlegen(Feldraster& f);
    void zeugnisAnlegen(Feldraster& f);
    void abmessungenAnlegen(Feldraster& f);
    void beschichtungAnlegen(Feldraster& f);
    void bestellungAnlegen(Feldraster& f);
    void seiteAnordnen(QHBoxLayout& summen, QGridLayout& felder);
    void gitterVerbinden();
    void komponenteVerbinden();
    void abmessungenVerbinden();
    void zeilenfelderVerbinden();

    db::Cursor* zeile() const { return zeilen_.zeile(); }  // the current line, null when none
    qint64 zeilenId() const { return zeilen_.zeilenId(); }
    QWidget* formelPlatz(ui::BaseTextBox* zahl, const char* feld, const char* name, const char* knopfName);
    void zeilenzeileSchreiben();  // the current line's values into its row of the list shown
    void abmessungGeaendert(bool laengeGeaendert);
    void flaecheVerlassen();
    void beschichtungGewaehlt();
    void flaecheZeigen();
    void bestellartGeklickt();
    void detailsOeffnen();
    void lagerOeffnen();
    void materialformBildZeigen(bool sichtbar, const MaterialForm* form);

    ArtikelSeitenKontext& kontext_;
    qint64 owner_ = 0;
    Seitenzeile zeilen_;
    bool aufbau_ = false;
    qint64 unterFuer_ = -1;  // the line the sub-line grid was built for
    struct Formelfeld {
        ui::BaseTextBox* zahl;
        ui::BaseTextBox* formel;
        const char* feld;
    };
    std::vector<Formelfeld> formelFelder_;
    db::Decimal zeilenFlaeche_;  // the area the coatings take, as last shown
};

}  // namespace mivo::articles::bom
