#pragma once

#include "articles/costing/RoutingZeilen.h"
#include "articles/forms/ArtikelSeite.h"
#include "ui/base/Binder.h"

#include <QString>
#include <memory>
#include <vector>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace mivo::ui {
class BaseComboText;
class BaseTextBox;
}

namespace mivo::articles::costing {

// Page "Lohnkosten": the set-time routing of the article (`vorgabezeiten`) or, with `liste`, its
// list variant (`vorgabezeiten2`: own rows only, a second worker per step, the set-up at its own
// rate, the print of the routing). The controls edit the current row of the form's buffered
// `sollzeit`; the list shows every row with hours and labour per material line and the totals.
// A new row of an article that is stored is committed under the normal conflict rules; one of an
// article not yet stored stays in the buffer for the form's save.
class VorgabezeitenSeite : public ArtikelSeite {
    Q_OBJECT
public:
    VorgabezeitenSeite(ArtikelSeitenKontext& kontext, bool listenVariante, QWidget* parent = nullptr);
    ~VorgabezeitenSeite() override;

    void aktivieren(bool erstes) override;
    void auffrischen() override;

    // `update`: loads the rows, computes the totals and rebuilds the list.
    void update();
    // "Hinzufügen" (list variant: `NewRecord(1, 0)`); `NewRecord(2, main row)` adds a worker row.
    void hinzufuegen();
    void newRecord(int werker, qint64 sollId);
    // "Löschen": asks, removes the current row (with its worker row in the list variant).
    void loeschen();
    void loehneAktualisieren();
    // "aus Fertigungsauftrag": the set times of a production order picked in the navigator,
    // copied onto the article.
    void ausFertigungsauftrag();
    void uebernehmen();
    // Moves the edit controls to a row of the list (the item click on a set-time entry).
    bool zeileWaehlen(qint64 solNid);
    // The display unit ("minstd"): 1 minutes, 2 hours, 3 seconds.
    void einheitSetzen(Zeiteinheit e);
    // The list variant's worker tab (0 "Werker 1", 1 "Werker 2").
    void werkerTab(int tab);
    // The list variant's print of the routing: the rows of `curbericht`, run as "reports\kalkulation5".
    void drucken();

    QTreeWidget* liste = nullptr;
    ui::BaseComboText* arbeitsschritt = nullptr;
    ui::BaseComboText* fertigungsstufe = nullptr;
    QComboBox* material = nullptr;
    QLineEdit* stueck = nullptr;
    QLineEdit* ruesten = nullptr;
    QLineEdit* menge = nullptr;
    QLineEdit* werker = nullptr;
    ui::BaseTextBox* satz = nullptr;
    ui::BaseTextBox* satz2 = nullptr;
    ui::BaseTextBox* satz3 = nullptr;
    ui::BaseTextBox* satz4 = nullptr;
    ui::BaseTextBox* reihenfolge = nullptr;
    ui::BaseTextBox* puffer = nullptr;
    ui::BaseTextBox* bemerkung = nullptr;
    QLabel* summeTe = nullptr;
    QLabel* summeTr = nullptr;
    QLabel* lohnkosten = nullptr;
    QLabel* hinweis = nullptr;
    QLabel* preisstand = nullptr;
    QLabel* vorgabe = nullptr;
    QLabel* vorgabe2 = nullptr;
    QLabel* mengeFaktor = nullptr;
    QRadioButton* minuten = nullptr;
    QRadioButton* stunden = nullptr;
    QRadioButton* sekunden = nullptr;
    QRadioButton* gegliedert = nullptr;
    QRadioButton* ungegliedert = nullptr;
    QTabBar* werkerTabs = nullptr;
    QPushButton* neu = nullptr;
    QPushButton* weg = nullptr;
    QPushButton* loehne = nullptr;
    QPushButton* fertigungsauftrag = nullptr;
    QPushButton* uebernehmenKnopf = nullptr;
    QPushButton* druckenKnopf = nullptr;

    const std::vector<RoutingAnzeige>& zeilen() const { return zeilen_; }
    const std::vector<RoutingMaterial>& materialListe() const { return material_; }
    RoutingSummen summen() const { return summen_; }
    Decimal p() const { return p_; }
    qint64 nstuid = 0;

private:
    struct Eingaberaster;
    // The build steps of the page, in their order.
    void schrittAnlegen(Eingaberaster& e);
    ui::BaseTextBox* satzFeld(Eingaberaster& e, const QString& caption, const char* feld, const QString& name);
    void saetzeAnlegen(Eingaberaster& e);
    void mengeAnlegen(Eingaberaster& e);
    void einheitenAnlegen(QVBoxLayout& links);
    void gliederungAnlegen(QVBoxLayout& links);
    void summenAnlegen(QVBoxLayout& links);
    void knoepfeAnlegen(QVBoxLayout& links);
    void listeAnlegen(QHBoxLayout& aussen);
    void verbinden();

    db::Cursor* sollzeit() const;
    bool hatZeile() const;
    void felderZeigen();
    void listeBauen();
    void zeitVerlassenFeld(QLineEdit* feld, const char* field, bool ruesten);
    void mengeVerlassen();
    bool werkerVerlassen();
    void schrittGewaehlt();
    void stufeGewaehlt();
    void materialGewaehlt();
    void syncRecords();
    bool artikelGespeichert() const;
    void speichernWennGespeichert();
    Decimal linienMenge(qint64 stuid, bool nurStueck) const;
    qint64 hauptZeile() const;

    ArtikelSeitenKontext& kontext_;
    bool liste_;
    ui::Binder binder_;
    Zeiteinheit einheit_ = Zeiteinheit::Minuten;
    std::vector<RoutingMaterial> material_;
    std::vector<RoutingAnzeige> zeilen_;
    RoutingSummen summen_;
    Decimal p_;
    int artFert_ = 0;
    bool fuellen_ = false;
    bool lrefresh_ = false;
    bool sofortUebernehmen_ = false;
};

}  // namespace mivo::articles::costing
