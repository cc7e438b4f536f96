#pragma once

#include "articles/prices/Liste.h"

namespace mivo::articles::prices {

// Writes the captions and the given rows of the list into the one worksheet of a new XLSX file
// (texts as text, dates as dates, numbers as numbers). False with the German reason when the
// file cannot be written.
bool xlsxSchreiben(const QString& datei, const Liste& liste, const std::vector<int>& zeilen, QString& fehler);

}  // namespace mivo::articles::prices
