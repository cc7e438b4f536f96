#pragma once

#include "sales/documents/forms/BelegPanels.h"
#include "production/planning/Grobplanung.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace mivo::ui {
class BaseGrid;
}
QT_BEGIN_NAMESPACE
class QChartView;
QT_END_NAMESPACE

namespace mivo::production::planning::forms {

// The page "Grobplanung": the document's capacity reservations per capacity group and ISO week
// in hours (stored by `kapa_speichern` when the user leaves a cell), the total time with the
// latest start, and the load of one group per week as figures and as a chart.
class GrobplanungPanel : public sales::forms::BelegSeite {
    Q_OBJECT
public:
    GrobplanungPanel(sales::forms::BelegSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;

    // `activate`: lays the window out; without a week only on the first call.
    void activate(std::optional<frame::Kalenderwoche> woche = std::nullopt, int richtung = 1, int dauer = kStandardWochen);
    // `aktualkapa` for the group of the grid's current row.
    void aktualkapa();
    // "Daten aus Kalkulation eintragen".
    void ausKalkulation();
    void speichern();

    ui::BaseGrid* grid() const { return grid_; }
    QLabel* woche() const { return woche_; }
    QLabel* geplant() const { return reserviert_; }
    QLabel* hinweis() const { return hinweis_; }
    QLineEdit* tage() const { return tage_; }
    QLineEdit* spaetester() const { return spaetester_; }
    QChartView* chart() const { return chart_; }
    const Wochenfenster& fenster() const { return fenster_; }

private:
    void boxZeigen();
    void diagrammZeigen();
    qint64 aktuelleGruppe() const;

    sales::forms::BelegSeitenKontext& kontext_;
    ui::BaseGrid* grid_ = nullptr;
    QLineEdit* liefertermin_ = nullptr;
    QLineEdit* tage_ = nullptr;
    QLineEdit* spaetester_ = nullptr;
    QLabel* woche_ = nullptr;
    QLabel* werker_ = nullptr;
    QLabel* kapazitaet_ = nullptr;
    QLabel* ist_ = nullptr;
    QLabel* reserviert_ = nullptr;
    QLabel* gruppe_ = nullptr;
    QLabel* hinweis_ = nullptr;
    QChartView* chart_ = nullptr;
    Wochenfenster fenster_;
    Last last_;
    int boxWoche_ = 0;
    bool aufgebaut_ = false;
};

}  // namespace mivo::production::planning::forms
