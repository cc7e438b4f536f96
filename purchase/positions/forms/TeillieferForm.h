#pragma once

#include "ui/base/StandardForm2.h"

class QTableWidget;

namespace mivo::ui {
class BaseComboText;
class BaseButton;
}

namespace mivo::purchase::positions::forms {

// `teilliefer` (position, without buttons): the partial deliveries of one purchase position in
// the caller's data session; "Neu", "Bearbeiten" and "Löschen" write the summary into the
// position, OK saves the session. Opened by name, it reads the position into a session of its own.
class TeillieferForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    TeillieferForm(const ui::FormSetup& setup, qint64 bdtid, bool ohneKnoepfe = false, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    void neu();
    void bearbeiten();
    void loeschen();
    void liste();

    QTableWidget* grid = nullptr;
    ui::BaseButton *neuKnopf = nullptr, *bearbeitenKnopf = nullptr, *loeschenKnopf = nullptr;

protected:
    bool beforeSave() override;

private:
    void editor(qint64 teiid);
    void aktualisieren();
    qint64 bdtid_ = 0;
    bool geoeffnet_ = false;
};

// `teilliefer2` (delivery, position): one partial delivery; id 0 makes one for the position.
class Teillieferung2Form : public ui::StandardForm2 {
    Q_OBJECT
public:
    Teillieferung2Form(const ui::FormSetup& setup, qint64 teiid, qint64 bdtid, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }
    ui::BaseComboText* lagerort = nullptr;

private:
    bool geoeffnet_ = false;
};

}  // namespace mivo::purchase::positions::forms
