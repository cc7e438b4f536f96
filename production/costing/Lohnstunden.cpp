/*
 * Narrows a post-costing result to one cost group and totals its wages, overall and for each
 * person at each hourly rate. lohnstunden runs nachkalk in the caller's session and passes the
 * result to lohnstundenAus, which works in memory alone. The document number comes from a query of
 * its own, so it is looked up even when the post-costing failed and the lists stay empty.
 */
#include "production/costing/Lohnstunden.h"

#include "platform/db/Database.h"
#include "platform/db/DataSession.h"
#include "platform/db/SqlText.h"
#include "production/costing/Nachkalk.h"
#include "schema/Fields.h"
#include "time/bookings/Buchungszugriff.h"

#include <algorithm>

namespace mivo::production::costing {

namespace AU = mivo::fields::auftrag;

namespace {
// An addition without a result leaves the left operand standing.
Decimal plus(const Decimal& a, const Decimal& b) { return Decimal::add(a, b).value_or(a); }
}  // namespace

Lohnstunden lohnstundenAus(const nk::NachkalkErgebnis& ergebnis, qint64 gruppe) {
    Lohnstunden l;
    for (const nk::Zeitzeile& z : ergebnis.curplanung) {
        if (z.perNgrpid != gruppe)
            continue;
        l.details.push_back(z);
        l.summe = plus(l.summe.value_or(Decimal()), z.lohn);
        // Person and rate together form the key: 2 hours at 20, 1 hour at 25 and 3 hours at 20
        // give two entries, 5 hours and 1 hour.
        auto it = std::find_if(l.proWerker.begin(), l.proWerker.end(), [&](const Werkersumme& w) {
            return w.person == z.perNid && w.stundensatz == z.stundensatz;
        });
        if (it == l.proWerker.end()) {
            // The values follow the field order of Werkersumme. The new entry already holds this
            // row's hours and wage, so the additions below must be skipped.
            l.proWerker.push_back({z.name, z.vorname, z.istzeit, z.stundensatz, z.lohn, z.perNid});
            continue;
        }
        it->stunden = plus(it->stunden, z.istzeit);
        it->lohn = plus(it->lohn, z.lohn);
    }
    // The stable sort keeps entries with equal names, such as one person's rates, in the order
    // they first appeared.
    std::stable_sort(l.proWerker.begin(), l.proWerker.end(), [](const Werkersumme& a, const Werkersumme& b) {
        const int n = QString::compare(a.name.trimmed(), b.name.trimmed(), Qt::CaseInsensitive);
        return n != 0 ? n < 0 : QString::compare(a.vorname.trimmed(), b.vorname.trimmed(), Qt::CaseInsensitive) < 0;
    });
    return l;
}

Lohnstunden lohnstunden(db::DataSession& session, qint64 projekt, qint64 position, qint64 gruppe) {
    nk::NachkalkAufruf aufruf;
    aufruf.nid = projekt;
    aufruf.nadtid = position;
    QString fehler;
    const std::optional<nk::NachkalkErgebnis> e = production::costing::nachkalk(session, aufruf, &fehler);
    Lohnstunden l = e ? lohnstundenAus(*e, gruppe) : Lohnstunden{};
    l.fehler = fehler;
    db::Database& db = session.database();
    l.nummer = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", AU::auf_cfaufnr, AU::kTable, AU::auf_nid) + time::bookings::lebt(db),
                         {projekt})
                   .toString()
                   .trimmed();
    return l;
}

}  // namespace mivo::production::costing
