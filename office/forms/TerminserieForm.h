#pragma once

#include "office/Terminserie.h"
#include "ui/base/StandardForm.h"

#include <array>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QSpinBox;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::office {

// The series editor `terminserie`: edits the recurrence rule of one appointment in memory;
// the opener decides where it is stored (the task's own transaction, or a form's buffer).
class TerminserieForm : public ui::StandardForm {
    Q_OBJECT
public:
    TerminserieForm(const ui::FormSetup& setup, const Serienregel& regel, QWidget* parent = nullptr);

    const Serienregel& regel() const { return regel_; }
    bool bestaetigt() const { return bestaetigt_; }
    void okClick();
    void abbrechenClick();
    // Reads the controls into the rule and shows its summary.
    void uebernehmen();

    QDateEdit* beginn = nullptr;
    QComboBox* art = nullptr;  // täglich, wöchentlich, monatlich, jährlich (codes 1 to 4)
    QComboBox* tagRegel = nullptr;
    QSpinBox* tagTage = nullptr;
    QSpinBox* wochen = nullptr;
    std::array<QCheckBox*, 7> wochentage{};
    QComboBox* monatRegel = nullptr;
    QSpinBox* monatTag = nullptr;
    QSpinBox* monate = nullptr;
    QComboBox* nter = nullptr;
    QComboBox* wochentag = nullptr;
    QSpinBox* jahre = nullptr;
    QSpinBox* monat = nullptr;
    QComboBox* ende = nullptr;  // kein Ende, endet nach, endet am (codes 1 to 3)
    QSpinBox* anzahl = nullptr;
    QDateEdit* endeAm = nullptr;
    QLabel* zusammenfassung = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

protected:
    void escapeConfirmed() override { abbrechenClick(); }
    void closeBoxRequested() override { abbrechenClick(); }

private:
    void zeigen();
    Serienregel regel_;
    bool bestaetigt_ = false;
    std::vector<std::pair<QWidget*, int>> nurBei_;  // control, kind it belongs to
};

// `terminserie(task)`: the task's rule (a new one starts weekly on the task's day) edited and
// stored with the task's series flag in one transaction. True when stored.
bool terminserieBearbeiten(const ui::FormSetup& setup, qint64 aufgabe);

}  // namespace mivo::office
