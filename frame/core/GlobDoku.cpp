#include "frame/core/GlobDoku.h"

#include "platform/db/Database.h"

namespace mivo::frame {

namespace {
QString text(const QString& value, int width) {
    const QString cut = value.left(width).trimmed();
    return cut.isNull() ? QStringLiteral("") : cut;
}
}  // namespace

void DatabaseGlobDoku::append(const GlobDokuEntry& entry) {
    const qint64 id = db_.nextId(QStringLiteral("globdoku"), QStringLiteral("glo_nid"));
    db_.exec(QStringLiteral("INSERT INTO \"globdoku\" (\"glo_nid\", \"glo_nuser\", \"glo_cpc\", "
                            "\"glo_ddate\", \"glo_cdoku\") VALUES (?, ?, ?, ?, ?)"),
             {id, entry.user, text(entry.pc, 55), entry.date,
              text(entry.doku, globDokuWidth)});
}

}  // namespace mivo::frame
