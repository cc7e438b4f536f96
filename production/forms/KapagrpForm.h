#pragma once

#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <QColor>
#include <functional>

class QLabel;

namespace mivo::ui {
class BaseButton;
class BaseTextBox;
class KatTreeView;
}  // namespace mivo::ui

namespace mivo::production::forms {

class Schrittbaum;
class Werkerbaum;

// The capacity-group form `kapagrp(id, folder)` (type 39): name, colour, the work steps of the
// group and its standing members; all of it goes with the OK.
class KapagrpForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 39;
    KapagrpForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rights = ui::loggedInUserRights(),
                QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    qint64 id() const { return id_; }

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    QLabel* farbe = nullptr;
    ui::BaseButton* farbeWaehlen = nullptr;
    Schrittbaum* schritte = nullptr;
    Werkerbaum* werker = nullptr;
    ui::KatTreeView* ordner = nullptr;

    // "...": the colour chooser; no choice keeps the colour.
    void farbeClick();
    // The chooser (tests answer it): an invalid colour is no choice.
    std::function<QColor(const QColor&)> farbwahl;

private:
    void farbeZeigen();

    qint64 id_ = 0;
    bool geoeffnet_ = false;
};

}  // namespace mivo::production::forms
