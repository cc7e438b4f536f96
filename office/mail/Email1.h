#pragma once

#include "office/mail/MailDienste.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::office::mail {

// The single mail `email1`: its ten values.
struct Email1Aufruf {
    QString cmail;     // recipient; empty gives an example address the user overwrites
    QString csubject;  // empty gives "Bitte tragen Sie hier Ihren Betreff-text ein"
    QString ctext;     // replaced by the filled letter template when that file exists
    QString chtml;     // not read
    QString canhang;   // attachment files, one per line
    bool lsend = false;  // hand over without showing anything
    QString cmsgfile;  // a document whose content becomes the body (desktop client)
    qint64 nid = 0;    // the document the mail is about
    int nstatus = 0;   // its type code
    qint64 nadrid = 0; // the address for the salutation when no document is given
};

struct Email1Ergebnis {
    bool lerror = false;     // the caller's failure flag: nothing was handed over after a failure
    // The user cancelled the attachment choice or closed the compose window without sending:
    // no mail, no message.
    bool abgebrochen = false;
    Uebergabe uebergabe;
    MailNachricht nachricht;  // what went to the transport
};

// The attachment choice over the session's `curloeschen` ("Dateianhänge auswählen"); true when
// cancelled. Filled by registerMailServices().
struct Email1Dienste {
    std::function<bool(db::DataSession&, const QString& caption)> anhaengeWaehlen;
};
Email1Dienste& email1Dienste();

inline constexpr const char* kBeispielEmpfaenger = "empfaenger@beispiel.invalid";

// Builds the mail and hands it to the transport the global settings choose: sendtobit "1" the
// mail server's outbox, held (one attachment and no text: the desktop client); sendoutlook "1"
// the desktop client (lsend: SMTP); otherwise the compose window (lsend: SMTP). Failures are
// told in German and set lerror.
Email1Ergebnis email1(db::Database& d, const Email1Aufruf& a);

}  // namespace mivo::office::mail
