#pragma once

#include <QString>
#include <QVariantMap>

#include <vector>

namespace mivo::db {
class DataSession;
}  // namespace mivo::db

namespace mivo::exchange::accounting {

// The hand-over stamps of the given rows of `tabelle` (key field `schluessel`): `werte` written
// through the commit pipeline in one transaction, all or none. False with the database's text.
bool stempeln(db::DataSession& session, const char* tabelle, const char* schluessel, const std::vector<qint64>& ids,
              const QVariantMap& werte, QString* fehler);

}  // namespace mivo::exchange::accounting
