#pragma once

#include "sales/documents/forms/BelegPanels.h"

namespace mivo::ui {
class BaseButton;
class BaseGrid;
}  // namespace mivo::ui

namespace mivo::sales::forms {

// The page "Aktivitäten": the tasks of the document and of its related documents, built again
// on every activation, with the buttons to add, delete (administrator only), edit and file a
// task's first attachment into the archive; on the labour-leasing form also the archive search
// for the document. A double click edits the row's task.
class BelegAktivitaetenSeite : public BelegSeite {
    Q_OBJECT
public:
    BelegAktivitaetenSeite(BelegSeitenKontext& kontext, QWidget* parent);
    void aktivieren(bool erstes) override;

    ui::BaseGrid* grid() const { return grid_; }
    ui::BaseButton* hinzufuegen() const { return hinzufuegen_; }
    ui::BaseButton* loeschen() const { return loeschen_; }
    ui::BaseButton* bearbeiten() const { return bearbeiten_; }
    ui::BaseButton* ablage() const { return ablage_; }
    ui::BaseButton* archiv() const { return archiv_; }  // the labour-leasing form's archive search

    // The buttons' actions on the list's current row.
    void hinzufuegenClick();
    void loeschenClick();
    void bearbeitenClick();
    void ablageClick();
    void archivClick();

private:
    qint64 aufgabe() const;  // task id of the current row, 0 when none

    BelegSeitenKontext& kontext_;
    ui::BaseGrid* grid_ = nullptr;
    ui::BaseButton* hinzufuegen_ = nullptr;
    ui::BaseButton* loeschen_ = nullptr;
    ui::BaseButton* bearbeiten_ = nullptr;
    ui::BaseButton* ablage_ = nullptr;
    ui::BaseButton* archiv_ = nullptr;
};

}  // namespace mivo::sales::forms
