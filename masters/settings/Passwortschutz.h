#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::masters::settings {

// Passwords of outside servers kept in the shared settings file (shop FTP and MySQL, error-log
// FTP). Every workstation of the tenant must read them back, so the protection is reversible,
// keyed by a secret held in the tenant database: a copy of the settings file alone gives no
// password away. A protected value starts with the marker; a value without it is an old clear
// text and is read as it stands.
inline const QString kGeschuetztMarke = QStringLiteral("mivo-geschuetzt:");

bool istGeschuetzt(const QString& gespeichert);
// Empty stays empty.
QString passwortSchuetzen(db::Database& db, const QString& klartext);
// The clear text of a stored value; a protected value that this tenant's secret does not open
// (another tenant's, damaged) reads as empty.
QString passwortKlartext(db::Database& db, const QString& gespeichert);

// Carries the tenant's secret into a copy of the tenant (a copy onto the server), so that the
// passwords in the settings file stay readable there. Nothing when the source has none.
void geheimnisKopieren(db::Database& von, db::Database& nach);

}  // namespace mivo::masters::settings
