#pragma once

#include "sales/positions/editor/Arbeitsschritte.h"
#include "sales/positions/forms/PositionSeite.h"

class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

namespace mivo::ui {
class BaseEdit;
}

namespace mivo::sales::forms {

// Page "Arbeitsschritte": the candidate steps as a tree list with the columns "Nummer" (editable),
// "Arbeitsschritt" and "Auswahl" (tick), and the remark of the current step's row. Each
// activation runs the proposal; ticks and numbers go into the editor's buffer.
class ArbeitsschritteSeite : public PositionSeite {
    Q_OBJECT
public:
    ArbeitsschritteSeite(PositionSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;

    QTreeWidget* liste = nullptr;
    ui::BaseEdit* bemerkung = nullptr;
    QLabel* bemerkungLabel = nullptr;

private:
    void knotenGewechselt();
    void geaendert(QTreeWidgetItem* knoten, int spalte);
    void zeigen(QTreeWidgetItem* knoten, const Arbeitsschritt& s);

    PositionSeitenKontext& kontext_;
    QVector<Arbeitsschritt> schritte_;
    bool fuellen_ = false;
};

}  // namespace mivo::sales::forms
