#pragma once

#include "exchange/forms/StatistikDiagramm.h"
#include "exchange/statistics/StatistikKategorien.h"
#include "ui/base/StandardForm.h"

#include <optional>

class QButtonGroup;
class QChartView;
class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QSpinBox;
class QVBoxLayout;

namespace mivo::ui {
class BaseComboText;
}

namespace mivo::exchange::forms {

// What the turnover chart and the liquidity chart share: the year, the grouping, the comparison
// with up to five earlier years, the customer, "Werte einblenden", "Anzeigeart" and the chart.
// The derived form computes its figures and says what to draw.
class StatistikDiagrammForm : public ui::StandardForm {
    Q_OBJECT
public:
    explicit StatistikDiagrammForm(const ui::FormSetup& setup, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    QSpinBox* jahr = nullptr;
    QButtonGroup* zeitraum = nullptr;   // ids of statistics::Zeitraum
    QCheckBox* vergleich = nullptr;     // "Vergleichsansicht der letzten"
    QSpinBox* jahre = nullptr;          // "Jahre", one digit
    ui::BaseComboText* kunde = nullptr; // main addresses by their short name, bound to `curkunde.adr_nid`
    QCheckBox* werteEinblenden = nullptr;
    QButtonGroup* anzeigeart = nullptr; // ids of Diagrammart
    QGroupBox* optionen = nullptr;
    QChartView* diagramm = nullptr;

    // The handlers of the controls.
    void jahrVerlassen() { neuRechnen(); }
    void zeitraumGewaehlt(int id);
    void vergleichGeklickt(bool an);
    void jahreGeaendert(int wert);
    void kundeVerlassen() { neuRechnen(); }
    void anzeigeartGewaehlt(int id);

    // Computes offsets 0 to N with the comparison on, else offset 0, and draws.
    void neuRechnen();
    // Draws what is computed; false (with "Keine Daten") when no series is chosen.
    bool zeichnen();

    statistics::Zeitraum gruppierung() const { return graphzeit_; }
    bool vergleichAn() const { return graphvorjahr_; }
    // The years drawn beside the chosen one: the years value with the comparison on, else 0.
    int vergleichsjahre() const;
    qint64 kundeId() const;
    // The last drawing handed to the chart.
    const Diagramm& letztesDiagramm() const { return letztes_; }

protected:
    // Fills the figures of offsets 0 to bisOffset.
    virtual void rechnen(int bisOffset) = 0;
    // The series to draw over `kategorien`; none chosen gives an empty list.
    virtual std::vector<Diagrammreihe> reihen(int bisOffset) = 0;
    virtual QString titel() const = 0;
    virtual QString untertitel() const = 0;
    // Called when a grouping was chosen, before computing.
    virtual void zeitraumGesetzt() {}
    // Stops the boxes' focus-out handlers: hiding the window on destruction moves the focus,
    // which must not recompute on a form half torn down. Every derived destructor calls it.
    void abbauen();
    // The window is closing: a box the closing takes the focus from computes and draws nothing,
    // as nobody sees the chart any more.
    bool schliesst() const;
    // Room for the form's own options (below "Optionen").
    QVBoxLayout* optionenLayout = nullptr;
    QHBoxLayout* zeitraumLayout = nullptr;
    // Adds the "Zeitraum" option `text` with id.
    void zeitraumOption(const QString& text, int id);
    // Values of one offset over the categories of the grouping.
    QVector<double> kategoriewerte(const statistics::Monatswerte& werte, int offset) const;

private:
    statistics::Zeitraum graphzeit_ = statistics::Zeitraum::Monat;
    bool graphvorjahr_ = false;
    Diagramm letztes_;
};

}  // namespace mivo::exchange::forms
