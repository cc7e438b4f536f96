/*
 * Prepares a leasing document for the shared sales save and guards its number. OK runs through
 * leihOk, which checks the VAT rate and updates the attachment mark before calling leihSpeichern;
 * commands that need a stored document call leihSpeichern directly. The state handed to the shared
 * save lies in `doc.stand`, which is also where a typed number leaves its trace.
 */
#include "sales/leasing/Leihspeichern.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

namespace mivo::sales::leasing {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }

// True when the document itself names a file or at least one live position does; the position
// query runs only if the header field is blank.
bool anhangVorhanden(SalesDocument& doc) {
    db::Cursor& beleg = doc.auftrag();
    if (!beleg.value(n(A::auf_manhang)).toString().trimmed().isEmpty())
        return true;
    db::Database& database = doc.database();
    return database
               .scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} IS NOT NULL AND TRIM({}) <> '' AND ", D::kTable,
                                   D::adt_naufid, D::adt_mdatei, D::adt_mdatei) +
                           db::liveRows(database),
                       {beleg.id()})
               .toInt() > 0;
}
}  // namespace

bool leihSpeichern(SalesDocument& doc) {
    db::Cursor& beleg = doc.auftrag();
    // Falls back to the row's id while the document has no id of its own yet; a successful save
    // then stores it in `aufnid`.
    const qint64 id = doc.aufnid > 0 ? doc.aufnid : beleg.id();
    beleg.locateById(id);
    // The workers carry no sales prices of related documents: nothing to pass on.
    doc.stand.lpricechanged = false;
    if (!sales::speichern(doc.session(), beleg, doc.stand))
        return false;
    // Reached only after a successful save, so a failed one leaves the document marked as new.
    doc.aufnid = id;
    doc.lneuerdatensatz = false;
    return true;
}

bool leihOk(SalesDocument& doc) {
    db::Cursor& beleg = doc.auftrag();
    beleg.locateById(doc.aufnid);
    // Checked before the attachment mark is touched, so a refused OK leaves the row as it was.
    if (beleg.value(n(A::auf_nust)).toInt() == 0) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie einen UST-Satz an"), frame::IconStop);
        return false;
    }
    const bool anhang = anhangVorhanden(doc);
    // Written only on a difference, which keeps an unchanged row free of a needless edit.
    if (beleg.value(n(A::auf_lanhang)).toBool() != anhang)
        beleg.setValue(n(A::auf_lanhang), anhang);
    return leihSpeichern(doc);
}

bool nummerFrei(SalesDocument& doc, const QString& nummer) {
    db::Database& database = doc.database();
    // The document's own row is excluded by id, so keeping or retyping its own number is accepted.
    const int andere = database
                           .scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} <> ? AND ", A::kTable, A::auf_cfaufnr,
                                               A::auf_nid) +
                                       db::liveRows(database),
                                   {nummer, doc.auftrag().id()})
                           .toInt();
    if (andere == 0)
        return true;
    frame::basemsgbox(QStringLiteral("Nr. bereits vegeben"), frame::ButtonsOk, QStringLiteral("Achtung"));
    return false;
}

// Ties the typed number to this row by putting its id into the state that leihSpeichern passes on.
void nummerGetippt(SalesDocument& doc) { doc.stand.nid = doc.auftrag().id(); }

bool nummerEditierbar(SalesDocument& doc) {
    if (doc.auftrag().value(n(A::auf_lber)).toBool())
        return false;
    return frame::appContext().user.nuserlogin == 1 ||
           frame::getglobsetting(QStringLiteral("Auftragnr"), QStringLiteral("0")).trimmed() == u"1";
}

}  // namespace mivo::sales::leasing
