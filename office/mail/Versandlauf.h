#pragma once

#include "office/mail/MailDienste.h"
#include "office/mail/Versandprotokoll.h"
#include "office/mail/Vorlagenversand.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

namespace mivo::office::mail {

// A template as a run sends it to many recipients.
struct Serienvorlage {
    QString betreff;
    QString absender;       // empty: the sender of the SMTP settings
    QString text;           // HTML when it holds "<html" in any letter case, else plain text
    QString klartext;       // the plain text of an HTML body; empty: rendered from the merged HTML
    QStringList anhaenge;   // attachment lines; "{adressnr}" stands for the recipient's address number
    QList<Serienfeld> felder;
};

// One recipient's mail: merged text (values escaped in HTML), its plain alternative and the
// attachment lines resolved for the recipient (existence is checked when it is sent).
struct Serienbrief {
    MailNachricht nachricht;
    QString klartext;
};
Serienbrief serienbrief(const Serienvorlage& v, const QVariantMap& zeile);

// The recipient's address of a row (column "email", or "fax" for a fax run), trimmed.
QString empfaengerAdresse(const QVariantMap& zeile, bool fax = false);

struct Laufergebnis {
    QList<Laufzeile> uebergeben;  // what was handed over, in order: what the log may record
    QStringList fehler;           // per recipient not handed over: address and reason
    QStringList hinweise;         // parts left out
    QString abbruch;              // set when the run did not start or stopped: why
    int ohneAdresse = 0;          // rows skipped for an empty address
};

// A run stops at the first recipient not handed over, or goes on with the next.
enum class BeiFehler { Weiter, Anhalten };

// The run over SMTP: one connection, one writer for the run, so every mail carries the same
// "Date:"; `hinweis` shows the passing notices ("Erstelle Mail an ..."). A subject with a line
// break, a failed login or an unreachable server stop the run before anything is sent.
Laufergebnis perSmtpSenden(const Serienvorlage& v, const QList<QVariantMap>& empfaenger, BeiFehler beiFehler,
                           const std::function<void(const QString&)>& hinweis = {});

// The run through a transport that takes one mail at a time (desktop client, outbox).
using Einzeltransport = std::function<Uebergabe(const MailNachricht&)>;
Laufergebnis einzelnSenden(const Serienvorlage& v, const QList<QVariantMap>& empfaenger, const Einzeltransport& transport,
                           BeiFehler beiFehler, const std::function<void(const QString&)>& hinweis = {});

// The German text of the recipients not handed over (empty when all went).
QString fehlerText(const Laufergebnis& r);

inline const QString kKeineEmpfaenger = QStringLiteral("Keine Empfänger mit Mail-Adresse");

}  // namespace mivo::office::mail
