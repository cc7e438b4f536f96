/*
 * The mouse-sensitive building blocks of the calendar drawings: day cell, half-hour slot and entry
 * box. Each turns Qt events into calls of the functions given to its constructor and knows nothing
 * of the view itself. Empty functions are allowed and simply not called.
 */
#include "navigator/views/forms/KalenderTeile.h"

#include <QMouseEvent>

namespace mivo::navigator::views {

Tageszelle::Tageszelle(QWidget* parent, const QDate& tag, const QColor& farbe, std::function<void()> doppelklick)
    : QFrame(parent), tag_(tag), farbe_(farbe), doppelklick_(std::move(doppelklick)) {
    setProperty("tag", tag);
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    // Without the automatic fill the palette's Window colour set by `faerben` would not be
    // painted.
    setAutoFillBackground(true);
    faerben(farbe_);
}

void Tageszelle::faerben(const QColor& c) {
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    setPalette(p);
}

void Tageszelle::mousePressEvent(QMouseEvent* event) {
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    // Changes only the palette; `farbe_` keeps the day's real colour, which the release handler
    // puts back.
    faerben(QColor(192, 192, 192));
    QFrame::mousePressEvent(event);
}

void Tageszelle::mouseReleaseEvent(QMouseEvent* event) {
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Plain);
    faerben(farbe_);
    QFrame::mouseReleaseEvent(event);
}

void Tageszelle::mouseDoubleClickEvent(QMouseEvent* event) {
    if (doppelklick_)
        doppelklick_();
    event->accept();
}

Slotfeld::Slotfeld(QWidget* parent, const QDate& tag, const QString& zeit, std::function<void(Slotfeld*)> klick,
                   std::function<void(Slotfeld*)> doppelklick)
    : QFrame(parent), tag_(tag), zeit_(zeit), klick_(std::move(klick)), doppelklick_(std::move(doppelklick)) {
    setProperty("tag", tag.toString(QStringLiteral("dd.MM.yyyy")) + u';' + zeit);
    setFrameShape(QFrame::NoFrame);
}

// `deckend` marks the chosen slot with a filled, framed box. Otherwise an invalid colour leaves
// the slot unfilled, so the day cell behind it shows.
void Slotfeld::faerben(const QColor& c, bool deckend) {
    setAutoFillBackground(deckend || c.isValid());
    QPalette p = palette();
    p.setColor(QPalette::Window, c.isValid() ? c : QColor(Qt::transparent));
    setPalette(p);
    setFrameShape(deckend ? QFrame::Box : QFrame::NoFrame);
}

void Slotfeld::mousePressEvent(QMouseEvent* event) {
    if (klick_)
        klick_(this);
    // Accepting the event stops it from passing on to the parent; otherwise the day cell under the
    // slot would also turn sunken and grey.
    event->accept();
}

void Slotfeld::mouseDoubleClickEvent(QMouseEvent* event) {
    if (doppelklick_)
        doppelklick_(this);
    event->accept();
}

Eintragsfeld::Eintragsfeld(QWidget* parent, qint64 id, std::function<void(qint64)> fokus, std::function<void(qint64)> oeffnen)
    : QLabel(parent), id_(id), fokus_(std::move(fokus)), oeffnen_(std::move(oeffnen)) {
    setProperty("tag", id);
    // A QLabel takes no focus by default. This lets both Tab and click focus the box, which
    // `focusInEvent` needs to report the entry.
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    // Subjects are free text; markup such as "<b>" is shown literally instead of being
    // interpreted.
    setTextFormat(Qt::PlainText);
}

void Eintragsfeld::focusInEvent(QFocusEvent* event) {
    QLabel::focusInEvent(event);
    if (fokus_)
        fokus_(id_);
}

void Eintragsfeld::mousePressEvent(QMouseEvent* event) {
    // If `setFocus` takes effect at once, `focusInEvent` has already reported the entry. The check
    // below then keeps one click from reporting it twice.
    const bool hatte = hasFocus();
    setFocus(Qt::MouseFocusReason);
    // In a window without the input focus the focus event comes only with its activation; the
    // click chooses the entry all the same.
    if (!hatte && !hasFocus() && fokus_)
        fokus_(id_);
    event->accept();
}

void Eintragsfeld::mouseDoubleClickEvent(QMouseEvent* event) {
    if (oeffnen_)
        oeffnen_(id_);
    event->accept();
}

}  // namespace mivo::navigator::views
