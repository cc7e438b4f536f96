#pragma once

#include <QByteArray>
#include <QString>

class QTextDocument;

namespace mivo::rtf {

// Bounds for texts from outside: a stored text never exhausts memory or the stack.
struct RtfLimits {
    qsizetype maxBytes = 32 * 1024 * 1024;
    int maxDepth = 128;
    int maxTableEntries = 4096;  // fonts and colours
};

// Reads the RTF subset the system stores (paragraphs, bold, italic, underline, strike-through,
// fonts, sizes, colours, alignment, simple tables) into the document, which is cleared first.
// Other destinations are skipped, unknown control words ignored. A malformed text leaves the
// document empty and returns false with a German message in error.
bool readRtf(const QByteArray& rtf, QTextDocument& document, QString* error = nullptr,
             const RtfLimits& limits = {});

// True when the text starts like an RTF text (leading blanks allowed).
bool looksLikeRtf(const QByteArray& text);

}  // namespace mivo::rtf
