#pragma once

#include <QStringList>
#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

// The construction program's own lists and machine data of one sales position: its print
// variants, the machining-centre output and the section construction. The program produces
// them; nothing is read back.
namespace mivo::exchange::cad {

// The print variants by name in the library's order (an empty name keeps its entry, so that
// a place in the list gives its type number). Empty without a link.
QStringList druckvarianten();
// The variant at `platz` (counted from 0) printed for the position; the caller is logged in.
bool druckvarianteDrucken(db::DataSession& session, qint64 adtid, int platz);
// `baz_logi` and `schnitt_logi`: login, then the output; false when the login fails. The
// quantity is not used.
bool baz_logi(db::DataSession& session, qint64 adtid, double menge = 1);
bool schnitt_logi(db::DataSession& session, qint64 adtid, double menge = 1);

}  // namespace mivo::exchange::cad
