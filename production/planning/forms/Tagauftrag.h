#pragma once

#include <QDialog>
#include <QRect>
#include <vector>

class QLabel;
class QTableView;

namespace mivo::db {
class DataSession;
}
namespace mivo::ui {
class BaseGrid;
}

namespace mivo::production::planning::forms {

// The day planner's pick lists over the caller's `curplan2`: `tagauftrag` shows its first column
// ("Auftrag"), `tagauftrag3` its first two ("Auftrag", "Werker"), in rows 40 high; a click on a
// row makes it current and closes. `curplan` must exist too (it is put on its first row).
class Tagauftrag : public QDialog {
    Q_OBJECT
public:
    Tagauftrag(db::DataSession& session, int spalten, const QString& caption, const QString& text, QWidget* parent = nullptr);
    bool gewaehlt() const { return gewaehlt_; }
    ui::BaseGrid* grid() const { return grid_; }
    QLabel* text() const { return text_; }

private:
    ui::BaseGrid* grid_ = nullptr;
    QLabel* text_ = nullptr;
    bool gewaehlt_ = false;
};

// `tagauftrag2`: one large button per work step of `curplan2` (`arb_nid`, `arbeitsschritt`);
// a click puts `curplan2` on that work step's row and closes.
class Tagauftrag2 : public QDialog {
    Q_OBJECT
public:
    Tagauftrag2(db::DataSession& session, const QString& caption, const QString& text, QWidget* parent = nullptr);
    bool gewaehlt() const { return gewaehlt_; }
    QLabel* text() const { return text_; }
    // Places the buttons for the form's size.
    void anordnen();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    db::DataSession& session_;
    QLabel* text_ = nullptr;
    bool gewaehlt_ = false;
};

// Where the buttons of `tagauftrag2` go on a form of that size: a third of the width wide,
// (height - 50) × 3 / count high, in columns from 30 below the top.
std::vector<QRect> arbeitsschrittKnoepfe(int breite, int hoehe, int anzahl);

// The pop-ups as their callers open them: `labort` false when the user picked, else unchanged.
// `art` 1: `tagauftrag`, 2: `tagauftrag2`, 3: `tagauftrag3`. A missing cursor: no pop-up.
void tagauftrag(db::DataSession& session, int art, bool& labort, const QString& caption = {}, const QString& text = {},
                QWidget* parent = nullptr);

}  // namespace mivo::production::planning::forms
