#pragma once

#include "office/Uwvl.h"
#include "ui/base/StandardForm.h"

class QTableWidget;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::office {

// `uwvl`: the modal pick list of a record's follow-ups (or tasks); `naufgab()` is the chosen
// entry's id, 0 for "Neu", -1 for "Abbrechen".
class UwvlForm : public ui::StandardForm {
    Q_OBJECT
public:
    UwvlForm(const ui::FormSetup& setup, const std::vector<UwvlZeile>& zeilen, int nparam, QWidget* parent = nullptr);

    qint64 naufgab() const { return naufgab_; }
    void okClick();
    void neuClick();
    void abbrechenClick();

    QTableWidget* liste = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* neu = nullptr;
    ui::BaseButton* abbrechen = nullptr;

protected:
    void escapeConfirmed() override { abbrechenClick(); }
    void closeBoxRequested() override { abbrechenClick(); }

private:
    std::vector<UwvlZeile> zeilen_;
    qint64 naufgab_ = -1;
};

// `uwvl(nid, nparam, nmsgtype, nUser)`: 0 without a row (the list is not shown).
qint64 uwvlWaehlen(const ui::FormSetup& setup, qint64 nid, int nparam, int nmsgtype, int nuser);

}  // namespace mivo::office
