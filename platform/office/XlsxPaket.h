#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace mivo::officefile {

// The package relation every workbook carries (`_rels/.rels`).
extern const char* const kXlsxPaketBezug;

// Writes the parts of a workbook as one zip file `temp`; on failure `temp` is gone and `fehler`
// says in German why, naming `datei`, the file the caller then puts in its place.
bool xlsxPaketSchreiben(const QString& temp, const QString& datei, const std::vector<std::pair<QString, QByteArray>>& teile,
                        QString& fehler);

}  // namespace mivo::officefile
