#pragma once

#include "platform/report/Rows.h"

#include <QtGlobal>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles {

// The label rows of articles in the given order, one per article with an additions record
// (`artzusatz`), with its stock place's name; articles without one have no label.
report::Rows etikettenZeilen(db::DataSession& session, const std::vector<qint64>& articles);

// The label layout "artikeletiketten" over the rows, as a preview printed from there; nothing
// without rows.
void etikettenDrucken(const report::Rows& rows);

}  // namespace mivo::articles
