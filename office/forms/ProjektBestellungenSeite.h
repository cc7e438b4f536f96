#pragma once

#include "office/forms/ProjektSeite.h"

class QPushButton;
class QTreeWidget;

namespace mivo::office::forms {

// The page "Bestellungen": the project's purchase orders, late ones in red, rebuilt on every
// activation (which also brings the project's two purchasing flags up to date); a new order
// for the project and linking an existing one.
class ProjektBestellungenSeite : public ProjektSeite {
    Q_OBJECT
public:
    ProjektBestellungenSeite(projects::Projekt& projekt, QWidget* parent);
    void aktivieren() override;

    QTreeWidget* liste() const { return liste_; }
    QPushButton* neu() const { return neu_; }
    QPushButton* hinzufuegen() const { return hinzufuegen_; }

    void neueBestellung();
    void bestellungHinzufuegen();

private:
    QTreeWidget* liste_;
    QPushButton* neu_;
    QPushButton* hinzufuegen_;
};

}  // namespace mivo::office::forms
