#pragma once

#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::ui {

// One grid column as a user arranged it. The key is the column's stable name (its field or
// object name), never its shown caption, which is translated.
struct ColumnLayout {
    QString key;
    int position = 0;  // 0-based visual position
    int width = 0;
    bool visible = true;
    bool operator==(const ColumnLayout&) const = default;
};

// Grid columns per user, form, grid object and type code in `columnsort` (col_cform = form,
// col_cobject = grid, col_ccaption = column key).
class ColumnLayoutStore {
public:
    explicit ColumnLayoutStore(db::Database& db) : db_(db) {}

    // By position; empty when the user never arranged this grid.
    std::vector<ColumnLayout> load(int userId, const QString& form, const QString& grid, int typeCode);
    // Replaces the stored layout of the grid (one transaction).
    void save(int userId, const QString& form, const QString& grid, int typeCode,
              const std::vector<ColumnLayout>& columns);

private:
    db::Database& db_;
};

}  // namespace mivo::ui
