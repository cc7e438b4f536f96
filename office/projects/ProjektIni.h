#pragma once

#include <QString>
#include <QStringList>

namespace mivo::office::projects {

// `getini(section, key, file)`: the value of one key of an INI-format file as the profile
// functions read it with a buffer of 255 characters (at most 254 of them, up to a NUL); empty
// when the file, the section or the key is missing.
QString getini(const QString& abschnitt, const QString& schluessel, const QString& datei);

// The lines of the order sections ("Summen", "Anschrift", "Pos<n>") of an order mail body that
// are neither a section, a key with "=", a comment nor blank, as "Zeile <n>: <text>". Free text
// before the first of those sections is the mail's and is not checked.
QStringList fehlerhafteBestellzeilen(const QString& text);

}  // namespace mivo::office::projects
