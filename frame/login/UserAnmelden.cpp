#include "frame/login/UserAnmelden.h"

#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlRecord>

namespace mivo::frame {

namespace P = mivo::fields::person;

QString fullName(const QString& firstName, const QString& lastName) {
    return (firstName.trimmed() + QLatin1Char(' ') + lastName.trimmed()).trimmed();
}

QString displayName(const UserSession& session) {
    return session.cusername.trimmed().isEmpty() ? session.cuserlogin.trimmed() : session.cusername;
}

bool user_anmelden(db::Database& db, int personId, UserSession& session) {
    QSqlQuery q = db.exec(
        db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} "
                    "WHERE {} = ? AND row_deleted = %1",
                    P::per_nid, P::per_cname, P::per_ckz, P::per_cvorname, P::per_cnachname, P::per_ladmin,
                    P::per_labtlt, P::per_lperabt, P::per_lnotjeder, P::per_lpreis, P::per_lekpreis, P::per_lpreisx,
                    P::per_lekpreisx, P::per_lzeitselber, P::per_lelektro, P::per_nwerid, P::kTable, P::per_nid)
            .arg(db.falseLiteral()),
        {personId});
    if (!q.next())
        return false;
    const auto text = [&](const char* f) { return q.value(f).toString().trimmed(); };
    const auto flag = [&](const char* f) { return q.value(f).toBool(); };
    UserSession s = session;
    s.nuserlogin = q.value(P::per_nid).toInt();
    s.cuserlogin = text(P::per_cname);
    s.cuserkz = text(P::per_ckz);
    s.cusername = fullName(text(P::per_cvorname), text(P::per_cnachname));
    s.luseradmin = flag(P::per_ladmin);
    s.labteilungsleiter = flag(P::per_labtlt);
    s.lpersonalabteilung = flag(P::per_lperabt);
    s.lnotjeder = flag(P::per_lnotjeder);
    s.ldarfnichtpreis = flag(P::per_lpreis);
    s.ldarfnichtekpreis = flag(P::per_lekpreis);
    s.ldarfnichtvkaendern = flag(P::per_lpreisx);
    s.ldarfnichtekaendern = flag(P::per_lekpreisx);
    s.lzeitselber = flag(P::per_lzeitselber);
    s.lelektroabteilung = flag(P::per_lelektro);
    s.nuserwerk = q.value(P::per_nwerid).toInt();
    session = s;
    return true;
}

bool user_anmelden(int personId) {
    AppContext& ctx = appContext();
    return ctx.tenant.database && user_anmelden(*ctx.tenant.database, personId, ctx.user);
}

}  // namespace mivo::frame
