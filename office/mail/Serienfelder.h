#pragma once

#include "office/mail/Vorlagenversand.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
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

// A value as it is merged: a date as dd.mm.yyyy, a date-time with hh:mm behind it, a number
// with a fraction with two decimals and the workstation's decimal separator, a whole number as
// it stands, a logical as "Ja"/"Nein", a text with trailing blanks removed.
QString serienwert(const QVariant& wert);

// The template with every placeholder "{" + display name + "}" (letters in any case, every
// occurrence) filled from the row, in one pass (a value holding braces is not filled again). In
// an HTML body the values are escaped and their line breaks become "<br>"; in plain text line
// breaks stay line breaks.
QString mischen(const QString& vorlage, const QList<Serienfeld>& felder, const QVariantMap& zeile, bool html);

// The attachment lines for one recipient: "{adressnr}" (any case) becomes the address number
// without blanks, each line is trimmed and empty lines are dropped.
QStringList anhangZeilen(const QString& anhang, const QVariant& adressnr);
QStringList anhangZeilen(const QStringList& zeilen, const QVariant& adressnr);

// The attachment pattern's placeholder.
inline const QString kAdressnr = QStringLiteral("{adressnr}");

// The message after the editor removed the formatting of `feld`.
QString formatierungEntferntMeldung(const QString& feld);

// The body of an HTML document (between its body tags), the whole text when it has none.
QString htmlKoerper(const QString& html);

}  // namespace mivo::office::mail
