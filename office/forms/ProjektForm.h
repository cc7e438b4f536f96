#pragma once

#include "ui/base/StandardForm2.h"

#include <memory>
#include <vector>

class QTabWidget;

namespace mivo::office::projects {
class Projekt;
}

namespace mivo::office::forms {

class ProjektKopf;
class ProjektSeite;

// The project editor `projekt` over an opened project (office/projects), in its session: the
// header with dates, weeks, stamps, colour and the buttons for new documents, the pages (eleven
// for a sub-project, which has no "Unterprojekte"), OK and "Abbrechen". OK checks, tells a new
// project leader, saves (a new or renumbered project draws its final number) and closes.
class ProjektForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    ProjektForm(const ui::FormSetup& setup, std::unique_ptr<projects::Projekt> projekt, QWidget* parent = nullptr);
    ~ProjektForm() override;

    bool geoeffnet() const { return geoeffnet_; }
    projects::Projekt& projekt() { return *projekt_; }

    // `speichern`: the project and every buffered table in one commit; the form stays open and
    // shows what the save changed. False after the save told the user why.
    bool speichern();

    ProjektKopf* kopf = nullptr;
    QTabWidget* seiten = nullptr;
    // The page of tab number 1 to 12 (null for "Unterprojekte" of a sub-project), built now
    // when its tab was not shown yet.
    ProjektSeite* seite(int nr);

protected:
    bool beforeSave() override;
    void unloadForm() override;

private:
    void aufbauen();
    // The page of tab `tab`, built in its stand-in's place when it is not yet.
    ProjektSeite* bauen(std::size_t tab);
    ProjektSeite* neueSeite(int nr);  // a page of the form, not yet placed in its tab
    void seiteGewechselt(int index);
    void gespeichertZeigen();
    // False when the record lock went to someone else (the user is told).
    bool sperreGilt();

    std::unique_ptr<projects::Projekt> projekt_;
    std::vector<std::pair<int, ProjektSeite*>> seiten_;  // tab number and page (null until built), in tab order
    int aktuell_ = -1;
    qint64 leiterBeimOeffnen_ = 0;
    bool geoeffnet_ = false;
};

}  // namespace mivo::office::forms
