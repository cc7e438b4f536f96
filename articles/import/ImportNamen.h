#pragma once

#include <QHash>
#include <QString>

namespace mivo::articles {

// A table or field name for the import's value maps and writes; made once per name, not once
// per row.
inline QString importName(const char* name) {
    static QHash<const char*, QString> names;
    auto it = names.constFind(name);
    if (it == names.constEnd())
        it = names.insert(name, QString::fromUtf8(name));
    return it.value();
}

}  // namespace mivo::articles
