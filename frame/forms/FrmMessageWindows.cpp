/*
 * Shows reminders and messages as small non-modal windows that open on top of the others. Each
 * window owns a popup object that supplies the view data and carries out the answer; the
 * constructor builds the widgets from that view once, and the buttons pass clicks on. Links to
 * other forms go through the opener callback, which gets a form name with an id or a number and
 * may be empty. Once the popup has accepted an answer, the window sends its signal and closes;
 * otherwise it shows the popup's error and stays for another try.
 */
#include "frame/forms/FrmMessageWindows.h"

#include "frame/dialogs/MessageService.h"

#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace mivo::frame {
namespace {

// CustomizeWindowHint drops the default title bar buttons, so the title shows without a close box.
constexpr Qt::WindowFlags kToolWindow = Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

QPushButton* button(QWidget* parent, QLayout* layout, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    layout->addWidget(b);
    return b;
}

QLabel* label(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

}  // namespace

FrmMessageWindow::FrmMessageWindow(std::unique_ptr<ReminderPopup> popup, PopupFormOpener opener, QWidget* parent)
    : QDialog(parent, kToolWindow | Qt::WindowStaysOnTopHint), popup_(std::move(popup)), opener_(std::move(opener)) {
    setObjectName(QStringLiteral("frmmessage"));
    setWindowTitle(QStringLiteral("Erinnerung"));
    setModal(false);
    // Refers to data held by popup_ and is used only while building; the link handlers below
    // capture copies of the form name and id, since they run long after the constructor.
    const ReminderView& v = popup_->view();
    // A missed reminder gets a light red background.
    if (v.missed) {
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(255, 128, 128));
        setPalette(p);
        setAutoFillBackground(true);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label(this, QStringLiteral("heading"), v.heading));
    auto* form = new QFormLayout;
    form->addRow(label(this, QStringLiteral("subject"), v.subject));
    form->addRow(label(this, QStringLiteral("when"), v.date.toString(QStringLiteral("dd.MM.yyyy")) + QLatin1Char(' ') + v.time));
    if (v.showAddress)
        form->addRow(QStringLiteral("mit"), label(this, QStringLiteral("address"), v.match + QLatin1Char(' ') + v.plz +
                                                                                   QLatin1Char(' ') + v.ort));
    layout->addLayout(form);
    snooze_ = new QComboBox(this);
    snooze_->setObjectName(QStringLiteral("snooze"));
    snooze_->addItems(snoozeChoices());
    form->addRow(QStringLiteral("erneut erinnern"), snooze_);
    auto* buttons = new QHBoxLayout;
    const std::pair<const ReminderButton*, const char*> links[] = {
        {&v.adresse, "adresse"}, {&v.auftrag, "auftrag"}, {&v.bestellung, "bestell"}, {&v.eingangsrg, "eingangsrg"}};
    for (const auto& [b, form] : links) {
        QPushButton* pb = button(this, buttons, QString::fromLatin1(form), b->caption);
        // A link the view does not enable stays visible but greyed out.
        pb->setEnabled(b->enabled);
        const QString f = QString::fromLatin1(form);
        const qint64 id = b->id;
        connect(pb, &QPushButton::clicked, this, [this, f, id] { openLinked(f, id); });
    }
    QPushButton* termin = button(this, buttons, QStringLiteral("termin"), QStringLiteral("Termin"));
    connect(termin, &QPushButton::clicked, this, [this] { openLinked(QStringLiteral("aufgab"), popup_->taskId()); });
    QPushButton* ok = button(this, buttons, QStringLiteral("ok"), QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &FrmMessageWindow::dismiss);
    layout->addLayout(buttons);
    // On top only for the first 10 seconds, then once to the front.
    QTimer::singleShot(10000, this, [this] {
        // Changing a window flag hides a visible window, which is why show() has to follow.
        setWindowFlag(Qt::WindowStaysOnTopHint, false);
        show();
        raise();
    });
}

FrmMessageWindow::~FrmMessageWindow() = default;

// Steps aside for the linked form, then dismisses the reminder with the chosen snooze, whether or
// not there is an opener. If dismiss() fails, it shows the window again and so undoes the hide().
void FrmMessageWindow::openLinked(const QString& form, qint64 id) {
    hide();
    if (opener_)
        opener_(form, id);
    dismiss();
}

void FrmMessageWindow::dismiss() {
    QString error;
    // The popup counts snooze choices from 1: the first entry, index 0, is passed as 1.
    if (!popup_->dismiss(snooze_->currentIndex() + 1, QDateTime::currentDateTime(), &error)) {
        basemsgbox(error, IconExclamation);
        show();
        return;
    }
    // Sent while the window still exists; a receiver must not delete it directly, as close() runs
    // on it next.
    emit dismissed(popup_->reminderId());
    close();
}

FrmMessage2Window::FrmMessage2Window(std::unique_ptr<MessagePopup> popup, int nuserlogin, PopupFormOpener opener,
                                     QWidget* parent)
    : QDialog(parent, kToolWindow | Qt::WindowStaysOnTopHint), popup_(std::move(popup)), user_(nuserlogin),
      opener_(std::move(opener)) {
    setObjectName(QStringLiteral("frmmessage2"));
    setWindowTitle(QStringLiteral("Nachricht"));
    setModal(false);
    const MessageView& v = popup_->view();
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    if (v.showVon)
        form->addRow(QStringLiteral("von"), label(this, QStringLiteral("von"), v.von));
    form->addRow(QStringLiteral("an"), label(this, QStringLiteral("an"), v.an));
    layout->addLayout(form);
    auto* text = new QPlainTextEdit(v.text, this);
    text->setObjectName(QStringLiteral("text"));
    text->setReadOnly(true);
    layout->addWidget(text);
    // Built even when the view wants no reply, because answer() reads its text in every case; left
    // hidden, it yields an empty text.
    reply_ = new QPlainTextEdit(this);
    reply_->setObjectName(QStringLiteral("antworttext"));
    QLabel* replyLabel = label(this, QStringLiteral("antwortlabel"), QStringLiteral("Antworttext"));
    layout->addWidget(replyLabel);
    layout->addWidget(reply_);
    replyLabel->setVisible(v.showReply);
    reply_->setVisible(v.showReply);
    auto* buttons = new QHBoxLayout;
    QPushButton* ok = button(this, buttons, QStringLiteral("ok"), QStringLiteral("OK"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { answer(1); });
    if (v.showSecond) {
        QPushButton* second = button(this, buttons, QStringLiteral("second"), v.secondCaption);
        second->setEnabled(v.secondEnabled);
        connect(second, &QPushButton::clicked, this, [this] { answer(2); });
    }
    if (v.showTask) {
        QPushButton* task = button(this, buttons, QStringLiteral("aufgabe"), QStringLiteral("Aufgabe ansehen"));
        const qint64 id = v.taskId;
        // Viewing the task or calling back leaves the message open and unanswered, unlike the two
        // answer buttons.
        connect(task, &QPushButton::clicked, this, [this, id] {
            if (opener_)
                opener_(QStringLiteral("aufgab"), id);
        });
    }
    if (v.showCallBack) {
        QPushButton* call = button(this, buttons, QStringLiteral("rueckruf"), QStringLiteral("Rückruf"));
        const QString number = v.number;
        connect(call, &QPushButton::clicked, this, [this, number] {
            if (opener_)
                opener_(QStringLiteral("anrufen"), number);
        });
    }
    layout->addLayout(buttons);
}

FrmMessage2Window::~FrmMessage2Window() = default;

// Both answer buttons end here, with 1 for OK and 2 for the second button. The popup must take the
// answer before the address is opened; on an error the typed reply stays in its field.
void FrmMessage2Window::answer(int a) {
    const MessagePopup::Outcome out = popup_->answer(a, reply_->toPlainText(), user_);
    if (!out.ok) {
        basemsgbox(out.error, IconExclamation);
        return;
    }
    // An openAddress of 0 means there is no address to open.
    if (out.openAddress != 0 && opener_)
        opener_(QStringLiteral("adresse"), out.openAddress);
    emit answered();
    close();
}

}  // namespace mivo::frame
