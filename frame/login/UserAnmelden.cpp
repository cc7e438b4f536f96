#include "frame/login/UserAnmelden.h"

#include "platform/db/Database.h"

#include <QSqlRecord>

namespace mivo::frame {

QString fullName(const QString& firstName, const QString& lastName) {
    return (firstName.trimmed() + QLatin1Char(' ') + lastName.trimmed()).trimmed();
}

QString displayName(const UserSession& session) {
    return session.cusername.trimmed().isEmpty() ? session.cuserlogin.trimmed() : session.cusername;
}

bool user_anmelden(db::Database& db, int personId, UserSession& session) {
    QSqlQuery q = db.exec(
        QStringLiteral("SELECT per_nid, per_cname, per_ckz, per_cvorname, per_cnachname, per_ladmin, "
                       "per_labtlt, per_lperabt, per_lnotjeder, per_lpreis, per_lekpreis, per_lpreisx, "
                       "per_lekpreisx, per_lzeitselber, per_lelektro, per_nwerid FROM person "
                       "WHERE per_nid = ? AND row_deleted = %1")
            .arg(db.falseLiteral()),
        {personId});
    if (!q.next())
        return false;
    const auto text = [&](const char* f) { return q.value(f).toString().trimmed(); };
    const auto flag = [&](const char* f) { return q.value(f).toBool(); };
    UserSession s = session;
    s.nuserlogin = q.value("per_nid").toInt();
    s.cuserlogin = text("per_cname");
    s.cuserkz = text("per_ckz");
    s.cusername = fullName(text("per_cvorname"), text("per_cnachname"));
    s.luseradmin = flag("per_ladmin");
    s.labteilungsleiter = flag("per_labtlt");
    s.lpersonalabteilung = flag("per_lperabt");
    s.lnotjeder = flag("per_lnotjeder");
    s.ldarfnichtpreis = flag("per_lpreis");
    s.ldarfnichtekpreis = flag("per_lekpreis");
    s.ldarfnichtvkaendern = flag("per_lpreisx");
    s.ldarfnichtekaendern = flag("per_lekpreisx");
    s.lzeitselber = flag("per_lzeitselber");
    s.lelektroabteilung = flag("per_lelektro");
    s.nuserwerk = q.value("per_nwerid").toInt();
    session = s;
    return true;
}

bool user_anmelden(int personId) {
    AppContext& ctx = appContext();
    return ctx.tenant.database && user_anmelden(*ctx.tenant.database, personId, ctx.user);
}

}  // namespace mivo::frame
