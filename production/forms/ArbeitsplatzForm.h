#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

namespace mivo::ui {
class BaseCheckBox;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::production::forms {

class Schrittbaum;

// The workplace form `arbeitsplatz(id, folder)` (type 23): name, terminal shortcut, comment
// flag, order, and the tree of the work steps done there.
class ArbeitsplatzForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 23;
    ArbeitsplatzForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
                     QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    qint64 id() const { return id_; }

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseTextBox* shortcut = nullptr;
    ui::BaseCheckBox* kommentar = nullptr;
    ui::BaseTextBox* sortierung = nullptr;
    Schrittbaum* schritte = nullptr;
    ui::KatTreeView* ordner = nullptr;

    // Leaving the name: an empty shortcut takes the name's first character.
    void nameVerlassen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    qint64 id_ = 0;
    bool geoeffnet_ = false;
};

}  // namespace mivo::production::forms
