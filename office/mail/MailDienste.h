#pragma once

#include "office/mail/ImapKonto.h"
#include "office/mail/MailNachricht.h"
#include "office/mail/SmtpEinstellungen.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace mivo::office::mail {

struct Uebergabe {
    bool uebergeben = false;  // the client, server or outbox took the mail
    QString fehler;           // German; set when nothing was handed over
    QStringList hinweise;     // parts left out
    QString datei;            // the draft file (desktop client)
    qint64 uid = 0;           // the outbox item (mail server)
};

// What reaches the outside of the workstation, filled by registerMailServices(); a fixture
// replaces one only to inject a failure.
struct MailDienste {
    // Lets the desktop open a file with its program (the mail client for ".eml").
    std::function<bool(const QString& datei)> dateiOeffnen;
    // The mail server account of the workstation (outbox items held or released).
    std::function<ImapZugang()> mailserver;
    // The SMTP settings of the workstation.
    std::function<SmtpEinstellungen()> smtp;
    // The program's compose window: the user edits and sends by SMTP; not handed over (and no
    // message) when the user closes it without sending.
    std::function<Uebergabe(const MailNachricht&)> verfassen;
};
MailDienste& mailDienste();

// The mail as a draft (".eml" with "X-Unsent: 1") in the temporary folder, opened by the
// desktop's mail client, which shows it ready to send.
Uebergabe imMailprogramm(const MailNachricht& n, const Absender& von);

// The mail stored in the mail server's outbox; held items carry \Draft until released.
Uebergabe inDenPostausgang(const MailNachricht& n, const Absender& von, bool gehalten);

// The mail sent by SMTP with the workstation's settings (POP3 login first when ticked).
Uebergabe perSmtp(const MailNachricht& n);

// The folder of the draft files; drafts older than a day are removed when a new one is written.
QString entwurfsordner();

}  // namespace mivo::office::mail
