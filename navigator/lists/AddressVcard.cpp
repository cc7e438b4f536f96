#include "navigator/lists/AddressVcard.h"

#include "masters/exchange/Vcard.h"

#include <QDir>

namespace mivo::navigator::lists {

QStringList writeAddressVcards(db::Database& db, const std::vector<qint64>& ids, const QString& folder) {
    // The drop target has copied the files of an earlier drag when its drag ended.
    QDir dir(folder);
    for (const QString& old : dir.entryList({QStringLiteral("*.vcf")}, QDir::Files))
        dir.remove(old);
    return masters::exchange::createVcfFiles(db, ids, folder);
}

}  // namespace mivo::navigator::lists
