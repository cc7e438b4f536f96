#pragma once

#include "time/bookings/forms/BuchungslisteRahmen.h"

namespace mivo::time::bookings::forms {

// `istzeit(person, date)`: a person's bookings, of one day or of all, latest first; opens the
// booking editor on a double click and for "Neue Buchung" (the project booking editor where
// the global setting "projektzeiterfassung" says so), deletes on "Löschen".
class BuchungslisteForm : public BuchungslisteRahmen {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    BuchungslisteForm(const ui::FormSetup& setup, qint64 person, const QDate& tag, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

protected:
    Inhalt lesen() override;
    void bearbeiten(qint64 buchung) override;

private:
    qint64 person_ = 0;
    QDate tag_;
};

}  // namespace mivo::time::bookings::forms
