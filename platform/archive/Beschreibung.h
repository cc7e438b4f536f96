#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <optional>

namespace mivo::archive {

// One description: key=value lines in their order.
using Beschreibung = QList<QPair<QString, QString>>;

// The file extension of a description beside its document.
inline const QString kBeschreibungEndung = QStringLiteral("EID");

// cp1252 bytes: each line "key=value" ended by CR LF, then the closing "#" and CR LF. A value
// holding CR or LF would break the line format, so each becomes a blank; a character without a
// cp1252 byte becomes "?".
QByteArray beschreibungBytes(const Beschreibung& zeilen);

// Reads a description file back (lines up to "#"; lines without "=" are skipped). nullopt with
// a German reason when the file cannot be read or is no description (no closing "#").
std::optional<Beschreibung> beschreibungLesen(const QString& pfad, QString* fehler = nullptr);
// The same from bytes already read.
std::optional<Beschreibung> beschreibungAusBytes(const QByteArray& bytes);

// The value of a key (exact key), empty when missing.
QString wert(const Beschreibung& b, const QString& schluessel);

}  // namespace mivo::archive
