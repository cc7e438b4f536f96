#pragma once

#include "stock/StockSettings.h"

#include <QString>

#include <functional>

namespace mivo::db {
class Database;
}

namespace mivo::stock {

// What a stock routine works with besides its arguments: the tenant connection, the logged-in
// user (nuserlogin: stamps and the default posting person), the settings and, where a window
// shows one, the status line.
struct StockContext {
    db::Database* database = nullptr;
    int userId = 0;
    PostingSettings settings;
    std::function<void(const QString&)> statusText;  // may be empty
};

}  // namespace mivo::stock
