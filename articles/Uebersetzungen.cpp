/*
 * Prepares the translation texts of a set of articles for editing. The stored texts are loaded
 * into a session cursor, and the gaps in the grid of articles and languages are filled with new
 * rows. A second entry point collects article ids from a result cursor, in the form the loader
 * takes.
 */
#include "articles/Uebersetzungen.h"

#include "frame/data/RecordAccess.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>

namespace mivo::articles {

namespace ars = mivo::fields::artikellng;
namespace spr = mivo::fields::sprachen;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
}  // namespace

QList<Sprache> uebersetzungsSprachen(db::DataSession& session) {
    db::Database& db = session.database();
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE \"row_deleted\" = %1 ORDER BY {}", spr::spr_nid,
                                      spr::spr_clang, spr::kTable, spr::spr_nid)
                              .arg(db.falseLiteral()));
    QList<Sprache> liste;
    while (q.next())
        liste << Sprache{q.value(0).toLongLong(), q.value(1).toString().trimmed()};
    // removeFirst() needs a non-empty list. The sort by id decides which language counts as the
    // first.
    if (!liste.isEmpty())
        liste.removeFirst();
    return liste;
}

void uebersetzungenLaden(db::DataSession& session, const QList<qint64>& artikel) {
    const QString alias = n(ars::kTable);
    const QList<Sprache> sprachen = uebersetzungsSprachen(session);
    // Closed first, so that a cursor opened earlier for other articles is not carried over.
    session.close(alias);
    QStringList marken;
    QVariantList ids;
    for (const qint64 a : artikel) {
        marken << QStringLiteral("?");
        ids << a;
    }
    db::OpenSpec spec;
    // Three articles give "IN (?,?,?)" with three bound ids. An empty IN list is not valid in
    // PostgreSQL, so no articles means a condition that matches no row.
    spec.where = marken.isEmpty() ? QStringLiteral("1 = 0")
                                  : db::sqlText(u"{} IN (%1)", ars::ars_nartid).arg(marken.join(QLatin1Char(',')));
    spec.params = ids;
    db::Cursor& c = session.openTable(alias, alias, spec);
    QSet<QPair<qint64, qint64>> vorhanden;
    for (bool ok = c.first(); ok; ok = c.next())
        vorhanden.insert({c.value(n(ars::ars_nartid)).toInt(), c.value(n(ars::ars_nsprid)).toInt()});
    for (const qint64 a : artikel)
        for (const Sprache& s : sprachen) {
            if (vorhanden.contains({a, s.id}))
                continue;
            frame::neuer_datensatz(session, alias, n(ars::ars_nid));
            c.setValue(n(ars::ars_nartid), a);
            c.setValue(n(ars::ars_nsprid), s.id);
            // Noting the new pair keeps an article listed twice from getting two rows per
            // language.
            vorhanden.insert({a, s.id});
        }
    // Sorting comes after the inserts, so new and stored rows end up mixed in the right order.
    c.setOrder(n(ars::ars_nartid) + QLatin1Char(',') + n(ars::ars_nsprid));
    c.first();
}

// Keeps cursor order, drops repeats and ids that are not positive, and gives an empty list without
// the cursor. The walk leaves the cursor past its last row.
QList<qint64> ergebnisArtikel(db::DataSession& session) {
    QList<qint64> ids;
    db::Cursor* c = session.cursor(QStringLiteral("curerg"));
    if (!c)
        return ids;
    for (bool ok = c->first(); ok; ok = c->next()) {
        const qint64 id = c->value(QStringLiteral("interne_id")).toInt();
        if (id > 0 && !ids.contains(id))
            ids << id;
    }
    return ids;
}

}  // namespace mivo::articles
