#pragma once

#include "time/bookings/Buchungsliste.h"
#include "ui/base/StandardForm2.h"

class QCheckBox;
class QTableWidget;

namespace mivo::ui {
class BaseButton;
class BaseLabel;
}  // namespace mivo::ui

namespace mivo::zeit::buchungen::forms {

// `istzeit(person, date)`: a person's bookings, of one day or of all, latest first; opens the
// booking editor on a double click and for "Neue Buchung", deletes on "Löschen". Rebuilt each
// time the window becomes active, so it shows what the editors saved.
class BuchungslisteForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    BuchungslisteForm(const ui::FormSetup& setup, qint64 person, const QDate& tag, QWidget* parent = nullptr);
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
    qint64 person_ = 0;
    QDate tag_;
    bool personGefunden_ = false;
};

}  // namespace mivo::zeit::buchungen::forms
