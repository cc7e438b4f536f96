#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace mivo::rtf {

// Writes the document as RTF in the subset readRtf reads back unchanged: every run with its
// font, size, colour and styles, every paragraph with its alignment, tables row by row.
// Pure 7-bit output; characters beyond ASCII as \u with a "?" fallback.
QByteArray writeRtf(const QTextDocument& document);

// The plain text of a document: each paragraph (also in table cells) ends in a line break.
QString plainTextOf(const QTextDocument& document);

}  // namespace mivo::rtf
