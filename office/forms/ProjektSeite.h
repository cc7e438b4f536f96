#pragma once

#include <QWidget>

namespace mivo::office::projects {
class Projekt;
}

// One page (tab) of the project form. The form creates its pages once, over the project it
// opened, and tells a page when it is shown and left; the form's OK commits what the pages
// left in the project's buffers.
namespace mivo::office::forms {

class ProjektSeite : public QWidget {
public:
    ProjektSeite(projects::Projekt& projekt, QWidget* parent) : QWidget(parent), projekt_(projekt) {}

    // The tab became current: lists are rebuilt from the session.
    virtual void aktivieren() {}
    // The tab is being left; false keeps it current (a page's own check failed, already told).
    virtual bool verlassen() { return true; }
    // After the form saved (speichern or OK): a page refreshes what the save changed.
    virtual void gespeichert() {}

protected:
    projects::Projekt& projekt_;
};

}  // namespace mivo::office::forms
