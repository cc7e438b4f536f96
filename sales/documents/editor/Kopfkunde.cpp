#include "sales/documents/editor/Kopfkunde.h"

#include "articles/ArtikelDienste.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "sales/documents/editor/BelegformDienste.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/documents/editor/UstSatzWahl.h"
#include "schema/Fields.h"

namespace mivo::sales {

namespace A = mivo::fields::auftrag;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

void nichtVerfuegbar(const QString& funktion) {
    frame::basemsgbox(articles::nichtVerfuegbar(funktion), frame::IconExclamation, QStringLiteral("mivo"));
}

}  // namespace

bool kundeVerlassen(SalesDocument& doc, qint64 vorher) {
    const BelegformDienste& d = belegformDienste();
    db::Cursor& a = doc.auftrag();
    if (!d.neueAdresse) {
        a.setValue(n(A::auf_nadrid), db::Value(vorher));
        nichtVerfuegbar(QStringLiteral("Kundenwerte übernehmen"));
        return false;
    }
    d.neueAdresse(doc);
    doc.changed = true;
    const int art = int(a.value(n(A::auf_nstatus)).toInt());
    if ((art == belegart::kAuftrag || art == belegart::kLieferschein) &&
        frame::getglobsetting(QStringLiteral("Offene Rechnungen anzeigen"), QStringLiteral("0")).trimmed() == u"1") {
        if (d.offeneRechnungen)
            d.offeneRechnungen(doc, a.value(n(A::auf_nadrid)).toInt());
        else
            nichtVerfuegbar(QStringLiteral("Offene Rechnungen"));
    }
    if (d.shownotes)
        d.shownotes(doc);
    return true;
}

void ustVerlassen(SalesDocument& doc) {
    db::Cursor& a = doc.auftrag();
    a.setValue(n(A::auf_nkonid), db::Value(erloeskontoErmitteln(doc.database(), a.value(n(A::auf_nust)).toInt(),
                                                                int(a.value(n(A::auf_nrgtyp)).toInt()),
                                                                a.value(n(A::auf_nkonid)).toInt())));
}

bool textBearbeiten(SalesDocument& doc, const QString& feld) {
    const BelegformDienste& d = belegformDienste();
    if (!d.textBearbeiten) {
        nichtVerfuegbar(QStringLiteral("Text bearbeiten"));
        return false;
    }
    d.textBearbeiten(doc, QStringLiteral("auftrag.") + feld);
    return true;
}

}  // namespace mivo::sales
