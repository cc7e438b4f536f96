/*
 * Fills the gaps in a discount group's limits: it collects the price groups that already have a
 * row in the buffer, then walks the price group table and appends a row for each one left over.
 * Nothing is committed here.
 */
#include "articles/Rabattgrenzen.h"

#include "frame/data/RecordAccess.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSet>

namespace mivo::articles {

namespace rag = mivo::fields::rabattgrenze;
namespace pgp = mivo::fields::preisgrp;

int rabattgrenzenErgaenzen(db::DataSession& session, qint64 agrid) {
    const QString alias = QString::fromUtf8(rag::kTable);
    db::Cursor* grenzen = session.cursor(alias);
    if (!grenzen)
        grenzen = &session.openTable(alias, alias, db::OpenSpec::byKey(QString::fromUtf8(rag::rag_nagrid), agrid));
    // The buffer is searched, not the table, so rows appended by an earlier call and not yet saved
    // count too. The group is compared because a cursor that was already open may hold other
    // groups.
    QSet<qint64> vorhanden;
    const int gruppe = grenzen->fieldIndex(QString::fromUtf8(rag::rag_nagrid));
    const int preisgruppe = grenzen->fieldIndex(QString::fromUtf8(rag::rag_npgpid));
    for (int r = 0; r < grenzen->rowCount(); ++r)
        if (!grenzen->rowAt(r).deleted && grenzen->value(r, gruppe).toInt() == agrid)
            vorhanden.insert(grenzen->value(r, preisgruppe).toInt());

    db::Database& db = session.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", pgp::pgp_nid,
                                      pgp::kTable, pgp::pgp_nid)
                              .arg(db.falseLiteral()));
    int neu = 0;
    while (q.next()) {
        const qint64 id = q.value(0).toLongLong();
        if (vorhanden.contains(id))
            continue;
        // The new row has to be the current one, as both setValue calls write to the cursor's
        // current row.
        frame::neuer_datensatz(session, alias, QString::fromUtf8(rag::rag_nid));
        grenzen->setValue(QString::fromUtf8(rag::rag_nagrid), agrid);
        grenzen->setValue(QString::fromUtf8(rag::rag_npgpid), id);
        ++neu;
    }
    return neu;
}

}  // namespace mivo::articles
