#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <QColor>
#include <functional>

namespace mivo::ui {
class BaseButton;
class BaseCombo;
class BaseLabel;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::masters::catalogues {

// Entry form `kennzeichen` of one marking (type 8001): name and colour with its swatch.
class KennzeichenForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 8001;

    // nid > 0 edits that row (not found: told, and the form must not be shown), else a new one
    // filed into the opener's folder nkat.
    KennzeichenForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
       QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseLabel* farbfeld = nullptr;
    ui::BaseButton* farbeWaehlen = nullptr;
    // The colour dialog (tests replace it): an invalid colour means cancelled.
    static void setFarbdialog(std::function<QColor(const QColor&)> dialog);
    // Repaints the swatch from the stored colour.
    void farbeZeigen();
    void farbeAendern();
    ui::KatTreeView* ordner = nullptr;


private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::masters::catalogues
