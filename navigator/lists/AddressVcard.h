#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator::lists {

// The vCards of the addresses dragged out of the list, one file per address in `folder`
// (named after the short name, never two addresses in one file). The folder holds only the
// cards of the latest drag. An address that is gone gives no file.
QStringList writeAddressVcards(db::Database& db, const std::vector<qint64>& ids, const QString& folder);

}  // namespace mivo::navigator::lists
