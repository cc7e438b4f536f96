#pragma once

#include <optional>

#include <QtGlobal>

class QWidget;

namespace mivo::office::forms {

// The folder picker `ordner` for entries of type `typ`, proposed at the navigator's current
// key: nullopt when cancelled, 0 for "keine Auswahl", else the chosen folder, whose key becomes
// the navigator's current one.
std::optional<qint64> projektOrdnerWaehlen(int typ, QWidget* parent);

}  // namespace mivo::office::forms
