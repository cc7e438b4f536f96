#pragma once

#include "sales/positions/editor/PositionOeffnen.h"
#include "sales/positions/forms/PositionSeite.h"
#include "ui/base/StandardForm2.h"

#include <memory>

namespace mivo::sales::forms {

class PositionHauptseite;
class PositionSeitenrahmen;

// The form `position`: one sales position of any document kind on the 20 pages of its frame,
// over the headless editor `PositionEdit`, whose session it shares. Every change stays in the
// editor's buffers; OK runs the editor's save (one transaction) and closes, "Abbrechen" reverts
// everything buffered.
class PositionForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;

    // Opens the position as `aufruf` says, on an editor of its own.
    PositionForm(const ui::FormSetup& setup, db::Database& database, const PositionAufruf& aufruf, QWidget* parent = nullptr);
    // Shows an editor its caller has opened already (the cursors positioned, `ansicht` decided):
    // takes the record lock and applies the opening's decisions.
    PositionForm(const ui::FormSetup& setup, PositionEdit& edit, QWidget* parent = nullptr);
    ~PositionForm() override;

    // Whether the form is to be shown; false after a failed opening or an unattended one.
    bool geoeffnet() const { return geoeffnet_; }
    PositionOeffnung oeffnung() const { return oeffnung_; }

    PositionEdit& edit() { return *edit_; }
    PositionSeitenrahmen* seitenrahmen() const { return rahmen_; }
    PositionHauptseite* hauptseite() const { return haupt_; }

protected:
    bool beforeSave() override;
    void beforeRevert() override;
    void unloadForm() override;
    void showEvent(QShowEvent* event) override;

private:
    PositionForm(const ui::FormSetup& setup, std::unique_ptr<PositionEdit> eigener, PositionEdit* fremder, QWidget* parent);
    void aufbauen();
    bool anzeigen(bool sperren);
    SperrAntwort sperre();

    std::unique_ptr<PositionEdit> eigener_;
    PositionEdit* edit_ = nullptr;
    std::unique_ptr<PositionSeitenKontext> kontext_;
    PositionHauptseite* haupt_ = nullptr;
    PositionSeitenrahmen* rahmen_ = nullptr;
    PositionOeffnung oeffnung_ = PositionOeffnung::Fehlgeschlagen;
    bool geoeffnet_ = false;
    bool gesperrt_ = false;
};

}  // namespace mivo::sales::forms
