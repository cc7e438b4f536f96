#pragma once

#include <QString>
#include <optional>

namespace mivo::masters::settings {

// The stored text of a key as the file holds it now (not the settings cache, which another
// workstation's writes do not reach): nullopt when the key or the file is missing.
std::optional<QString> globalGespeichert(const QString& key, bool test);
// The workstation's local setting (empty path); nullopt when there is no row.
std::optional<QString> lokalGespeichert(const QString& key);

// Empty when the settings file can be written (it exists as a file, or its folder exists);
// otherwise the German reason, naming the file.
QString dateiNichtBeschreibbar(const QString& pfad);

}  // namespace mivo::masters::settings
