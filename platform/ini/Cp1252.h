#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace mivo::ini {

// Windows code page 1252, the encoding of INI files written by Windows programs. Qt without
// ICU has no codec for it, and the files must round-trip byte for byte.
QString decodeCp1252(const QByteArray& bytes);
// False when a character has no cp1252 byte; out is then incomplete.
bool encodeCp1252(const QString& text, QByteArray& out);

// Outside text whose encoding no file states: UTF-8 when it is valid UTF-8 (ASCII is), else
// cp1252, in which the Windows programs of banks and accountants write; a line of one never
// reads as the other. The second form reuses the memory of `ziel` from line to line.
QString decodeUtf8OrCp1252(QByteArrayView bytes);
void decodeUtf8OrCp1252(QByteArrayView bytes, QString& ziel);

}  // namespace mivo::ini
