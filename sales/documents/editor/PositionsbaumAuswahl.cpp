#include "sales/documents/editor/PositionsbaumAuswahl.h"

#include "platform/db/Cursor.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"
#include "frame/nav/EntryForms.h"

namespace mivo::sales {

namespace A = mivo::fields::auftrag;
namespace D = mivo::fields::auftragdetail;

void baumAuswahl(SalesDocument& doc, int index, qint64 nummer) {
    doc.ngroup = 0;
    doc.ngroup2 = 0;
    if (index < 0)
        return;
    doc.nindex = index + 1;
    doc.selpos = nummer;
    if (nummer < 0) {
        doc.ngroup = nummer;
        doc.ngroup2 = nummer;
    } else if (nummer > 0) {
        db::Cursor* positionen = doc.findCursor(SalesDocument::kPositionen);
        if (!positionen)
            return;
        const int vorher = positionen->position();
        if (positionen->locateById(nummer))
            doc.ngroup = positionen->value(QString::fromUtf8(D::adt_npogid)).toInt();
        else if (vorher >= 0)
            positionen->go(vorher);
    }
}

bool baumDoppelklick(SalesDocument& doc, int index, qint64 nummer, const std::function<bool()>& speichern) {
    if (index < 0)
        return false;
    const bool gespeichert = speichern ? speichern() : sales::speichern(doc.session(), doc.auftrag(), doc.stand);
    if (!gespeichert)
        return false;
    baumAuswahl(doc, index, nummer);
    if (nummer == 0)
        return false;
    nav::EntryFormCall call;
    call.modal = true;
    call.readOnly = doc.lreadonly;
    if (nummer > 0) {
        call.form = QStringLiteral("position");
        call.args = {nummer};
    } else {
        call.form = QStringLiteral("posgrp");
        call.args = {-nummer, doc.auftrag().value(QString::fromUtf8(A::auf_nid)).toInt()};
    }
    return nav::openEntryForm(call);
}

void auswahlUebernehmen(SalesDocument& doc, const QVector<qint64>& ausgewaehlt) { doc.curSelectPos = ausgewaehlt; }

}  // namespace mivo::sales
