#pragma once

#include <QtGlobal>

namespace mivo::db {
class DataSession;
}

namespace mivo::production::calc {

// `copycalculation(source document, source position, target document, target position, header)`:
// the stored table-costing values of a document (`kaw_nartid` = the document). With `kopf` and
// position 0 the document's general values (no costing position) go to the target document;
// otherwise the costing positions of the source position (`kap_nadtid`) are copied for the target
// position and document, each with its values. The copies stand buffered in the session (aliases
// `kalkkopie_positionen`, `kalkkopie_werte`): the caller commits them. Returns the values copied.
int copycalculation(db::DataSession& session, qint64 quelle, qint64 quellPosition, qint64 ziel, qint64 zielPosition, bool kopf = false);

}  // namespace mivo::production::calc
