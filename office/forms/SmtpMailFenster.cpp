/*
 * Lets the user look over a mail, change it and send it by SMTP. The constructor spreads the
 * message over the widgets, nachricht() gathers it again from them, and sendenClick() passes the
 * result on. Whether the text is HTML is decided once from the incoming message and governs both
 * directions. The window closes as sent only after a successful hand-over.
 */
#include "office/forms/SmtpMailFenster.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "frame/forms/Dateiwahl.h"
#include "office/mail/MailDienste.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace mivo::office::forms {

namespace {
QString s(const char* t) { return QString::fromUtf8(t); }
}  // namespace

SmtpMailFenster::SmtpMailFenster(const office::mail::MailNachricht& n, QWidget* parent)
    : QDialog(parent), html_(office::mail::istHtml(n.text)) {
    setWindowTitle(s("Mail senden"));
    resize(720, 560);
    auto* haupt = new QVBoxLayout(this);
    auto* kopf = new QFormLayout;
    an = new QLineEdit(n.empfaenger.trimmed(), this);
    betreff = new QLineEdit(n.betreff.trimmed(), this);
    kopf->addRow(s("An"), an);
    kopf->addRow(s("Betreff"), betreff);
    haupt->addLayout(kopf);
    text = new QTextEdit(this);
    // nachricht() uses the same flag, so plain text comes back as plain text and is not wrapped in
    // markup by the editor.
    if (html_)
        text->setHtml(n.text);
    else
        text->setPlainText(n.text);
    haupt->addWidget(text, 1);

    auto* anhangZeile = new QHBoxLayout;
    anhaenge = new QListWidget(this);
    anhaenge->addItems(n.anhaenge);
    anhaenge->setMaximumHeight(90);
    anhangZeile->addWidget(anhaenge, 1);
    auto* anhangKnoepfe = new QVBoxLayout;
    anhangDazu = new QPushButton(s("Anhang hinzufügen"), this);
    anhangWeg = new QPushButton(s("Anhang entfernen"), this);
    anhangKnoepfe->addWidget(anhangDazu);
    anhangKnoepfe->addWidget(anhangWeg);
    anhangKnoepfe->addStretch();
    anhangZeile->addLayout(anhangKnoepfe);
    haupt->addLayout(anhangZeile);

    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    senden = new QPushButton(s("Senden"), this);
    abbrechen = new QPushButton(s("Abbrechen"), this);
    knoepfe->addWidget(senden);
    knoepfe->addWidget(abbrechen);
    haupt->addLayout(knoepfe);

    connect(anhangDazu, &QPushButton::clicked, this, [this] {
        // Chosen files are added at the end without a check for duplicates; a file picked twice is
        // listed and attached twice.
        anhaenge->addItems(frame::dateienOeffnen(this, s("Anhang hinzufügen")));
    });
    // Deleting a list item also takes it out of the list. With no current item the pointer is null
    // and nothing happens.
    connect(anhangWeg, &QPushButton::clicked, this, [this] { delete anhaenge->currentItem(); });
    connect(senden, &QPushButton::clicked, this, &SmtpMailFenster::sendenClick);
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::reject);
}

// Built from the widgets on each call, so edits and removed attachments are included. For an HTML
// mail the text is the complete document QTextEdit generates, not the string that came in.
// Attachments keep the order of the list.
office::mail::MailNachricht SmtpMailFenster::nachricht() const {
    office::mail::MailNachricht n;
    n.empfaenger = an->text().trimmed();
    n.betreff = betreff->text().trimmed();
    n.text = html_ ? text->toHtml() : text->toPlainText();
    for (int i = 0; i < anhaenge->count(); ++i)
        n.anhaenge << anhaenge->item(i)->text();
    return n;
}

bool SmtpMailFenster::sendenClick() {
    const office::mail::Uebergabe u = office::mail::perSmtp(nachricht());
    // Hints are shown whether or not the mail went out, so they come before the check of the
    // result.
    for (const QString& h : u.hinweise)
        frame::setStatusText(h);
    // On failure the window stays open with everything the user typed, ready for another try.
    if (!u.uebergeben) {
        frame::basemsgbox(s("Mail konnte nicht versandt werden\n%1").arg(u.fehler), frame::IconStop, s("Fehler"));
        return false;
    }
    // Set on this path alone; cancelling or a failed attempt leaves it as it was.
    gesendet_ = true;
    accept();
    return true;
}

}  // namespace mivo::office::forms
