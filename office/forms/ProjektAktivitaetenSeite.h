#pragma once

#include "office/forms/ProjektSeite.h"
#include "office/projects/ProjektAktivitaeten.h"

#include <vector>

class QTableWidget;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::office::forms {

// The page "Aktivitäten" (tab 6): the entries of the project and of the documents made from its
// positions, opened, added and deleted through the task editor; rebuilt on each showing.
class ProjektAktivitaetenSeite : public ProjektSeite {
    Q_OBJECT
public:
    ProjektAktivitaetenSeite(projects::Projekt& projekt, QWidget* parent);
    void aktivieren() override;

    const std::vector<projects::Aktivitaet>& liste() const { return liste_; }
    QTableWidget* grid = nullptr;
    ui::BaseButton *hinzufuegen = nullptr, *bearbeiten = nullptr, *loeschen = nullptr;

    void hinzufuegenKlick();
    void bearbeitenKlick();
    void loeschenKlick();

private:
    std::vector<projects::Aktivitaet> liste_;
};

}  // namespace mivo::office::forms
