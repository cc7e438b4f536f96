#pragma once

#include "production/capacity/Auslastung.h"

#include <QDialog>

class QChartView;
class QDateEdit;
class QPushButton;
class QRadioButton;

namespace mivo::db {
class Database;
}
namespace mivo::ui {
class BaseComboText;
}

namespace mivo::production::capacity::forms {

// `auslastung(person, date)`: the month's capacity, actual and planned hours of one worker or
// of a capacity group's members as a bar chart. The arguments are not used; nothing is drawn
// until "Neu Berechnen".
class AuslastungForm : public QDialog {
    Q_OBJECT
public:
    explicit AuslastungForm(db::Database& db, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    QRadioButton* werkerWahl = nullptr;
    QRadioButton* gruppenWahl = nullptr;
    ui::BaseComboText* werker = nullptr;  // persons and machines (988) by `per_cname`
    ui::BaseComboText* gruppe = nullptr;  // capacity groups (39) by `kgr_cbez`
    QDateEdit* zeitraum = nullptr;
    QPushButton* berechnen = nullptr;
    QChartView* diagramm = nullptr;

    // "Neu Berechnen": false when no worker or group is chosen or the group has no persons.
    bool neuBerechnen();
    const std::vector<Lasttag>& tage() const { return tage_; }

private:
    void optionGewechselt();
    void zeichnen();

    db::Database& db_;
    std::vector<Lasttag> tage_;
};

}  // namespace mivo::production::capacity::forms
