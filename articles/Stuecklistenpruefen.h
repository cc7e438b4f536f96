#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles {

// Removes the sub-lines and expanded set times that no longer belong to a line of the article:
// in a calculation article (kind 4) the sub-lines whose parent line is gone, with the set
// times of the sub-line or of the missing parent; in every other kind all sub-lines and all
// expanded set times. Written in one transaction; the session's cursors `stueckliste` and
// `sollzeit`, when open, are fetched again with their current rows kept where they still exist.
void stuecklistenpruefen(db::DataSession& session, qint64 artnid);

}  // namespace mivo::articles
