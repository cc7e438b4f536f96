#pragma once

#include <QString>

namespace mivo::sales {

// The document folder the save keeps in auf_mordner: a stored path naming an existing folder
// stays; otherwise the folder named after the trimmed process number (else the trimmed
// document number) below `dokumentpfad`. Empty when nothing is to change: a folder that exists,
// no base folder, or no name. Characters a folder name cannot hold become "_", so a number
// never leads out of the base folder.
QString belegOrdner(const QString& gespeichert, const QString& nummer, const QString& vorgang, const QString& dokumentpfad);

}  // namespace mivo::sales
