#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace mivo::db {
class Database;
}

namespace mivo::frame {

// The presence page's request for a login name: the page address with the query
// "kuerzel=<name>", the name encoded (never pasted into the address as typed).
QUrl awhRequestUrl(const QString& pageAddress, const QString& loginName);

// Fetches the page's answer text; empty when unreachable.
using AwhFetcher = std::function<QString(const QUrl&)>;

// Presence status of a person: the number before the first ";" of the page's answer; 0 for
// an unknown person (no request is made), without a page address, or when the page cannot
// be reached. The page address is the global setting "awhurl".
int awh(db::Database& db, int personId, const AwhFetcher& fetch, const QString& pageAddress);

}  // namespace mivo::frame
