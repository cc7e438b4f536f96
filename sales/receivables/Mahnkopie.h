#pragma once

#include <QDateTime>
#include <QString>

namespace mivo::sales::mahnung {

// The title as a file name holds it: without \ / : * ? " < > | and trimmed.
QString dateititel(const QString& titel);

// Where the filed copy of a letter goes: <program folder>/Anhänge/AU<first invoice>/<title
// without unsafe characters><yyyymmddhhmmss>.PDF; a name already taken gets a counter before the
// extension, so that no earlier copy is replaced. Empty when the title keeps no character.
QString kopiepfad(const QString& programm, qint64 aufId, const QString& titel, const QDateTime& jetzt);

}  // namespace mivo::sales::mahnung
