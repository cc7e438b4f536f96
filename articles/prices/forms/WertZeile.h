#pragma once

#include "platform/db/Decimal.h"

#include <QCheckBox>
#include <QLineEdit>
#include <optional>

class QGridLayout;

namespace mivo::articles::prices {

// A check box with its value box "0,00", enabled only while the box is ticked.
struct WertZeile {
    QCheckBox* haken = nullptr;
    QLineEdit* wert = nullptr;
    // Adds both to the grid at the row; `name` names the two controls.
    static WertZeile anlegen(QGridLayout& raster, int zeile, const QString& titel, const QString& name, QWidget* parent);
    // Unticked: none. Ticked: the value, or none and false with the German message shown.
    bool lesen(std::optional<db::Decimal>& ziel) const;
};

}  // namespace mivo::articles::prices
