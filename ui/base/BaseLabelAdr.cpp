/*
 * Builds the letter bar and carries out the choice of a letter. A left click reaches Click(),
 * which stores the choice in the bar's cselectchar, repaints the labels and calls the bar's
 * gridrefresh, which answers with the number of rows. The choice has to be stored before that
 * call, since the callback takes no argument. The labels are children of the bar and read its
 * cselectchar again when the mouse leaves them.
 */
#include "ui/base/BaseLabelAdr.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"

#include <QFontMetrics>
#include <QMouseEvent>

namespace mivo::ui {

namespace {
const QColor kIdle(192, 192, 192);
const QColor kChosen(0, 0, 128);
constexpr int kPointSize = 9;

void paint(QLabel* label, const QColor& color, bool bold) {
    QFont f = label->font();
    f.setPointSize(kPointSize);
    f.setBold(bold);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, color);
    label->setPalette(p);
}
}  // namespace

BaseLabelAdr::BaseLabelAdr(const QString& caption, const QString& tag, BaseLabelAdrBar* bar)
    : QLabel(caption, bar), tag_(tag), bar_(bar) {
    setAlignment(Qt::AlignCenter);
    setCursor(Qt::PointingHandCursor);
    // Until the first choice a label keeps its ordinary text colour; the grey comes only when
    // Click() marks the labels.
    paint(this, palette().color(QPalette::WindowText), false);
}

QString BaseLabelAdr::choice() const {
    return tag_ == QLatin1String("1") || tag_ == QLatin1String("2") ? tag_ : text();
}

void BaseLabelAdr::setBold(bool bold) {
    QFont f = font();
    f.setBold(bold);
    setFont(f);
}

bool BaseLabelAdr::Click(bool lforce) {
    if (!lforce && !bar_->gridrefresh)
        return false;
    bar_->cselectchar = choice();
    // Resetting all labels first saves remembering which one was chosen before.
    for (BaseLabelAdr* l : bar_->labels())
        paint(l, kIdle, false);
    paint(this, kChosen, true);
    // Set before gridrefresh runs, so the flag already holds while the list is built.
    frame::appContext().refresh.labfrageneu = true;
    // Without a list the count is -1, not 0, so a forced click then only marks the label and shows
    // no message.
    const int rows = bar_->gridrefresh ? bar_->gridrefresh() : -1;
    // The fallback goes one level deep at most: the first label does not call itself again, even
    // when its own list is empty.
    if (rows == 0) {
        frame::basemsgbox(QStringLiteral("Keine Daten für das Zeichen ") + text(), frame::IconInformation,
                          QStringLiteral("Adresse"));
        // "Alle" itself empty: the list is empty, there is nothing to fall back to.
        if (this != bar_->lbl1())
            bar_->lbl1()->Click(true);
    }
    return true;
}

void BaseLabelAdr::enterEvent(QEnterEvent* event) {
    setBold(true);
    QLabel::enterEvent(event);
}

void BaseLabelAdr::leaveEvent(QEvent* event) {
    // The chosen label stays bold when the mouse leaves it.
    if (bar_->cselectchar != choice())
        setBold(false);
    QLabel::leaveEvent(event);
}

void BaseLabelAdr::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        Click(false);
    QLabel::mouseReleaseEvent(event);
}

BaseLabelAdrBar::BaseLabelAdrBar(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Has to be the first label added, because lbl1() returns the front of the list.
    labels_.push_back(new BaseLabelAdr(QStringLiteral("Alle"), QStringLiteral("1"), this));
    labels_.push_back(new BaseLabelAdr(QStringLiteral("123"), QStringLiteral("2"), this));
    QStringList letters;
    for (char c = 'A'; c <= 'Z'; ++c)
        letters << QString(QLatin1Char(c));
    letters << QStringLiteral("Ä") << QStringLiteral("Ö") << QStringLiteral("Ü");
    for (const QString& l : letters)
        labels_.push_back(new BaseLabelAdr(l, l, this));
    layoutLabels();
}

BaseLabelAdr* BaseLabelAdrBar::label(const QString& caption) const {
    for (BaseLabelAdr* l : labels_)
        if (l->text() == caption)
            return l;
    return nullptr;
}

namespace {
// The width a label's text needs when it is bold (chosen or under the mouse).
int neededWidth(const QLabel* label) {
    // Measured in bold even while the label is drawn normally, so that its text still fits when
    // the mouse makes it bold.
    QFont bold = label->font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(label->text()) + 4;
}
}  // namespace

QSize BaseLabelAdrBar::sizeHint() const {
    int widest = 0;
    for (const BaseLabelAdr* l : labels_)
        widest = std::max(widest, neededWidth(l));
    // layoutLabels() takes the same 25 pixels off again: 31 labels with a widest of 30 ask for
    // 955, and (955 - 25) / 31 gives each its 30.
    return {widest * int(labels_.size()) + 25, minimumSizeHint().height()};
}

QSize BaseLabelAdrBar::minimumSizeHint() const {
    int wide = 25;
    int high = 0;
    for (const BaseLabelAdr* l : labels_) {
        wide += neededWidth(l);
        high = std::max(high, l->sizeHint().height());
    }
    return {wide, high};
}

void BaseLabelAdrBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutLabels();
}

void BaseLabelAdrBar::layoutLabels() {
    const int share = std::max(1, (width() - 25) / int(labels_.size()));
    int x = 0;
    for (BaseLabelAdr* l : labels_) {
        // A label wider than its share pushes the following ones to the right; nothing is taken
        // back from them.
        const int w = std::max(share, neededWidth(l));
        l->setGeometry(x, 0, w, height());
        x += w;
    }
}

}  // namespace mivo::ui
