#pragma once

#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::ui {

// One grid column as a user arranged it.
struct ColumnLayout {
    QString object;   // the column's object name (stable), caption as fallback
    QString caption;
    int position = 0;  // 0-based visual position
    int width = 0;
    bool visible = true;
    bool operator==(const ColumnLayout&) const = default;
};

// Grid columns per user, form, grid object and type code in `columnsort`.
class ColumnLayoutStore {
public:
    explicit ColumnLayoutStore(db::Database& db) : db_(db) {}

    // In stored order of position; empty when the user never arranged this grid.
    std::vector<ColumnLayout> load(int userId, const QString& form, int typeCode);
    // Replaces the stored layout of the grid (one transaction).
    void save(int userId, const QString& form, int typeCode, const std::vector<ColumnLayout>& columns);

private:
    db::Database& db_;
};

}  // namespace mivo::ui
