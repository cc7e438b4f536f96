#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace mivo::office::mail {

// One usable field of the recipients: the name shown in the field list (and written between
// braces in a template) and the recipient field it stands for.
struct Serienfeld {
    QString anzeige;
    QString feld;
};

// A mail template as the editor shows it, ready to go to every recipient.
struct Vorlagenmail {
    QString betreff;
    QString absender;     // empty: the account's own address
    QString html;         // the whole document
    QString text;         // the plain text of its body
    QStringList anhaenge; // full paths
    QList<Serienfeld> felder;
    QList<QVariantMap> empfaenger;  // one row per recipient: "email", "interne_id", address fields, ...
};

// The sending of the mail editor's template, filled where the senders are registered. Empty: the
// editor says "Der Versand von Vorlagen ist nicht verfügbar." and sends nothing.
struct Vorlagenversand {
    std::function<void(const Vorlagenmail&)> senden;
};
Vorlagenversand& vorlagenversand();

}  // namespace mivo::office::mail
