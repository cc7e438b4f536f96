#pragma once

#include "masters/settings/Arbeitsplatzoptionen.h"
#include "ui/base/StandardForm.h"

#include <functional>

class QLineEdit;

namespace mivo::ui {
class BaseButton;
class BasePageFrame;
}  // namespace mivo::ui

namespace mivo::masters::settings::forms {

class SchalterSeite;

// The workstation options `einstellungen`: the option catalogue on "Optionen" and the two
// folders on "Verzeichnisse" behind the administrator prompt, all in the local settings table.
class EinstellungenForm : public ui::StandardForm {
    Q_OBJECT
public:
    explicit EinstellungenForm(const ui::FormSetup& setup, QWidget* parent = nullptr);

    bool geoeffnet() const { return true; }
    // "OK": false when a check or a write stopped it (the form stays open).
    bool ok();
    void abbrechen();
    // The guard of the page "Verzeichnisse", run on each activation of the page.
    void verzeichnisseAktiviert();
    // The button "..." of a folder field.
    void ordnerWaehlen(QLineEdit* feld);

    bool lchecked = false;
    Arbeitsplatzstand stand;
    ui::BasePageFrame* seiten = nullptr;
    SchalterSeite* optionen = nullptr;
    QWidget* verzeichnisse = nullptr;
    QLineEdit* tempfolder = nullptr;
    QLineEdit* datapath = nullptr;
    ui::BaseButton* tempKnopf = nullptr;
    ui::BaseButton* dataKnopf = nullptr;
    ui::BaseButton* okKnopf = nullptr;
    ui::BaseButton* abbrechenKnopf = nullptr;
    ui::BaseButton* exportKnopf = nullptr;

    // The administrator prompt (title, system flag, access word); the dialog `passwort2`.
    std::function<bool(const QString&, bool, const QString&)> passwortAbfrage;
    // The folder picker, opened at the field's folder; empty = cancelled.
    std::function<QString(QWidget*, const QString&)> ordnerWahl;
    std::function<QString(QWidget*)> exportDatei;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace mivo::masters::settings::forms
