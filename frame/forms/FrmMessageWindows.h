#pragma once

#include "frame/reminders/MessagePopup.h"
#include "frame/reminders/ReminderPopup.h"

#include <QDialog>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace mivo::frame {

// Opens a form of another subsystem for a record ("adresse", "auftrag", "bestell",
// "eingangsrg", "aufgab") or dials a number ("anrufen"); the program wires it to the registry.
using PopupFormOpener = std::function<void(const QString& form, const QVariant& argument)>;

// `frmmessage`, captioned "Erinnerung": modeless, on top for its first 10 seconds.
class FrmMessageWindow : public QDialog {
    Q_OBJECT
public:
    FrmMessageWindow(std::unique_ptr<ReminderPopup> popup, PopupFormOpener opener, QWidget* parent = nullptr);
    ~FrmMessageWindow() override;
    QComboBox* snooze() const { return snooze_; }
    // "OK" and the link buttons; the window closes when the dismissal was written.
    void dismiss();

signals:
    void dismissed(qint64 reminderId);

private:
    void openLinked(const QString& form, qint64 id);
    std::unique_ptr<ReminderPopup> popup_;
    PopupFormOpener opener_;
    QComboBox* snooze_ = nullptr;
};

// `frmmessage2`, captioned "Nachricht".
class FrmMessage2Window : public QDialog {
    Q_OBJECT
public:
    FrmMessage2Window(std::unique_ptr<MessagePopup> popup, int nuserlogin, PopupFormOpener opener,
                      QWidget* parent = nullptr);
    ~FrmMessage2Window() override;
    QPlainTextEdit* replyBox() const { return reply_; }
    void answer(int answer);

signals:
    void answered();

private:
    std::unique_ptr<MessagePopup> popup_;
    int user_;
    PopupFormOpener opener_;
    QPlainTextEdit* reply_ = nullptr;
};

}  // namespace mivo::frame
