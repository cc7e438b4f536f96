/*
 * Posts a production report line by line: a receipt for the produced article, then an issue for
 * each component of its bill of material. Every posting runs through the local function buchen,
 * which counts a success or adds a refusal to the shared result. One session serves the whole run,
 * and an error in one line does not keep the following lines from being posted.
 */
#include "stock/postings/Produktion.h"

#include "frame/data/StandardHooks.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "stock/LagBuchen.h"
#include "stock/StockRecords.h"
#include "schema/Fields.h"

namespace mivo::stock::postings {

namespace F = mivo::fields;
namespace S = F::stueckliste;

namespace {

struct Komponente {
    qint64 artikel = 0;
    db::Decimal menge;
};

// The top-level lines of the article's bill of material in stored order.
std::vector<Komponente> komponenten(db::Database& db, qint64 artikel) {
    static const QString sql = db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} <= 0 AND \"row_deleted\" = %1 "
                                           u"ORDER BY {}, {}, {}",
                                           S::stu_nuartid, S::stu_nmenge, S::kTable, S::stu_nartid, S::stu_nstuid2,
                                           S::stu_nsort, S::stu_cpos, S::stu_nid);
    // The components are read completely into the vector before the first issue is booked, so no
    // query on the bill is still being read while postings are written.
    return db.read(sql.arg(db.falseLiteral()), {artikel}, [](QSqlQuery& q) {
        std::vector<Komponente> out;
        while (q.next())
            out.push_back({q.value(0).toLongLong(), toDecimal(q.value(1))});
        return out;
    });
}

// Used for refusal texts only; an article that is not found gives an empty number, and the message
// then names just the line.
QString artikelNummer(db::Database& db, qint64 artikel) {
    namespace A = F::artikel;
    return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", A::art_nnr, A::kTable, A::art_nid), {artikel})
        .toString()
        .trimmed();
}

}  // namespace

Buchungslauf produktionMelden(StockContext& context, const Produktionsmeldung& m) {
    Buchungslauf e;
    db::Database& db = *context.database;
    db::DataSession session(db);
    frame::attachStandardHooks(session, context.userId);
    // Counts postings, not lines: a product with three components that all go through adds 4 to
    // gebucht. A refusal is only noted, so the remaining postings of the line are still tried.
    auto buchen = [&](std::size_t zeile, qint64 artikel, const db::Decimal& menge) {
        Buchung b;
        b.nartid = artikel;
        b.nmenge = menge;
        b.nplaid = m.lagerort;
        b.ddatum = m.datum;
        const PostingResult r = lagbuchen(context, session, b);
        if (r.wentThrough()) {
            ++e.gebucht;
            return;
        }
        const QString nummer = artikel > 0 ? artikelNummer(db, artikel) : QString();
        // The routine's text goes in last or together with the number, so a percent sign in either
        // is not taken for a placeholder.
        e.fehler << (nummer.isEmpty() ? QStringLiteral("Zeile %1: %2").arg(zeile + 1).arg(r.cerror)
                                      : QStringLiteral("Zeile %1, %2: %3").arg(zeile + 1).arg(nummer, r.cerror));
    };
    for (std::size_t i = 0; i < m.zeilen.size(); ++i) {
        const ProduktionsZeile& z = m.zeilen[i];
        // Empty lines are skipped but keep their index, so the line numbers in messages agree with
        // the rows passed in.
        if (z.menge.isZero())
            continue;
        try {
            buchen(i, z.artikel, z.menge);
            // A line without article is still handed to the routine above, but it has no bill to
            // look up.
            if (z.artikel <= 0)
                continue;
            for (const Komponente& k : komponenten(db, z.artikel)) {
                // The quantity per piece times the produced quantity, brought to three decimals:
                // 0.25 per piece and 10 pieces give 2.500, issued as -2.500. A negative produced
                // quantity turns the sign, so components come back as receipts.
                const db::Decimal verbrauch =
                    db::Decimal::mul(k.menge, z.menge).value_or(db::Decimal()).rescaled(3).value_or(db::Decimal());
                buchen(i, k.artikel, -verbrauch);
            }
        } catch (const std::exception& ex) {
            // An exception ends this line only; its remaining components are not issued.
            e.fehler << QStringLiteral("Zeile %1: %2").arg(i + 1).arg(frame::userErrorMessage(ex));
        }
    }
    return e;
}

}  // namespace mivo::stock::postings
