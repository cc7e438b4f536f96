#pragma once

#include "exchange/cad/GaebSeite.h"

#include <QByteArray>

namespace mivo::exchange::cad {

// The GAEB XML reader: project, award and bill-of-quantities information for the page, the
// categories (lots, titles) down to their items. Elements and the ordinal part `RNoPart` are
// read by name, namespace-aware; no DTD or outside entity is loaded. Items beside
// sub-categories stand under their category, items of a body without categories at the top.
// `datei` names the file in the message about a file that is not well formed.
GaebLesung gaebxml(const QByteArray& inhalt, const QString& datei);

}  // namespace mivo::exchange::cad
