#pragma once

#include "sales/documents/editor/BelegAnsicht.h"
#include "sales/documents/forms/BelegPanels.h"

#include <QObject>
#include <array>

class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace mivo::ui {
class BaseCheckBox;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::forms {

class BelegKopfseite;

// The value, weight and time block of the page "Daten": the value box editable for a fixed
// price (spread over the positions on a change), the gross value, the transport costs (spread
// on a change or by "Frachkosten berechnen"), the weight entered by hand, the degree of
// completion of an order and the scale-price switch with its nine tiers. Spreads go into the
// document's buffers; the document's save commits them.
class BelegWerte : public QObject {
    Q_OBJECT
public:
    BelegWerte(BelegSeitenKontext& kontext, BelegKopfseite& kopf);

    // Binds the block's switches and applies what the kind shows (after the page's own set-up).
    void einrichten(const BelegAnsicht& ansicht);
    // The totals step and the block's boxes, editable as the switches and the read-only state say.
    void zeigen();

    // Leaving the value, transport-cost and weight boxes; the button; the two switches.
    void wertVerlassen();
    void transportVerlassen();
    void gewichtVerlassen();
    void frachtkostenBerechnen();
    void festpreisGeklickt();
    void staffelpreiseGeklickt();

    QLineEdit* wert() const { return wert_; }
    QLineEdit* transport() const { return transport_; }
    QLineEdit* gewicht() const { return gewicht_; }
    QLineEdit* brutto = nullptr;
    ui::BaseCheckBox* festpreis = nullptr;
    ui::BaseCheckBox* gewichtManuell = nullptr;
    QToolButton* frachtkosten = nullptr;
    ui::BaseTextBox* fertigstellung = nullptr;
    ui::BaseCheckBox* staffelpreise = nullptr;
    QWidget* staffelBlock = nullptr;  // "Staffellung"
    std::array<ui::BaseTextBox*, 9> staffeln{};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool lesend() const;
    void nachVerteilung(bool verteilt);

    BelegSeitenKontext& kontext_;
    BelegKopfseite& kopf_;
    // The page's total boxes this block edits; kept here, as events reach them while the page goes.
    QLineEdit* wert_ = nullptr;
    QLineEdit* transport_ = nullptr;
    QLineEdit* gewicht_ = nullptr;
    QWidget* block_ = nullptr;
    std::vector<QWidget*> fertigstellungTeile_;
    bool transportGetippt_ = false;  // typed into the transport box since it got the focus
    bool packzettel_ = false;
};

}  // namespace mivo::sales::forms
