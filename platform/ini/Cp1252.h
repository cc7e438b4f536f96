#pragma once

#include <QByteArray>
#include <QString>

namespace mivo::ini {

// Windows code page 1252, the encoding of INI files written by Windows programs. Qt without
// ICU has no codec for it, and the files must round-trip byte for byte.
QString decodeCp1252(const QByteArray& bytes);
// False when a character has no cp1252 byte; out is then incomplete.
bool encodeCp1252(const QString& text, QByteArray& out);

}  // namespace mivo::ini
