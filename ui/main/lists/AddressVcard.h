#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::lists {

// The vCard (3.0) of one address as other programs take it from a drag out of the list:
// name, firm, postal address, the three phones and the e-mail address. Empty when the address
// is gone.
QString addressVcard(db::Database& db, qint64 addressId);

// Writes one vCard file per address into `folder` ("<id>.vcf") and gives their paths; an
// address that is gone gives no file.
QStringList writeAddressVcards(db::Database& db, const std::vector<qint64>& ids, const QString& folder);

}  // namespace mivo::lists
