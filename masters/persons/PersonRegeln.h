#pragma once

#include <QDate>
#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::masters::persons {

// Another live row (machines included) whose login name equals `login` exactly, letter case
// and umlauts included, on both engines.
bool loginVergeben(db::Database& db, const QString& login, qint64 eigeneId);

// Another live row holding `karte` as its current badge id (with `auchAlte` also as its
// previous one).
bool karteVergeben(db::Database& db, const QString& karte, qint64 eigeneId, bool auchAlte);

// ISO week and its week-year: 30.12.2024 is week 1 of 2025.
struct IsoWoche {
    int woche = 0;
    int jahr = 0;
};
IsoWoche isoWoche(const QDate& tag);
// The week-year of the stored week `woche` as seen on `heute`: this ISO year, or the previous
// one when the week lies after today's week (a week stamped in December read in January).
int wochenjahr(int woche, const QDate& heute);

// The password text the box accepts.
inline constexpr int kMaxPasswortLaenge = 10;

}  // namespace mivo::masters::persons
