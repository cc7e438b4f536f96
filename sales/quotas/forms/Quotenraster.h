#pragma once

#include "ui/base/CursorTableModel.h"

#include <QString>

#include <vector>

class QBoxLayout;
class QWidget;

namespace mivo::db {
class DataSession;
}
namespace mivo::ui {
class BaseButton;
class BaseGrid;
}  // namespace mivo::ui

namespace mivo::sales::quotas::forms {

// The month rows of quotas or of a plan, with "Hinzufügen" and "Löschen" beside them.
struct Quotenraster {
    ui::BaseGrid* grid = nullptr;
    ui::BaseButton* hinzufuegen = nullptr;
    ui::BaseButton* loeschen = nullptr;
};

// Builds the rows over the cursor `alias` of `session` into `reihe`.
Quotenraster quotenraster(QWidget* parent, QBoxLayout* reihe, db::DataSession& session, const QString& alias,
                          std::vector<ui::GridColumn> spalten);

}  // namespace mivo::sales::quotas::forms
