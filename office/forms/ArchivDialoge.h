#pragma once

#include "office/archive/OrdnerBruecke.h"

#include <QString>
#include <vector>

namespace mivo::office::forms {

// The archive's questions to the user: a file to file, a folder below the archive's root, and the
// archived documents of an entry (a double click opens one).
QString archivDateiWaehlen();
QString archivOrdnerWaehlen(const QString& wurzel, const QString& titel);
void archivDokumenteZeigen(const QString& titel, const std::vector<archive::Archivdokument>& dokumente);

// Fills the archive's question hooks with the dialogs above.
void registerArchivDialoge();

}  // namespace mivo::office::forms
