#pragma once

#include "sales/projectcalc/Projektkalkulation.h"
#include "ui/base/StandardForm2.h"

#include <memory>

class QTabWidget;
class QVBoxLayout;

namespace mivo::articles::bom {
struct ZeileneditorKontext;
}
namespace mivo::ui {
class BaseButton;
class BaseEdit;
class BaseTextBox;
class LazyPage;
}  // namespace mivo::ui

namespace mivo::sales::projectcalc::forms {

class KalkulationsSeite;

// The form `positionk`: one calculation of a project over the headless `Projektkalkulation`,
// which shares the form's session. The calculation article is the locked record. A copy opens
// no window (oeffnung() == Kopiert).
class ProjektkalkForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 777;

    ProjektkalkForm(const ui::FormSetup& setup, const ProjektkalkAufruf& aufruf, QWidget* parent = nullptr);
    ~ProjektkalkForm() override;

    bool geoeffnet() const { return geoeffnet_; }
    ProjektkalkOeffnung oeffnung() const { return oeffnung_; }
    Projektkalkulation& kalkulation() { return *kalk_; }

    // The tabs, in their order: "Langbezeichnung", "Kalkulation", "Details", "Bemerkungen".
    void seiteWaehlen(int index);
    void textBearbeiten();
    void drucken();
    void ausMaterialerfassung();
    void ausEingangsrechnung();

    QTabWidget* seiten = nullptr;
    ui::BaseTextBox *nummer = nullptr, *kurz = nullptr, *menge = nullptr, *termin = nullptr;
    ui::BaseEdit *lang = nullptr, *bemerkung = nullptr;
    ui::BaseButton *textKnopf = nullptr, *materialKnopf = nullptr, *druckKnopf = nullptr, *rechnungKnopf = nullptr;
    KalkulationsSeite* kalkSeite = nullptr;
    ui::LazyPage* details = nullptr;  // the line editor `stueckliste2`, placed at the first visit

protected:
    bool beforeSave() override;

private:
    void aufbauen();
    void seiteAktiviert(int index);

    std::unique_ptr<Projektkalkulation> kalk_;
    std::unique_ptr<articles::bom::ZeileneditorKontext> editorKontext_;
    QVBoxLayout* detailsLayout_ = nullptr;
    ProjektkalkOeffnung oeffnung_ = ProjektkalkOeffnung::Fehlgeschlagen;
    bool geoeffnet_ = false;
};

}  // namespace mivo::sales::projectcalc::forms
