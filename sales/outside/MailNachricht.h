#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace mivo::sales::outside {

// An incoming mail as the take-over reads it, from a mail saved as a file (.eml, RFC 5322 with
// MIME parts).
struct MailAnhang {
    QString dateiname;
    QByteArray inhalt;
};
struct MailNachricht {
    QString betreff;
    QString absenderName;     // the display name, else the address
    QString absenderAdresse;  // empty when the mail names none
    QDateTime empfangen;
    QString text;             // the plain-text body
    std::vector<MailAnhang> anhaenge;
};

MailNachricht mailAusBytes(const QByteArray& bytes);
// nullopt with the reason when the file cannot be read.
std::optional<MailNachricht> mailLesen(const QString& datei, QString* fehler);

}  // namespace mivo::sales::outside
