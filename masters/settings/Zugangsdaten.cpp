#include "masters/settings/Zugangsdaten.h"

#include "frame/core/GlobalSettings.h"
#include "masters/settings/Passwortschutz.h"

namespace mivo::masters::settings {

const std::vector<Zugangsschluessel>& oxidSchluessel() {
    static const std::vector<Zugangsschluessel> s = {
        {"FTP-Server", "FTP-Zugangsdaten", "Server:"},
        {"FTP-Benutzer", "FTP-Zugangsdaten", "Benutzer:"},
        {"FTP-Passwort", "FTP-Zugangsdaten", "Passwort:", true},
        {"FTP-Verzeichnis", "FTP-Zugangsdaten", "Verzeichnis:"},
        {"MySQL-Server", "MySQL-Zugangsdaten", "Server:"},
        {"MySQL-Benutzer", "MySQL-Zugangsdaten", "Benutzer:"},
        {"MySQL-Passwort", "MySQL-Zugangsdaten", "Passwort:", true},
        {"MySQL-Datenbank", "MySQL-Zugangsdaten", "Datenbank:"},
    };
    return s;
}

const std::vector<Zugangsschluessel>& ftpSchluessel() {
    static const std::vector<Zugangsschluessel> s = {
        {"errorftpserver", "FTP-Zugangsdaten", "Server :"},
        {"errorftpuser", "FTP-Zugangsdaten", "Benutzer :"},
        {"errorftppwd", "FTP-Zugangsdaten", "Passwort :", true},
    };
    return s;
}

QString zugangLesen(db::Database& db, const QString& section, const Zugangsschluessel& s) {
    const QString v = frame::getglobsetting(QString::fromUtf8(s.key), {}, section);
    return s.passwort ? passwortKlartext(db, v) : v;
}

bool zugangSpeichern(db::Database& db, const QString& section, const Zugangsschluessel& s, const QString& wert) {
    const QString v = wert.trimmed();
    return frame::saveglobsetting(QString::fromUtf8(s.key), s.passwort ? passwortSchuetzen(db, v) : v, section);
}

}  // namespace mivo::masters::settings
