#include "stock/BelegBuchung.h"

#include "frame/dialogs/MessageService.h"
#include "frame/data/StandardHooks.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/Decimal.h"
#include "platform/db/SqlText.h"
#include "stock/LagBuchen.h"
#include "stock/StockRecords.h"
#include "schema/Fields.h"

#include <algorithm>

namespace mivo::stock {

namespace F = mivo::fields;
namespace D = F::auftragdetail;
namespace R = F::artikel;
namespace L = F::lagerbewegungen;

namespace {

struct Zeile {
    qint64 adtid = 0;
    qint64 artid = 0;
    db::Decimal menge;
    QString npos;
    bool frueher = false;  // live postings of the position exist
    ArticlePlaces plaetze;  // of the position's article
};

struct Positionen {
    DocumentHeader kopf;  // read with the first position: unread when there is none
    std::vector<Zeile> zeilen;
};

// The stock positions with their document. Read under the lock of the positions' articles: no
// earlier row of a position and no parcel of its article can come or go until the document's
// transaction ends, but through its postings.
Positionen positionen(db::DataSession& session, qint64 naufid) {
    namespace O = F::auftrag;
    db::Database& database = session.database();
    static const QString artikel = salesPositionStockArticle(QStringLiteral("d"));
    static const QString sql = db::sqlText(
        u"SELECT d.{}, %4, d.{}, d.{}, (SELECT COUNT(*) FROM {} l WHERE l.{} = d.{} AND l.{} = 0 AND "
        u"l.\"row_deleted\" = %1), %2, %3 FROM {} d JOIN {} a ON a.{} = %4 LEFT JOIN {} o ON o.{} = d.{} "
        u"WHERE d.{} = ? AND d.\"row_deleted\" = %1 AND a.\"row_deleted\" = %1 AND a.{} <> %1 ORDER BY d.{}",
        D::adt_nid, D::adt_nmenge, D::adt_npos, L::kTable, L::lag_nadtid, D::adt_nid, L::lag_nbtdid,
        D::kTable, R::kTable, R::art_nid, O::kTable, O::auf_nid, D::adt_naufid, D::adt_naufid,
        R::art_llager, D::adt_nid)
        .arg(QStringLiteral("%1"), articlePlacesColumns(artikel, QStringLiteral("%1")),
             documentHeaderColumns(QStringLiteral("%1")), artikel);
    return database.read(sql.arg(database.falseLiteral()), {naufid}, [&](QSqlQuery& q) {
        Positionen out;
        while (q.next()) {
            if (out.zeilen.empty())
                out.kopf = documentHeaderOf(session, q, 9);
            Zeile z;
            z.adtid = q.value(0).toLongLong();
            z.artid = q.value(1).toLongLong();
            z.menge = toDecimal(q.value(2));
            z.npos = q.value(3).toString().trimmed();
            z.frueher = q.value(4).toLongLong() > 0;
            z.plaetze = articlePlacesOf(q, 5);
            out.zeilen.push_back(z);
        }
        return out;
    });
}

}  // namespace

BelegBuchungErgebnis lagbuchen_auftrag(StockContext& context, qint64 naufid, int richtung) {
    db::DataSession session(*context.database);
    frame::attachStandardHooks(session, context.userId);
    return lagbuchen_auftrag(context, session, naufid, richtung);
}

BelegBuchungErgebnis lagbuchen_auftrag(StockContext& context, db::DataSession& session, qint64 naufid, int richtung) {
    db::Database& database = session.database();
    BelegBuchungErgebnis e;
    try {
        db::Transaction tx(database, db::Database::TxMode::Immediate);
        // The history rows of all postings go together with the commit; the postings' own
        // rows still go at the end of each posting, so that a refused one names its position.
        const db::Database::InsertBatch historie(database, {QString::fromLatin1(F::histuser::kTable)});
        // One server time for the document at least: its rows carry one stamp.
        const db::DataSession::ServerTimeScope time(session);
        // The document and its articles once for all positions; the articles locked before the
        // positions' earlier rows are counted.
        DocumentState beleg;
        beleg.articles = lockDocumentArticles(session, naufid);
        readDocumentParcels(session, naufid, beleg);
        const Positionen p = positionen(session, naufid);
        const QString nummer = p.kopf.cfaufnr.trimmed();
        beleg.order = p.kopf.order;
        for (const Zeile& z : p.zeilen)
            beleg.places.emplace(z.artid, z.plaetze);
        for (const Zeile& z : p.zeilen) {
            // A position without quantity is posted only to take back what was posted before.
            if (z.menge.isZero() && !z.frueher)
                continue;
            Buchung b;
            b.nartid = z.artid;
            b.nadtid = z.adtid;
            b.nmenge = richtung < 0 ? -z.menge : z.menge;
            b.clsnr = nummer;
            b.lbestandsbuchung = true;
            const PostingResult r = lagbuchen(context, session, b, &beleg, !z.frueher);
            if (!r.wentThrough()) {
                e.fehler << QStringLiteral("Pos. %1: %2").arg(z.npos, r.cerror);
                continue;
            }
            ++e.gebucht;
            if (std::find(e.artikel.begin(), e.artikel.end(), z.artid) == e.artikel.end())
                e.artikel.push_back(z.artid);
        }
        if (e.ok())
            tx.commit();
    } catch (const std::exception& ex) {
        e.fehler << frame::userErrorMessage(ex);
    }
    if (!e.ok()) {
        e.gebucht = 0;
        e.artikel.clear();
        frame::detailmsgbox(QStringLiteral("Die Lagerbuchungen des Belegs wurden nicht durchgeführt."), e.fehler.join(u'\n'),
                            frame::IconStop, QStringLiteral("Lagerbuchung"));
    }
    return e;
}

}  // namespace mivo::stock
