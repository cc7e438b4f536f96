/*
 * Copies the positions and groups of the master order into the open document and stores them at
 * once. The copies are first built in the session's buffers, then their group links are turned
 * from master groups to the new ones, and finally all touched cursors are committed in one
 * transaction. If a copy or a commit fails, the buffers are reverted and the result is false. The
 * links can be turned only after all groups are copied, because the map from old to new ids is
 * complete only then.
 */
#include "sales/documents/editor/Stammauftrag.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "sales/documents/editor/SalesDocument.h"
#include "sales/positions/PositionKopieren.h"
#include "schema/Fields.h"

#include <QHash>
#include <QSqlQuery>

namespace mivo::sales {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
namespace G = F::posgruppen;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

std::vector<qint64> ids(db::Database& database, const QString& sql, qint64 wert) {
    std::vector<qint64> out;
    QSqlQuery q = database.exec(sql, {wert});
    while (q.next())
        out.push_back(q.value(0).toLongLong());
    return out;
}

// What the copy buffered is dropped; the document row stays as the opening left it.
void verwerfen(db::DataSession& session, std::vector<db::Cursor*> puffer) {
    // Adds the cursors the position copy opened under its prefix; those without a table are
    // skipped, as they hold nothing to write back.
    for (const QString& alias : session.aliases())
        if (alias.startsWith(kKopiePrefix, Qt::CaseInsensitive) && session.cursor(alias)->table())
            puffer.push_back(session.cursor(alias));
    for (db::Cursor* c : puffer)
        c->revert();
}

}  // namespace

bool createstammauftrag(SalesDocument& doc) {
    db::Database& database = doc.database();
    db::DataSession& session = doc.session();
    const QString lebend = database.falseLiteral();
    // With several live master orders the lowest id wins; with none, MIN yields NULL, which
    // becomes 0 and ends the function below.
    const qint64 stamm = database
                             .scalar(db::sqlText(u"SELECT MIN({}) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", A::auf_nid,
                                                 A::kTable, A::auf_nstatus)
                                         .arg(lebend),
                                     {kStammauftrag})
                             .toLongLong();
    if (stamm == 0)
        return false;
    const qint64 auftrag = doc.auftrag().value(n(A::auf_nid)).toInt();
    const std::vector<qint64> positionen =
        ids(database,
            db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", D::adt_nid, D::kTable, D::adt_naufid, D::adt_nid)
                .arg(lebend),
            stamm);
    db::Cursor& gruppenQuelle = session.select(
        QStringLiteral("stammgruppen"),
        db::sqlText(u"SELECT * FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", G::kTable, G::pog_naufid, G::pog_nid).arg(lebend),
        {stamm});

    // Both cursors are opened under the form's own aliases and keyed to this document, so the new
    // rows are appended where the form reads its positions and groups.
    db::Cursor& pos = session.openTable(n(D::kTable), n(SalesDocument::kPositionen), db::OpenSpec::byKey(n(D::adt_naufid), auftrag));
    db::Cursor& gruppen = session.openTable(n(G::kTable), n(SalesDocument::kGruppen), db::OpenSpec::byKey(n(G::pog_naufid), auftrag));
    std::vector<qint64> neuePositionen;
    for (qint64 quelle : positionen) {
        const qint64 neu = pos.appendWithDefaults(true);
        pos.setValue(n(D::adt_naufid), db::Value(auftrag));
        pos.setValue(n(D::adt_npos),
                     db::Value(database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", D::adt_npos, D::kTable, D::adt_nid), {quelle})
                                   .toString()));
        // One failed position gives up the whole copy, including the positions already buffered.
        if (!pos_kopieren(session, neu, quelle, true, false)) {
            verwerfen(session, {&pos, &gruppen});
            return false;
        }
        // Found again by id, so the writes below reach the new position wherever the copy left the
        // cursor.
        pos.locateById(neu);
        pos.setValue(n(D::adt_nadtid1), db::Value(qint64(0)));
        pos.setValue(n(D::adt_nadtid2), db::Value(qint64(0)));
        neuePositionen.push_back(neu);
    }
    QHash<qint64, qint64> altNeu;  // `altneu`: master group -> its copy
    const QString key = n(G::pog_nid);
    for (bool ok = gruppenQuelle.first(); ok; ok = gruppenQuelle.next()) {
        const qint64 neu = gruppen.appendWithDefaults(true);
        for (const db::FieldMeta& f : gruppen.fields())
            if (f.name != key && f.name != n(G::pog_naufid) && gruppenQuelle.hasField(f.name))
                gruppen.setValue(f.name, gruppenQuelle.value(f.name));
        gruppen.setValue(n(G::pog_naufid), db::Value(auftrag));
        altNeu.insert(gruppenQuelle.value(key).toInt(), neu);
    }
    // Links to groups outside the master order stay as they are.
    for (qint64 id : neuePositionen) {
        pos.locateById(id);
        // 0 means the position belongs to no group.
        const qint64 alt = pos.value(n(D::adt_npogid)).toInt();
        if (alt != 0 && altNeu.contains(alt))
            pos.setValue(n(D::adt_npogid), db::Value(altNeu.value(alt)));
    }
    // Runs over the new ids in no fixed order, which does no harm because each row is turned once
    // from its own old value. If master groups 5 and 6 became 40 and 41 and 6 lies under 5, row 41
    // changes its parent from 5 to 40.
    for (qint64 neu : altNeu) {
        gruppen.locateById(neu);
        const qint64 eltern = gruppen.value(n(G::pog_npogid)).toInt();
        if (eltern != 0 && altNeu.contains(eltern))
            gruppen.setValue(n(G::pog_npogid), db::Value(altNeu.value(eltern)));
    }

    // The document row itself waits for the form's save; its positions and groups are stored now.
    std::vector<db::Cursor*> schreiben{&pos, &gruppen};
    for (const QString& alias : session.aliases())
        if (alias.startsWith(kKopiePrefix, Qt::CaseInsensitive) && session.cursor(alias)->table())
            schreiben.push_back(session.cursor(alias));
    db::CommitResult fehler;
    {
        db::Transaction tx(database);
        for (db::Cursor* c : schreiben) {
            if (!c->hasPendingChanges())
                continue;
            // `fehler` tests true after a successful commit, so the loop stops at the first cursor
            // that fails and tx.commit() is then not reached.
            fehler = session.commit(*c);
            if (!fehler)
                break;
        }
        if (fehler)
            tx.commit();
    }
    // Handled outside the block, so the transaction has ended before the message box waits for the
    // user.
    if (!fehler) {
        verwerfen(session, {&pos, &gruppen});
        frame::detailmsgbox(QStringLiteral("Die Positionen des Stammauftrags konnten nicht übernommen werden."),
                            fehler.conflicts.empty() ? fehler.error : fehler.conflictText(), frame::IconStop, QStringLiteral("mivo"));
        return false;
    }
    doc.stand.nid = auftrag;
    // Puts the document cursor on this document's row again, since the form takes the current row
    // as its document.
    doc.auftrag().locateById(auftrag);
    return true;
}

}  // namespace mivo::sales
