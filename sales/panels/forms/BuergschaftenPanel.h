#pragma once

#include "sales/documents/forms/BelegPanels.h"

class QPushButton;
class QTableWidget;

namespace mivo::sales::forms {

// The page "Bürgschaft" of final invoices (container class `buergschaft`): the document's
// guarantees with their guarantor, "Neu", "Bearbeiten" and "Löschen". Creating and editing
// happen in the guarantee form; the list shows the stored guarantees as of its last refresh.
class BuergschaftenPanel : public BelegSeite {
    Q_OBJECT
public:
    BuergschaftenPanel(BelegSeitenKontext& kontext, QWidget* parent = nullptr);

    void aktivieren(bool erstes) override;
    void auffrischen() override;

    // The document listed: the form's id, so that a document saved by "Neu" lists its
    // guarantees from then on (0 lists nothing).
    qint64 naufid() const;

    QTableWidget* liste() const { return liste_; }
    QPushButton* neuKnopf() const { return neu_; }
    QPushButton* bearbeitenKnopf() const { return bearbeiten_; }
    QPushButton* loeschenKnopf() const { return loeschen_; }

private:
    qint64 auswahl() const;
    void neu();
    void bearbeiten();
    void loeschen();

    BelegSeitenKontext& kontext_;
    QTableWidget* liste_ = nullptr;
    QPushButton* neu_ = nullptr;
    QPushButton* bearbeiten_ = nullptr;
    QPushButton* loeschen_ = nullptr;
};

// Registers the page under its container class.
void buergschaftenRegistrieren();

}  // namespace mivo::sales::forms
