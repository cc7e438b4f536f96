#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

namespace mivo::ui {
class BaseButton;
class BaseCombo;
class BaseLabel;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::masters::catalogues {

// Entry form `waehrung` of one currency (folders of type 90); after every save it offers to
// recompute the supplier prices in the currency with its factor.
class WaehrungForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 90;

    // nid > 0 edits that row (not found: told, and the form must not be shown), else a new one
    // filed into the opener's folder nkat.
    WaehrungForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
       QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* kurzbezeichnung = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseTextBox* faktor = nullptr;
    ui::KatTreeView* ordner = nullptr;

protected:
    // After the save: the question whether the supplier prices of the currency are recomputed.
    void afterSave() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::masters::catalogues
