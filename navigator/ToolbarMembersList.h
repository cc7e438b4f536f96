#pragma once

#include "platform/report/Rows.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::navigator {

// The members of the bar's second half for imports, exports, hand-overs and list tools (note
// search, view switch, labels, price and stock tools), each with its own rule and command.
void addListMembers();

// Note search: the entries of list type `typeCode` having a note, or a remark, that contains
// `term` case-insensitively: addresses (1) by their address notes (not those of a document)
// and `adr_mbem`; sales documents (9, 10, 11, 13, 14, 51) by `not_naufid` and `auf_mbem`;
// purchase documents (12, 19, 112, 119, 2012, 3012, 4012, 5012) by `not_nbesid` and `bes_mbem`.
// nullopt for any other type.
std::optional<std::vector<qint64>> notizSuche(db::Database& db, int typeCode, const QString& term);

// The tables of an Access file read through mdbtools; `fehler` says in German why it could not
// be read (no such file, not an Access file, mdbtools missing).
struct MdbTabellen {
    QStringList tabellen;
    QString fehler;
};
MdbTabellen mdbTabellen(const QString& datei);

}  // namespace mivo::navigator
