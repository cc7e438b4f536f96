#include "frame/core/GlobDoku.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::frame {

namespace F = mivo::fields;

namespace {
QString text(const QString& value, int width) {
    const QString cut = value.left(width).trimmed();
    return cut.isNull() ? QStringLiteral("") : cut;
}
}  // namespace

void DatabaseGlobDoku::append(const GlobDokuEntry& entry) {
    const qint64 id = db_.nextId(F::globdoku::kTable, F::globdoku::glo_nid);
    db_.exec(db::sqlText(u"INSERT INTO {} ({}, {}, {}, {}, {}) VALUES (?, ?, ?, ?, ?)", F::globdoku::kTable,
                         F::globdoku::glo_nid, F::globdoku::glo_nuser, F::globdoku::glo_cpc, F::globdoku::glo_ddate,
                         F::globdoku::glo_cdoku),
             {id, entry.user, text(entry.pc, 55), entry.date,
              text(entry.doku, globDokuWidth)});
}

}  // namespace mivo::frame
