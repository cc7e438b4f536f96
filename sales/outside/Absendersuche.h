#pragma once

#include <QString>

#include <optional>

class QSqlQuery;

namespace mivo::db {
class Database;
}

namespace mivo::sales::outside {

// The sender of a received item as an address: a contact person gives its main address and
// its name as the contact text.
struct Absender {
    qint64 adresse = 0;
    QString kontakt;
};

// The columns the lookups read: id, main address, salutation, first name, name, match code.
QString adressSpalten();
// Salutation, first name and name of a row of adressSpalten(), joined by blanks.
QString kontaktText(const QSqlQuery& q);

// The address `id`: a contact gives its text and its main address; false when it does not exist.
bool absenderAdresse(db::Database& database, qint64 id, Absender& a);

// The address of the first communication row whose field `spalte` holds the text, both trimmed;
// with `kleinschrift` both sides compared in lower case (mail addresses). nullopt for an empty
// text or no such row.
std::optional<qint64> kommunikationsAdresse(db::Database& database, const char* spalte, const QString& text, bool kleinschrift);

}  // namespace mivo::sales::outside
