#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace mivo::masters {

// An incoming mail as the sales and purchase take-overs read it, from a mail saved as a file (.eml, RFC 5322 with
// MIME parts).
struct MailDatei {
    QString dateiname;
    QByteArray inhalt;
};
struct MailNachricht {
    QString betreff;
    QString absenderName;     // the display name, else the address
    QString absenderAdresse;  // empty when the mail names none
    QDateTime empfangen;
    QString empfaenger;       // the "To" header as shown
    QString text;             // the plain-text body
    QString html;             // the HTML body, empty when the mail has none
    std::vector<MailDatei> anhaenge;
};

MailNachricht mailAusBytes(const QByteArray& bytes);
// nullopt with the reason when the file cannot be read.
std::optional<MailNachricht> mailLesen(const QString& datei, QString* fehler);

}  // namespace mivo::masters
