#pragma once

#include "exchange/cad/GaebSeite.h"

#include <QByteArray>
#include <QIODevice>

namespace mivo::exchange::cad {

// The GAEB XML reader: project, award and bill-of-quantities information for the page, the
// categories (lots, titles) down to their items. Elements and the ordinal part `RNoPart` are
// read by name, namespace-aware; no DTD or outside entity is loaded. Items beside
// sub-categories stand under their category, items of a body without categories at the top.
// Read as a stream: the plain kind tender programs write is walked in its bytes (from a
// device in blocks), any other kind goes through the full XML parser from the start, with the
// same result. A file that is not well formed, cut short, wrongly encoded or nested deeper
// than any tender reads nothing, and the German message names `datei` and the line.
GaebLesung gaebxml(QIODevice& quelle, const QString& datei);
GaebLesung gaebxml(const QByteArray& inhalt, const QString& datei);

}  // namespace mivo::exchange::cad
