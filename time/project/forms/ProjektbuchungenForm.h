#pragma once

#include "ui/base/StandardForm2.h"

#include <QDate>

class QCheckBox;
class QTableWidget;

namespace mivo::ui {
class BaseButton;
class BaseLabel;
}  // namespace mivo::ui

namespace mivo::zeit::projekt::forms {

// `istzeit3(nid, nperid, ddatum)`: a person's bookings, of one day and one project or order
// when given, latest first; double click and "Neue Buchung" open the project booking editor,
// "Löschen" deletes at once. Rebuilt each time the window becomes active.
class ProjektbuchungenForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    ProjektbuchungenForm(const ui::FormSetup& setup, qint64 projekt, qint64 person, const QDate& tag, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    void aufbauen();
    void oeffnen(int zeile);
    void loeschen();
    void neueBuchung();
    qint64 buchungDerZeile(int zeile) const;

    ui::BaseLabel* nummer = nullptr;
    ui::BaseLabel* werker = nullptr;
    QCheckBox* nurHeute = nullptr;
    QTableWidget* tabelle = nullptr;
    ui::BaseButton* loeschenKnopf = nullptr;
    ui::BaseButton* neuKnopf = nullptr;

protected:
    bool event(QEvent* e) override;

private:
    qint64 projekt_ = 0, person_ = 0;
    QDate tag_;
};

}  // namespace mivo::zeit::projekt::forms
