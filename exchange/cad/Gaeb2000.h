#pragma once

#include "exchange/cad/GaebSeite.h"

#include <QIODevice>

class QTextDocument;

namespace mivo::exchange::cad {

// The GAEB 2000 reader: the sections PrjInfo, VergabeInfo, LVInfo and LV of the tagged text,
// read line by line; long texts are RTF and arrive as plain text. A line that cannot be read
// (control characters, neither marker nor data line, a file cut short) reads nothing and names
// its line; `datei` names the file in that message.
GaebLesung gaeb2000(QIODevice& quelle, const QString& datei);

// The displayed ordinal number: the raw number cut by the OZ structure (one length digit per
// level), each part followed by "."; a blank part becomes underscores.
QString getpos(QStringView roh, QStringView struktur);

// The plain text of an RTF long text: one line break per paragraph, no control words. A reader
// of many texts passes one document to use for all of them.
QString gaebRtfText(const QString& rtf, QTextDocument* dokument = nullptr);

}  // namespace mivo::exchange::cad
