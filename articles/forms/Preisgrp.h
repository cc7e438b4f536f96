#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

namespace mivo::ui {
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::articles {

// Entry form of one price group (type 98): its name and either a discount on the article's
// sales price or a surcharge on its purchase price, never both; filed in folders of type 98.
class Preisgrp : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 98;

    // nid > 0 edits that group, otherwise a new one; nkat is the navigator's current folder.
    // A group that does not exist is told ("nicht gefunden") and the form must not be shown.
    Preisgrp(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
             QWidget* parent = nullptr);

    // False when the group was not found or its lock was refused.
    bool geoeffnet() const { return geoeffnet_; }

    // Discount and surcharge exclude each other: each box is open only while the other is 0.
    void regelAnwenden();

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseTextBox* rabatt = nullptr;
    ui::BaseTextBox* zuschlag = nullptr;
    ui::KatTreeView* ordner = nullptr;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::articles
