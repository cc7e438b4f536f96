#pragma once

#include "masters/settings/Schalterstand.h"
#include "masters/settings/forms/SyseinstSeiten.h"
#include "ui/base/StandardForm.h"

#include <functional>
#include <vector>

namespace mivo::ui {
class BaseButton;
class BasePageFrame;
class BasePasswort;
}  // namespace mivo::ui

namespace mivo::masters::settings::forms {

class SchalterSeite;

// The system settings form `syseinst`: the switch catalogue and seventeen value pages in a
// page frame, behind the administrator guard; "OK" and "Speichern" save every page in the
// fixed order, "Abbrechen" writes nothing, "Export Sys." (development mode) exports both
// settings files.
class SyseinstForm : public ui::StandardForm {
    Q_OBJECT
public:
    explicit SyseinstForm(const ui::FormSetup& setup, QWidget* parent = nullptr);

    bool geoeffnet() const { return true; }
    // The installation's access word (the administrator lock word), handed to both guards.
    static QString zugangswort();
    // True while the installation has no access word: neither guard is put up.
    static bool ohneZugangswort();

    // "OK" / "Speichern"; false when the save stopped (the form stays open).
    bool ok();
    bool speichern();
    void abbrechen();
    void exportieren();
    // The access guard of the first activation (also run by the first showing).
    void zugangPruefen();

    bool lchecked = false;
    Schalterstand stand;
    ui::BasePageFrame* seiten = nullptr;
    SchalterSeite* katalog = nullptr;
    ui::BasePasswort* sperre = nullptr;  // with `passwortschutz` "1": covers the whole form
    ui::BaseButton* okKnopf = nullptr;
    ui::BaseButton* speichernKnopf = nullptr;
    ui::BaseButton* abbrechenKnopf = nullptr;
    ui::BaseButton* exportKnopf = nullptr;
    // The value pages built so far. A page is built (and loaded) when its tab is first shown,
    // when it is asked for, or before a save, which writes every page.
    std::vector<SyseinstSeite*> wertseiten;
    // The value page under `caption`, built now when it is not yet; null without one.
    SyseinstSeite* wertseite(const QString& caption);
    // Registered value pages, built or not.
    int wertseitenZahl() const { return int(wertseiten.size() + offen_.size()); }

    // The administrator prompt (title, system flag, access word); the dialog `passwort2`.
    std::function<bool(const QString&, bool, const QString&)> passwortAbfrage;
    // The export's file choice; empty = cancelled.
    std::function<QString(QWidget*)> exportDatei;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // A registered page not built yet: its tab holds an empty stand-in until then.
    struct OffeneSeite {
        QString caption;
        SyseinstSeitenBauer bauer;
        QWidget* platzhalter = nullptr;
    };
    SyseinstSeite* bauen(std::size_t offen);
    void alleBauen();
    bool gesperrt() const;
    SyseinstKontext kontext_{*this};
    bool gezeigt_ = false;
    std::vector<OffeneSeite> offen_;
};

}  // namespace mivo::masters::settings::forms
