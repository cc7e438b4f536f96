/*
 * Copies or moves ticked day plans to another date. The ticks become a list of keys, those rows
 * are opened in a buffer of their own, changed there and written by one commit. A copy needs a
 * second pass over the new rows, because the group links can be set only once the new keys are
 * known. The result object is filled along the way and emptied again when the commit fails.
 */
#include "production/dayplan/Tagcopy.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QHash>

namespace mivo::production::dayplan {

namespace G = mivo::fields::tagplan;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

const QString kTitel = QStringLiteral("Tagesplan");

// The ids in the order given, each once: a ticked member brings its group row along.
QVariantList quellen(const std::vector<MarkierterTagplan>& markiert) {
    // Ticks (5, group 9) and (6, group 9) give 5, 9, 6; an id of 0, as in a row without a group,
    // is skipped.
    QVariantList ids;
    QSet<qint64> gesehen;
    const auto dazu = [&](qint64 id) {
        if (id > 0 && !gesehen.contains(id)) {
            gesehen.insert(id);
            ids << id;
        }
    };
    for (const MarkierterTagplan& m : markiert) {
        dazu(m.id);
        dazu(m.raff);
    }
    return ids;
}

}  // namespace

TagcopyErgebnis tagcopy(db::DataSession& session, bool verschieben, const QDate& datum, const std::vector<MarkierterTagplan>& markiert) {
    TagcopyErgebnis e;
    if (!datum.isValid()) {
        frame::basemsgbox(QStringLiteral("Keine gültige Eingaben"), frame::IconExclamation, kTitel);
        return e;
    }
    const QVariantList ids = quellen(markiert);
    const QString tabelle = n(G::kTable);
    const QString alias = QStringLiteral("tagcopy");
    // Closing first drops a buffer left under this alias. With no ids nothing is opened below, and
    // the cursor test must then find none.
    session.close(alias);
    if (!ids.isEmpty()) {
        db::OpenSpec spec;
        spec.where = db::sqlText(u"{} IN (", G::tag_nid) + db::placeholders(ids.size()) + QLatin1Char(')');
        spec.params = ids;
        session.openTable(tabelle, alias, spec);
    }
    db::Cursor* c = session.cursor(alias);
    if (!c || c->rowCount() == 0) {
        frame::basemsgbox(QStringLiteral("Nichts gefunden"), frame::IconExclamation, kTitel);
        return e;
    }

    // Taken before anything is appended: it bounds the source rows, and the copies start at this
    // index.
    const int quellenZahl = c->rowCount();
    const int schluessel = c->fieldIndex(n(G::tag_nid));
    const int raff = c->fieldIndex(n(G::tag_nraff));
    const int dfert = c->fieldIndex(n(G::tag_dfert));
    if (verschieben) {
        for (int r = 0; r < quellenZahl; ++r)
            c->setValue(r, dfert, db::Value(datum));
        e.verschoben = quellenZahl;
    } else {
        // The copy keeps the key it gets from the append, and the done and QA flags are not taken
        // over.
        const QSet<int> ohne{schluessel, c->fieldIndex(n(G::tag_lqs)), c->fieldIndex(n(G::tag_lqs2)), c->fieldIndex(n(G::tag_lerled))};
        QHash<qint64, qint64> kopieVon;
        for (int r = 0; r < quellenZahl; ++r) {
            // A copy of the values, so that they do not depend on the cursor's storage while it
            // grows.
            const std::vector<db::Value> quelle = c->rowAt(r).values;
            const qint64 neu = c->append();
            const int ziel = c->position();
            for (int f = 0; f < c->fieldCount(); ++f)
                if (!ohne.contains(f))
                    c->setValue(ziel, f, quelle[std::size_t(f)]);
            // Must follow the field loop, which has just written the source's date.
            c->setValue(ziel, dfert, db::Value(datum));
            const qint64 von = quelle[std::size_t(schluessel)].toVariant().toLongLong();
            kopieVon.insert(von, neu);
            e.kopien[von] = neu;
            e.neu.push_back(neu);
        }
        // A member copied in the same run as its group row belongs to the copied group.
        for (int r = quellenZahl; r < c->rowCount(); ++r) {
            // A member can be copied before its group row, hence the separate pass. With 5 copied
            // to 101 and its group 9 to 102, row 101 still says 9 here and is set to 102.
            const qint64 gruppe = c->value(r, raff).toVariant().toLongLong();
            if (gruppe > 0 && kopieVon.contains(gruppe))
                c->setValue(r, raff, db::Value(kopieVon.value(gruppe)));
        }
    }

    const db::CommitResult r = session.commit(*c);
    // The collected results are cleared too, so that the caller does not see keys of copies that
    // were not saved.
    if (!r.ok) {
        c->revert();
        session.close(alias);
        frame::basemsgbox(r.conflicts.empty() ? r.error : r.conflictText(), frame::IconStop, kTitel);
        e.neu.clear();
        e.kopien.clear();
        e.verschoben = 0;
        return e;
    }
    session.close(alias);
    e.ausgefuehrt = true;
    frame::basemsgbox(QStringLiteral("Fertig"), frame::IconInformation, kTitel);
    return e;
}

}  // namespace mivo::production::dayplan
