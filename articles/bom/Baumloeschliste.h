#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::bom {

// `curloeschen` of the tree page: the rows of the line cursor in bold (`lFett`), the line
// `markiert` ticked, then for every such line the rows beneath it as the tree shows them, not
// ticked and not bold: a calculation article's stored sub-lines, else the explosion of the line's
// component with the line's quantity, of these only level 1 and deeper. Their `pos` is the path
// of the position texts above them joined with points; prices are 0 with `ekVerborgen`.
void baumLoeschlisteAufbauen(db::DataSession& session, qint64 owner, qint64 markiert, bool ekVerborgen);

}  // namespace mivo::articles::bom
