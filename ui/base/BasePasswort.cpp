/*
 * Lays a password panel over a host widget and takes it away once the entry is accepted. The panel
 * starts hidden and appears with activate(). Enter or the button runs confirm(), which has
 * LockWordCheck judge the entry, then tells the host through its invokable method and other
 * listeners through signals.
 */
#include "ui/base/BasePasswort.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "ui/base/BaseButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace mivo::ui {

BasePasswort::BasePasswort(QWidget* host, LockWordStore store)
    : QWidget(host), host_(host), check_(std::move(store)) {
    setObjectName(QStringLiteral("basepasswort"));
    setAutoFillBackground(true);
    auto* outer = new QVBoxLayout(this);
    outer->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(new QLabel(QStringLiteral("Passwort:"), this));
    entry_ = new QLineEdit(this);
    entry_->setEchoMode(QLineEdit::Password);
    row->addWidget(entry_);
    button_ = new BaseButton(QStringLiteral("Bestätigen"), this);
    button_->setDefault(true);
    button_->setAlwaysEnabled(true);
    row->addWidget(button_);
    row->addStretch(1);
    outer->addLayout(row);
    outer->addStretch(1);
    connect(entry_, &QLineEdit::returnPressed, this, &BasePasswort::confirm);
    connect(button_, &QPushButton::clicked, this, &BasePasswort::confirm);
    // The panel is in no layout of the host, so it follows the host's size by watching its resize
    // events.
    host_->installEventFilter(this);
    hide();
}

void BasePasswort::activate() {
    // Nothing is accepted in this case: accepted_ stays false and passed() is not emitted.
    if (frame::appContext().run.lentwicklung)
        return;
    setGeometry(host_->rect());
    raise();
    show();
    entry_->setFocus();
}

bool BasePasswort::eventFilter(QObject* watched, QEvent* event) {
    if (watched == host_ && event->type() == QEvent::Resize)
        setGeometry(host_->rect());
    return QWidget::eventFilter(watched, event);
}

void BasePasswort::confirm() {
    const LockWordCheck::Outcome outcome = check_.confirm(entry_->text());
    entry_->clear();  // the entry never stays in the widget
    if (outcome == LockWordCheck::Correct) {
        // Set before the host's method is called, so the host can already ask for the result
        // there.
        accepted_ = true;
        hide();
    } else {
        frame::basemsgbox(LockWordCheck::message(outcome), frame::IconStop, LockWordCheck::title(outcome));
    }
    // The lookup needs the full signature with parentheses, the call below only the name. Asking
    // first lets a host do without the method.
    if (host_->metaObject()->indexOfMethod("AfterPasswordChecked()") >= 0)
        QMetaObject::invokeMethod(host_, "AfterPasswordChecked", Qt::DirectConnection);
    if (outcome == LockWordCheck::Correct)
        emit passed();
    // Closing the host comes last, after gaveUp() has gone out. After any other wrong entry the
    // panel stays up for another try.
    if (outcome == LockWordCheck::ThirdStrike) {
        emit gaveUp();
        host_->close();
    }
}

}  // namespace mivo::ui
