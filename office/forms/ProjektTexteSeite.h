#pragma once

#include "office/forms/ProjektSeite.h"
#include "ui/base/Binder.h"

#include <QHash>

class QToolButton;

namespace mivo::ui {
class BaseEdit;
}

namespace mivo::office::forms {

// The page "Texte": pre-text, end text and pricing text of the project, each with its
// text-block button (the navigator's picker of its text kind); saved with the form.
class ProjektTexteSeite : public ProjektSeite {
    Q_OBJECT
public:
    ProjektTexteSeite(projects::Projekt& projekt, QWidget* parent);
    void aktivieren() override;

    ui::BaseEdit* feld(const QString& name) const { return felder_.value(name); }
    QToolButton* knopf(const QString& name) const { return knoepfe_.value(name); }
    // The block of type `typ` chosen into the field; it keeps its text when none was chosen.
    void bausteinWaehlen(const QString& feld, int typ);

private:
    ui::Binder binder_;
    QHash<QString, ui::BaseEdit*> felder_;
    QHash<QString, QToolButton*> knoepfe_;
};

}  // namespace mivo::office::forms
