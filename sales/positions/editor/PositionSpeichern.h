#pragma once

#include "sales/positions/editor/PositionEdit.h"

#include <functional>
#include <vector>

namespace mivo::sales {

// `speichern`: commits every buffered table of the editor in one transaction with the stamps;
// false after a failure (reported; every edit stays in the buffers). A read-only editor writes
// nothing: true when nothing is pending, else refused.
bool positionSpeichern(PositionEdit& edit);

// The OK command: the save steps around the position in one transaction. True when saved (the
// form closes); false keeps the buffers and the form open. Refused for a read-only editor. A
// step that only adds to the save and whose subsystem is not there (the target times without
// `zeit_kalkulieren`) is left out, and the status line says so once.
bool positionOk(PositionEdit& edit);

// The save of one new position of an unattended batch (the position-list import buffers its
// positions in a session of its own), in the order of its positions: the checks of OK (with the
// side record's `keinRabatt`), the position's files into the document's list (`beleg`, the
// batch's buffer of it, current row), its own fields completed (`stammnummer`: the master's
// number with its revision). False with the message shown when refused; nothing is written.
bool stapelpositionSpeichern(db::Database& db, db::Cursor& pos, bool keinRabatt, db::Cursor& beleg,
                             const std::function<QString()>& stammnummer);

// The OK of such a batch once its positions are stored: in one transaction the customer's last
// turnover, what the batch still buffers in `session` (side records, the document), the recheck
// of the delivered quantities and the document's state, the order stock of the masters taken
// over (`artikel`), the document's attachment mark; the editor's save texts on a failure. True
// when it committed. The document's values and balls are left to the batch's caller.
struct Stapelabschluss {
    db::DataSession& session;
    db::Cursor& beleg;
    qint64 letztePosition = 0;
    std::vector<qint64> artikel;
};
bool stapelOk(const Stapelabschluss& a);

// `zusatzspeichern`: the extra-field containers of the pages, when built.
void zusatzspeichern(PositionEdit& edit);

}  // namespace mivo::sales
