/*
 * Maps the invoice kinds of the print definitions to the two type fields of a document and back.
 * rechnungsartWaehlen writes the fields, and rechnungsartBestaetigt then reads `auf_nrgtyp` from
 * the buffer to find the revenue account, so the choice has to be written before it is confirmed.
 */
#include "sales/documents/editor/Rechnungsart.h"

#include "output/Druckdefinitionen.h"
#include "platform/db/Cursor.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/editor/UstSatzWahl.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace A = mivo::fields::auftrag;
namespace Z = mivo::fields::auftragzusatz;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }

constexpr int kRechnungsdruck = 13;

// Null both when the side table is not open and when its cursor stands on no row, so callers need
// one test.
db::Cursor* zusatz(SalesDocument& doc) {
    db::Cursor* z = doc.findCursor(SalesDocument::kZusatz);
    return z && !z->eof() ? z : nullptr;
}
}  // namespace

std::vector<Rechnungsart> rechnungsarten() {
    std::vector<Rechnungsart> arten;
    for (const output::Standarddefinition& d : output::standarddefinitionen())
        if (d.status == kRechnungsdruck && d.status2 != 0)
            arten.push_back({d.nid, d.text.trimmed(), d.status2, d.status3});
    return arten;
}

int rechnungsartIndex(SalesDocument& doc, const std::vector<Rechnungsart>& arten) {
    const int nrgtyp = int(doc.auftrag().value(n(A::auf_nrgtyp)).toInt());
    db::Cursor* z = zusatz(doc);
    // Without a side row the second type counts as 0, so a kind whose `status3` is 0 can still
    // match.
    const int nrgtyp2 = z ? int(z->value(n(Z::afz_nrgtyp2)).toInt()) : 0;
    for (std::size_t i = 0; i < arten.size(); ++i)
        if (arten[i].nrgtyp == nrgtyp && arten[i].nrgtyp2 == nrgtyp2)
            return int(i);
    return -1;
}

void rechnungsartWaehlen(SalesDocument& doc, const Rechnungsart& art) {
    doc.auftrag().setValue(n(A::auf_nrgtyp), art.nrgtyp);
    if (db::Cursor* z = zusatz(doc))
        z->setValue(n(Z::afz_nrgtyp2), art.nrgtyp2);
}

void rechnungsartBestaetigt(SalesDocument& doc) {
    db::Cursor& auftrag = doc.auftrag();
    const qint64 bisher = auftrag.value(n(A::auf_nkonid)).toInt();
    // The account depends on the tax key as well as the invoice type; the present account goes in
    // too and is overwritten only if the result differs.
    const qint64 konto = erloeskontoErmitteln(doc.database(), auftrag.value(n(A::auf_nust)).toInt(),
                                              int(auftrag.value(n(A::auf_nrgtyp)).toInt()), bisher);
    if (konto != bisher)
        auftrag.setValue(n(A::auf_nkonid), konto);
}

}  // namespace mivo::sales
