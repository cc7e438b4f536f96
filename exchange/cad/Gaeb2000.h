#pragma once

#include "exchange/cad/GaebSeite.h"

#include <QByteArray>

namespace mivo::exchange::cad {

// The GAEB 2000 reader: the sections PrjInfo, VergabeInfo, LVInfo and LV of the tagged text;
// long texts are RTF and arrive as plain text.
GaebLesung gaeb2000(const QByteArray& inhalt);

// The displayed ordinal number: the raw number cut by the OZ structure (one length digit per
// level), each part followed by "."; a blank part becomes underscores.
QString getpos(const QString& roh, const QString& struktur);

// The plain text of an RTF long text: one line break per paragraph, no control words.
QString gaebRtfText(const QString& rtf);

}  // namespace mivo::exchange::cad
