#pragma once

#include <QColor>
#include <QGraphicsRectItem>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <functional>

namespace mivo::navigator::views {

// The small board classes the planning views place at run time. Each carries the entry it
// stands for as text in its tag (see boardTagEntry); the placing view sets tag, place,
// caption, colours and tool tip.

// A day plan or another entry on a board: a double click opens the form named in `cform`
// (the day plan by default) with the entry.
class TagLabel : public QLabel {
    Q_OBJECT
public:
    explicit TagLabel(QWidget* parent = nullptr);
    QString tag;
    QString cform = QStringLiteral("tagplan");

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

// A box of a board filled with its colour's gradient picture (drawn once per colour into the
// per-user picture folder), framed in black; a double click opens `cform` with the entry, a
// drag carries the tag.
class TagLabelNeu : public QGraphicsRectItem {
public:
    explicit TagLabelNeu(const QRectF& rect, QGraphicsItem* parent = nullptr);
    QString tag;
    QString cform = QStringLiteral("tagplan");
    void setBackColor(const QColor& colour);
    QColor backColor() const { return colour_; }
    QString picture() const { return picture_; }

protected:
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    QColor colour_ = QColor(128, 128, 128);
    QString picture_;
};

// A document position: a caption over the background picture; a double click, also on the
// caption, opens the position form with the entry.
class PosLabel : public QWidget {
    Q_OBJECT
public:
    explicit PosLabel(QWidget* parent = nullptr);
    QString tag;
    void setCaption(const QString& caption);
    QString caption() const;
    QLabel* label() const { return label_; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void open();
    QLabel* back_;
    QLabel* label_;
};

// Opens the project's target-time view `stdprojekt` with the entry.
class CmdButton : public QPushButton {
    Q_OBJECT
public:
    explicit CmdButton(const QString& caption, QWidget* parent = nullptr);
    QString tag;
};

// A worker of a chooser: a click hands the person to the form (`werker`), hovering shows the
// person's current state through `hovered`.
class WerkerButton : public QPushButton {
    Q_OBJECT
public:
    explicit WerkerButton(const QString& caption, QWidget* parent = nullptr);
    QString tag;
    std::function<void(qint64 person)> werker;
    std::function<void(qint64 person)> hovered;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
};

// A work step of the work-step chooser: a click chooses the step (`choose` answers false when
// the step is not among the chooser's rows: "Nicht gefunden") and closes the chooser.
class ArbButton : public QPushButton {
    Q_OBJECT
public:
    explicit ArbButton(const QString& caption, QWidget* parent = nullptr);
    QString tag;
    std::function<bool(qint64 step)> choose;
};

}  // namespace mivo::navigator::views
