#pragma once

#include "ui/base/StandardForm2.h"

#include <QDate>

class QDateEdit;
class QLineEdit;

namespace mivo::ui {
class BaseButton;
class BaseComboText;
}

namespace mivo::time::absences::forms {

// `fehlzeiten(day id, person id, booking id, date)`: one absence day of a person with its
// times, break, hours, cost centre and note; modal, OK saves all in one commit.
class FehlzeitenForm : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    FehlzeitenForm(const ui::FormSetup& setup, qint64 tagId, qint64 person, qint64 buchungId, const QDate& datum, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    // The date check: false ("Tag ist bereits vorhanden") when another day of the person has
    // the date; a new date takes begin, end and break from the model day.
    bool datumSetzen(const QDate& d);
    // "Stunden" of the day: from "von" to "bis" (the next day when earlier) less the break.
    void stundenRechnen();

    QDateEdit* datum = nullptr;
    QLineEdit* von = nullptr;
    QLineEdit* bis = nullptr;
    QLineEdit* pausen = nullptr;
    QLineEdit* tagesstunden = nullptr;
    ui::BaseComboText* kostenstelle = nullptr;  // type 25
    ui::BaseComboText* fehlzeit = nullptr;      // type 125, the absence kinds
    QLineEdit* stunden = nullptr;
    QLineEdit* bemerkung = nullptr;
    ui::BaseButton* zeitbuchungen = nullptr;

protected:
    bool beforeSave() override;

private:
    void anzeigen();
    qint64 person_ = 0;
    bool geoeffnet_ = false;
};

}  // namespace mivo::time::absences::forms
