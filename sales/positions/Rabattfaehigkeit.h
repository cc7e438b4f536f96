#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::sales {

// `rabattfähigkeitprüfen`: non-discountable positions form one block at the end of their
// document. The neighbours are read from the stored positions that have a side record; the
// edited position's number and flag come from the editor. Its own sub-positions begin with its
// number and so are neither predecessor nor successor. Returns the message when refused.
std::optional<QString> rabattfaehigkeitFehler(db::Database& database, qint64 aufid, qint64 adtid,
                                              const QString& nummer, bool keinRabatt);

// As above; a refusal is shown (exclamation, title "mivo") and gives false.
bool rabattfaehigkeitpruefen(db::Database& database, qint64 aufid, qint64 adtid, const QString& nummer,
                             bool keinRabatt);

}  // namespace mivo::sales
