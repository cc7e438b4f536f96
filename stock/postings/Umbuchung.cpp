#include "stock/postings/Umbuchung.h"

#include "frame/data/StandardHooks.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "stock/LagBuchen.h"

namespace mivo::stock::postings {

Buchungslauf umbuchen(StockContext& context, const Umbuchung& u) {
    Buchungslauf e;
    for (std::size_t i = 0; i < u.zeilen.size(); ++i)
        if (!u.zeilen[i].menge.isZero() && u.zeilen[i].artikel <= 0)
            e.fehler << QStringLiteral("Zeile %1: kein Artikel eingegeben").arg(i + 1);
    if (!e.ok())
        return e;
    db::DataSession session(*context.database);
    frame::attachStandardHooks(session, context.userId);
    try {
        db::Transaction tx(*context.database, db::Database::TxMode::Immediate);
        for (std::size_t i = 0; i < u.zeilen.size() && e.ok(); ++i) {
            const UmbuchungZeile& z = u.zeilen[i];
            if (z.menge.isZero())
                continue;
            for (const bool abgang : {true, false}) {
                Buchung b;
                b.nartid = z.artikel;
                b.nmenge = abgang ? -z.menge : z.menge;
                b.nplaid = abgang ? u.vonLagerort : u.nachLagerort;
                b.ddatum = u.datum;
                b.clsnr = QStringLiteral("Umbuchung");
                const PostingResult r = lagbuchen(context, session, b);
                if (!r.wentThrough()) {
                    // What the call left is given up with the rest: the transaction is not committed.
                    e.fehler << QStringLiteral("Zeile %1, %2: %3")
                                    .arg(i + 1)
                                    .arg(abgang ? QStringLiteral("Abgang") : QStringLiteral("Zugang"), r.cerror);
                    break;
                }
            }
            if (e.ok())
                ++e.gebucht;
        }
        if (e.ok())
            tx.commit();
    } catch (const std::exception& ex) {
        e.fehler << frame::userErrorMessage(ex);
    }
    if (!e.ok())
        e.gebucht = 0;
    return e;
}

}  // namespace mivo::stock::postings
