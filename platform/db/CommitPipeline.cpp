#include "platform/db/CommitPipeline.h"

#include <algorithm>

namespace mivo::db {

int RowChange::fieldIndex(const QString& name) const {
    return table ? table->fieldIndex(name) : -1;
}

bool RowChange::fieldChanged(int index) const {
    return !(oldValues[std::size_t(index)] == newValues[std::size_t(index)]);
}

void CommitPipeline::remove(CommitHook* hook) {
    hooks_.erase(std::remove(hooks_.begin(), hooks_.end(), hook), hooks_.end());
}

QStringList Conflict::fieldNames() const {
    QStringList names;
    for (const FieldConflict& f : fields)
        names << f.field;
    return names;
}

QString CommitResult::conflictText() const {
    QStringList lines;
    for (const Conflict& c : conflicts) {
        if (c.rowGone)
            lines << QStringLiteral("Tabelle %1, Datensatz %2: wurde inzwischen von einem anderen Benutzer gelöscht.")
                         .arg(c.table)
                         .arg(c.id);
        else
            lines << QStringLiteral("Tabelle %1, Datensatz %2: %3 wurde inzwischen von einem anderen Benutzer geändert.")
                         .arg(c.table)
                         .arg(c.id)
                         .arg(c.fieldNames().join(QStringLiteral(", ")));
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace mivo::db
