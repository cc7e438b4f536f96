#pragma once

#include <QtGlobal>

namespace mivo::db {
class Database;
}

namespace mivo::purchase {

// `bestellbedarfberechnen`: the article's purchase requirement `art_nbesbedarf`, the open
// quantity (requested less taken over, never below 0) of the uncancelled positions of open
// material requests (kind 10, neither done nor cancelled). Written only when it changed.
void bestellbedarfberechnen(db::Database& database, qint64 articleId);

}  // namespace mivo::purchase
