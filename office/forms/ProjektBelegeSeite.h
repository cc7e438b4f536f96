#pragma once

#include "office/forms/ProjektSeite.h"

class QTreeWidget;

namespace mivo::office::forms {

// The page "Angebote/Rechnungen": the sales documents made from the project (kinds below the
// project's), rebuilt on every activation; double click opens one in the sales document form.
class ProjektBelegeSeite : public ProjektSeite {
    Q_OBJECT
public:
    ProjektBelegeSeite(projects::Projekt& projekt, QWidget* parent);
    void aktivieren() override;
    void gespeichert() override { aktivieren(); }
    QTreeWidget* liste() const { return liste_; }

private:
    QTreeWidget* liste_;
};

}  // namespace mivo::office::forms
