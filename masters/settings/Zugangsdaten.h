#pragma once

#include <QString>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::masters::settings {

// Access data of outside servers in the global settings file: the shop (section "OXID") and
// the FTP server of the yearly error log (section "FTP"). Values are stored without blanks at
// both ends; passwords through the tenant's password protection, and every reader of them goes
// through zugangLesen.
inline const QString kOxid = QStringLiteral("OXID");
inline const QString kFtp = QStringLiteral("FTP");

struct Zugangsschluessel {
    const char* key;
    const char* block;
    const char* label;
    bool passwort = false;
};
// The eight keys of the shop in page order (FTP block, then MySQL block).
const std::vector<Zugangsschluessel>& oxidSchluessel();
// The three keys of the error-log FTP server.
const std::vector<Zugangsschluessel>& ftpSchluessel();

QString zugangLesen(db::Database& db, const QString& section, const Zugangsschluessel& s);
bool zugangSpeichern(db::Database& db, const QString& section, const Zugangsschluessel& s, const QString& wert);

}  // namespace mivo::masters::settings
