/*
 * Posts the stock of the printed documents and reports the articles that end up below zero. The
 * first loop posts through a session of its own and gathers the article ids; the second recomputes
 * and checks each gathered article once. The order matters, since the check has to see the stock
 * after the last posting.
 */
#include "sales/print/Lagerbuchungauftrag.h"

#include "frame/core/AppEvents.h"
#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "stock/Auftragsbestand.h"
#include "stock/BelegBuchung.h"
#include "stock/StockContext.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>

namespace mivo::sales::print {

namespace R = mivo::fields::artikel;

QStringList lagerbuchungenNachDruck(db::DataSession& session, const std::vector<qint64>& belege, int user,
                                    const stock::PostingSettings& einstellungen, const stock::OpenOrderSettings& offen) {
    stock::StockContext context;
    context.database = &session.database();
    context.userId = user;
    context.settings = einstellungen;
    std::vector<qint64> artikel;
    // One session and one server time for all documents of the print.
    db::DataSession buchungen(session.database());
    frame::attachStandardHooks(buchungen, user);
    const db::DataSession::ServerTimeScope zeit(buchungen);
    // Keeps each positive article id once, at its first appearance: postings of 5, 8, 5 and 0
    // leave 5 and 8.
    for (qint64 beleg : belege)
        for (qint64 a : stock::lagbuchen_auftrag(context, buchungen, beleg, -1).artikel)
            if (a > 0 && std::find(artikel.begin(), artikel.end(), a) == artikel.end())
                artikel.push_back(a);
    frame::setStatusText(QStringLiteral("Auftragsbestand ermitteln (Artikel)/Bestandprüfung"));
    static const QString bestandSql =
        db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", R::art_ckbez, R::art_nbestand, R::kTable, R::art_nid);
    QStringList fehler;
    for (qint64 a : artikel) {
        stock::auftragsbestand(session, offen, a);
        QSqlQuery& q = session.database().execCached(bestandSql, {a});
        if (q.next()) {
            // A value that cannot be parsed yields no line, and neither does a stock of exactly 0.
            const auto bestand = db::Decimal::parse(q.value(1).toString());
            if (bestand && bestand->sign() < 0)
                fehler << QStringLiteral("%1 Lagerbestand ist %2").arg(q.value(0).toString().trimmed(), bestand->toString());
        }
        // The statement is cached and shared, so it is released before the next article runs it
        // again.
        q.finish();
    }
    frame::setStatusText(QString());
    return fehler;
}

}  // namespace mivo::sales::print
