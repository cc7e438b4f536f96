#pragma once

#include "office/mail/Vorlagenversand.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <functional>

namespace mivo::office::mail {

// The merge of one recipient's row into a template, shared by the template sending of the mail
// editor and the bulk mail and fax sender.

// The columns of the recipient rows usable as placeholders, in column order: every column but
// those beginning with "intern" and "auswahl" (any case). An "adr_" column shows the caption of
// the address field (`beschriftung`; a field without one is not offered, since "{}" cannot be
// written), any other column its name with a capital first letter and the rest small.
QList<Serienfeld> serienfelder(const QStringList& spalten, const std::function<QString(const QString&)>& beschriftung);

// The captions of the address fields as the tenant's catalog holds them.
std::function<QString(const QString&)> adressBeschriftungen();

// A value as it is merged: a date as dd.mm.yyyy, a date-time with hh:mm behind it, a number
// with a fraction with two decimals and the workstation's decimal separator, a whole number as
// it stands, a logical as "Ja"/"Nein", a text with trailing blanks removed.
QString serienwert(const QVariant& wert);

// The template with every placeholder "{" + display name + "}" (letters in any case, every
// occurrence) filled from the row. In an HTML body the values are escaped and their line breaks
// become "<br>"; in plain text line breaks stay line breaks.
QString mischen(const QString& vorlage, const QList<Serienfeld>& felder, const QVariantMap& zeile, bool html);

// The attachment lines for one recipient: "{adressnr}" (any case) becomes the address number
// without blanks, each line is trimmed and empty lines are dropped.
QStringList anhangZeilen(const QString& anhang, const QVariant& adressnr);
QStringList anhangZeilen(const QStringList& zeilen, const QVariant& adressnr);

// The attachment pattern's placeholder.
inline const QString kAdressnr = QStringLiteral("{adressnr}");

}  // namespace mivo::office::mail
