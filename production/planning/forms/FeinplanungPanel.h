/*
 * Declares the order page for fine planning, which works on the cursors of the document's session
 * and holds little state of its own. `aktivieren` triggers the first `laden`, and planning or
 * deleting leads back to it, so the widgets mirror the cursors after a load.
 */
#pragma once

#include "sales/documents/forms/BelegPanels.h"
#include "production/planning/Feinplanung.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace mivo::ui {
class BaseGrid;
}

namespace mivo::production::planning::forms {

// The page "Feinplanung" of an order: the day plans made, the target times still to plan with
// their ticks, the total time with the latest start, and the planning run "Einplanen".
class FeinplanungPanel : public sales::forms::BelegSeite {
    Q_OBJECT
public:
    FeinplanungPanel(sales::forms::BelegSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;

    // `feinplanung`: reloads the page, keeping the chosen position's place.
    void laden();
    // Requires a saved order; shows a message and plans nothing when the document's id is still 0.
    void einplanen();
    void loeschen();

    // The accessors lend out widgets that belong to the panel through their Qt parent; callers
    // must not delete them.
    QComboBox* positionen() const { return positionen_; }
    ui::BaseGrid* geplant() const { return geplant_; }
    ui::BaseGrid* offen() const { return offen_; }
    QComboBox* schritte() const { return schritte_; }
    QCheckBox* parallel() const { return parallel_; }
    QCheckBox* nurUngeplant() const { return nurUngeplant_; }
    QCheckBox* rueckwaerts() const { return rueckwaerts_; }
    QLineEdit* stundenProTag() const { return stundenProTag_; }
    QLabel* gesamtzeit() const { return gesamtzeit_; }
    QLabel* tage() const { return tage_; }
    QLineEdit* liefertermin() const { return liefertermin_; }
    QLineEdit* spaetester() const { return spaetester_; }
    QLineEdit* geplanterBeginn() const { return geplanterBeginn_; }
    QPushButton* einplanenKnopf() const { return einplanen_; }

private:
    // 0 means the order itself, or nothing selected.
    qint64 gewaehltePosition() const;
    void beginnSchreiben();
    void status(const QString& text);

    // Not owned; it must outlive the panel, whose handlers use it.
    sales::forms::BelegSeitenKontext& kontext_;
    QComboBox* positionen_ = nullptr;
    ui::BaseGrid* geplant_ = nullptr;
    ui::BaseGrid* offen_ = nullptr;
    QComboBox* schritte_ = nullptr;
    QCheckBox* parallel_ = nullptr;
    QCheckBox* nurUngeplant_ = nullptr;
    QCheckBox* rueckwaerts_ = nullptr;
    QLineEdit* stundenProTag_ = nullptr;
    QLabel* gesamtzeit_ = nullptr;
    QLabel* tage_ = nullptr;
    QLabel* statuszeile_ = nullptr;
    QLineEdit* liefertermin_ = nullptr;
    QLineEdit* spaetester_ = nullptr;
    QLineEdit* geplanterBeginn_ = nullptr;
    QPushButton* einplanen_ = nullptr;
    // True once a `laden` has run to its end; until then `aktivieren` loads again.
    bool geladen_ = false;
};

}  // namespace mivo::production::planning::forms
