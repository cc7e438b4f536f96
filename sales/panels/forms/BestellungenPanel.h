#pragma once

#include "sales/documents/forms/BelegPanels.h"
#include "sales/panels/Bestellverknuepfungen.h"
#include "sales/positions/forms/PositionSeite.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace mivo::db {
class DataSession;
}
namespace mivo::ui {
class BaseButton;
class BaseCheckBox;
class BaseGrid;
class BaseOptGrp;
class BaseTextBox;
}  // namespace mivo::ui

namespace mivo::sales::panels::forms {

// The page "Bestellungen": the purchase documents serving a sales document or one of its
// positions, with the commands to add, create, open and export them. It works on the host's
// session (the work cursor `curbestell` lives there) and writes only through its commands.
// Every control stays usable on a read-only document.
class BestellungenPanel : public QWidget {
    Q_OBJECT
public:
    BestellungenPanel(db::DataSession& session, std::function<void()> speichern, QWidget* parent = nullptr);

    // Rebuilds the page for the document and position (0: the whole document); a document id
    // of 0 rebuilds for the ids shown last.
    void refreshview(qint64 naufid = 0, qint64 nposid = 0);
    qint64 naufid() const { return naufid_; }
    qint64 nposid() const { return nposid_; }

    ui::BaseCheckBox* details = nullptr;      // "Details anzeigen"
    ui::BaseOptGrp* arten = nullptr;          // the purchase kinds
    ui::BaseOptGrp* oeffnen = nullptr;        // "Position öffnen" / "Bestellung öffnen"
    ui::BaseGrid* grid = nullptr;
    ui::BaseTextBox* suchen = nullptr;
    ui::BaseButton* neu = nullptr;
    ui::BaseButton* hinzufuegen = nullptr;
    ui::BaseButton* exportieren = nullptr;
    ui::BaseButton* aktualisieren = nullptr;
    ui::BaseTextBox* summe = nullptr;          // "Summe Bestellungen:"
    ui::BaseTextBox* offenLieferung = nullptr; // "offen (Lieferung)"
    ui::BaseTextBox* offenRechnung = nullptr;  // "offen (Rechnung)"
    // The export's file; the save dialog unless a caller (a test) replaces it.
    std::function<QString()> exportDatei;

    // The cursor row of a grid row as shown (sorted, filtered); -1 when none.
    int cursorZeile(int gridZeile) const;
    // A double click on the grid row.
    void zeileOeffnen(int gridZeile);
    // Every control usable again, whatever the host's read-only state made of them.
    void bedienbar();

private:
    void spaltenMerken();
    void spaltenEinrichten();
    void suchenGeaendert();

    db::DataSession& session_;
    std::function<void()> speichern_;
    qint64 naufid_ = 0;
    qint64 nposid_ = 0;
    bool gezeigtDetails_ = false;  // the view the grid shows now
    bool gebaut_ = false;
    Spaltengedaechtnis spalten_;
};

// The panel on the sales document form's page "Bestellungen", shown for the whole document.
class BestellungenSeite : public sales::forms::BelegSeite {
    Q_OBJECT
public:
    BestellungenSeite(sales::forms::BelegSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override;
    BestellungenPanel* panel() const { return panel_; }

private:
    sales::forms::BelegSeitenKontext& kontext_;
    BestellungenPanel* panel_ = nullptr;
};

// The panel on the sales position form's page "Bestellungen", shown for the edited position.
class BestellungenPositionSeite : public sales::forms::PositionSeite {
    Q_OBJECT
public:
    BestellungenPositionSeite(sales::forms::PositionSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override;
    BestellungenPanel* panel() const { return panel_; }

private:
    sales::forms::PositionSeitenKontext& kontext_;
    BestellungenPanel* panel_ = nullptr;
};

}  // namespace mivo::sales::panels::forms
