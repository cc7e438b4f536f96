#pragma once

#include "office/mail/CurlSitzung.h"
#include "office/mail/MailNachricht.h"
#include "office/mail/SmtpEinstellungen.h"

#include <QStringList>

namespace mivo::office::mail {

struct VersandErgebnis {
    bool gesendet = false;
    QString fehler;        // German, set when the server did not take the mail
    QStringList hinweise;  // parts left out
};

// Mails over SMTP by libcurl, one connection for a run. With POP3 login ticked, `verbinden`
// logs in to the POP3 server first, as servers that authorise senders that way expect.
class SmtpVersand {
public:
    explicit SmtpVersand(SmtpEinstellungen e);

    // POP3 login when ticked, then the SMTP greeting and login; a German message when either
    // fails, empty when ready.
    QString verbinden();
    // One mail; nothing counts as sent unless the server accepted it for every recipient.
    VersandErgebnis senden(const MailNachricht& n);
    // A message already written (a run's writer keeps one "Date:" for all) to the addresses of
    // `empfaenger`; the same checks and answer as `senden`.
    VersandErgebnis sendenDaten(const QByteArray& nachricht, const QString& empfaenger);

    const SmtpEinstellungen& einstellungen() const { return e_; }

private:
    void smtpOptionen();
    SmtpEinstellungen e_;
    ServerAdresse smtp_;
    CurlHandle handle_;
};

}  // namespace mivo::office::mail
