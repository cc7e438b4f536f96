#pragma once

#include "navigator/views/Planungstafel.h"
#include "navigator/views/forms/ListView.h"

#include <QPointF>
#include <vector>

class QGraphicsScene;
class QGraphicsView;
class QLabel;
class QScrollBar;

namespace mivo::navigator::views {

// The planning board (`zeitenplan2`): the drawing area `container1` with the worker rows and
// the seven week blocks, its scroll bar `slider2` (rows scrolled away) and the side panel
// `container2` with the projects to be planned. Drops of boxes and project bars plan through
// lists::writeBoardDrop and redraw the board.
class PlanungstafelView : public ListView {
    Q_OBJECT
public:
    explicit PlanungstafelView(QWidget* parent = nullptr);
    void refresh(const ViewRequest& request) override;

    // `refresh_planung` for the shown first day: reloads and redraws; false without a worker.
    bool refreshPlanung();
    // The drop handler: `tag` dropped at a point of the drawing area. Empty on success, else the
    // reason, which was shown.
    QString drop(const QString& tag, const QPointF& at);
    // The week arrows: the first day moves by whole weeks.
    void stepWeeks(int weeks);
    // Prints the board through the print dialog; false when cancelled.
    bool print();

    QGraphicsView* drawingArea() const { return area_; }
    QGraphicsScene* scene() const { return scene_; }
    QScrollBar* slider() const { return slider_; }
    QWidget* sidePanel() const { return panel_; }
    const BoardData& data() const { return data_; }
    const std::vector<BoardBox>& boxes() const { return boxes_; }
    QDate firstDay() const { return firstDay_; }
    int cellWidth() const { return cellWidth_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void makeheader2();
    void drawPanel();
    int areaHeight() const;
    db::Database* db_ = nullptr;
    int userId_ = 0;
    QDate firstDay_;
    int cellWidth_ = 14;
    BoardData data_;
    std::vector<BoardBox> boxes_;
    QGraphicsView* area_;
    QGraphicsScene* scene_;
    QScrollBar* slider_;
    QWidget* panel_;
    QLabel* week_;
};

// Registers the board as the view of type −43 nodes whose registry form is "zeitenplan2".
void registerPlanungstafelView();

}  // namespace mivo::navigator::views
