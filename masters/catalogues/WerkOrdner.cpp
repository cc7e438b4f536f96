/*
 * Chooses the question to ask about a plant's category folders and, on yes, writes one folder per
 * document type. Both functions look only at live rows linked to the plant by `kat_nwerid`. The
 * writing goes through the session inside one transaction, so a type that already has a folder is
 * renamed and the others get a new row.
 */
#include "masters/catalogues/WerkOrdner.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::masters::catalogues {

namespace {

namespace W = mivo::fields::werk;
namespace Kat = mivo::fields::kategorien;

QString n(const char* name) { return QString::fromUtf8(name); }

}  // namespace

QString werkOrdnerFrage(db::Database& db, qint64 werkId) {
    const bool hatOrdner =
        db.scalar(db::sqlText(u"SELECT 1 FROM {} WHERE {} = ? AND ", Kat::kTable, Kat::kat_nwerid) + db::liveRows(db), {werkId})
            .isValid();
    return hatOrdner ? QStringLiteral("Sollen die vorhandenen Kategorien angepasst werden?")
                     : QStringLiteral("Sollen für diesen Unternehmnsbereich Kategorien im Vertrieb und Einkauf angelegt werden?");
}

int werkOrdnerAnlegen(db::DataSession& session, qint64 werkId, const std::vector<nav::MenuBaumRow>& registry) {
    db::Database& db = session.database();
    const QVariant kurz =
        db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", W::wer_ckbez, W::kTable, W::wer_nid) + db::liveRows(db), {werkId});
    // Returning here, before the transaction begins, leaves nothing to roll back.
    if (!kurz.isValid() || werkId <= 0)
        return -1;
    const QString text = kurz.toString().trimmed();
    // Sorted by id so that, should a type have several folders for the plant, the one with the
    // lowest id is taken. The two placeholders are bound as type, then plant.
    const QString suche =
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND ", Kat::kat_nid, Kat::kTable, Kat::kat_ntyp, Kat::kat_nwerid) +
        db::liveRows(db) + db::sqlText(u" ORDER BY {}", Kat::kat_nid);
    int geschrieben = 0;
    db::Transaction tx(db, db::Database::TxMode::Immediate);
    db::DataSession::ServerTimeScope zeit(session);
    for (const int typ : kWerkBelegarten) {
        const nav::MenuBaumRow* zeile = nav::findType(registry, typ);
        // A type without a registry row has no parent key to hang the folder under; it is skipped
        // and not counted.
        if (!zeile)
            continue;
        // No match gives an invalid value, which converts to 0 and leads to the insert below.
        const qint64 ordner = db.scalar(suche, {typ, werkId}).toLongLong();
        if (ordner > 0) {
            // Only the text changes; parent and key of an existing folder stay as they are.
            session.updateWhere(n(Kat::kTable), {{n(Kat::kat_ctext), text}}, db::sqlText(u"{} = ?", Kat::kat_nid), {ordner});
        } else {
            session.insertRow(n(Kat::kTable), {{n(Kat::kat_nwerid), werkId},
                                               {n(Kat::kat_ntyp), typ},
                                               {n(Kat::kat_cparent), zeile->key},
                                               {n(Kat::kat_ckey), zeile->key + QStringLiteral("_W") + QString::number(werkId)},
                                               {n(Kat::kat_ctext), text},
                                               {n(Kat::kat_nfgrid), 0},
                                               {n(Kat::kat_nid2), 0}});
        }
        ++geschrieben;
    }
    tx.commit();
    return geschrieben;
}

}  // namespace mivo::masters::catalogues
