#pragma once

#include "stock/RowWriter.h"

namespace mivo::db {
class DataSession;
}

namespace mivo::purchase {

// Sets fields of a purchase document: in the session's buffered `bestell` row when the session
// holds it (the form saves it), else in the stored row through the pipeline.
void dokumentSetzen(db::DataSession& session, qint64 besid, const stock::FieldValues& values);

}  // namespace mivo::purchase
