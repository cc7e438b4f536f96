/*
 * Collects tenant, name and password and hands them to the session, whose outcome decides whether
 * the form closes or stays open for another try. A password change runs through the same form:
 * startChange() opens the extra panel once the session agrees, and finishChange() stores the new
 * password and then logs in with it through ok(). Beside this, a timer compares the write times of
 * two program files and ends the form when they differ. Paths that give up tell the session first
 * and then reject the dialog.
 */
#include "frame/forms/LoginDialog.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/login/LoginSession.h"
#include "platform/os/FileTimes.h"
#include "platform/os/Processes.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QUuid>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace mivo::frame {

LoginDialog::LoginDialog(LoginSession& session, QWidget* parent) : QDialog(parent), session_(session) {
    setObjectName(QStringLiteral("passwort"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    tenantLabel_ = new QLabel(QStringLiteral("Mandant:"), this);
    tenant_ = new QComboBox(this);
    tenant_->setObjectName(QStringLiteral("mandant"));
    // The combo box must keep the order of the session's entries, because the preselected value is
    // an index into that list.
    for (const TenantEntry& e : session_.tenants().entries)
        tenant_->addItem(e.cname);
    tenant_->setCurrentIndex(session_.tenants().preselected);
    form->addRow(tenantLabel_, tenant_);
    // A hidden combo box keeps its current entry, so ok() and startChange() pass a tenant even
    // when the user has no choice to make.
    tenantLabel_->setVisible(session_.tenantChoiceVisible());
    tenant_->setVisible(session_.tenantChoiceVisible());
    name_ = new QLineEdit(session_.initialName(), this);
    name_->setObjectName(QStringLiteral("name"));
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("passwort"));
    password_->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Name :"), name_);
    form->addRow(QStringLiteral("Passwort :"), password_);
    layout->addLayout(form);

    changePanel_ = new QWidget(this);
    auto* changeForm = new QFormLayout(changePanel_);
    newPassword_ = new QLineEdit(changePanel_);
    newPassword_->setObjectName(QStringLiteral("neuesPasswort"));
    newPassword_->setEchoMode(QLineEdit::Password);
    repeat_ = new QLineEdit(changePanel_);
    repeat_->setObjectName(QStringLiteral("wiederholung"));
    repeat_->setEchoMode(QLineEdit::Password);
    changeForm->addRow(QStringLiteral("Neues Passwort :"), newPassword_);
    changeForm->addRow(QStringLiteral("Wiederholung:"), repeat_);
    // The panel's visibility doubles as the state "a change is in progress", which finishChange()
    // tests.
    changePanel_->hide();
    layout->addWidget(changePanel_);

    auto* buttons = new QHBoxLayout;
    ok_ = new QPushButton(QStringLiteral("OK"), this);
    ok_->setObjectName(QStringLiteral("ok"));
    ok_->setDefault(true);
    cancel_ = new QPushButton(QStringLiteral("Abbrechen"), this);
    cancel_->setObjectName(QStringLiteral("abbrechen"));
    change_ = new QPushButton(QStringLiteral("Passwort ändern"), this);
    change_->setObjectName(QStringLiteral("passwortAendern"));
    // The style's text margins are not in the size hint of every platform style.
    for (QPushButton* b : {ok_, cancel_, change_})
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->text()) + 28);
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);
    buttons->addWidget(change_);
    layout->addLayout(buttons);
    const QString version = appContext().run.cversion;
    layout->addWidget(new QLabel(QStringLiteral("Version:") + (version.isEmpty() ? QString() : QStringLiteral(" ") + version), this));

    // On a bound workstation the name and password cannot be typed, but OK and Cancel stay usable.
    // setButtonsEnabled() repeats this test so that the change button is not switched on again
    // later.
    if (session_.boundWorkstation()) {
        name_->setEnabled(false);
        password_->setEnabled(false);
        change_->setEnabled(false);
    }
    if (!name_->text().isEmpty())
        password_->setFocus();

    connect(ok_, &QPushButton::clicked, this, &LoginDialog::ok);
    connect(cancel_, &QPushButton::clicked, this, &LoginDialog::cancel);
    connect(change_, &QPushButton::clicked, this, &LoginDialog::startChange);
    // The panel has no confirm button of its own: leaving the repeat field or pressing Return in
    // it submits the change.
    connect(repeat_, &QLineEdit::editingFinished, this, &LoginDialog::finishChange);
}

// Without two different paths there is nothing to compare, so no timer is created and watch_ stays
// null.
void LoginDialog::setUpdateWatch(const QString& runningFile, const QString& networkFile) {
    runningFile_ = runningFile;
    networkFile_ = networkFile;
    if (runningFile_.isEmpty() || networkFile_.isEmpty() || runningFile_ == networkFile_)
        return;
    watch_ = new QTimer(this);
    connect(watch_, &QTimer::timeout, this, &LoginDialog::watchForUpdate);
    // The first comparison runs shortly after the event loop starts, so that a waiting update
    // shows up at once and not only after the first 30 seconds.
    QTimer::singleShot(200, this, &LoginDialog::watchForUpdate);
    watch_->start(30000);
}

void LoginDialog::watchForUpdate() {
    const auto running = os::lastWriteTime(runningFile_);
    const auto network = os::lastWriteTime(networkFile_);
    // A write time that cannot be read counts as "no update" and is tried again at the next tick.
    // The test is for inequality, so a network copy with an older time also triggers the restart.
    if (!running || !network || *running == *network)
        return;
    // Stopped before the message appears, so that a tick while it is open cannot start the same
    // sequence again.
    if (watch_)
        watch_->stop();
    // Lets the caller tell this rejection from a cancelled login, since both end in reject().
    updateFound_ = true;
    hide();
    basemsgbox(QStringLiteral("Es wurde ein Update eingespielt\nmivo wird beendet und neu gestartet"), IconInformation,
               QStringLiteral("Update"), 5);
    // The first instance on the workstation hands the copy over to the updater.
    const AppContext& ctx = appContext();
    if (ctx.run.ninstanz <= 1) {
        const QDir folder(ctx.paths.cdefpath.isEmpty() ? QDir::currentPath() : ctx.paths.cdefpath);
        // A fresh UUID as file name keeps the hand-over from colliding with one already in the
        // folder.
        const QString handOver =
            folder.filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".cfg"));
        QFile file(handOver);
        if (file.open(QIODevice::WriteOnly)) {
            // The content is the network path, a single carriage return and the running path, in
            // that order and without a line end, for example "N:\app.exe", CR, "C:\app.exe".
            file.write((QDir::toNativeSeparators(networkFile_) + QLatin1Char('\r') +
                        QDir::toNativeSeparators(runningFile_)).toUtf8());
            // Closed before the program starts, so that the content is written out by the time the
            // other process reads it.
            file.close();
            os::startProgram(folder.filePath(QStringLiteral("updatemivo")), {handOver}, folder.path());
        }
    }
    session_.cancel();
    reject();
}

void LoginDialog::setButtonsEnabled(bool enabled) {
    ok_->setEnabled(enabled);
    cancel_->setEnabled(enabled);
    change_->setEnabled(enabled && !session_.boundWorkstation());
}

// Every outcome other than Accepted and Refused leaves the form open for another attempt. A name
// of blanks only, such as "  ", is trimmed to nothing and gets the focus back.
void LoginDialog::ok() {
    switch (session_.anmelden(tenant_->currentText(), name_->text(), password_->text(), 0)) {
    case LoginSession::Outcome::Accepted:
        accept();
        break;
    case LoginSession::Outcome::Refused:
        reject();
        break;
    default:
        if (name_->text().trimmed().isEmpty())
            name_->setFocus();
        break;
    }
}

// Sends the same entries as ok() but with 1 as the last argument, which can yield ChangePassword.
// With another outcome the panel stays closed and the form remains as it was.
void LoginDialog::startChange() {
    if (session_.anmelden(tenant_->currentText(), name_->text(), password_->text(), 1) ==
        LoginSession::Outcome::ChangePassword) {
        changePanel_->show();
        newPassword_->setFocus();
        // All three buttons are off until finishChange() succeeds, so the login cannot be
        // submitted by button halfway through a change. Escape still leads out through
        // keyPressEvent().
        setButtonsEnabled(false);
    }
}

void LoginDialog::finishChange() {
    // The repeat field can report the end of editing again while the panel is being closed; the
    // visibility test drops such a late signal.
    if (!changePanel_->isVisible())
        return;
    if (session_.changePassword(newPassword_->text(), repeat_->text())) {
        // Copied before the fields are cleared, because ok() takes the password from password_ and
        // must log in with the new one.
        const QString fresh = newPassword_->text();
        changePanel_->hide();
        setButtonsEnabled(true);
        newPassword_->clear();
        repeat_->clear();
        password_->setText(fresh);
        ok();
    } else {
        // Both entries are emptied so that a refused pair is typed again in full; the panel stays
        // open and the buttons stay off.
        newPassword_->clear();
        repeat_->clear();
        newPassword_->setFocus();
    }
}

void LoginDialog::cancel() {
    session_.cancel();
    reject();
}

void LoginDialog::keyPressEvent(QKeyEvent* event) {
    // Escape is caught here because QDialog would reject at once, without the question and without
    // telling the session. The Cancel button goes straight to cancel() and does not ask.
    if (event->key() == Qt::Key_Escape) {
        if (basemsgbox(QStringLiteral("Abbrechen ?"), ButtonsOkCancel | IconQuestion, QStringLiteral("Abbrechen")) == ResultOk)
            cancel();
        return;  // Cancel in the question keeps the form open
    }
    QDialog::keyPressEvent(event);
}

}  // namespace mivo::frame
