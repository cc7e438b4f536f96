#pragma once

#include <QDate>
#include <QFrame>
#include <QLabel>
#include <functional>

namespace mivo::navigator::views {

// One day of a calendar (`calcontainer`): sunken and grey while the mouse button is held on it;
// a double click asks for a new entry on the day.
class Tageszelle : public QFrame {
    Q_OBJECT
public:
    Tageszelle(QWidget* parent, const QDate& tag, const QColor& farbe, std::function<void()> doppelklick);
    QDate tag() const { return tag_; }
    QColor farbe() const { return farbe_; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void faerben(const QColor& c);
    QDate tag_;
    QColor farbe_;  // `org_color`
    std::function<void()> doppelklick_;
};

// One half hour of the day and week view (`calshape`): a click selects it, a double click
// asks for a new entry at its time. Its tag is "date;hh:mm".
class Slotfeld : public QFrame {
    Q_OBJECT
public:
    Slotfeld(QWidget* parent, const QDate& tag, const QString& zeit, std::function<void(Slotfeld*)> klick,
             std::function<void(Slotfeld*)> doppelklick);
    QDate tag() const { return tag_; }
    QString zeit() const { return zeit_; }
    void faerben(const QColor& c, bool deckend);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QDate tag_;
    QString zeit_;
    std::function<void(Slotfeld*)> klick_, doppelklick_;
};

// A read-only entry box (`caltextbox`): its focus chooses the entry, a double click opens it.
class Eintragsfeld : public QLabel {
    Q_OBJECT
public:
    Eintragsfeld(QWidget* parent, qint64 id, std::function<void(qint64)> fokus, std::function<void(qint64)> oeffnen);
    qint64 id() const { return id_; }

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    qint64 id_;
    std::function<void(qint64)> fokus_, oeffnen_;
};

}  // namespace mivo::navigator::views
