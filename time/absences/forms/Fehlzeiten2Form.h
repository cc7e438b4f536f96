#pragma once

#include "ui/base/StandardForm2.h"

#include <QDate>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace mivo::time::absences::forms {

// How `fehlzeiten2` is opened: one person (> 0) with a date, or with the days marked in that
// person's list of days (`tage`, the date fields hidden), or -1 with the persons marked in
// the main list (`personen`).
struct Fehlzeiten2Aufruf {
    qint64 person = 0;
    QDate datum;
    bool mitTagen = false;
    std::vector<QDate> tage;
    std::vector<qint64> personen;
};

// `fehlzeiten2`: one absence kind over a range, on the ticked weekdays, whole or half days;
// OK books every person and saves all in one commit.
class Fehlzeiten2Form : public ui::StandardForm2 {
    Q_OBJECT
public:
    static constexpr int kTyp = 0;
    Fehlzeiten2Form(const ui::FormSetup& setup, Fehlzeiten2Aufruf aufruf, QWidget* parent = nullptr);
    bool geoeffnet() const { return geoeffnet_; }

    QDateEdit* vonDatum = nullptr;
    QDateEdit* bisDatum = nullptr;
    QComboBox* fehlzeit = nullptr;
    std::array<QCheckBox*, 7> wochentage{};
    QPushButton* alleWerktage = nullptr;
    QCheckBox* ausserFerien = nullptr;
    QRadioButton* ganzeTage = nullptr;
    QRadioButton* halbeTage = nullptr;
    QLineEdit* hinweis = nullptr;

protected:
    bool beforeSave() override;

private:
    Fehlzeiten2Aufruf aufruf_;
    bool geoeffnet_ = false;
};

}  // namespace mivo::time::absences::forms
