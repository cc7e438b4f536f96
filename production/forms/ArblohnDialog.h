#pragma once

#include "ui/base/StandardForm.h"

class QTableWidget;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::production::forms {

// The rate-history dialog `arblohn` of one work step: its periods with the four rates, added,
// changed and deleted in the list and stored together ("Speichern"), periods that overlap
// refused. "Übernehmen" stores and hands back the current row; leaving otherwise sets labort.
class ArblohnDialog : public ui::StandardForm {
    Q_OBJECT
public:
    ArblohnDialog(const ui::FormSetup& setup, qint64 arbid, QWidget* parent = nullptr);

    bool labort = true;
    qint64 gewaehlt() const { return gewaehlt_; }

    QTableWidget* liste = nullptr;
    ui::BaseButton* neu = nullptr;
    ui::BaseButton* loeschen = nullptr;
    ui::BaseButton* speichern = nullptr;
    ui::BaseButton* uebernehmen = nullptr;
    ui::BaseButton* abbrechen = nullptr;

    // Stores the list as it stands; false (told) when refused.
    bool speichernClick();
    void uebernehmenClick();
    void neuClick();
    void loeschenClick();

private:
    void laden();

    qint64 arbid_;
    qint64 gewaehlt_ = 0;
};

}  // namespace mivo::production::forms
