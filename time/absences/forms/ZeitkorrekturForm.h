#pragma once

#include "frame/forms/UserauswahlTree.h"
#include "time/absences/Zeitkorrektur.h"
#include "ui/base/StandardForm2.h"

#include <functional>
#include <optional>

class QDateEdit;
class QLineEdit;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::time::absences::forms {

// `zeitkorrektur`: rebuilds one person's working days of a period from the come and go
// bookings; OK runs, saves and closes, without a person it does nothing.
class ZeitkorrekturForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    using Personenwahl = std::function<std::optional<frame::UserauswahlAnswer>(const frame::UserauswahlRequest&)>;
    explicit ZeitkorrekturForm(const ui::FormSetup& setup, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    qint64 person() const { return person_; }

    // The pick button: the user picker's answer sets person or group.
    void waehlen();
    Personenwahl personenwahl;  // default: `userauswahl` over the tenant
    SchichtFrage schichtFrage;  // default: the model list and the text input

    QLineEdit* mitarbeiter = nullptr;
    ui::BaseButton* auswahl = nullptr;
    QDateEdit* von = nullptr;
    QDateEdit* bis = nullptr;

protected:
    bool beforeSave() override;

private:
    void personSetzen(qint64 person);
    qint64 person_ = 0;
    bool geoeffnet_ = false;
};

}  // namespace mivo::time::absences::forms
