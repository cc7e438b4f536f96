/*
 * Keeps the planning folders in step with the production groups. gruppeAbgleichen derives the
 * saved group's plant from its filings, then creates or updates one planning folder for each named
 * group, and removes folders of the old type. It edits groups and folders through two session
 * cursors inside one transaction, so the cursor commit has to succeed before the transaction
 * commits. planungsordner is the lookup other code uses to find the resulting folder.
 */
#include "production/Fertigungsgruppe.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>
#include <algorithm>
#include <QSqlQuery>
#include <vector>

namespace mivo::production {

namespace fgr = fields::fertgrp;
namespace kat = fields::kategorien;
namespace akt = fields::katzuordnung;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

// 0 is valid as well, since it stands for no display number.
bool anzeigeGueltig(qint64 nummer) { return nummer >= 0 && nummer <= kHoechsteAnzeige; }

QString planungsordnerSchluessel(qint64 gruppe) { return QStringLiteral("fgr%1_").arg(gruppe); }

// If a group has several planning folders, the one with the lowest id is taken.
qint64 planungsordner(db::Database& db, qint64 gruppe) {
    const QVariant id = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1 ORDER BY {}",
                                              kat::kat_nid, kat::kTable, kat::kat_ntyp, kat::kat_nfgrid, kat::kat_nid)
                                      .arg(db.falseLiteral()),
                                  {kTypPlanungsordner, gruppe});
    return id.isValid() ? id.toLongLong() : 0;
}

Gruppenabgleich gruppeAbgleichen(db::DataSession& session, qint64 gruppe) {
    db::Database& db = session.database();
    // Two saves at once wait for each other, so that no group gets two planning folders.
    db::Transaction tx(db, db::Database::TxMode::Immediate);
    // Holds the rows of all groups, not just the saved one, because the loop below may touch the
    // folder of every group.
    db.holdRows(n(fgr::kTable), n(fgr::fgr_nid),
                [&] {
                    std::vector<qint64> alle;
                    db.read(db::sqlText(u"SELECT {} FROM {}", fgr::fgr_nid, fgr::kTable), {}, [&](QSqlQuery& q) {
                        while (q.next())
                            alle.push_back(q.value(0).toLongLong());
                        return 0;
                    });
                    return alle;
                }());
    Gruppenabgleich r;
    std::vector<qint64> werke;
    // Collects the plants of the group's folders in the order of filing, each once, and ignores
    // folders without a plant. Filings with plants 2, 1, 2 give the list 2, 1: plant 2 is taken
    // and mehrereWerke is set.
    db.read(db::sqlText(u"SELECT k.{} FROM {} z JOIN {} k ON k.{} = z.{} WHERE z.{} = ? AND z.{} = ? AND k.{} = ? AND k.{} <> 0 "
                        u"AND z.\"row_deleted\" = %1 AND k.\"row_deleted\" = %1 ORDER BY z.{}",
                        kat::kat_nwerid, akt::kTable, kat::kTable, kat::kat_nid, akt::akt_nkatid, akt::akt_nzuord, akt::akt_nstatus,
                        kat::kat_ntyp, kat::kat_nwerid, akt::akt_nid)
                .arg(db.falseLiteral()),
            {gruppe, kTypFertigungsgruppe, kTypFertigungsgruppe}, [&](QSqlQuery& q) {
                while (q.next())
                    if (const qint64 w = q.value(0).toLongLong(); std::find(werke.begin(), werke.end(), w) == werke.end())
                        werke.push_back(w);
                return 0;
            });
    // A group filed in no folder with a plant gets 0, which the loop below also writes to its
    // record.
    r.werk = werke.empty() ? 0 : werke.front();
    r.mehrereWerke = werke.size() > 1;

    const QString gruppen = QStringLiteral("abgleich_fertgrp");
    const QString ordner = QStringLiteral("abgleich_ordner");
    // The aliases are still open when an earlier call ended with an exception. Closing them makes
    // both cursors load their rows anew under this transaction.
    for (const QString& a : {gruppen, ordner})
        if (session.isOpen(a))
            session.close(a);
    db::Cursor& g = session.openTable(n(fgr::kTable), gruppen);
    db::OpenSpec spec;
    // Both folder types are loaded into one cursor, since the loop writes the current type and
    // deletes the old one.
    spec.where = db::sqlText(u"{} IN (?, ?)", kat::kat_ntyp);
    spec.params = {kTypPlanungsordner, kTypAlterPlanungsordner};
    db::Cursor& k = session.openTable(n(kat::kTable), ordner, spec);

    // The order folder each plant's planning folders hang under: the first of that plant.
    QHash<qint64, std::pair<QString, qint64>> auftragsordner;
    db.read(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY {}", kat::kat_nwerid, kat::kat_ckey,
                        kat::kat_nid, kat::kTable, kat::kat_ntyp, kat::kat_nid)
                .arg(db.falseLiteral()),
            {kTypAuftragsordner}, [&](QSqlQuery& q) {
                while (q.next()) {
                    const qint64 w = q.value(0).toLongLong();
                    // The rows come sorted by id, so keeping the first entry per plant picks the
                    // folder with the lowest id.
                    if (!auftragsordner.contains(w))
                        auftragsordner.insert(w, {q.value(1).toString().trimmed(), q.value(2).toLongLong()});
                }
                return 0;
            });

    for (int i = 0; i < g.rowCount(); ++i) {
        g.go(i);
        const qint64 id = g.id();
        // Only the saved group gets a newly derived plant. This has to come before the plant is
        // read below, or its folder would be hung under the former plant.
        if (id == gruppe && g.value(n(fgr::fgr_nwerid)).toInt() != r.werk)
            g.setValue(n(fgr::fgr_nwerid), db::Value(r.werk));
        const QString name = g.value(n(fgr::fgr_cbez)).toString().trimmed();
        // A group without a name gets no planning folder, and its existing folders stay as they
        // are.
        if (name.isEmpty())
            continue;
        const qint64 werk = g.value(n(fgr::fgr_nwerid)).toInt();
        // The parent key is "PL_1" followed by the key of the plant's order folder: a key "abc"
        // gives "PL_1abc". Without an order folder for the plant it stays "PL_1" with parent id 0.
        QString parent = QStringLiteral("PL_1");
        qint64 parentId = 0;
        if (auto it = auftragsordner.constFind(werk); it != auftragsordner.constEnd()) {
            parent += it->first;
            parentId = it->second;
        }
        // locate leaves the cursor on the folder it finds, and appending puts it on the new row,
        // so the values below reach the right row in both cases.
        const bool da = k.locate([&](const db::Cursor& c) {
            return c.value(n(kat::kat_ntyp)).toInt() == kTypPlanungsordner && c.value(n(kat::kat_nfgrid)).toInt() == id;
        });
        if (!da)
            k.appendWithDefaults();
        const std::pair<const char*, db::Value> werte[] = {
            {kat::kat_ctext, db::Value(name)},        {kat::kat_ckey, db::Value(planungsordnerSchluessel(id))},
            {kat::kat_ntyp, db::Value(kTypPlanungsordner)}, {kat::kat_nfgrid, db::Value(id)},
            {kat::kat_cparent, db::Value(parent)},    {kat::kat_nwerid, db::Value(werk)},
            {kat::kat_nid2, db::Value(parentId)}};
        // Only differing values are written, so a folder that is already right causes no change at
        // commit.
        for (const auto& [feld, wert] : werte)
            if (!(k.value(n(feld)) == wert))
                k.setValue(n(feld), wert);
        // This loop moves the cursor, so it must run after the planning folder has been filled.
        // Rows already deleted are skipped.
        for (int j = 0; j < k.rowCount(); ++j) {
            k.go(j);
            if (k.isVisible(j) && k.value(n(kat::kat_ntyp)).toInt() == kTypAlterPlanungsordner &&
                k.value(n(kat::kat_nfgrid)).toInt() == id)
                k.markDeleted();
        }
    }
    const db::CommitResult ergebnis = session.commitAll();
    // Both the buffered edits and the open transaction are given up: revertAll clears the cursors,
    // and the exception leaves before tx.commit.
    if (!ergebnis) {
        session.revertAll();
        throw db::DbError(db::DbErrorKind::Other, ergebnis.error.isEmpty() ? ergebnis.conflictText() : ergebnis.error);
    }
    tx.commit();
    session.close(gruppen);
    session.close(ordner);
    return r;
}

}  // namespace mivo::production
