#include "output/print/Lagerbuchungauftrag.h"

#include "frame/core/AppEvents.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "purchase/Auftragsbestand.h"
#include "purchase/BelegBuchung.h"
#include "purchase/StockContext.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::output::print {

namespace R = mivo::fields::artikel;

std::vector<QStringList> lagerbuchungenNachDruck(db::DataSession& session, const std::vector<qint64>& belege, int user,
                                                 const purchase::PostingSettings& einstellungen,
                                                 const purchase::OpenOrderSettings& offen) {
    purchase::StockContext context;
    context.database = &session.database();
    context.userId = user;
    context.settings = einstellungen;
    static const QString bestandSql =
        db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", R::art_ckbez, R::art_nbestand, R::kTable, R::art_nid);
    std::vector<QStringList> out;
    for (qint64 beleg : belege) {
        const purchase::BelegBuchungErgebnis e = purchase::lagbuchen_auftrag(context, beleg, -1);
        frame::setStatusText(QStringLiteral("Auftragsbestand ermitteln (Artikel)/Bestandprüfung"));
        QStringList fehler;
        for (qint64 artikel : e.artikel) {
            if (artikel <= 0)
                continue;
            purchase::auftragsbestand(session, offen, artikel);
            QSqlQuery& q = session.database().execCached(bestandSql, {artikel});
            if (q.next()) {
                const auto bestand = db::Decimal::parse(q.value(1).toString());
                if (bestand && bestand->sign() < 0)
                    fehler << QStringLiteral("%1 Lagerbestand ist %2").arg(q.value(0).toString().trimmed(), bestand->toString());
            }
            q.finish();
        }
        out.push_back(fehler);
    }
    frame::setStatusText(QString());
    return out;
}

}  // namespace mivo::output::print
