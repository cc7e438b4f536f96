#pragma once

#include "masters/forms/AdrSeitenInhalt.h"

#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace mivo::ui {
class BaseGrid;
}

namespace mivo::masters {

// One side of the history ("Vertrieb" or "Einkauf"): an overview, one tab per document kind
// with its list, the year with its two buttons and "alle Jahre", and the positions of the
// document chosen in a list.
class HistorieSeite : public QWidget {
    Q_OBJECT
public:
    HistorieSeite(bool einkauf, QWidget* parent);
    const bool einkauf;
    QTabWidget* basepageframe1 = nullptr;  // tab 0: the overview, then the document tabs
    QTableWidget* uebersicht = nullptr;    // page8 / page11
    QLineEdit* text1 = nullptr;            // the year
    QPushButton* command3 = nullptr;       // year before
    QPushButton* command4 = nullptr;       // year after
    QCheckBox* alle = nullptr;             // every year
    ui::BaseGrid* grid1 = nullptr;         // positions; a double-click opens the row's article
    // The list grid of a document tab; null until the tab was first filled.
    ui::BaseGrid* liste(int index) const;
    ui::BaseGrid* listeAnlegen(int index);
};

// "Historie": the address's sales documents ("Vertrieb") and supplier documents with the
// incoming invoices ("Einkauf") by kind and by the year they were created in.
class AdrHistorie : public AdrSeitenInhalt {
    Q_OBJECT
public:
    AdrHistorie(AdresseForm& form, AdresseFormStand& stand, QWidget* parent);
    void auffrischen() override;

    // Fills the list of one document tab (index: tab position behind the overview; none: the
    // active tab) of one side.
    void pageumsatz(std::optional<int> nPage, bool lEinkauf);
    // The double-click handlers: the document of the current row in its own form.
    void openauftrag();
    void openbestell();
    void openeingang();
    // The positions of a document into the side's positions grid (none: the current row's).
    void posanzeigen(std::optional<qint64> nAufid = {});
    void posanzeigeneinkauf(std::optional<qint64> nBesID = {});
    // The article of the current row of "curartikel" in the article form; nothing for a
    // missing or empty cursor or a row without article. False when nothing was opened.
    bool openartikel();

    QTabWidget* innen = nullptr;  // "Vertrieb", "Einkauf"
    HistorieSeite* Historie1 = nullptr;
    HistorieSeite* adresse_einkauf1 = nullptr;

    int njahr = 0;
    bool lalle = false;
    std::optional<int> nlastpage;
    bool lvaluepageactive = false;

private:
    void vertriebAktivieren();
    void einkaufAktivieren();
    void seiteVorbereiten(HistorieSeite& s);
    void uebersichtFuellen(HistorieSeite& s);
    void jahrWechseln(HistorieSeite& s, int jahr, bool alleJahre);
    void oeffnen(HistorieSeite& s, const QString& form, bool summenZeilen);
    void artikelDerZeile(int zeile);

    AdresseForm& form_;
    AdresseFormStand& stand_;
    bool laden_ = false;  // the sides are being loaded: tab changes do not load again
};

}  // namespace mivo::masters
