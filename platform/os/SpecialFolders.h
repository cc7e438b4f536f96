#pragma once

#include <QString>

namespace mivo::os {

// The vendor's folder in the user's roaming application data (the parent of the
// application's own data folder), e.g. %APPDATA%\Tessavorn or ~/.local/share/Tessavorn.
// Requires the application's organisation and name to be set. Empty when unknown.
QString vendorDataFolder();
// The application's own per-user data folder (vendor folder + application name).
QString appDataFolder();
// The user's documents folder, and the system's temporary folder.
QString documentsFolder();
QString tempFolder();

// The computer name as the platform reports it (the account: ProcessAccount.h).
QString computerName();

}  // namespace mivo::os
