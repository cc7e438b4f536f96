#include "platform/db/Row.h"

#include <QSqlRecord>
#include <cstring>
#include <stdexcept>

namespace mivo::db {

int Row::column(const char* name) const {
    // The constants are few per query: a short list searched by address, then by text (the same
    // name reached through another spelling of the constant).
    for (const auto& [known, at] : columns_)
        if (known == name)
            return at;
    for (std::size_t i = 0; i < columns_.size(); ++i)
        if (std::strcmp(columns_[i].first, name) == 0) {
            const int at = columns_[i].second;  // before the list grows
            columns_.emplace_back(name, at);
            return at;
        }
    const int at = query_.record().indexOf(QString::fromUtf8(name));
    if (at < 0)
        throw std::logic_error(std::string("the query's result has no column ") + name);
    columns_.emplace_back(name, at);
    return at;
}

}  // namespace mivo::db
