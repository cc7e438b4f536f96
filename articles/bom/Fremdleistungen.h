#pragma once

#include "articles/bom/Zeilenpreise.h"

#include <QString>

#include <optional>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::articles::bom {

// Outside-work lines (cost type of kind 3) and laser parts of the bill-of-material pages.

inline constexpr int kArtFremdleistung = 3;  // `grp_nart` of "Fremdleistungen"

// One entry of the target box (`curFremdleistung`): the shown name and the value for `stu_nstuid`.
struct FremdleistungsZiel {
    QString name;
    qint64 stuid = 0;  // a line, the negated owner, or 0 for the blank row
};

// `fremdleistungen(line)`: nullopt when the line's cost type (buffer first) is not of kind 3 and
// the box hides; else the owner's other lines of other cost types with a name (sub-lines
// included, buffer changes counted), the owner itself negated when it has a short name, and a
// blank row.
std::optional<std::vector<FremdleistungsZiel>> fremdleistungsZiele(db::DataSession& session, qint64 owner, qint64 stuid,
                                                                   const Seitenpuffer& puffer = {});

// "Laserteil" serves a line without component and a line whose component is a laser article.
bool laserteilMoeglich(db::DataSession& session, qint64 komponente);

// The article kind a folder's type code gives: 2 -> 0, 62 -> 1, 63 -> 2, 64 -> 5, else 0.
int artikelartNachOrdnertyp(int typ);

}  // namespace mivo::articles::bom
