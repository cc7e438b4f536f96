#pragma once

#include "time/bookings/forms/BuchungslisteRahmen.h"

namespace mivo::time::project::forms {

// `istzeit3(nid, nperid, ddatum)`: a person's bookings, of one day and one project or order
// when given, latest first; double click and "Neue Buchung" open the project booking editor,
// "Löschen" deletes at once.
class ProjektbuchungenForm : public bookings::forms::BuchungslisteRahmen {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    ProjektbuchungenForm(const ui::FormSetup& setup, qint64 projekt, qint64 person, const QDate& tag, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

protected:
    Inhalt lesen() override;
    void bearbeiten(qint64 buchung) override;

private:
    qint64 projekt_ = 0, person_ = 0;
    QDate tag_;
};

}  // namespace mivo::time::project::forms
