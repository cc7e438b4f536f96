#pragma once

#include "ui/base/entryparts/LookupRegistry.h"

#include <optional>

class QWidget;

namespace mivo::ui {

class LookupSearch;

// The picker a lookup box uses while no navigator picker is registered: a search line over
// the box's type-ahead list, OK and "Abbrechen". nullopt = cancelled.
std::optional<LookupPick> pickFromList(const LookupSearch& search, const QString& text, QWidget* parent);

}  // namespace mivo::ui
