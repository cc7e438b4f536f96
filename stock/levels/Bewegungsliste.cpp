/*
 * Lists an article's movements with the names that belong to them, derives the place filter from
 * that list and marks a movement deleted. The rows of bewegungsliste are the input of lagerorte,
 * so the filter offers places that occur in the list and needs no query of its own.
 * bewegungLoeschen writes through a session with the standard hooks in one transaction; a list
 * read earlier does not change with it.
 */
#include "stock/levels/Bewegungsliste.h"

#include "frame/data/StandardHooks.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "stock/StockRecords.h"
#include "stock/levels/Lesen.h"
#include "schema/Fields.h"

#include <QDateTime>
#include <QSqlQuery>

#include <map>

namespace mivo::stock::levels {

namespace F = mivo::fields;
namespace L = F::lagerbewegungen;
namespace P = F::lagerplatz;
namespace U = F::person;
namespace D = F::auftragdetail;
namespace O = F::auftrag;

// The tests for deleted joined rows sit in the ON clauses: in WHERE they would remove a movement
// whose place, user or sales position is gone, instead of leaving those columns empty. The order
// number is reached through the sales position, so a deleted position hides it too. Sorting is by
// id, so a backdated movement does not move down to its date.
std::vector<Bewegungszeile> bewegungsliste(db::Database& db, qint64 artikel, bool mitGeloeschten) {
    const QString no = db.falseLiteral();
    // Each join optional; the joined rows count only while live.
    const QString sql =
        db::sqlText(u"SELECT m.{}, m.{}, p.{}, p.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, m.{}, o.{}, m.{}, m.{}, m.{}, "
                    u"u.{} FROM {} m LEFT JOIN {} p ON p.{} = m.{} AND p.\"row_deleted\" = %1 "
                    u"LEFT JOIN {} u ON u.{} = m.{} AND u.\"row_deleted\" = %1 "
                    u"LEFT JOIN {} d ON d.{} = m.{} AND m.{} <> 0 AND d.\"row_deleted\" = %1 "
                    u"LEFT JOIN {} o ON o.{} = d.{} AND o.\"row_deleted\" = %1 WHERE m.{} = ?",
                    L::lag_nid, L::lag_nplatz, P::lpl_nid, P::lpl_cbez, L::lag_nlnr, L::lag_derst, L::lag_dldate,
                    L::lag_nhoch, L::lag_nbreit, L::lag_nmenge, L::lag_nresmenge, L::lag_dresdatum, O::auf_cfaufnr,
                    L::lag_cvorgang, L::lag_nbestandalt, L::lag_nbestandneu, U::per_cname,  //
                    L::kTable, P::kTable, P::lpl_nid, L::lag_nplatz, U::kTable, U::per_nid, L::lag_nuser, D::kTable,
                    D::adt_nid, L::lag_nadtid, L::lag_nadtid, O::kTable, O::auf_nid, D::adt_naufid, L::lag_nartid)
            .arg(no) +
        (mitGeloeschten ? QString() : QStringLiteral(" AND m.\"row_deleted\" = ") + no) +
        db::sqlText(u" ORDER BY m.{} DESC", L::lag_nid);
    return db.read(sql, {artikel}, [](QSqlQuery& q) {
        std::vector<Bewegungszeile> out;
        const db::Row row(q);
        while (q.next()) {
            Bewegungszeile z;
            z.id = row.id(L::lag_nid);
            z.platz = row.id(L::lag_nplatz);
            // The joined place id decides, not the name: a live place with an empty name shows
            // empty, a missing or deleted one "unbekannt". `platz` comes from the movement itself
            // and so keeps its id in both cases.
            z.lagerort = row.value(P::lpl_nid).isNull() ? QStringLiteral("unbekannt") : row.text(P::lpl_cbez).trimmed();
            z.buchungstext = row.text(L::lag_nlnr).trimmed();
            z.buchungsdatum = gelesenesDatum(row.value(L::lag_derst));
            z.datum = gelesenesDatum(row.value(L::lag_dldate));
            z.laenge = geleseneZahl(row.value(L::lag_nhoch));
            z.breite = geleseneZahl(row.value(L::lag_nbreit));
            z.menge = geleseneZahl(row.value(L::lag_nmenge));
            z.reservierung = geleseneZahl(row.value(L::lag_nresmenge));
            z.bisZum = gelesenesDatum(row.value(L::lag_dresdatum));
            z.auftrag = row.text(O::auf_cfaufnr).trimmed();
            z.vorgang = row.text(L::lag_cvorgang).trimmed();
            z.bestandAlt = geleseneZahl(row.value(L::lag_nbestandalt));
            z.bestandNeu = geleseneZahl(row.value(L::lag_nbestandneu));
            z.gebuchtDurch = row.text(U::per_cname).trimmed();
            out.push_back(std::move(z));
        }
        return out;
    });
}

std::vector<std::pair<QString, qint64>> lagerorte(const std::vector<Bewegungszeile>& zeilen) {
    // Keyed by id, so two places of the same name stay apart, and the map's order gives the
    // sorting. Rows with places 7, 3 and 7 yield the ids 0, 3, 7.
    std::map<qint64, QString> orte;
    for (const Bewegungszeile& z : zeilen)
        orte.emplace(z.platz, z.lagerort);
    std::vector<std::pair<QString, qint64>> out{{QStringLiteral("Alle Lagerorte"), 0}};
    for (const auto& [id, name] : orte)
        out.emplace_back(name, id);
    return out;
}

bool bewegungLoeschen(StockContext& context, qint64 bewegung) {
    db::DataSession session(*context.database);
    frame::attachStandardHooks(session, context.userId);
    db::Transaction tx(*context.database);
    // The count of affected rows is the answer: with no match the commit has nothing to write and
    // the result is false.
    const bool weg = session.deleteWhere(QString::fromLatin1(L::kTable), db::sqlText(u"{} = ?", L::lag_nid), {bewegung}) > 0;
    tx.commit();
    return weg;
}

}  // namespace mivo::stock::levels
