#pragma once

#include "sales/postcosting/Nachkalkergebnis.h"
#include "ui/base/StandardForm.h"

#include <functional>
#include <vector>

class QLabel;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::production::costing::forms {

namespace nk = mivo::sales::postcosting;

// `nachkalkdetails`: the cost lines of a post-costing as a tree by supplier and kind of entry
// with the supplier sums, the sums per kind of entry and the grand total; print, export, and a
// double click that opens the source of a line. It rebuilds itself whenever it becomes active
// again (after a form it opened closes).
class NachkalkdetailsForm : public ui::StandardForm {
    Q_OBJECT
public:
    NachkalkdetailsForm(const ui::FormSetup& setup, std::vector<nk::Kostenzeile> zeilen, bool geliefert, QWidget* parent = nullptr);

    bool geoeffnet() const { return true; }
    void aufbauen();
    // The line shown by the current node; -1 for a group node or none.
    int gewaehlteZeile() const;
    void waehlen(int zeile);
    void oeffnen(QTreeWidgetItem* knoten);
    void druckenClick();
    void exportClick();
    void schliessenClick();

    // The forms a double click opens (tests see the calls).
    static void setOeffner(std::function<void(const QString& form, qint64 id)> oeffner);

    QTreeWidget* baum = nullptr;
    QTableWidget* summen = nullptr;
    QLabel* gesamt = nullptr;
    ui::BaseButton* drucken = nullptr;
    ui::BaseButton* exportieren = nullptr;
    ui::BaseButton* schliessen = nullptr;
    bool labort = false;

protected:
    bool event(QEvent* e) override;

private:
    std::vector<nk::Kostenzeile> zeilen_;
    int gewaehlt_ = -1;
};

}  // namespace mivo::production::costing::forms
