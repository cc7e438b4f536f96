#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace mivo::db {
class Database;
}

// The number range of a key (`nummern`) as the page "Nummernkreis" and the editor `nummern`
// edit it, and the counter (`ntabelle`) the page shows and changes.
namespace mivo::masters::properties {

inline constexpr int kMaskeBreite = 30;  // num_cmaske, num_cmaske2

struct Nummernbereich {
    QString maske = QStringLiteral("######");
    QString maske2;
    qint64 von = 1;
    qint64 bis = 999999;
    int typ = 1;  // restart rule 1 to 5
};

// German message naming what is wrong, or empty: "bis" below "von", a mask wider than its
// field, a restart rule outside 1 to 5.
QString bereichPruefen(const Nummernbereich& b);

// The counter key the page shows: "$" and the key, with rule 2 the date's year and month
// (six digits), with rule 3 its year; other rules and a key without range: no suffix.
QString zaehlerSchluessel(const QString& key, std::optional<int> typ, const QDate& datum);
// The counter's last number, none when the row does not exist.
std::optional<qint64> zaehlerLesen(db::Database& db, const QString& zaehlerKey);
// Writes the counter under its lock; a missing row or a lock held by another user leaves it
// unchanged and returns the German message (empty on success).
QString zaehlerAendern(db::Database& db, const QString& zaehlerKey, qint64 wert);

}  // namespace mivo::masters::properties
