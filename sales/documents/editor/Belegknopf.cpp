/*
 * Gathers the document state and global settings that command buttons depend on into one plain
 * value, and gives commands a scope guard for the global read-only flag and a prepayment check.
 * The gathered value is a snapshot, so it has to be taken again after the document or a setting
 * changes.
 */
#include "sales/documents/editor/Belegknopf.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorLog.h"
#include "platform/db/Cursor.h"
#include "stock/PrepaymentLock.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace A = mivo::fields::auftrag;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
bool eins(const char* setting) { return frame::getglobsetting(n(setting), QStringLiteral("0")).trimmed() == u"1"; }
}  // namespace

Knopflage knopflage(SalesDocument& doc, bool lesend) {
    db::Cursor& c = doc.auftrag();
    Knopflage l;
    // The kind held by the document object wins; the row's value counts only while that is 0.
    l.nstatus = doc.nstatus ? doc.nstatus : int(c.value(n(A::auf_nstatus)).toInt());
    l.lprod = doc.lprod || c.value(n(A::auf_lprod)).toBool();
    l.labruf = c.value(n(A::auf_labruf)).toBool();
    l.lesend = lesend;
    l.llockfuncpos = doc.llockfuncpos;
    l.rechnungAusLieferschein = eins("Rechnung aus Lieferschein");
    l.lagerMitAuftrag = eins("lagerbuchenangebot");
    l.lagerMitRechnung = eins("lagerbuchenrechnung");
    return l;
}

// The old value is kept before the flag is cleared, so nested guards unwind to the state the
// outermost one found.
Beschreibbar::Beschreibbar() : vorher_(frame::appContext().nav.lreadonly) { frame::appContext().nav.lreadonly = false; }
Beschreibbar::~Beschreibbar() { frame::appContext().nav.lreadonly = vorher_; }

bool vorkasseGesperrt(SalesDocument& doc, const QString& befehl) {
    const stock::PrepaymentLock& pruefen = stock::prepaymentLock();
    if (!pruefen) {
        frame::ErrorLogEntry e;
        e.message = stock::prepaymentCheckMissing();
        e.programFile = befehl;
        frame::appendErrorLog(e);
        return false;
    }
    // The check tells the user itself.
    return pruefen(doc.database(), doc.aufnid, true);
}

}  // namespace mivo::sales
