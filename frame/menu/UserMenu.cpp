#include "frame/menu/UserMenu.h"

#include "frame/core/AppContext.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::frame {

namespace F = mivo::fields;
namespace Z = F::katzuordnung;

std::vector<MenuLock> readMenuLocks(db::Database& db) {
    std::vector<MenuLock> locks;
    if (!db.tableExists(F::tb_person::kTable))
        return locks;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE row_deleted = %1", F::tb_person::pers_nr,
                                      F::tb_person::pers_grp, F::tb_person::gesp_mnr, F::tb_person::kTable)
                              .arg(db.falseLiteral()));
    while (q.next())
        locks.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString()});
    return locks;
}

QVector<int> userGroups(db::Database& db, int user) {
    QVector<int> groups;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT z.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE z.{} = 8 AND z.{} = ? "
                                      "AND z.row_deleted = %1 AND k.row_deleted = %1",
                                      Z::akt_nkatid, Z::kTable, F::kategorien::kTable, F::kategorien::kat_nid,
                                      Z::akt_nkatid, Z::akt_nstatus, Z::akt_nzuord)
                              .arg(db.falseLiteral()),
                          {user});
    while (q.next())
        if (!groups.contains(q.value(0).toInt()))
            groups << q.value(0).toInt();
    return groups;
}

MenuBarModel usermenu2(db::Database& db, const QString& menuTableFile, int personalGruppe, QStringList* skipped) {
    return usermenu2(db, readMenuTable(menuTableFile), personalGruppe, skipped);
}

MenuBarModel usermenu2(db::Database& db, const std::vector<MenuTableRow>& menuTable, int personalGruppe,
                       QStringList* skipped) {
    const AppContext& ctx = appContext();
    MenuUser user;
    user.personalNr = ctx.user.nuserlogin;
    user.berechtigung = ctx.user.cuserberechtigung;
    user.groups = userGroups(db, user.personalNr);
    for (int g : {personalGruppe, ctx.user.nuserlogingruppe})
        if (g > 0 && !user.groups.contains(g))
            user.groups << g;
    user.nsystem = ctx.run.nsystem;
    user.nsprache = ctx.user.nsprache;
    return buildMenuBar(menuTable, readMenuLocks(db), user, skipped);
}

}  // namespace mivo::frame
