#pragma once

#include "production/weekplan/Vorgabezeilen.h"
#include "ui/base/StandardForm.h"

namespace mivo::ui {
class BaseButton;
}

namespace mivo::production::weekplan::forms {

class Zeitenliste;

// The target times `sollzeiten`(article, bill-of-material line, order bill-of-material header),
// heading "Vorgabezeiten": every change is stored as its field is left; only OK, no cancel.
class SollzeitenDialog : public ui::StandardForm {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    SollzeitenDialog(const ui::FormSetup& setup, qint64 artid, qint64 stuid, qint64 st2id, QWidget* parent = nullptr);
    bool geoeffnet() const { return liste != nullptr; }
    // The short codes of the line's steps, for the order bill of material.
    QString kuerzel();

    Zeitenliste* liste = nullptr;
    ui::BaseButton* ok = nullptr;

private:
    Vorgabeeigner eigner_;
};

}  // namespace mivo::production::weekplan::forms
