/*
 * Keeps the monthly turnover plan of one position in a session cursor. Adding or editing a month
 * calculates the row with the shared quota rules, writes it to the cursor and ends in
 * schreibenOderZurueck, which checks the plan and then either commits or reverts it. Deleting is
 * handed to quoteLoeschen.
 */
#include "sales/quotas/Umsatzplan.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/documents/editor/Quoten.h"
#include "sales/quotas/Belegquoten.h"
#include "sales/quotas/Quotenzeilen.h"
#include "schema/Fields.h"

#include <algorithm>

namespace mivo::sales::quotas {

namespace {
namespace P = mivo::fields::auftragplan;
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kTitel = QStringLiteral("Umsatzplan");
}  // namespace

Umsatzplan::Umsatzplan(db::DataSession& session, const Position& position) : session_(session), pos_(position) {
    db::OpenSpec spec = db::OpenSpec::byKey(n(P::aup_nadtid), pos_.adtid);
    spec.order = n(P::aup_njahr) + QLatin1Char(',') + n(P::aup_nmonat);
    // The cursor is shared through the session: if it is open already, it is reloaded for this
    // position, so an Umsatzplan built earlier on the same session then sees these rows as well.
    if (db::Cursor* offen = session_.cursor(n(kPlan)))
        offen->requery(spec);
    else
        session_.openTable(n(P::kTable), n(kPlan), spec);
}

// Looked up by name on each call and used without a null test, so the cursor must stay open as
// long as this object is used.
db::Cursor& Umsatzplan::plan() const { return *session_.cursor(n(kPlan)); }

bool Umsatzplan::hinzufuegen() {
    db::Cursor& c = plan();
    const std::vector<Zeile> bisher = zeilen(c, planfelder());
    // A plan at exactly 100 % passes, and the new month then starts with 0 %.
    if (summieren(bisher).proz > db::Decimal(100)) {
        frame::basemsgbox(QString::fromUtf8(kPlanUeber100), frame::IconExclamation, QStringLiteral("Warnung"));
        return false;
    }
    const Zeile z = naechsterPlanmonat(bisher, pos_.menge, pos_.vk, pos_.belegdatum);
    c.appendWithDefaults();
    const int r = c.position();
    c.setValue(r, c.fieldIndex(n(P::aup_naufid)), db::Value(pos_.aufid));
    // The constructor loads rows by this id; without it the new month would not come back on the
    // next load.
    c.setValue(r, c.fieldIndex(n(P::aup_nadtid)), db::Value(pos_.adtid));
    schreiben(c, r, z, planfelder());
    return schreibenOderZurueck();
}

bool Umsatzplan::bearbeitet(int row, const QString& feld) {
    db::Cursor& c = plan();
    // The typed value must already be in the cursor, as the row is read from there. Month and year
    // need no recalculation and go straight to the check.
    if (const std::optional<Eingabe> e = eingabe(feld, planfelder())) {
        Zeile z = zeile(c, row, planfelder());
        planNachEingabe(z, *e, pos_.menge, pos_.vk);
        schreiben(c, row, z, planfelder());
    }
    return schreibenOderZurueck();
}

bool Umsatzplan::loeschen(int row) { return quoteLoeschen(session_, plan(), row); }

bool Umsatzplan::schreibenOderZurueck() {
    db::Cursor& c = plan();
    // Remembered before the revert, which can take away an added row. If row 3 was new and rows 0
    // to 2 remain, the cursor goes to row 2.
    const int aktuell = c.position();
    if (const std::optional<QString> f =
            quotenFehler(c, P::aup_nmonat, P::aup_njahr, P::aup_nproz, QString::fromUtf8(kPlanUeber100))) {
        frame::basemsgbox(*f, frame::IconStop, kTitel);
        c.revert();
        c.go(std::min(aktuell, c.rowCount() - 1));
        return false;
    }
    const db::CommitResult r = session_.commit(c);
    if (!r) {
        frame::basemsgbox(r.error, frame::IconStop, kTitel);
        c.revert();
        return false;
    }
    return true;
}

}  // namespace mivo::sales::quotas
