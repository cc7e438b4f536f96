#pragma once

#include <QtGlobal>

namespace mivo::db {
class Database;
}

namespace mivo::articles {

// True when the component's bill of material, over all its levels, holds the article.
bool stuecklisteEnthaelt(db::Database& db, qint64 komponente, qint64 artikel);

}  // namespace mivo::articles
