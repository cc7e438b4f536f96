#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace mivo::mail {

// Quoted-printable of RFC 2045: line breaks of the text become CR LF, lines longer than 76
// characters get soft breaks, blanks and tabs before a break are encoded.
QByteArray quotedPrintable(const QByteArray& bytes);

// Base64 cut into lines of `width` characters, each ended by CR LF; empty input gives empty.
QByteArray base64Lines(const QByteArray& bytes, int width = 76);

// Removes CR and LF and cuts the rest into CR LF ended lines of `width` characters.
QByteArray setTextWidth(const QByteArray& text, int width);

// An unstructured header value (subject, display name) as RFC 2047 encoded words where it is not
// plain printable ASCII; `used` is the length of the header name and colon already on the line,
// so that folded lines stay under 78 characters.
QByteArray encodedWords(const QString& text, int used);

// A display name for an address header: plain when it is an RFC 5322 atom sequence, quoted
// with backslash escapes when ASCII, else encoded words.
QByteArray displayName(const QString& name, int used);

// A MIME parameter `name="value"`, or RFC 2231 `name*=utf-8''...` when the value is not ASCII.
QByteArray mimeParameter(const char* name, const QString& value);

// "Mon, 5 Jan 2026 08:03:04 +0000": the instant in UTC.
QByteArray rfc5322Date(const QDateTime& instant);

// True when the text holds a CR or LF (a header value that would start a header of its own).
bool holdsLineBreak(const QString& text);

}  // namespace mivo::mail
