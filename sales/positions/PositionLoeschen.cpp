#include "sales/positions/PositionLoeschen.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "sales/positions/Loeschlauf.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::sales {

namespace P = mivo::fields::auftragdetail;

namespace {

QString q(const char* f) { return db::Database::quote(QString::fromUtf8(f)); }

std::vector<qint64> dokumentPositionen(db::DataSession& s, qint64 naufid, bool geloescht) {
    db::Database& db = s.database();
    std::vector<qint64> out;
    QSqlQuery r = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND \"row_deleted\" = %4 ORDER BY %1")
                              .arg(q(P::adt_nid), q(P::kTable), q(P::adt_naufid), geloescht ? db.trueLiteral() : db.falseLiteral()),
                          {naufid});
    while (r.next())
        out.push_back(r.value(0).toLongLong());
    return out;
}

bool lebt(db::DataSession& s, qint64 adtid) {
    db::Database& db = s.database();
    return db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? AND \"row_deleted\" = %3")
                         .arg(q(P::kTable), q(P::adt_nid), db.falseLiteral()),
                     {adtid})
               .toInt() > 0;
}

void stop(const QString& text, const QString& title = {}) { frame::basemsgbox(text, frame::IconStop, title); }

}  // namespace

bool pos_loeschen(db::DataSession& session, qint64 naufid, qint64 nposid, bool lundo) {
    const std::vector<qint64> liste = nposid > 0 ? std::vector<qint64>{nposid}
                                    : naufid != 0 ? dokumentPositionen(session, naufid, lundo)
                                                  : std::vector<qint64>{0};
    if (liste.empty())
        return true;
    for (const qint64 id : liste)
        if (id <= 0) {
            stop(QStringLiteral("Fehler"));
            return false;
        }
    if (!lundo) {
        // Every question before the first write: a No leaves every position of the call as it was.
        for (const qint64 id : liste) {
            if (!lebt(session, id)) {
                stop(QStringLiteral("Löschen nicht möglich"));
                return false;
            }
            for (int i = fertigungsStuecklisten(session, id); i > 0; --i)
                if (frame::basemsgbox(QStringLiteral("Es sind bereits Fertigungsaufträge für diese Position erstellt worden,"
                                                     "trotzdem löschen?"),
                                      frame::ButtonsYesNo | frame::IconQuestion)
                    != frame::ResultYes)
                    return false;
        }
    }
    db::Database& db = session.database();
    try {
        db::DataSession::ServerTimeScope zeit(session);
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        for (const qint64 id : liste) {
            if (lundo)
                positionWiederherstellen(session, id);
            else
                positionLoeschen(session, id);
        }
        tx.commit();
    } catch (const LoeschFehler& f) {
        stop(f.text, QStringLiteral("Löschen"));
        return false;
    } catch (const db::DbError& e) {
        frame::detailmsgbox(lundo ? QStringLiteral("Wiederherstellen fehlgeschlagen") : QStringLiteral("Löschen fehlgeschlagen"),
                            QString::fromStdString(e.what()), frame::IconStop, QStringLiteral("Löschen"));
        return false;
    } catch (const std::exception& e) {
        frame::detailmsgbox(lundo ? QStringLiteral("Wiederherstellen fehlgeschlagen") : QStringLiteral("Löschen fehlgeschlagen"),
                            QString::fromStdString(e.what()), frame::IconStop, QStringLiteral("Löschen"));
        return false;
    }
    return true;
}

}  // namespace mivo::sales
