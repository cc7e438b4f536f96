/*
 * Draws a planning board with workers as rows and days as columns, plus a side panel of projects.
 * New dates, week steps, slider moves, resizes and drops all lead to refreshPlanung, which reloads
 * the data, lets makeheader2 clear the scene and draw panel and grid, and then lays the plan boxes
 * on top. Drawing, box layout and the decoding of drops share cellWidth_, firstDay_ and the slider
 * value, so these must stay in step. Since each redraw deletes the old items and panel widgets, it
 * must not run inside one of their event handlers.
 */
#include "navigator/views/forms/PlanungstafelView.h"

#include "frame/core/AppEvents.h"
#include "frame/core/NichtVerfuegbarImStatus.h"
#include "frame/dialogs/MessageService.h"
#include "navigator/lists/BoardDrop.h"
#include "navigator/services/Refresh.h"
#include "navigator/views/forms/PlanungstafelDrucker.h"
#include "navigator/views/forms/PlanungstafelKlassen.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextOption>
#include <QToolButton>
#include <QVBoxLayout>

namespace mivo::navigator::views {

namespace {

constexpr int kPanelWidth = 130;
const QColor kGrey(192, 192, 192);

// The drawing area: drops of boxes and project bars go to the board's drop handler.
class BoardArea : public QGraphicsView {
public:
    BoardArea(QGraphicsScene* scene, PlanungstafelView* board) : QGraphicsView(scene), board_(board) {
        setAcceptDrops(true);
        setAlignment(Qt::AlignLeft | Qt::AlignTop);
        // Rows are scrolled by the board's own slider, which moves by whole workers and redraws; a
        // second vertical scroll bar would shift the scene away from it.
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setBackgroundBrush(Qt::white);
    }

protected:
    // The payload is plain text, so a drag with text is let in from wherever it comes. What the
    // text means is settled only in PlanungstafelView::drop.
    void dragEnterEvent(QDragEnterEvent* e) override { e->setAccepted(e->mimeData()->hasText()); }
    void dragMoveEvent(QDragMoveEvent* e) override { e->setAccepted(e->mimeData()->hasText()); }
    void dropEvent(QDropEvent* e) override {
        e->acceptProposedAction();
        const QString tag = e->mimeData()->text();
        // The event reports viewport pixels, while the board is laid out in scene coordinates. The
        // two differ once the area is scrolled sideways.
        const QPointF at = mapToScene(e->position().toPoint());
        // After the drag's own event loop has ended: the drop redraws the scene.
        QMetaObject::invokeMethod(board_, [board = board_, tag, at] { board->drop(tag, at); }, Qt::QueuedConnection);
    }

private:
    // Also the context object of the queued drop: if the board is destroyed while a drop is
    // waiting, Qt discards the call. Tag and position are captured by value because the event is
    // gone by then.
    PlanungstafelView* board_;
};

// A project bar of the side panel: transparent, framed, dragged with "0," and the project.
class ProjectBar : public QFrame {
public:
    ProjectBar(const QString& tag, QWidget* parent) : QFrame(parent), tag_(tag) {
        setFrameShape(QFrame::Box);
        setStyleSheet(QStringLiteral("QFrame { border: 1px solid black; background: transparent; }"));
    }
    QString tag() const { return tag_; }

protected:
    void mousePressEvent(QMouseEvent* e) override { pressed_ = e->position().toPoint(); }
    void mouseMoveEvent(QMouseEvent* e) override {
        // The button must be held and the pointer moved far enough, so that a slightly shaky click
        // starts no drag. With a start distance of 10, a move of 6 across and 5 down counts as 11
        // and starts one.
        if (!(e->buttons() & Qt::LeftButton) || (e->position().toPoint() - pressed_).manhattanLength() < QApplication::startDragDistance())
            return;
        auto* mime = new QMimeData;
        mime->setText(tag_);
        auto* drag = new QDrag(this);
        drag->setMimeData(mime);
        // Runs its own event loop until the drop. A redraw during that time would delete this very
        // bar, which is one reason why BoardArea queues the drop.
        drag->exec(Qt::CopyAction);
    }

private:
    QString tag_;
    QPoint pressed_;
};

// Adds a box with a caption as its child and returns it; the scene owns both, so the pointer holds
// only until the next clear. An invalid fill colour leaves the box transparent, which lets grid
// lines show through. The box stays at the scene origin and only its rectangle is placed, so the
// caption can use the same coordinates.
QGraphicsRectItem* addLabel(QGraphicsScene& scene, const QRectF& r, const QString& text, int pointSize, bool framed,
                            const QColor& fill, bool wrap, const QString& tip = {}) {
    auto* box = scene.addRect(r, framed ? QPen(Qt::black) : QPen(Qt::NoPen), fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
    auto* caption = new QGraphicsTextItem(box);
    QFont f = caption->font();
    f.setPointSize(pointSize);
    caption->setFont(f);
    caption->setPlainText(text);
    caption->setPos(r.topLeft() + QPointF(0, -1));
    if (wrap)
        caption->setTextWidth(r.width());
    else
        caption->setTextWidth(-1);
    // The document's default margin would push the text down and out of the 16 pixel header rows.
    caption->document()->setDocumentMargin(0);
    // Cuts off a caption that is longer than its box; otherwise an unwrapped text would run into
    // the neighbouring column.
    box->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    if (!tip.isEmpty())
        box->setToolTip(tip);
    return box;
}

void addLine(QGraphicsScene& scene, double x1, double y1, double x2, double y2, const QColor& colour, int width = 1) {
    scene.addLine(x1, y1, x2, y2, QPen(colour, width));
}

// Cut to two letters so that it fits a narrow day column, for example "Mo" for a Monday.
QString weekdayOf(const QDate& d) { return QLocale(QLocale::German).dayName(d.dayOfWeek(), QLocale::ShortFormat).left(2); }

}  // namespace

// The widgets made here without a parent get one when their layout is attached to this view. The
// scene belongs to the view directly, because a QGraphicsView does not own the scene it shows.
PlanungstafelView::PlanungstafelView(QWidget* parent)
    : ListView(parent), scene_(new QGraphicsScene(this)), slider_(new QScrollBar(Qt::Vertical)), panel_(new QWidget),
      week_(new QLabel) {
    setObjectName(QStringLiteral("zeitenplan2"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(2);
    auto* top = new QHBoxLayout;
    auto* back = new QToolButton;
    back->setObjectName(QStringLiteral("links"));
    back->setText(QStringLiteral("<"));
    back->setToolTip(QStringLiteral("Eine Woche zurück"));
    auto* ahead = new QToolButton;
    ahead->setObjectName(QStringLiteral("rechts"));
    ahead->setText(QStringLiteral(">"));
    ahead->setToolTip(QStringLiteral("Eine Woche vor"));
    week_->setObjectName(QStringLiteral("kw"));
    week_->setMinimumWidth(60);
    week_->setAlignment(Qt::AlignCenter);
    auto* printButton = new QPushButton(QStringLiteral("Drucken"));
    printButton->setObjectName(QStringLiteral("drucken"));
    top->addWidget(back);
    top->addWidget(week_);
    top->addWidget(ahead);
    top->addStretch(1);
    top->addWidget(printButton);
    outer->addLayout(top);
    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    area_ = new BoardArea(scene_, this);
    area_->setObjectName(QStringLiteral("tafel"));
    slider_->setObjectName(QStringLiteral("slider2"));
    slider_->setFixedWidth(24);
    panel_->setObjectName(QStringLiteral("container2"));
    panel_->setFixedWidth(kPanelWidth);
    body->addWidget(area_, 1);
    body->addWidget(slider_);
    body->addWidget(panel_);
    outer->addLayout(body, 1);
    connect(back, &QToolButton::clicked, this, [this] { stepWeeks(-1); });
    connect(ahead, &QToolButton::clicked, this, [this] { stepWeeks(1); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(); });
    // Each new slider value reloads and redraws the whole board. That is why makeheader2 blocks
    // this signal while it changes the slider's range.
    connect(slider_, &QScrollBar::valueChanged, this, [this] { refreshPlanung(); });
}

// Needs request.list. The date is taken as it is and not moved back to a Monday, so the board can
// begin on any weekday. The sideways scroll returns to the first day, while the slider keeps its
// row.
void PlanungstafelView::refresh(const ViewRequest& request) {
    db_ = request.list->db;
    userId_ = request.list->userId;
    firstDay_ = request.list->date.isValid() ? request.list->date : QDate::currentDate();
    refreshPlanung();
    area_->horizontalScrollBar()->setValue(area_->horizontalScrollBar()->minimum());
}

void PlanungstafelView::stepWeeks(int weeks) {
    firstDay_ = firstDay_.addDays(7 * weeks);
    refreshPlanung();
}

int PlanungstafelView::areaHeight() const { return area_->viewport()->height(); }

// Returns false without a database and also when there are no workers; in the second case header
// and panel have still been drawn. The order matters: cell width and data must be known before
// makeheader2, and the boxes must come after it because it clears the scene.
bool PlanungstafelView::refreshPlanung() {
    if (!db_)
        return false;
    frame::setStatusText(QStringLiteral("Planung wird aktualisiert"));
    // A very narrow window could yield no width at all; the lower limit of 1 keeps the columns
    // apart.
    cellWidth_ = std::max(1, cellwidth(width(), 3));
    data_ = loadBoard(*db_, firstDay_);
    week_->setText(QStringLiteral("KW %1").arg(firstDay_.weekNumber()));
    frame::setStatusText(QStringLiteral("Erstellen der Kopfdaten"));
    makeheader2();
    // Emptied before the early return, so that no boxes of the previous load remain when the new
    // one has no workers.
    boxes_.clear();
    if (data_.workers.empty()) {
        frame::setStatusText(QString());
        return false;
    }
    frame::setStatusText(QStringLiteral("Erstellen der Detaildaten"));
    const ModelStart modelStart = modelStartOf(*db_);
    if (!modelStart)
        frame::nichtVerfuegbarImStatus("wotag", QStringLiteral("Die Arbeitszeitmodelle sind nicht verfügbar; die Planung beginnt um 0:00 Uhr."));
    // Reads the slider again after makeheader2, which may have lowered it to the new maximum, so
    // boxes and worker names start from the same row.
    boxes_ = boardBoxes(data_, cellWidth_, slider_->value(), modelStart, QDateTime::currentDateTime());
    for (const BoardBox& b : boxes_) {
        auto* item = new TagLabelNeu(b.rect);
        // A box carries the bare plan id, for example "17", whereas a project bar carries "0,17".
        // Both reach drop as text and are told apart by parseBoardTag.
        item->tag = QString::number(b.plan);
        item->setBackColor(b.fill);
        item->setToolTip(b.toolTip);
        // Grid lines and captions have the default height 0, so the boxes lie above them and
        // receive the mouse.
        item->setZValue(2);
        scene_->addItem(item);
    }
    frame::setStatusText(QString());
    return true;
}

void PlanungstafelView::makeheader2() {
    drawPanel();
    scene_->clear();
    const double cw = cellWidth_;
    const int workers = int(data_.workers.size());
    // The number of workers scrolled off the top. The old slider value may exceed the new count:
    // at 12 with 8 workers left, the offset becomes 8, and setMaximum below brings the slider to 8
    // as well.
    const int offset = std::clamp(slider_->value(), 0, std::max(workers, 0));
    {
        // Lowering the maximum can change the value, and the signal would then start another
        // refreshPlanung in the middle of this one.
        const QSignalBlocker quiet(slider_);
        slider_->setMaximum(std::max(workers, 1));
        slider_->setPageStep(1);
    }
    // The scene is at least as large as the viewport, so the grid lines reach the edges even when
    // there are few workers or narrow days.
    const double right = std::max<double>(lists::boardDayX(lists::kBoardDays, cellWidth_) + 2, area_->viewport()->width());
    const double bottom = std::max<double>(areaHeight(), lists::boardRowY(workers) + 16);
    scene_->setSceneRect(0, 0, right, std::max<double>(bottom, areaHeight()));
    addLabel(*scene_, QRectF(1, 1, lists::kBoardLeft, 16), QStringLiteral("Kalenderwoche"), 8, true, Qt::white, false);
    addLabel(*scene_, QRectF(1, 16, lists::kBoardLeft, 16), QStringLiteral("Wochentag"), 8, true, Qt::white, false);
    for (int k = 0; k < 7; ++k) {
        // A block is seven days counted from firstDay_ and is captioned with the week of its first
        // day. If the board starts on a Wednesday, each block runs from Wednesday to Tuesday.
        const QDate blockStart = firstDay_.addDays(7 * k);
        addLabel(*scene_, QRectF(lists::boardDayX(7 * k, cellWidth_), 1, 7 * cw, 16), QString::number(blockStart.weekNumber()), 8,
                 true, QColor(), false);
        // Narrower columns have no room for a weekday, so captions and day lines are both left out
        // and only the block borders remain.
        if (cw >= 12)
            for (int h = 0; h < 7; ++h) {
                // Each column is captioned with its own weekday: the first day need not be a Monday.
                const QDate day = blockStart.addDays(h);
                addLabel(*scene_, QRectF(lists::boardDayX(7 * k + h, cellWidth_) + 1, 16, cw + 1, 16), weekdayOf(day), 7, false,
                         QColor(), false, day.toString(QStringLiteral("dd.MM.yyyy")));
                addLine(*scene_, lists::boardDayX(7 * k + h, cellWidth_), 16, lists::boardDayX(7 * k + h, cellWidth_), bottom, kGrey);
            }
        addLine(*scene_, lists::boardDayX(7 * k + 7, cellWidth_), 0, lists::boardDayX(7 * k + 7, cellWidth_), bottom, Qt::black, 2);
    }
    addLine(*scene_, 0, 16, right, 16, Qt::black);
    addLine(*scene_, 0, 32, right, 32, Qt::black);
    for (int r = 1; r <= workers; ++r)
        addLine(*scene_, 0, lists::boardRowY(r + 1), right, lists::boardRowY(r + 1), kGrey);
    // w counts through the workers and x through the rows on the board. With 8 workers and an
    // offset of 3, the workers at index 3 to 7 go into rows 1 to 5.
    for (int w = offset, x = 1; w < workers; ++w, ++x)
        addLabel(*scene_, QRectF(1, lists::boardRowY(x), lists::kBoardLeft, 33), u' ' + data_.workers[std::size_t(w)].name, 10,
                 true, Qt::white, true);
}

void PlanungstafelView::drawPanel() {
    // Deletes at once and not later, so that old and new rows never lie over each other. Only
    // direct children are taken, since each deletes its own children and a deeper search would
    // list those again.
    for (QWidget* child : panel_->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        delete child;
    const int listed = std::min<int>(int(data_.projects.size()), kBoardListedProjects);
    for (int i = 0; i < listed; ++i) {
        const BoardProject& p = data_.projects[std::size_t(i)];
        // Rows are 16 pixels high: project 3, counted from 0, starts at y = 16 * 3 + 2 = 50, and
        // its plus button sits two pixels lower, at 52. Projects beyond kBoardListedProjects get
        // no row.
        const QRect place(1, 16 * i + 2, kPanelWidth - 2, 16);
        auto* label = new QLabel(p.number, panel_);
        label->setGeometry(place);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setContentsMargins(0, 0, 4, 0);
        QFont f = label->font();
        f.setPointSize(8);
        label->setFont(f);
        label->setAutoFillBackground(true);
        QPalette pal = label->palette();
        pal.setColor(QPalette::Window, boardPalette()[std::size_t(i)]);
        pal.setColor(QPalette::WindowText, Qt::black);
        label->setPalette(pal);
        // Later siblings lie on top. The transparent bar covers the label and catches the drag,
        // and the plus button, created last, lies over the bar and gets its own clicks.
        auto* bar = new ProjectBar(QStringLiteral("0,%1").arg(p.id), panel_);
        bar->setGeometry(place);
        bar->setToolTip(p.number);
        auto* plus = new CmdButton(QStringLiteral("+"), panel_);
        plus->tag = QString::number(p.id);
        QFont bold = plus->font();
        bold.setBold(true);
        plus->setFont(bold);
        plus->setGeometry(4, 16 * i + 4, 12, 12);
        for (QWidget* w : {static_cast<QWidget*>(label), static_cast<QWidget*>(bar), static_cast<QWidget*>(plus)})
            w->show();
    }
}

// Returns an empty text on success and otherwise the reason for the refusal, which the user has
// then already seen, except when no database is set. The board is reloaded in both cases, so it
// shows what the database holds.
QString PlanungstafelView::drop(const QString& tag, const QPointF& at) {
    if (!db_)
        return QStringLiteral("Die Planungstafel ist nicht geladen.");
    // The ids keep the order of data_.workers, the same order in which the rows were drawn.
    // Together with the slider value this lets boardCell turn a height on the board into a worker.
    std::vector<qint64> workers;
    for (const BoardWorker& w : data_.workers)
        workers.push_back(w.id);
    const lists::BoardCell cell = lists::boardCell(at.toPoint(), cellWidth_, slider_->value(), firstDay_, workers);
    const QString refused = lists::writeBoardDrop(*db_, lists::parseBoardTag(tag), cell, userId_);
    if (!refused.isEmpty())
        frame::basemsgbox(refused, frame::IconExclamation, QStringLiteral("Planungstafel"));
    refreshPlanung();
    return refused;
}

bool PlanungstafelView::print() {
    GetPrnDC dialog;
    dialog.lall = true;
    std::unique_ptr<QPrinter> printer = dialog.getdc(this);
    if (!printer)
        return false;
    // Declared after the printer, so it is destroyed first and ends the painting while the printer
    // still exists.
    QPainter painter(printer.get());
    // Without given rectangles, the whole scene is scaled onto one page in its own proportions,
    // including columns currently scrolled out of view.
    scene_->render(&painter);
    return true;
}

void PlanungstafelView::resizeEvent(QResizeEvent* event) {
    ListView::resizeEvent(event);
    // A new width changes the cells, a new height the reach of the grid lines.
    if (db_ && event->size() != event->oldSize())
        refreshPlanung();
}

// Both conditions must hold, and the form name has to match as a whole, though in either case.
// r.list can be read directly because viewFor turns away requests without a list first.
void registerPlanungstafelView() {
    registerView({QStringLiteral("zeitenplan2"),
                  [](const ViewRequest& r) {
                      return r.list->typeCode == -43 && r.list->registryForm.compare(QLatin1String("zeitenplan2"), Qt::CaseInsensitive) == 0;
                  },
                  [](QWidget* parent) -> ListView* { return new PlanungstafelView(parent); }});
}

}  // namespace mivo::navigator::views
