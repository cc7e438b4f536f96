/*
 * Finds the documents a position is tied to, in two steps. verknuepftePositionen() reads the
 * position's own link fields for its sources, then searches for positions that point back.
 * vorgaengeliste() takes those ids, adds the position itself and loads one row per live position
 * together with its live document. Ids pass through local sets, which keep them distinct and
 * ascending, so no state is shared between calls.
 */
#include "sales/followup/Vorgaengeliste.h"

#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/followup/Regeln.h"
#include "sales/followup/Vorgangstexte.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <QStringList>
#include <set>

namespace mivo::sales::followup {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;

namespace {

// Every field by which a position names one of its sources.
const char* const kLinks[] = {D::adt_nadtid0, D::adt_nadtid1, D::adt_nadtid2, D::adt_nadtid3,
                              D::adt_nadtid3a, D::adt_nadtid4, D::adt_nadtid5, D::adt_nadtid6};

// Gives the bound values for an IN list whose placeholders were counted from the same set.
QVariantList alsWerte(const std::set<qint64>& ids) {
    QVariantList out;
    for (qint64 id : ids)
        out << id;
    return out;
}

}  // namespace

std::vector<qint64> verknuepftePositionen(db::Database& database, qint64 adtid, int art) {
    QStringList felder;
    for (const char* f : kLinks)
        felder << db::Database::quote(QString::fromUtf8(f));
    std::set<qint64> quellen;
    {
        QSqlQuery q = database.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND ")
                                            .arg(felder.join(QStringLiteral(", ")), db::Database::quote(QString::fromUtf8(D::kTable)),
                                                 db::Database::quote(QString::fromUtf8(D::adt_nid))) +
                                        db::liveRows(database),
                                    {adtid});
        // Without a live row for the position there are no links, not even from positions that
        // still name it.
        if (!q.next())
            return {};
        for (int i = 0; i < felder.size(); ++i)
            if (const qint64 quelle = q.value(i).toLongLong(); quelle > 0)
                quellen.insert(quelle);
    }
    // Sources count as links without a check that their own rows are live; vorgaengeliste() drops
    // the dead ones in its query.
    std::set<qint64> ids = quellen;
    const QString kopf = db::sqlText(u"SELECT {} FROM {} WHERE ", D::adt_nid, D::kTable) + db::liveRows(database) + QStringLiteral(" AND (");
    if (art == -1) {
        std::set<qint64> kette = quellen;
        kette.insert(adtid);
        const QString in = QStringLiteral(" IN (") + db::placeholders(qsizetype(kette.size())) + u')';
        // Each link field has its own IN list over the same ids, so the ids are bound once per
        // field: two sources and the position make 3 ids, times eight fields 24 values.
        QVariantList werte;
        for (int i = 0; i < felder.size(); ++i)
            werte << alsWerte(kette);
        QSqlQuery q = database.exec(kopf + felder.join(in + QStringLiteral(" OR ")) + in + u')', werte);
        while (q.next())
            ids.insert(q.value(0).toLongLong());
    } else if (const char* feld = linkFeld(art, 0)) {
        // When linkFeld() has no field for the kind, this search is skipped and the sources alone
        // are the result.
        QSqlQuery q = database.exec(kopf + db::Database::quote(QString::fromUtf8(feld)) + QStringLiteral(" = ?)"), {adtid});
        while (q.next())
            ids.insert(q.value(0).toLongLong());
    }
    // A search by a shared source also finds the position itself, so it is taken out here.
    ids.erase(adtid);
    ids.erase(0);
    return {ids.begin(), ids.end()};
}

Vorgaengeliste vorgaengeliste(db::Database& database, qint64 adtid, int art) {
    Vorgaengeliste liste;
    const std::vector<qint64> links = verknuepftePositionen(database, adtid, art);
    // Decided before the position joins the set; afterwards the set is never empty, which also
    // keeps the IN list below valid.
    liste.verknuepft = !links.empty();
    std::set<qint64> ids(links.begin(), links.end());
    ids.insert(adtid);
    const QString sql =
        db::sqlText(u"SELECT p.{}, p.{}, a.{}, a.{}, a.{}, a.{}, a.{} FROM {} p JOIN {} a ON a.{} = p.{} WHERE p.{} IN (", D::adt_nid,
                    D::adt_nmenge, A::auf_nid, A::auf_nstatus, A::auf_cfaufnr, A::auf_deing, A::auf_dldate, D::kTable, A::kTable, A::auf_nid,
                    D::adt_naufid, D::adt_nid) +
        db::placeholders(qsizetype(ids.size())) + QStringLiteral(") AND ") + db::liveRows(database, "p") + QStringLiteral(" AND ") +
        db::liveRows(database, "a") +
        db::sqlText(u" ORDER BY a.{} DESC, a.{} DESC, a.{} DESC, p.{}", A::auf_deing, A::auf_nstatus, A::auf_nid, D::adt_nid);
    const QHash<int, QString> texte = vorgangstexte();
    QSqlQuery q = database.exec(sql, alsWerte(ids));
    while (q.next()) {
        PositionsBeleg z;
        z.adtid = q.value(0).toLongLong();
        z.menge = db::storedDecimal(q.value(1));
        z.aufid = q.value(2).toLongLong();
        // A kind the registry does not name gets an empty text; its row is still listed.
        z.vorgang = texte.value(q.value(3).toInt());
        z.nr = q.value(4).toString().trimmed();
        z.datum = listenDatum(q.value(5));
        z.lieferende = listenDatum(q.value(6));
        liste.zeilen.push_back(std::move(z));
    }
    return liste;
}

}  // namespace mivo::sales::followup
