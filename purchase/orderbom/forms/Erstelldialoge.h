#pragma once

#include "purchase/orderbom/Belegerstellung.h"

#include <QString>

#include <functional>

class QWidget;

namespace mivo::purchase::orderbom {

// The dialogs of documents made from order-BOM lines: the pick list over the offered lines
// (captioned with `titel()` when it opens) and the attachment list, opened empty.
Erstelldialoge erstelldialoge(std::function<QString()> titel, QWidget* parent);

}  // namespace mivo::purchase::orderbom
