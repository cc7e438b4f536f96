#pragma once

#include "production/dayplan/Werkerlast.h"
#include "production/dayplan/Werkerzuweisung.h"
#include "ui/base/StandardForm.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QTableWidget;

namespace mivo::ui {
class BaseButton;
}
namespace mivo::production::forms {
class Werkerbaum;
}
namespace mivo::production::weekplan::forms {
class Gruppenwahl;
}

namespace mivo::production::dayplan::forms {

// What the board works on, read from the main list when OK is pressed.
struct Boardliste {
    int typ = 41;                           // 41 day plans, 40 positions
    std::vector<qint64> tagplaene;          // list 41: the ticked day plans
    std::vector<BoardPosition> positionen;  // list 40: the ticked positions
    std::vector<BoardSchritt> schritte;     // list 40: the ticked work steps of the detail list
};

// The worker board `werker`: the date "Messtermin", the worker tree, group and machine, the
// view option (the workstation setting `planung`), the load and its detail rows; OK assigns.
class WerkerForm : public ui::StandardForm {
    Q_OBJECT
public:
    using Quelle = std::function<Boardliste()>;
    // `messtermin`: the positions list's date of its current row; invalid: the next working day.
    WerkerForm(const ui::FormSetup& setup, int typ, Quelle quelle, const QDate& messtermin = {}, qint64 werid = 0, QWidget* parent = nullptr);
    bool geoeffnet() const { return true; }

    // The next working day after `heute`: Friday +3, Saturday +2, else +1.
    static QDate naechsterArbeitstag(const QDate& heute);

    QDate datum() const;
    void setDatum(const QDate& tag);  // as leaving the box: the tree anew, the load anew
    void setAnsicht(Lastansicht ansicht);
    void aktualisieren();
    const Werkerlast& last() const { return last_; }
    std::vector<qint64> angehakt() const;
    bool okClick();
    const Zuweisungsergebnis& ergebnis() const { return ergebnis_; }

    QDateEdit* messterminBox = nullptr;
    QLabel* datumAnzeige = nullptr;
    QLabel* bundesland = nullptr;
    production::forms::Werkerbaum* werker = nullptr;
    weekplan::forms::Gruppenwahl* gruppe = nullptr;
    QComboBox* maschine = nullptr;
    QRadioButton* personen = nullptr;
    QRadioButton* maschinen = nullptr;
    QTableWidget* lastGrid = nullptr;
    QTableWidget* detailGrid = nullptr;
    ui::BaseButton* ok = nullptr;
    ui::BaseButton* abbrechen = nullptr;

private:
    void detailsZeigen(int zeile);
    Lastansicht ansicht() const;

    int typ_;
    Quelle quelle_;
    qint64 werid_;
    Werkerlast last_;
    Zuweisungsergebnis ergebnis_;
};

}  // namespace mivo::production::dayplan::forms
