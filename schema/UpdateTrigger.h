#pragma once

#include <QDateTime>
#include <QString>

namespace mivo::schema {

// The program stamp as the data folder's mivo.ini keeps it: "dd.MM.yyyy HH:mm".
QString programStamp(const QDateTime& programFileTime);

// Whether the login runs the schema update: not when the first line of the program's .cfg
// file, trimmed and upper-cased, is NOUPDATE; else when forced (development mode answered
// Yes), or when the program file's time, to the minute, is later than the stored stamp. An
// empty or unreadable stamp counts as earlier than any program.
bool updateDue(const QDateTime& programFileTime, const QString& storedStamp, const QString& cfgText,
               bool forced = false);

// The per-workstation preparation runs when the workstation's stamp differs from the
// program's in any way (a downgrade included).
bool preUpdateDue(const QDateTime& programFileTime, const QString& workstationStamp);

}  // namespace mivo::schema
