#pragma once

#include "office/mail/Vorlagenversand.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace mivo::db {
class DataSession;
}

// The recipients of a template mail and the fields they offer as placeholders "{Name}".
namespace mivo::office::mail {

// Adds to each recipient row that names its address (`interne_id`) every field of that address
// the row does not carry yet (`adr_nid`, `adr_cfirma`, ...).
void adressfelderErgaenzen(db::DataSession& session, QList<QVariantMap>& empfaenger);

// The usable fields of the rows, in field order: every field but those beginning with "intern"
// and `auswahl`. An address field shows its caption in the schema, any other its name with a
// capital first letter and the rest small ("Briefanrede", "Such", "Email").
QList<Serienfeld> serienfelder(db::DataSession& session, const QList<QVariantMap>& empfaenger);

// An address that does not hold exactly one "@" or holds no ".".
bool mailadresseUngueltig(const QString& adresse);

// The outcome of the field check over the body of an HTML document.
struct Feldpruefung {
    bool ok = true;
    QString meldung;         // the message of an unknown field
    QString formatiert;      // a known field with formatting between its braces
    int vorkommen = 0;       // ... at its n-th occurrence (from 1) among the noted names
};
// The placeholders one after another, up to the first empty "{}": an unknown name stops the
// check with its message; a known one with tags between its braces stops it for the editor to
// remove that formatting.
Feldpruefung felderPruefen(const QString& html, const QList<Serienfeld>& felder);

// The message after the editor removed the formatting of `feld`.
QString formatierungEntferntMeldung(const QString& feld);

// The body of an HTML document (between its body tags), the whole text when it has none.
QString htmlKoerper(const QString& html);

}  // namespace mivo::office::mail
