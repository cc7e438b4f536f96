/*
 * Writes the change entries for the done and cancellation flags and keeps the done flag and the
 * done date of an order in step in both directions. The handlers read the flag from the document
 * row, so the new value must already be there when they run. They change cursors only and call no
 * save themselves.
 */
#include "sales/documents/editor/Belegflags.h"

#include "platform/db/Cursor.h"
#include "sales/documents/BelegJournal.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

#include <QDate>

namespace mivo::sales {

namespace A = mivo::fields::auftrag;
namespace Z = mivo::fields::auftragzusatz;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

qint64 belegId(SalesDocument& doc) { return doc.auftrag().value(n(A::auf_nid)).toInt(); }

bool istAuftrag(SalesDocument& doc) { return doc.auftrag().value(n(A::auf_nstatus)).toInt() == belegart::kAuftrag; }

// The side row of the document, null when the opening found none.
db::Cursor* zusatz(SalesDocument& doc) {
    // A cursor that stands at its end counts as no side row too, so callers have a single pointer
    // to test.
    db::Cursor* z = doc.findCursor(SalesDocument::kZusatz);
    return z && !z->eof() ? z : nullptr;
}

}  // namespace

qint64 hakenJournal(SalesDocument& doc, const QString& tag, bool gesetzt) {
    return SaveChangeIntoJournal(doc.session(), belegId(doc), tag,
                                 gesetzt ? QStringLiteral("Haken gesetzt") : QStringLiteral("Haken entfernt"));
}

void erledigtGeaendert(SalesDocument& doc) {
    const bool erledigt = doc.auftrag().value(n(A::auf_lber)).toBool();
    hakenJournal(doc, kTagErledigt, erledigt);
    doc.changed = true;
    if (!istAuftrag(doc))
        return;
    if (db::Cursor* z = zusatz(doc))
        z->setValue(n(Z::afz_dber), erledigt ? QDate::currentDate() : QDate());
}

bool erledigtAmGeaendert(SalesDocument& doc) {
    db::Cursor* z = zusatz(doc);
    if (!z || !istAuftrag(doc))
        return false;
    db::Cursor& auftrag = doc.auftrag();
    const bool erledigt = auftrag.value(n(A::auf_lber)).toBool();
    const bool datum = !z->value(n(Z::afz_dber)).isEmpty();
    // Flag and date already agree, for instance when one date was replaced by another while the
    // flag is set. Leaving here avoids a journal entry for a flag that did not change.
    if (datum == erledigt)
        return false;
    auftrag.setValue(n(A::auf_lber), datum);
    hakenJournal(doc, kTagErledigt, datum);
    doc.changed = true;
    return true;
}

void stornoGeaendert(SalesDocument& doc) { hakenJournal(doc, kTagStorno, doc.auftrag().value(n(A::auf_lstorno)).toBool()); }

bool gesperrtZeigen(SalesDocument& doc) { return doc.auftrag().value(n(A::auf_lsperre2)).toBool(); }

bool stornoZeigen(SalesDocument& doc) { return doc.auftrag().value(n(A::auf_lstorno)).toBool(); }

}  // namespace mivo::sales
