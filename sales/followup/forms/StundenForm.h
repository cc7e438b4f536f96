#pragma once

#include "sales/followup/Stundenabrechnung.h"

#include <QDialog>
#include <memory>

class QDateEdit;
class QRadioButton;

namespace mivo::ui {
class BaseButton;
}

namespace mivo::sales::followup::forms {

// `posueber_aül`, "Zeitraum": the period and how the hours are summed; OK makes the invoice
// (the form stays open on a stop), "Abbrechen" and the close box make nothing (`labort`).
class StundenForm : public QDialog {
    Q_OBJECT
public:
    StundenForm(db::Database& database, qint64 auftrag, QWidget* parent = nullptr);

    bool gefunden() const { return abrechnung_.gefunden(); }
    const StundenErgebnis& ergebnis() const { return ergebnis_; }
    bool labort() const { return labort_; }

    QDateEdit* von = nullptr;
    QDateEdit* bis = nullptr;
    QRadioButton* tageweise = nullptr;
    QRadioButton* wochenweise = nullptr;
    QRadioButton* monatsweise = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

    // OK: true when the invoice was made (the form is accepted then).
    bool okClick();

public slots:
    void reject() override;

private:
    Stundenabrechnung abrechnung_;
    StundenErgebnis ergebnis_;
    bool labort_ = false;
};

}  // namespace mivo::sales::followup::forms
