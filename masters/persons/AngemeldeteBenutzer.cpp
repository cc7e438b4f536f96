#include "masters/persons/AngemeldeteBenutzer.h"

#include "frame/login/OnlineUsers.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::masters::persons {

namespace P = mivo::fields::person;

QVector<AngemeldeteZeile> angemeldeteBenutzer(db::Database& db, db::RecordLockService& locks, int eigenerBenutzer) {
    QVector<AngemeldeteZeile> zeilen;
    for (const frame::OnlineRow& row : frame::onlineRows(db)) {
        if (!frame::isLive(locks, row))
            continue;
        AngemeldeteZeile z;
        if (row.user == 0) {
            z.name = row.workstation;
        } else {
            z.eigene = row.user == eigenerBenutzer;
            z.nummer = (z.eigene ? QStringLiteral("*") : QString()) + QString::number(row.user);
            z.name = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_cname, P::kTable, P::per_nid), {row.user})
                         .toString()
                         .trimmed();
        }
        zeilen.prepend(z);
    }
    return zeilen;
}

}  // namespace mivo::masters::persons
