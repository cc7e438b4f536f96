/*
 * Lists the documents behind a stock figure of one article, chosen by Bestandsart, and supplies
 * the heading for each kind. Sales orders and production start from the open-order counting and
 * then fetch document data position by position; reservations and purchase orders come from a
 * single query over positions and their documents. Both ways yield Belegzeile rows with document,
 * position, date, quantity and open quantity.
 */
#include "stock/levels/Bestandsdetails2.h"

#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "stock/Auftragsbestand.h"
#include "stock/StockRecords.h"
#include "stock/levels/Lesen.h"
#include "stock/StockSettings.h"
#include "schema/Fields.h"

#include <QDateTime>
#include <QSqlQuery>

#include <algorithm>
#include <map>

namespace mivo::stock::levels {

namespace F = mivo::fields;
namespace D = F::auftragdetail;
namespace O = F::auftrag;
namespace B = F::bestelldetails;
namespace S = F::bestell;
using db::Decimal;

namespace {

// The quantity a purchase position's open quantity is reduced by, one column per document kind.
constexpr const char kAbgezogen[] = "abgezogen";

// Sales positions as the open-order computation counts them: orders (1) or production (2).
std::vector<Belegzeile> auftragsPositionen(db::DataSession& session, qint64 artikel, bool produktion) {
    const std::vector<CountedPosition> gezaehlt = auftragsbestand(session, readOpenOrderSettings(), artikel, false, true);
    db::Database& db = session.database();
    // The counting leaves the delivered quantity out unless production is revised: read here.
    const QString sql = db::sqlText(u"SELECT o.{}, d.{}, o.{}, d.{}, d.{} FROM {} d JOIN {} o ON o.{} = d.{} WHERE d.{} = ?",
                                    O::auf_cfaufnr, D::adt_npos, O::auf_drdate, D::adt_ngeliefert, D::adt_ngefertigt, D::kTable,
                                    O::kTable, O::auf_nid, D::adt_naufid, D::adt_nid);
    std::vector<Belegzeile> out;
    for (const CountedPosition& c : gezaehlt) {
        // The counting returns both kinds in one list; lprod tells them apart.
        if (c.lprod != produktion)
            continue;
        Belegzeile z;
        z.menge = c.nmenge;
        // If the read finds no row, both keep their default, document and position stay blank, and
        // the counted position is still listed.
        Decimal geliefert, gefertigt;
        db.read(sql, {c.adtId}, [&](QSqlQuery& q) {
            if (q.next()) {
                const db::Row row(q);
                z.beleg = row.text(O::auf_cfaufnr).trimmed();
                z.position = row.text(D::adt_npos).trimmed();
                z.datum = gelesenesDatum(row.value(O::auf_drdate));
                geliefert = geleseneZahl(row.value(D::adt_ngeliefert));
                gefertigt = geleseneZahl(row.value(D::adt_ngefertigt));
            }
            return 0;
        });
        // Production is open until finished, an order until delivered: 10 counted with 4 delivered
        // leaves 6, and 10 in production with 7 finished leaves 3. Unlike the purchase positions
        // below, rows with nothing left are kept.
        z.offen = minus(c.nmenge, produktion ? gefertigt : geliefert);
        out.push_back(std::move(z));
    }
    return out;
}

// Purchase positions of one document kind: the open quantity of each (ordered less the
// column `abgezogen`), done documents and cancelled positions left out.
std::vector<Belegzeile> bestellPositionen(db::Database& db, qint64 artikel, int art, const char* abgezogen, bool erledigtZaehlt) {
    const QString no = db.falseLiteral();
    // sqlText() fills {} with names, arg() replaces %1 with the database's literal for false, and
    // the two ? take artikel and art in that order. The caller's column is renamed to kAbgezogen,
    // so the reader below need not know which one was chosen.
    QString sql = db::sqlText(u"SELECT s.{}, b.{}, s.{}, b.{}, b.{} AS {} FROM {} b JOIN {} s ON s.{} = b.{} AND s.\"row_deleted\" = %1 "
                              u"WHERE b.{} = ? AND b.\"row_deleted\" = %1 AND b.{} = %1 AND s.{} = ?",
                              S::bes_nextid, B::bdt_npos, S::bes_dbdate, B::bdt_nmenge, abgezogen, kAbgezogen, B::kTable, S::kTable,
                              S::bes_nid, B::bdt_nbesid, B::bdt_nartid, B::bdt_lstorno, S::bes_nstatus)
                      .arg(no);
    // Done documents are left out just when erledigtZaehlt is false; for LagerBestellungen the
    // caller passes true and they stay in.
    if (!erledigtZaehlt)
        sql += db::sqlText(u" AND s.{} = ", S::bes_lerledigt) + no;
    sql += db::sqlText(u" ORDER BY s.{}, b.{}", S::bes_nid, B::bdt_npos);
    return db.read(sql, {artikel, art}, [](QSqlQuery& q) {
        std::vector<Belegzeile> out;
        const db::Row row(q);
        while (q.next()) {
            Belegzeile z;
            z.beleg = row.text(S::bes_nextid).trimmed();
            z.position = row.text(B::bdt_npos).trimmed();
            z.datum = gelesenesDatum(row.value(S::bes_dbdate));
            z.menge = geleseneZahl(row.value(B::bdt_nmenge));
            z.offen = minus(z.menge, geleseneZahl(row.value(kAbgezogen)));
            // Positions with nothing left drop out: 10 ordered less 10 gives 0 and is skipped, as
            // is a negative rest.
            if (z.offen.sign() > 0)
                out.push_back(std::move(z));
        }
        return out;
    });
}

}  // namespace

QString bestandsartTitel(Bestandsart art) {
    switch (art) {
    case Bestandsart::Auftragsbestand: return QStringLiteral("Details zum Auftragsbestand");
    case Bestandsart::InProduktion: return QStringLiteral("Zur Zeit in Produktion befindlichen Artikel");
    case Bestandsart::Reservierungen: return QStringLiteral("Infos zur Reservierung von Auftragsbeständen");
    case Bestandsart::LagerBestellungen: return QStringLiteral("Details zu den Lager-Bestellungen");
    case Bestandsart::AbrufBestellungen: return QStringLiteral("Details zu den Abruf-Bestellungen");
    }
    return {};
}

std::vector<Belegzeile> bestandsbelege(db::DataSession& session, qint64 artikel, Bestandsart art) {
    db::Database& db = session.database();
    switch (art) {
    case Bestandsart::Auftragsbestand: return auftragsPositionen(session, artikel, false);
    case Bestandsart::InProduktion: return auftragsPositionen(session, artikel, true);
    // A stock request counts whole while its document is not done.
    case Bestandsart::Reservierungen: {
        std::vector<Belegzeile> z = bestellPositionen(db, artikel, 4, B::bdt_nmenge2, false);
        // With 10 requested and 4 in bdt_nmenge2 the helper returns 6 as open; this sets it back
        // to 10.
        for (Belegzeile& b : z)
            b.offen = b.menge;
        return z;
    }
    case Bestandsart::LagerBestellungen: return bestellPositionen(db, artikel, 0, B::bdt_nmenge2, true);
    // Here the open quantity is reduced by bdt_nabruf, where the other purchase kinds use
    // bdt_nmenge2.
    case Bestandsart::AbrufBestellungen: return bestellPositionen(db, artikel, 5, B::bdt_nabruf, false);
    }
    return {};
}

}  // namespace mivo::stock::levels
