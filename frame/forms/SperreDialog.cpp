/*
 * Shows what can be done about a locked record: open it read-only, wait for the lock, override it
 * or give up. Each choice ends in finish(), which stores the answer and closes the dialog. Waiting
 * polls through a callback on a timer, and the runner at the end supplies a password prompt for
 * the override when the context brings none.
 */
#include "frame/forms/SperreDialog.h"

#include "frame/core/AppContext.h"
#include "frame/forms/DialogFlags.h"
#include "frame/forms/Passwort2Dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace mivo::frame {

SperreDialog::SperreDialog(const SperreContext& context, int pollIntervalMs, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(QStringLiteral("sperre"));
    setWindowTitle(QStringLiteral("Sperre"));
    setModal(true);
    removeCloseBox(this, true);
    auto* layout = new QVBoxLayout(this);
    label_ = new QLabel(context_.text, this);
    label_->setObjectName(QStringLiteral("text"));
    layout->addWidget(label_);
    auto* buttons = new QHBoxLayout;
    const auto make = [&](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    readOnly_ = make(QStringLiteral("Schreibgeschützt öffnen"), "schreibgeschuetzt");
    wait_ = make(QStringLiteral("Warten bis frei"), "warten");
    override__ = make(QStringLiteral("Sperre übergehen"), "uebergehen");
    QPushButton* giveUp = make(QStringLiteral("Abbrechen"), "abbrechen");
    layout->addLayout(buttons);
    // Waiting needs both the permission and a poll callback, and overriding needs a password
    // callback; without them the button stays grey.
    wait_->setEnabled(context_.waitAllowed && bool(context_.poll));
    override__->setEnabled(bool(context_.adminPassword));
    timer_ = new QTimer(this);
    timer_->setInterval(pollIntervalMs);
    connect(timer_, &QTimer::timeout, this, &SperreDialog::poll);
    connect(readOnly_, &QPushButton::clicked, this, &SperreDialog::readOnly);
    connect(wait_, &QPushButton::clicked, this, &SperreDialog::waitOrStop);
    connect(override__, &QPushButton::clicked, this, &SperreDialog::override_);
    connect(giveUp, &QPushButton::clicked, this, &SperreDialog::giveUp);
}

// The single exit for all answers: it stops the timer, so that no poll runs after the decision,
// and sets finished_ for waitOrStop().
void SperreDialog::finish(int answer) {
    timer_->stop();
    finished_ = true;
    answer_ = answer;
    done(answer);
}

void SperreDialog::readOnly() { finish(SperreReadOnly); }

void SperreDialog::waitOrStop() {
    // The same button starts and stops the wait: the first click relabels it to "Abbrechen", the
    // second lands here.
    if (waiting_) {
        // Stopping the wait opens the record read-only.
        if (context_.stoppedWaiting)
            *context_.stoppedWaiting = true;
        finish(SperreReadOnly);
        return;
    }
    waiting_ = true;
    readOnly_->setEnabled(false);
    override__->setEnabled(false);
    wait_->setText(QStringLiteral("Abbrechen"));
    label_->setText(QStringLiteral("Warte auf Freigabe"));
    // Polls once right away, so a lock that is already free costs no interval. The timer starts
    // only if this poll did not finish the dialog.
    poll();
    if (!finished_)
        timer_->start();
}

void SperreDialog::poll() {
    try {
        if (context_.poll && context_.poll())
            finish(SperreAcquired);
    } catch (...) {
        // A failed poll is tried again at the next interval.
    }
}

// A wrong or cancelled password leaves the dialog open with its other choices.
void SperreDialog::override_() {
    if (context_.adminPassword && context_.adminPassword())
        finish(SperreOverride);
}

void SperreDialog::giveUp() { finish(SperreGiveUp); }

int WidgetSperreRunner::run(const SperreContext& context) {
    // Works on a copy, so the caller's context does not receive the default prompt.
    SperreContext withPrompt = context;
    if (!withPrompt.adminPassword)
        withPrompt.adminPassword = [] { return passwort2(appContext().tenant.database, QStringLiteral("Sperre aufheben")); };
    SperreDialog dialog(withPrompt, interval_);
    dialog.exec();
    return dialog.result_();
}

}  // namespace mivo::frame
