/*
 * Hands one sales position to the construction program as an output job. Position, document and
 * customer are looked up in a chain, each row supplying the key of the next, and a lookup that
 * finds nothing leaves empty texts instead of stopping the job. The job then goes through the link
 * in a fixed order: begin, name, address, position, one execute call, end.
 */
#include "articles/costing/KalkulationLogi.h"

#include "articles/costing/Konstruktionsprogramm.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/TableMeta.h"
#include "schema/Fields.h"

#include <QHash>
#include <QRegularExpression>

namespace mivo::articles::costing {

namespace F = mivo::fields;

namespace {

QString n(const char* s) { return QString::fromUtf8(s); }

// One row's fields as the session sees it: a buffered row of a table cursor wins over the
// stored one. Empty texts when the row is found nowhere.
QHash<QString, QString> satz(db::DataSession& session, const char* table, const char* key, qint64 id,
                             std::initializer_list<const char*> felder) {
    QHash<QString, QString> out;
    for (const QString& alias : session.aliases()) {
        // Cursors are matched by table name, whatever their alias, and the first visible row with
        // the id wins.
        const db::Cursor* c = session.cursor(alias);
        if (!c || !c->table() || c->table()->name.compare(n(table), Qt::CaseInsensitive) != 0)
            continue;
        // A cursor without the key column gives a negative index, so the row loop does not run and
        // the next alias is tried.
        const int k = c->fieldIndex(n(key));
        for (int r = 0; k >= 0 && r < c->rowCount(); ++r) {
            if (!c->isVisible(r) || c->value(r, k).toInt() != id)
                continue;
            // A field the cursor does not carry is left out of the result, and the caller's
            // value() then reads it as empty text.
            for (const char* f : felder)
                if (const int j = c->fieldIndex(n(f)); j >= 0)
                    out.insert(n(f), c->value(r, j).toString().trimmed());
            return out;
        }
    }
    db::Database& db = session.database();
    QStringList spalten;
    // The columns must stand in the order of `felder`, because the result is read back by
    // position.
    for (const char* f : felder)
        spalten << db::sqlText(u"{}", f);
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND row_deleted = %4")
                              .arg(spalten.join(QStringLiteral(", ")), db::sqlText(u"{}", table), db::sqlText(u"{}", key),
                                   db.falseLiteral()),
                          {id});
    if (q.next()) {
        int i = 0;
        for (const char* f : felder)
            out.insert(n(f), q.value(i++).toString().trimmed());
    }
    return out;
}

}  // namespace

bool kalkulation_logi(db::DataSession& session, qint64 nid, const db::Decimal&) {
    return logiAusgabe(session, nid, {1, LogiLauf::Druck, true});
}

bool logiAusgabe(db::DataSession& session, qint64 nid, const LogiAusgabe& ausgabe) {
    Konstruktionsprogramm* logi = konstruktionsprogramm();
    if (!logi) {
        konstruktionsprogrammFehltMelden();
        return false;
    }
    namespace D = F::auftragdetail;
    namespace Au = F::auftrag;
    namespace Ad = F::adresse;
    // A position that is not found has no `adt_naufid`; its empty text converts to 0, and the
    // document is then looked up with id 0.
    const auto pos = satz(session, D::kTable, D::adt_nid, nid, {D::adt_naufid, D::adt_npos, D::adt_mlogi});
    const auto beleg = satz(session, Au::kTable, Au::auf_nid, pos.value(n(D::adt_naufid)).toLongLong(),
                            {Au::auf_cfaufnr, Au::auf_nadrid});
    const auto kunde = satz(session, Ad::kTable, Ad::adr_nid, beleg.value(n(Au::auf_nadrid)).toLongLong(),
                            {Ad::adr_canrede, Ad::adr_cvname, Ad::adr_cname, Ad::adr_cstrasse, Ad::adr_cplz, Ad::adr_cort,
                             Ad::adr_cland, Ad::adr_ctel1, Ad::adr_cfax});
    // The login comes before poBegin, so a failed one leaves no job open that would have to be
    // ended.
    if (ausgabe.anmelden && !logi->anmelden())
        return false;
    // poSetAdress tells the parts apart by their place in the list, so a missing one is added as
    // empty text to keep the others from moving up.
    QStringList adresse;
    for (const char* f : {Ad::adr_canrede, Ad::adr_cvname, Ad::adr_cname, Ad::adr_cstrasse, Ad::adr_cplz, Ad::adr_cort,
                          Ad::adr_cland, Ad::adr_ctel1, Ad::adr_cfax})
        adresse << kunde.value(n(f));
    const QString datei = pos.value(n(D::adt_mlogi)).split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))).value(0).trimmed();
    const qint64 job = logi->poBegin(ausgabe.jobArt);
    logi->poSetObjName(job, beleg.value(n(Au::auf_cfaufnr)));
    logi->poSetAdress(job, adresse);
    logi->poAddPosF(job, datei, pos.value(n(D::adt_npos)), 0, 1);
    switch (ausgabe.lauf) {
    case LogiLauf::Druck:
        // The view belongs to the print run alone and has to be set before the job is executed.
        logi->poSetStrParam(job, QStringLiteral("view"), QStringLiteral("inside"));
        logi->poExecute(job, 1);
        break;
    case LogiLauf::Maschine:
        logi->poExecuteCNC(job, 0);
        break;
    case LogiLauf::Schnitt:
        logi->poExecuteIntersection(job, 0);
        break;
    }
    logi->poEnd(job);
    return true;
}

}  // namespace mivo::articles::costing
