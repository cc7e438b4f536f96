/*
 * Applies the registered routines to each address not marked deleted and saves every address in a
 * commit of its own. The routines are handed in through the setters and held in one program-wide
 * place, which the hook declaration refers to as well. A run first collects all keys, then loads,
 * computes and commits row by row through one buffered cursor, so a failure costs only the address
 * it happens on.
 */
#include "frame/core/YearlyTurnover.h"

#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"

namespace mivo::frame {

namespace A = mivo::fields::adresse;

namespace {
struct Routines {
    AddressRoutine jahresumsatz;
    AddressRoutine motorenbestand;
};
// Built at first use, so it is ready even when kHooks or a registration elsewhere reaches it
// during static initialisation.
Routines& routines() {
    static Routines r;
    return r;
}
}  // namespace

void setYearlyTurnoverRoutines(AddressRoutine jahresumsatz, AddressRoutine motorenbestand) {
    routines() = {std::move(jahresumsatz), std::move(motorenbestand)};
}

void setJahresumsatzRoutine(AddressRoutine jahresumsatz) { routines().jahresumsatz = std::move(jahresumsatz); }
void setMotorenbestandRoutine(AddressRoutine motorenbestand) { routines().motorenbestand = std::move(motorenbestand); }

bool yearlyTurnoverAvailable() { return bool(routines().jahresumsatz); }

namespace {
const hooks::Declaration kHooks("frame::yearlyTurnoverRoutines",
                                {MIVO_HOOK(routines(), jahresumsatz), MIVO_HOOK(routines(), motorenbestand)});
}  // namespace

std::optional<YearlyTurnoverResult> runYearlyTurnover(db::Database& tenant) {
    if (!yearlyTurnoverAvailable())
        return std::nullopt;
    std::vector<qint64> ids;
    {
        // The inner block ends the query before the first commit, so no read result stays open
        // during the writes.
        QSqlQuery q = tenant.exec(
            db::sqlText(u"SELECT {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", A::adr_nid, A::kTable, A::adr_nid)
                .arg(tenant.falseLiteral()));
        while (q.next())
            ids.push_back(q.value(0).toLongLong());
    }
    YearlyTurnoverResult result;
    db::DataSession session(tenant);
    // One address at a time: only the row being worked on is buffered.
    db::Cursor& adresse = session.openTable(A::kTable, A::kTable, db::OpenSpec::byKey(A::adr_nid, qint64(0)));
    for (const qint64 id : ids) {
        // Counted before the row is loaded: an address that can no longer be loaded adds to
        // neither saved nor failures, so addresses may exceed their sum.
        ++result.addresses;
        try {
            if (!adresse.requery(QVariantList{id}) || !adresse.first())
                continue;
            routines().jahresumsatz(adresse);
            if (routines().motorenbestand)
                routines().motorenbestand(adresse);
            const db::CommitResult saved = session.commit(adresse);
            if (saved.ok)
                ++result.saved;
            else
                result.failures << QStringLiteral("Adresse %1: %2").arg(id).arg(saved.error);
        } catch (const std::exception& e) {
            result.failures << QStringLiteral("Adresse %1: %2").arg(id).arg(userErrorMessage(e));
        }
        // After a failed commit or an exception the buffer may still hold changes; they are
        // dropped before the cursor moves to the next address.
        if (adresse.hasPendingChanges())
            adresse.revert();
    }
    return result;
}

}  // namespace mivo::frame
