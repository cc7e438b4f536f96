#pragma once

#include "office/forms/ProjektSeite.h"

namespace mivo::ui {
class Notizen;
}

namespace mivo::office::forms {

// The page "Notizen": the notes panel over the project's general note and its notes, made on
// the first activation (it needs the form it stands in) and refreshed on every one.
class ProjektNotizenSeite : public ProjektSeite {
    Q_OBJECT
public:
    ProjektNotizenSeite(projects::Projekt& projekt, QWidget* parent);
    void aktivieren() override;
    ui::Notizen* notizen() const { return notizen_; }

private:
    ui::Notizen* notizen_ = nullptr;
};

}  // namespace mivo::office::forms
