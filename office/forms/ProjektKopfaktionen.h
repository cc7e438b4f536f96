#pragma once

#include "ui/base/Binder.h"

#include <QHash>
#include <QWidget>

#include <functional>

class QPushButton;

namespace mivo::office::projects {
class Projekt;
}

namespace mivo::ui {
class BaseCheckBox;
}

namespace mivo::office::forms {

// The header's actions beside the dates: "Fix" and the buttons acting on the whole project
// ("Drucken", "Bestellungen", "Preisanfragen", "Material", "Wiedervorlage"). Every button but
// "Wiedervorlage" saves the project first and stops when that fails; "Bestellungen" and
// "Preisanfragen" are off in a read-only opening. "Fix" is bound through the form's binder
// when the block stands in the form, so that the form's refreshes show it.
class ProjektKopfaktionen : public QWidget {
    Q_OBJECT
public:
    ProjektKopfaktionen(projects::Projekt& projekt, QWidget* parent);

    // The read-only state and "Fix" again (after opening, a save or a button).
    void aktualisieren();

    ui::BaseCheckBox* fix() const { return fix_; }
    QPushButton* knopf(const QString& text) const { return knoepfe_.value(text); }

signals:
    // A button acted (it may have saved the project): the form shows the project again.
    void gehandelt();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void neuerKnopf(const QString& text, bool nurBeschreibbar, std::function<bool()> aktion);

    projects::Projekt& projekt_;
    ui::Binder eigenerBinder_;
    ui::Binder* binder_;
    QHash<QString, QPushButton*> knoepfe_;
    QHash<QString, bool> nurBeschreibbar_;
    ui::BaseCheckBox* fix_;
};

}  // namespace mivo::office::forms
