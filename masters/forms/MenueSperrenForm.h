#pragma once

#include "frame/forms/UserauswahlTree.h"
#include "frame/menu/MenuTable.h"
#include "masters/persons/MenueSperren.h"
#include "ui/base/StandardForm.h"

#include <functional>
#include <optional>

class QTreeWidget;
class QTreeWidgetItem;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::masters::forms {

// `mnu_sperr` ("Menü Sperren"): the menu bar as a tree of check boxes for one user or user
// group; an unticked node is locked for that owner from the next login on.
class MenueSperrenForm : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    MenueSperrenForm(const ui::FormSetup& setup, std::vector<frame::MenuTableRow> menue, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    void inhaberWaehlen();
    // `treeupdate`: the owner made current and the tree filled.
    void treeupdate(int person, int gruppe);
    void speichern();
    void schliessen();
    int inhaber() const { return inhaber_; }

    std::function<std::optional<frame::UserauswahlAnswer>(const frame::UserauswahlRequest&)> personenwahl;
    QTreeWidget* baum = nullptr;
    ui::BaseButton* waehlen = nullptr;
    ui::BaseButton* speichernKnopf = nullptr;
    ui::BaseButton* schliessenKnopf = nullptr;

private:
    void getickt(QTreeWidgetItem* item);
    std::vector<frame::MenuTableRow> menue_;
    std::vector<persons::SperrKnoten> knoten_;
    std::vector<QTreeWidgetItem*> items_;
    int inhaber_ = 0;
    bool fuellen_ = false;
};

}  // namespace mivo::masters::forms
