#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

class QTableView;

namespace mivo::ui {
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::articles {

class RabattgrenzenModell;

// Entry form of one article group (type 9001): its name, its folders of type 9001, and its
// discount limit for every price group.
class Artgrp : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 9001;

    // nid > 0 edits that group, otherwise a new one; nkat is the folder to preselect. A group
    // that does not exist is told ("nicht gefunden") and the form must not be shown.
    Artgrp(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
           QWidget* parent = nullptr);
    ~Artgrp() override;

    // False when the group was not found or its lock was refused.
    bool geoeffnet() const { return geoeffnet_; }

    qint64 nAgrID = 0;
    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::KatTreeView* ordner = nullptr;
    QTableView* grenzen = nullptr;
    RabattgrenzenModell* grenzenModell = nullptr;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::articles
