#pragma once

#include "office/forms/ProjektSeite.h"
#include "office/projects/ProjektKalkulationen.h"

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QTabBar;
class QTableWidget;

namespace mivo::db {
class DataSession;
}
namespace mivo::ui {
class BaseButton;
}

namespace mivo::office::forms {

// The page "Kalkulationen" (tab 10): the project's calculation positions of one revision at a
// time, with the operations on positions and revisions.
class ProjektKalkulationenSeite : public ProjektSeite {
    Q_OBJECT
public:
    ProjektKalkulationenSeite(projects::Projekt& projekt, QWidget* parent);
    void aktivieren() override;

    // The tick list `löschen` over the session's `curloeschen`; true when cancelled. The frame's
    // dialog by default.
    using Ankreuzliste = std::function<bool(db::DataSession& session, const QString& caption)>;
    static void setAnkreuzliste(Ankreuzliste liste);

    projects::ProjektKalkulationen& kalkulationen() { return k_; }
    QTabBar* revisionen = nullptr;
    QTableWidget* grid = nullptr;
    QLineEdit* summe = nullptr;
    ui::BaseButton *hinzufuegen = nullptr, *kopieren = nullptr, *neu = nullptr, *loeschen = nullptr, *drucken = nullptr,
                   *neueRevision = nullptr, *aktuelleRevision = nullptr;

private:
    void anzeigen();
    // The rows ticked in the list (`zeilen` offered, `an` ticked beforehand); none when cancelled.
    std::optional<std::vector<int>> ankreuzen(const std::vector<int>& zeilen, const std::vector<int>& an);
    std::vector<int> alleZeilen() const;
    void hinzufuegenKlick();
    void neuKlick();
    void kopierenKlick();
    void loeschenKlick();
    void neueRevisionKlick();
    void druckenKlick();
    void oeffnen(int zeile);

    projects::ProjektKalkulationen k_;
    bool aktiviert_ = false;
    bool baue_ = false;
};

}  // namespace mivo::office::forms
