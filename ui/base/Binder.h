#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::ui {

class BoundControl;

// The links of one form between its controls and cursor fields.
class Binder {
public:
    explicit Binder(db::DataSession& session) : session_(&session) {}

    // Binds a control (a QWidget that is a BoundControl) to alias.field and shows the value.
    void bind(BoundControl& control, const QString& alias, const QString& field);
    // Shows the current rows again (after navigation, a revert, a requery).
    void refresh();
    // The bound controls that still exist.
    std::vector<BoundControl*> controls() const;

private:
    db::DataSession* session_;
    std::vector<std::pair<QPointer<QWidget>, BoundControl*>> controls_;
};

// Re-initialises every control below the root for a read-only form (recursively): bound and
// plain boxes read-only, check boxes, choices and buttons other than lAlwaysEnabled ones
// disabled.
void reinitReadOnly(QWidget* root, bool readOnly);

}  // namespace mivo::ui
