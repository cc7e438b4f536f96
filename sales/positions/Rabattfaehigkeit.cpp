#include "sales/positions/Rabattfaehigkeit.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace P = F::auftragdetail;
namespace Z = F::adtzusatz;

std::optional<QString> rabattfaehigkeitFehler(db::Database& database, qint64 aufid, qint64 adtid,
                                              const QString& nummer, bool keinRabatt) {
    const QString n = nummer.trimmed();
    const QString live = database.falseLiteral();
    QSqlQuery q = database.exec(
        db::sqlText(u"SELECT p.{}, p.{}, z.{} FROM {} p JOIN {} z ON z.{} = p.{} WHERE p.{} = ? AND p.{} <> ? AND ",
                    P::adt_npos, P::adt_nid, Z::adz_lkeinrabatt, P::kTable, Z::kTable, Z::adz_nadtid, P::adt_nid,
                    P::adt_naufid, P::adt_nid) +
            QStringLiteral("p.row_deleted = %1 AND z.row_deleted = %1").arg(live),
        {aufid, adtid});
    std::optional<QString> vorNr, nachNr;
    bool vorKeinRabatt = false, nachKeinRabatt = false;
    while (q.next()) {
        const QString nr = q.value(0).toString().trimmed();
        // Compared over the length of n, padded with blanks: zero-padded numbers are then in
        // document order and n's own sub-positions compare as equal.
        const int c = QString::compare(nr.leftJustified(n.size(), QLatin1Char(' '), true), n);
        const bool kein = q.value(2).toBool();
        if (c < 0 && (!vorNr || nr > *vorNr)) {
            vorNr = nr;
            vorKeinRabatt = kein;
        } else if (c > 0 && (!nachNr || nr < *nachNr)) {
            nachNr = nr;
            nachKeinRabatt = kein;
        }
    }
    if (vorNr && vorKeinRabatt && !keinRabatt)
        return QStringLiteral("Die vorhergehende Position ist nicht Rabattfähig!\n\n"
                              "Das bedeutet, dass diese Position ebenfalls als nicht Rabattfähig gekennzeichnet werden muss!");
    if (nachNr && !nachKeinRabatt && keinRabatt)
        return QStringLiteral("Die nachfolgende Position ist Rabattfähig!\n\n"
                              "Das bedeutet, dass diese Position ebenfalls als Rabattfähig gekennzeichnet werden muss!");
    return std::nullopt;
}

bool rabattfaehigkeitpruefen(db::Database& database, qint64 aufid, qint64 adtid, const QString& nummer,
                             bool keinRabatt) {
    const auto fehler = rabattfaehigkeitFehler(database, aufid, adtid, nummer, keinRabatt);
    if (!fehler)
        return true;
    frame::basemsgbox(*fehler, frame::IconExclamation, QStringLiteral("mivo"));
    return false;
}

}  // namespace mivo::sales
