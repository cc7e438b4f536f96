#pragma once

#include "office/Terminserie.h"
#include "ui/base/StandardForm2.h"
#include "ui/base/entryparts/RightsCheck.h"

#include <functional>
#include <optional>

namespace mivo::ui {
class BaseButton;
class BaseTextBox;
class KatTreeView;
}

namespace mivo::office {

// Entry form `fahrzeug` (type 200): the vehicle with its TÜV series and inspection appointment.
class FahrzeugForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    FahrzeugForm(const ui::FormSetup& setup, qint64 nid, qint64 nkat, ui::RightsCheck rechte = ui::loggedInUserRights(),
                 QWidget* parent = nullptr);

    bool geoeffnet() const { return geoeffnet_; }

    // The series editor over the buffered rule (tests replace it): the edited rule, none when cancelled.
    using Serieneditor = std::function<std::optional<Serienregel>(const ui::FormSetup&, const Serienregel&)>;
    static void setSerieneditor(Serieneditor editor);

    // `termin`: the next TÜV date of the series into the box.
    void termin();
    // The series button.
    void serieKlick();

    ui::BaseTextBox* nummer = nullptr;
    ui::BaseTextBox* bezeichnung = nullptr;
    ui::BaseTextBox* kfz = nullptr;
    ui::BaseTextBox* zulassung = nullptr;
    ui::BaseTextBox* zuladung = nullptr;
    ui::BaseTextBox* tuev = nullptr;
    ui::BaseButton* serie = nullptr;
    ui::BaseTextBox* inspektion = nullptr;
    ui::KatTreeView* ordner = nullptr;

protected:
    bool beforeSave() override;

private:
    std::optional<Serienregel> regel_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::office
