/*
 * Collects the successor documents of one source and works out how much of the source's value they
 * leave open. The family ids are gathered first, then a single query reads those documents joined
 * to their positions, one row per position. The rows are folded into one entry per document, and
 * discount and down-payments are applied only after the last row.
 */
#include "sales/followup/Nachfolgerliste.h"

#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/Auftragsfamilie.h"
#include "sales/documents/SqlWerte.h"
#include "sales/followup/Vorgangstexte.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <map>
#include <set>

namespace mivo::sales::followup {

namespace F = mivo::fields;
namespace A = F::auftrag;
namespace D = F::auftragdetail;
using db::Decimal;

Nachfolgerliste nachfolgerliste(db::Database& database, qint64 quelle, int zielArt) {
    Nachfolgerliste liste;
    {
        // A missing or deleted source ends here, with quelleGefunden false and nothing listed.
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", A::auf_nwertv, A::kTable, A::auf_nid) +
                                        db::liveRows(database),
                                    {quelle});
        if (!q.next())
            return liste;
        liste.quelleGefunden = true;
        liste.gesamtwert = db::storedDecimal(q.value(0));
    }
    const bool produktion = zielArt == kProduktionsauftrag;
    const int art = produktion ? 11 : zielArt;

    // A set, because both lookups may find the same document and each id should be bound once.
    std::set<qint64> familie;
    for (qint64 id : suche_auftraege(database, quelle))
        familie.insert(id);
    {
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", A::auf_nid, A::kTable, A::auf_ndach) +
                                        db::liveRows(database),
                                    {quelle});
        while (q.next())
            familie.insert(q.value(0).toLongLong());
    }
    familie.erase(quelle);
    if (familie.empty())
        return liste;

    // Bind order follows the question marks: kind, family ids, then the four position flags. The
    // return above ensures that IN gets at least one id.
    QVariantList werte{art};
    for (qint64 id : familie)
        werte << id;
    // One read of the candidates' counted positions; the values are summed exactly here.
    const QString sql =
        db::sqlText(u"SELECT a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, a.{}, r.{}, p.{}, p.{}, a.{} FROM {} a "
                    u"JOIN {} p ON p.{} = a.{} LEFT JOIN {} r ON r.{} = a.{} "
                    u"WHERE a.{} = ? AND a.{} IN (",
                    A::auf_nid, A::auf_nstatus, A::auf_cfaufnr, A::auf_deing, A::auf_dldate, A::auf_nrab2, A::auf_nabsrg, A::auf_lprod,
                    F::adresse::adr_cmatch, D::adt_nmenge, D::adt_nvk, A::auf_nadrid, A::kTable, D::kTable, D::adt_naufid, A::auf_nid,
                    F::adresse::kTable, F::adresse::adr_nid, A::auf_nadrid, A::auf_nstatus, A::auf_nid) +
        db::placeholders(qsizetype(familie.size())) + QStringLiteral(") AND ") + db::liveRows(database, "a") + QStringLiteral(" AND ") +
        db::liveRows(database, "p") + QStringLiteral(" AND ") +
        db::sqlText(u"p.{} = ? AND p.{} = ? AND p.{} = ? AND p.{} = ?", D::adt_laktiv, D::adt_lstorno, D::adt_lintpos, D::adt_lzwischen2) +
        QStringLiteral(" ORDER BY a.") + db::Database::quote(QString::fromUtf8(A::auf_nid));
    // A position counts only if all four flags are stored as false; in SQL a NULL matches no
    // equality.
    werte << false << false << false << false;

    struct Summe {
        Nachfolger zeile;
        Decimal positionen, rabatt, abschlaege;
    };
    std::map<qint64, Summe> belege;
    const QHash<int, QString> texte = vorgangstexte();
    QSqlQuery q = database.exec(sql, werte);
    const db::Row row(q);
    while (q.next()) {
        // Ordinary and production orders share kind 11, so the flag separates them: target 11
        // skips flagged rows, 2011 keeps only those.
        if (db::storedBool(row.value(A::auf_lprod)) != produktion)
            continue;
        const qint64 id = row.id(A::auf_nid);
        auto [it, neu] = belege.try_emplace(id);
        Summe& s = it->second;
        // The document's own fields repeat on each of its position rows, so the first row supplies
        // them.
        if (neu) {
            s.zeile.id = id;
            s.zeile.vorgang = texte.value(row.value(A::auf_nstatus).toInt());
            s.zeile.nr = row.text(A::auf_cfaufnr).trimmed();
            s.zeile.datum = listenDatum(row.value(A::auf_deing));
            s.zeile.lieferende = listenDatum(row.value(A::auf_dldate));
            s.rabatt = db::storedDecimal(row.value(A::auf_nrab2));
            s.abschlaege = db::storedDecimal(row.value(A::auf_nabsrg));
            s.zeile.kunde = row.text(F::adresse::adr_cmatch).trimmed();
        }
        // Rounded per position, not once at the end: two positions of 3 x 1.111 give 3.33 + 3.33 =
        // 6.66, while the unrounded sum 6.666 would become 6.67.
        s.positionen = plus(s.positionen, rounded(times(db::storedDecimal(row.value(D::adt_nmenge)), db::storedDecimal(row.value(D::adt_nvk))), 2));
    }
    // The map runs by ascending id, which gives zeilen its order.
    for (auto& [id, s] : belege) {
        // round(sum x (100 - discount) / 100 - deducted down-payments, 2)
        const Decimal netto = minus(s.positionen, percentOf(s.positionen, s.rabatt));
        s.zeile.wert = rounded(minus(netto, s.abschlaege), 2);
        liste.summe = plus(liste.summe, s.zeile.wert);
        liste.zeilen.push_back(std::move(s.zeile));
    }
    // Turns negative when the successors exceed the source: 500.00 against 130.00 + 400.00 leaves
    // -30.00.
    liste.restwert = minus(liste.gesamtwert, liste.summe);
    return liste;
}

}  // namespace mivo::sales::followup
