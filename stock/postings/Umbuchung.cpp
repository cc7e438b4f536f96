#include "stock/postings/Umbuchung.h"

#include "frame/data/StandardHooks.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "stock/LagBuchen.h"

namespace mivo::stock::postings {

Buchungslauf umbuchen(StockContext& context, const Umbuchung& u) {
    Buchungslauf e;
    db::DataSession session(*context.database);
    frame::attachStandardHooks(session, context.userId);
    for (std::size_t i = 0; i < u.zeilen.size(); ++i) {
        const UmbuchungZeile& z = u.zeilen[i];
        if (z.menge.isZero())
            continue;
        QStringList zeile;
        int durch = 0;
        try {
            db::Transaction tx(*context.database, db::Database::TxMode::Immediate);
            for (const bool abgang : {true, false}) {
                Buchung b;
                b.nartid = z.artikel;
                b.nmenge = abgang ? -z.menge : z.menge;
                b.nplaid = abgang ? u.vonLagerort : u.nachLagerort;
                b.ddatum = u.datum;
                b.clsnr = QStringLiteral("Umbuchung");
                const PostingResult r = lagbuchen(context, session, b);
                if (r.wentThrough())
                    ++durch;
                else
                    zeile << QStringLiteral("Zeile %1, %2: %3")
                                 .arg(i + 1)
                                 .arg(abgang ? QStringLiteral("Abgang") : QStringLiteral("Zugang"), r.cerror);
            }
            // A half alone would move stock out of nowhere or into nowhere: such a line goes
            // back whole. When both halves were refused, what the routine wrote for them (the
            // error rows of a line without article) stays.
            if (durch != 1)
                tx.commit();
        } catch (const std::exception& ex) {
            // A line whose halves were refused already says why it was given up.
            if (zeile.isEmpty())
                zeile << QStringLiteral("Zeile %1: %2").arg(i + 1).arg(frame::userErrorMessage(ex));
            durch = 0;
        }
        if (durch == 2)
            ++e.gebucht;
        e.fehler << zeile;
    }
    return e;
}

}  // namespace mivo::stock::postings
