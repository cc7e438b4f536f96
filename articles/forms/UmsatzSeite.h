#pragma once

#include "articles/Umsaetze.h"
#include "articles/forms/ArtikelSeite.h"

class QButtonGroup;
class QChart;
class QChartView;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace mivo::ui {
class BaseCheckBox;
class BaseGrid;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::articles {

// One inner page of "Umsätze": its list, rebuilt from the document tables on every
// activation and switch change, with its totals; a double click opens the row's document.
class UmsatzInnenseite : public QWidget {
    Q_OBJECT
public:
    UmsatzInnenseite(ArtikelSeitenKontext& kontext, UmsatzListe liste, QWidget* parent = nullptr);
    void aufbauen();

    UmsatzListe liste() const { return liste_; }
    QString alias() const;
    ui::BaseGrid* grid = nullptr;
    ui::BaseTextBox* gesamtmenge = nullptr;
    ui::BaseTextBox* gesamtwert = nullptr;  // "Gesamt-VK", "Gesamt-EK", "Letzte Lieferung"
    ui::BaseTextBox* offeneBestellungen = nullptr;
    QLabel* offenLabel = nullptr;
    QLabel* warten = nullptr;
    ui::BaseCheckBox* nurOffen = nullptr;
    ui::BaseCheckBox* details = nullptr;
    ui::BaseCheckBox* prodAusblenden = nullptr;
    QRadioButton* beistell = nullptr;
    QRadioButton* statLieferscheine = nullptr;
    QRadioButton* statRechnungen = nullptr;
    QRadioButton* liste_ansicht = nullptr;  // "Liste"; "Grafik" otherwise
    QLineEdit* jahr = nullptr;
    QChartView* grafik = nullptr;
    UmsatzSchalter schalter() const;
    // Opens the document of the grid's current row.
    void oeffnen();

private:
    void grafikZeigen();
    void summenZeigen(const UmsatzSummen& s);

    ArtikelSeitenKontext& kontext_;
    UmsatzListe liste_;
    QWidget* grafikPlatz_ = nullptr;
};

// Page "Umsätze": six inner pages of where the article is used and what it sold.
class UmsatzSeite : public ArtikelSeite {
    Q_OBJECT
public:
    UmsatzSeite(ArtikelSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    UmsatzInnenseite* innen(UmsatzListe liste) const;
    QTabWidget* seiten = nullptr;

private:
    std::vector<UmsatzInnenseite*> innen_;
};

}  // namespace mivo::articles
