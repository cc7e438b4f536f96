#pragma once

#include "navigator/views/ZeitenplanZeichnung.h"
#include "navigator/views/forms/ListView.h"

class QComboBox;
class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QScrollBar;

namespace mivo::navigator::views {

// The time plan in place of the list: 43 days of day-plan rows of the sales positions, drawn
// with its filter (`combo1`) and sort (`combo2`) drop-downs and the scroll bar `slider2`.
// A double click opens the position, the day plan or the purchase document under the mouse.
class ZeitenplanView : public ListView {
    Q_OBJECT
public:
    explicit ZeitenplanView(QWidget* parent = nullptr);
    void refresh(const ViewRequest& request) override;
    // Embedded as `zeitplan`: a week step redraws the plan from the step's date.
    void refreshshedule(const QDate& date) override;

    // `refresh_zeitenplan(date, offset)`: offset 0 (or nothing loaded) reloads, any other only
    // redraws. False when there is no row.
    bool refreshZeitenplan(int offset);

    const Zeitenplan& plan() const { return plan_; }
    const Zeichnung& zeichnung() const { return zeichnung_; }
    QGraphicsScene* scene() const { return scene_; }
    QString status() const { return status_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void status(const QString& text);
    Geometrie geometrie() const;
    Zeitquellen zeitquellen();
    // Draws from the loaded cursors from row `offset` (no reload).
    void zeichnen(int offset);
    void malen();

    QComboBox* combo1_ = nullptr;
    QComboBox* combo2_ = nullptr;
    QGraphicsView* view_ = nullptr;
    QGraphicsScene* scene_ = nullptr;
    QScrollBar* slider2_ = nullptr;
    QLabel* hinweis_ = nullptr;
    db::Database* db_ = nullptr;
    ZeitenplanAnfrage anfrage_;
    Zeitenplan plan_;
    bool geladen_ = false;
    Zeichnung zeichnung_;
    QString status_;
    QString ladefehler_;  // why the last reload read nothing, shown above the chart
    int offset_ = 0;
};

// Registers the view as "zeitenplan": it takes nodes of type -43 whose registry form is
// "zeitenplan" (or names none).
void registerZeitenplanView();
// Registers the same plan as "zeitplan", the week view a registry row embeds by `showform`.
void registerZeitplanView();

}  // namespace mivo::navigator::views
