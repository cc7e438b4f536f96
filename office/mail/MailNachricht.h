#pragma once

#include <QString>
#include <QStringList>

namespace mivo::office::mail {

// One message as every transport takes it. Recipient and subject are trimmed by the transport.
struct MailNachricht {
    QString empfaenger;   // one address, or several separated by ";" or ","
    QString anzeigename;  // recipient's display name (outbox items)
    QString betreff;
    QString text;         // HTML when it holds "<html" in any letter case, else plain text
    QStringList anhaenge; // full paths, checked just before they are added
};

struct Absender {
    QString adresse;
    QString name;
};

// The body kind every transport uses.
bool istHtml(const QString& text);

// A plain-text rendering of an HTML body for the text alternative.
QString htmlAlsText(const QString& html);

// The recipient list split at ";" and ",", each trimmed; empty ones dropped.
QStringList adressen(const QString& empfaenger);

// The German message for an address that cannot be used, empty when all are fine.
QString adressFehler(const QString& empfaenger);

// The attachments whose files exist; for each missing one the notice "Datei <path> nicht gefunden"
// goes to `hinweise`.
QStringList vorhandeneAnhaenge(const QStringList& anhaenge, QStringList& hinweise);

}  // namespace mivo::office::mail
