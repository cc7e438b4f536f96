#pragma once

#include <QString>
#include <optional>

namespace mivo::ui {

// The input mask of a time box ("##:##").
inline const QString kTimeInputMask = QStringLiteral("99:99;_");

// A time of day as typed into the masked box ("8:5", "08:30", "0830", "8.30") to "HH:mm";
// empty (or only the mask's separators) gives "". nullopt for no valid time of day.
std::optional<QString> normalizeTimeText(const QString& text);

}  // namespace mivo::ui
