#pragma once

#include <QString>

namespace mivo::output {

// Title and number with the preview's defaults: an empty title is "Anhang"; an empty number
// is the trimmed title for the PDF button and empty for the mail button.
QString pdfTitle(const QString& ctitel);

// "Als PDF-Speichern": the default name <program folder>/<number>.pdf.
QString pdfDefaultFile(const QString& programFolder, const QString& ctitel, const QString& cnummer);

// "per Email versenden": <temp>/Tessavorn/<title without points><number>.pdf. Characters that
// cannot stand in a file name (separators included) become "_", so neither title nor number
// leads outside that folder.
QString mailAttachmentFile(const QString& tempFolder, const QString& ctitel, const QString& cnummer);

}  // namespace mivo::output
