#pragma once

#include "exchange/cad/GaebSeite.h"

namespace mivo::exchange::cad {

// The reader by the first letter of the file's extension: "P" GAEB 2000, "D" GAEB 90, "X" GAEB
// XML (any case). `bekannt` false for any other letter (nothing read then). A file above the
// reading limit is refused before it is opened.
GaebLesung gaebLesen(const QString& datei, bool& bekannt);

}  // namespace mivo::exchange::cad
