/*
 * Holds the header rules of the leasing form that reach beyond their own field. A changed header
 * value can be copied into all live positions, the document date is carried over to the booking
 * date, and the contact list of a customer is read for selection. The first two work on the
 * document's cursor row, while the contact query needs nothing but the database and a customer id.
 */
#include "sales/leasing/Leihkopf.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "sales/documents/editor/BelegVorgaben.h"
#include "sales/documents/editor/SalesDocument.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <cstring>

namespace mivo::sales::leasing {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }

// One rule of the copy: the header field that triggers it, the question asked and the position
// field that receives the value.
struct Uebernahme {
    const char* kopf;
    const char* frage;
    const char* position;
};
// The cost-centre box writes the order number of the positions, as the question names it.
constexpr Uebernahme kUebernahmen[] = {
    {A::auf_ckonr, "Soll die geänderte Bestell-Nr. in alle Positionen übernommen werden ?", D::adt_ckonr},
    {A::auf_ckostenstelle, "Soll die geänderte Kommissions-Nr. in alle Positionen übernommen werden ?", D::adt_ckonr},
    {A::auf_dldate, "Soll das geänderte Datum in alle Positionen übernommen werden ?", D::adt_dldate},
};
}  // namespace

bool inPositionen(SalesDocument& doc, const char* kopffeld) {
    const Uebernahme* u = nullptr;
    for (const Uebernahme& x : kUebernahmen)
        if (std::strcmp(x.kopf, kopffeld) == 0)
            u = &x;
    // A header field without a rule ends here, with no question and no write.
    if (!u)
        return false;
    db::Database& database = doc.database();
    db::Cursor& beleg = doc.auftrag();
    const qint64 id = beleg.id();
    const QString wo = db::sqlText(u"{} = ? AND ", D::adt_naufid) + db::liveRows(database);
    // Counted before asking, so a document without live positions never raises the question.
    if (database.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE ", D::kTable) + wo, {id}).toInt() == 0)
        return false;
    if (frame::basemsgbox(n(u->frage), frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Übernehmen")) != frame::ResultYes)
        return false;
    doc.session().updateWhere(n(D::kTable), {{n(u->position), beleg.value(n(u->kopf)).toVariant()}}, wo, {id});
    // An open position list is reloaded to show the written values, but not while it has pending
    // changes, which a reload would put at risk.
    if (db::Cursor* pos = doc.findCursor(SalesDocument::kPositionen); pos && !pos->hasPendingChanges())
        pos->requery();
    // Puts the header cursor back on this document before the caller goes on with it.
    beleg.locateById(id);
    return true;
}

void datumVerlassen(SalesDocument& doc) {
    db::Cursor& beleg = doc.auftrag();
    const db::Value datum = beleg.value(n(A::auf_deing));
    // Compared first, so leaving the field without a change writes nothing to the row.
    if (!(beleg.value(n(A::auf_dbudat)) == datum))
        beleg.setValue(n(A::auf_dbudat), datum);
}

QVector<std::pair<qint64, QString>> kontakte(db::Database& database, qint64 kunde) {
    namespace Ad = F::adresse;
    QVector<std::pair<qint64, QString>> liste;
    // Customer 0 or a negative id gives an empty list without a query.
    if (kunde <= 0)
        return liste;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND ", Ad::adr_nid, Ad::adr_canrede, Ad::adr_cvname,
                                            Ad::adr_cname, Ad::kTable, Ad::adr_nadrid) +
                                    db::liveRows(database) + db::sqlText(u" ORDER BY {}", Ad::adr_nid),
                                {kunde});
    while (q.next())
        liste.push_back({q.value(0).toLongLong(), ansprechText(q.value(1).toString(), q.value(2).toString(), q.value(3).toString())});
    return liste;
}

}  // namespace mivo::sales::leasing
