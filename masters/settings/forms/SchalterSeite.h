#pragma once

#include "masters/settings/Schalterkatalog.h"

#include <QWidget>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QTabBar;

namespace mivo::db {
class DataSession;
}
namespace mivo::ui {
class BaseButton;
class BaseGrid;
}  // namespace mivo::ui

namespace mivo::masters::settings::forms {

// A switch catalogue on screen: one tab per area, a search box with "Suchen", the grid over
// the cursor `curSettings` of the form's session and the note box. Ticks go into the cursor
// and into the rows the page was given; a tab or a search only hides rows.
class SchalterSeite : public QWidget {
    Q_OBJECT
public:
    // `zeilen` belong to the caller and outlive the page; `ohneAufAlle` is the area the tab
    // "Alle" leaves out; `nrBreite` the width of the column "Nr.".
    SchalterSeite(db::DataSession& session, std::vector<Schalter>& zeilen, const QString& ohneAufAlle, int nrBreite,
                  QWidget* parent = nullptr);

    // Applies the active tab and the search text and rebuilds the columns.
    void setdisplaysettings();
    // Takes the ticks of the cursor back into the rows (after an edit in the grid).
    void ticksUebernehmen();
    // The rows shown now, in catalogue order (indexes into the rows).
    std::vector<int> gezeigt() const;
    // Ticks or unticks a row as a click in its check box does.
    void setzen(int zeile, bool ein);

    QTabBar* reiter = nullptr;
    QLineEdit* suche = nullptr;
    ui::BaseButton* suchen = nullptr;
    ui::BaseGrid* grid = nullptr;
    QPlainTextEdit* bemerkung = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void notizZeigen();
    void tickGesetzt(int zeile);

    db::DataSession& session_;
    std::vector<Schalter>& zeilen_;
    QString ohneAufAlle_;
    int nrBreite_;
    int bereichBreite_ = 100;  // the column "Bereich": 100, or the widest area with its margins
    std::vector<int> gezeigt_;
};

}  // namespace mivo::masters::settings::forms
