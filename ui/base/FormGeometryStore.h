#pragma once

#include <QRect>
#include <QString>
#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::ui {

// Window geometry per user, form and type code in `formsize`.
class FormGeometryStore {
public:
    explicit FormGeometryStore(db::Database& db) : db_(db) {}

    std::optional<QRect> load(int userId, const QString& form, int typeCode);
    void save(int userId, const QString& form, int typeCode, const QRect& geometry);

private:
    db::Database& db_;
};

// The rectangle moved (and if need be shrunk) so that it lies inside the available screen
// area: a window stored on a screen that is gone comes back where it can be reached.
QRect clampToScreen(const QRect& geometry, const QRect& available);

// Whether geometry is kept: the workstation setting "formsize" is "1".
bool formGeometryKept();

}  // namespace mivo::ui
