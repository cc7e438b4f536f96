#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <functional>
#include <optional>

class QPushButton;
class QTableWidget;

namespace mivo::ui {
class BaseCheckBox;
class BaseOptGrp;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::stock::inventory::forms {

// `lagerpl(nid, nkat)`: one stock place (type 7) with its folders and subordinate places; the
// links are buffered with the place, so Cancel takes them back as well.
class LagerplForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 7;
    LagerplForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
                QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    // "Hinzufügen" with the place the picker answered (nullopt: cancelled).
    void hinzufuegen(std::optional<qint64> gewaehlt);
    // "Löschen" of the selected line.
    void loeschen();
    void listeAufbauen();

    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseTextBox* beschreibung = nullptr;
    ui::BaseTextBox* nummer = nullptr;
    ui::BaseOptGrp* lagerart = nullptr;
    ui::BaseCheckBox* standard = nullptr;
    ui::BaseTextBox* scan = nullptr;
    ui::KatTreeView* ordner = nullptr;
    QTableWidget* unterplaetze = nullptr;
    QPushButton* plus = nullptr;
    QPushButton* minus = nullptr;

private:
    bool geoeffnet_ = false;
    qint64 id_ = 0;
};

}  // namespace mivo::stock::inventory::forms
