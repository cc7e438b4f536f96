/*
 * Edits the SMTP settings in a modal dialog. The constructor fills the fields from the stored
 * settings; okClick() collects them into a new record, checks it, stores it and only then closes.
 * Every other way out goes through reject() and counts as cancelled, which is also the state the
 * dialog starts in.
 */
#include "office/forms/SmtpDialog.h"

#include "frame/dialogs/MessageService.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

SmtpDialog::SmtpDialog(db::Database* tenant, QWidget* parent) : QDialog(parent), tenant_(tenant) {
    setWindowTitle(s("SMTP-Einstellungen"));
    setModal(true);
    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new QLabel(s("SMTP-Einstellungen"), this);
    QFont f = kopf->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    kopf->setFont(f);
    haupt->addWidget(kopf);

    auto* form = new QFormLayout;
    server = new QLineEdit(this);
    sender = new QLineEdit(this);
    sendername = new QLineEdit(this);
    login = new QCheckBox(s("Authentifizierung"), this);
    poplogin = new QCheckBox(s("POP3 Authentifizierung"), this);
    empfangsbestaetigung = new QCheckBox(s("Empfangsbestätigung"), this);
    empfangsbestaetigung->hide();
    form->addRow(s("SMTP-Server"), server);
    form->addRow(s("Absender (Mail-Adresse)"), sender);
    form->addRow(s("Absender (Name)"), sendername);
    form->addRow(QString(), login);
    form->addRow(QString(), poplogin);
    haupt->addLayout(form);

    // One group for the login data of both kinds of authentication; the POP3 server is shown with
    // it even when only the SMTP login is ticked.
    anmeldedaten = new QGroupBox(this);
    auto* gruppe = new QFormLayout(anmeldedaten);
    pop3server = new QLineEdit(anmeldedaten);
    user = new QLineEdit(anmeldedaten);
    pw = new QLineEdit(anmeldedaten);
    pw->setEchoMode(QLineEdit::Password);
    pw->setStyleSheet(s("lineedit-password-character: 42"));  // one "*" per character
    gruppe->addRow(s("POP3 Server"), pop3server);
    gruppe->addRow(s("Username"), user);
    gruppe->addRow(s("Kennwort"), pw);
    haupt->addWidget(anmeldedaten);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    ok = new QPushButton(s("OK"), this);
    abbrechen = new QPushButton(s("Abbrechen"), this);
    ok->setDefault(true);
    knoepfe->addWidget(ok);
    knoepfe->addWidget(abbrechen);
    haupt->addLayout(knoepfe);

    const office::mail::SmtpEinstellungen e = office::mail::smtpLaden(tenant_);
    server->setText(e.server);
    sender->setText(e.absender);
    sendername->setText(e.absenderName);
    login->setChecked(e.anmeldung);
    poplogin->setChecked(e.popAnmeldung);
    pop3server->setText(e.pop3Server);
    user->setText(e.benutzer);
    pw->setText(e.kennwort);
    // The boxes were set before their signals are connected below, so the group's visibility has
    // to be settled once by hand.
    gruppeZeigen();

    connect(login, &QCheckBox::toggled, this, &SmtpDialog::gruppeZeigen);
    connect(poplogin, &QCheckBox::toggled, this, &SmtpDialog::gruppeZeigen);
    connect(ok, &QPushButton::clicked, this, &SmtpDialog::okClick);
    connect(abbrechen, &QPushButton::clicked, this, &SmtpDialog::reject);
}

// Either box is enough to show the group; it disappears only when both are off. Hidden fields keep
// their text, and okClick() still reads them. The window is then fitted to the new content.
void SmtpDialog::gruppeZeigen() {
    anmeldedaten->setVisible(login->isChecked() || poplogin->isChecked());
    adjustSize();
}

// A failed check or a failed save leaves the dialog open with the input intact, so the user can
// correct it and press OK again.
bool SmtpDialog::okClick() {
    office::mail::SmtpEinstellungen e;
    e.server = server->text();
    e.absender = sender->text();
    e.absenderName = sendername->text();
    e.anmeldung = login->isChecked();
    e.popAnmeldung = poplogin->isChecked();
    e.pop3Server = pop3server->text();
    e.benutzer = user->text();
    e.kennwort = pw->text();
    // The check answers with a message; an empty one means the values may be stored.
    if (const QString m = office::mail::smtpPruefen(e); !m.isEmpty()) {
        frame::basemsgbox(m, frame::IconExclamation);
        return false;
    }
    QString fehler;
    if (!office::mail::smtpSpeichern(tenant_, e, &fehler)) {
        frame::basemsgbox(fehler, frame::IconStop, s("Fehler"));
        return false;
    }
    // Set only after the save succeeded, and before accept() ends the dialog, so a caller
    // returning from exec() sees the right answer.
    labort_ = false;
    accept();
    return true;
}

// QDialog sends the Escape key and the close box here as well, so overriding this one slot covers
// them together with the cancel button.
void SmtpDialog::reject() {
    labort_ = true;
    QDialog::reject();
}

}  // namespace mivo::office::forms
