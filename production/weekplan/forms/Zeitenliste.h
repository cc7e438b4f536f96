#pragma once

#include "production/weekplan/Vorgabezeilen.h"

#include <QWidget>

class QTableWidget;

namespace mivo::db {
class DataSession;
}

namespace mivo::ui {
class BaseButton;
}

namespace mivo::production::weekplan::forms {

// The target times of one owner as a list: work step, unit time "TE", set-up "TR" and quantity;
// every change is stored as its cell is left, new rows at once.
class Zeitenliste : public QWidget {
    Q_OBJECT
public:
    Zeitenliste(db::DataSession& session, const Vorgabeeigner& eigner, bool mitRuesten, QWidget* parent = nullptr);

    void hinzufuegen();
    void loeschen();
    // A typed cell: false (the cell shows the stored value again) when it is no number.
    bool zelleGeaendert(int zeile, int spalte);

    QTableWidget* liste = nullptr;
    ui::BaseButton* neu = nullptr;
    ui::BaseButton* weg = nullptr;
    const std::vector<Vorgabezeile>& zeilen() const { return zeilen_; }

private:
    void zeigen();

    db::DataSession& session_;
    Vorgabeeigner eigner_;
    std::vector<Vorgabezeile> zeilen_;
    std::vector<std::pair<qint64, QString>> schritte_;
    bool imAufbau_ = false;
};

}  // namespace mivo::production::weekplan::forms
