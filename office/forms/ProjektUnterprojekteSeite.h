#pragma once

#include "office/forms/ProjektSeite.h"

class QPushButton;
class QTreeWidget;

namespace mivo::office::forms {

// The page "Unterprojekte" (not on a sub-project): the sub-projects with number, subject and
// order date, rebuilt on every activation; double click opens one in a project form of its own.
class ProjektUnterprojekteSeite : public ProjektSeite {
    Q_OBJECT
public:
    ProjektUnterprojekteSeite(projects::Projekt& projekt, QWidget* parent);
    void aktivieren() override;
    void gespeichert() override { aktivieren(); }

    QTreeWidget* liste() const { return liste_; }
    QPushButton* neu() const { return neu_; }
    QPushButton* loeschen() const { return loeschen_; }

    // "Neues Unterprojekt": a folder for projects, the copy, then the new sub-project in a
    // form of its own and this form closed.
    void neuesUnterprojekt();
    // "Unterprojekt löschen": the selected sub-project after the question.
    void unterprojektLoeschen();

private:
    QTreeWidget* liste_;
    QPushButton* neu_;
    QPushButton* loeschen_;
};

}  // namespace mivo::office::forms
