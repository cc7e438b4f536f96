#pragma once

#include "production/dayplan/Uebersicht.h"
#include "ui/base/StandardForm.h"

#include <memory>
#include <vector>

class QLineEdit;
class QTableWidget;

namespace mivo::nav {
struct MenuBaumRow;
}

namespace mivo::production::dayplan::forms {

// The result grid `uebersicht` ("Übersicht"): the cursor `alias` of the caller's session with
// the sums of `cursummen` under it, a search box, and a double click that opens the row's entry
// in the form of the type code. Closing closes `cursummen`; nothing is saved.
class UebersichtForm : public ui::StandardForm {
    Q_OBJECT
public:
    UebersichtForm(db::DataSession& session, const QString& alias, int typ, std::vector<nav::MenuBaumRow> registry, QWidget* parent = nullptr);
    ~UebersichtForm() override;
    bool geoeffnet() const { return logik_ != nullptr; }

    void suchen(const QString& text);
    // A double click on shown row `zeile`: true when a form was asked to open.
    bool oeffnen(int zeile);
    void schliessen();

    QTableWidget *liste = nullptr, *summen = nullptr;
    QLineEdit* suche = nullptr;

protected:
    void closeBoxRequested() override { schliessen(); }

private:
    void zeigen();

    std::unique_ptr<Uebersicht> logik_;
    int typ_ = 0;
    std::vector<nav::MenuBaumRow> registry_;
};

}  // namespace mivo::production::dayplan::forms
