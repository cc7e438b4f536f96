/*
 * Small widgets and one scene item that stand for database entries on the planning boards. Each
 * keeps its entry as text in a public tag that is decoded with boardTagEntry at the moment of the
 * click, so the tag may be set or changed after construction. Most end in openWith, which opens an
 * entry form, while the worker and work-step buttons hand the id to a callback set by their owner.
 * The scene box can also be dragged, with its tag as the payload.
 */
#include "navigator/views/forms/PlanungstafelKlassen.h"

#include "frame/dialogs/MessageService.h"
#include "frame/nav/EntryForms.h"
#include "navigator/views/PlanungstafelBilder.h"

#include <QApplication>
#include <QDrag>
#include <QEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

namespace mivo::navigator::views {

namespace {
// An id of 0 counts as no entry, and the click then does nothing.
void openWith(const QString& form, const QString& tag) {
    if (const qint64 id = boardTagEntry(tag))
        nav::openEntryForm({form, {id}});
}
}  // namespace

TagLabel::TagLabel(QWidget* parent) : QLabel(parent) {}

void TagLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    QLabel::mouseDoubleClickEvent(event);
    openWith(cform, tag);
}

TagLabelNeu::TagLabelNeu(const QRectF& rect, QGraphicsItem* parent) : QGraphicsRectItem(rect, parent) {
    setPen(QPen(Qt::black, 1));
    setBrush(colour_);
    setAcceptHoverEvents(true);
}

// Chooses the gradient picture for this colour and the box's height in whole pixels. Until it is
// called picture_ is empty and paint fills the box with the plain colour.
void TagLabelNeu::setBackColor(const QColor& colour) {
    colour_ = colour;
    setBrush(colour);
    picture_ = gradientPicture(colour, int(rect().height()), gradientFolder());
    update();
}

void TagLabelNeu::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    QPixmap picture;
    // The picture's path doubles as its cache key, so boxes with the same picture load it from
    // disk once as long as the cache holds it. If loading fails, the pixmap stays null and the
    // plain fill below is used.
    if (!picture_.isEmpty() && !QPixmapCache::find(picture_, &picture) && picture.load(picture_))
        QPixmapCache::insert(picture_, picture);
    if (!picture.isNull())
        painter->drawPixmap(rect(), picture, picture.rect());
    else
        painter->fillRect(rect(), colour_);
    painter->setPen(pen());
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(rect());
}

void TagLabelNeu::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) {
    event->accept();
    openWith(cform, tag);
}

// The base class ignores a press on an item that is neither movable nor selectable, and the scene
// then sends that item no move events. Accepting it here is what lets a drag start.
void TagLabelNeu::mousePressEvent(QGraphicsSceneMouseEvent* event) { event->accept(); }

void TagLabelNeu::mouseMoveEvent(QGraphicsSceneMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton) ||
        (event->screenPos() - event->buttonDownScreenPos(Qt::LeftButton)).manhattanLength() < QApplication::startDragDistance())
        return;
    // The drag takes ownership of the mime data, and Qt disposes of the drag itself. The viewport
    // serves as drag source because a graphics item is no QObject.
    auto* mime = new QMimeData;
    mime->setText(tag);
    auto* drag = new QDrag(event->widget());
    drag->setMimeData(mime);
    drag->exec(Qt::MoveAction);
}

PosLabel::PosLabel(QWidget* parent) : QWidget(parent), back_(new QLabel(this)), label_(new QLabel(this)) {
    // The background picture, drawn: a light band behind the caption.
    back_->setAutoFillBackground(true);
    QPalette p = back_->palette();
    p.setColor(QPalette::Window, QColor(236, 240, 248));
    back_->setPalette(p);
    label_->setAttribute(Qt::WA_TranslucentBackground);
    QFont f = label_->font();
    f.setPointSize(8);
    label_->setFont(f);
    // The caption lies over most of the widget, so double clicks there reach label_ first and are
    // picked up in eventFilter.
    label_->installEventFilter(this);
}

void PosLabel::setCaption(const QString& caption) { label_->setText(caption); }
QString PosLabel::caption() const { return label_->text(); }

void PosLabel::open() { openWith(QStringLiteral("position"), tag); }

void PosLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    QWidget::mouseDoubleClickEvent(event);
    open();
}

bool PosLabel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == label_ && event->type() == QEvent::MouseButtonDblClick) {
        open();
        // Ends the event here. Passed on, it would travel from the label to this widget and open
        // the form a second time.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void PosLabel::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    back_->setGeometry(rect());
    label_->setGeometry(5, 2, width() - 10, height() - 4);
}

CmdButton::CmdButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    connect(this, &QPushButton::clicked, this, [this] { openWith(QStringLiteral("stdprojekt"), tag); });
}

WerkerButton::WerkerButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    // Without tracking, move events arrive only while a button is held, and hovered would not fire
    // on plain hovering.
    setMouseTracking(true);
    connect(this, &QPushButton::clicked, this, [this] {
        if (const qint64 id = boardTagEntry(tag); id && werker)
            werker(id);
    });
}

void WerkerButton::mouseMoveEvent(QMouseEvent* event) {
    QPushButton::mouseMoveEvent(event);
    if (const qint64 id = boardTagEntry(tag); id && hovered)
        hovered(id);
}

ArbButton::ArbButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    connect(this, &QPushButton::clicked, this, [this] {
        // Unlike the other buttons, an id of 0 is passed on and choose decides about it. After a
        // refusal the chooser stays open for another try.
        if (!choose || !choose(boardTagEntry(tag))) {
            frame::basemsgbox(QStringLiteral("Nicht gefunden"), frame::IconStop, QStringLiteral("Fehler"));
            return;
        }
        if (QWidget* chooser = window(); chooser && chooser != this)
            chooser->close();
    });
}

}  // namespace mivo::navigator::views
