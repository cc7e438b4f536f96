/*
 * Creates delivery notes for supplied material from an order and posts their quantities to stock.
 * A note is itself a row of the order table, with status 6 and the order's id in bes_ndach, and
 * its positions point back to the order's positions through bdt_nparent3. The lines from
 * beistellAngebot() go, with the user's selection and quantities, into beistellscheinAnlegen(),
 * which builds the note in session cursors and saves it as a purchase document. buchbeistell() is
 * a separate step that reads its positions from the database, so they must have been saved before.
 */
#include "purchase/commands/Beistellschein.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "purchase/BestellOeffnen.h"
#include "purchase/PurchaseDocument.h"
#include "schema/Fields.h"
#include "stock/LagBuchen.h"
#include "stock/StockRecords.h"

#include <QSqlQuery>

namespace mivo::purchase::commands {

namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;

namespace {

QString n(const char* name) { return QString::fromLatin1(name); }

// What a note takes over from its order, header and positions.
constexpr const char* kKopf[] = {S::bes_nadrid, S::bes_nadrid2, S::bes_nadrid3, S::bes_mans, S::bes_mlans, S::bes_cansprech,
                                 S::bes_naufid, S::bes_caufnr,  S::bes_nust,    S::bes_nwaeid, S::bes_nkonid, S::bes_ckonr,
                                 S::bes_nsprid, S::bes_nbearb};
// Quantity, owning document and origin are absent because beistellscheinAnlegen() sets them
// itself. A field that is neither listed nor set there keeps the default of the appended row.
constexpr const char* kPosition[] = {B::bdt_npos,   B::bdt_nartid, B::bdt_mpos,   B::bdt_mtext,  B::bdt_nbreit, B::bdt_nhoch,
                                     B::bdt_ntief,  B::bdt_ndick,  B::bdt_neinid, B::bdt_neinid2, B::bdt_cartnr, B::bdt_cwerks,
                                     B::bdt_cabmess, B::bdt_czgnr, B::bdt_nlplid, B::bdt_naufid, B::bdt_nadtid, B::bdt_cprodukt};

// A bare condition without AND, so the SQL before it has to end in "AND ". The literal comes from
// the database object because SQL dialects write false differently.
QString live(db::Database& database) { return QStringLiteral("\"row_deleted\" = %1").arg(database.falseLiteral()); }

}  // namespace

// Each line starts out selected with the position's full quantity. Only the first line of the text
// is taken: "Blech" from "Blech" followed by a second line with its size. The id as second sort
// key keeps the order stable when position numbers repeat.
std::vector<BeistellZeile> beistellAngebot(db::Database& database, qint64 besid) {
    std::vector<BeistellZeile> out;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {} FROM {} WHERE {} = ? AND ", B::bdt_nid, B::bdt_npos, B::bdt_mpos,
                                            B::bdt_nmenge, B::kTable, B::bdt_nbesid) +
                                    live(database) + db::sqlText(u" ORDER BY {}, {}", B::bdt_npos, B::bdt_nid),
                                {besid});
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed(), q.value(2).toString().section(QLatin1Char('\n'), 0, 0).trimmed(),
                       stock::toDecimal(q.value(3)), true});
    return out;
}

// Finds the notes by the two values beistellscheinAnlegen() writes, status 6 and the order's id in
// bes_ndach; the highest id comes first.
std::vector<Beistellschein> beistellscheine(db::Database& database, qint64 besid) {
    std::vector<Beistellschein> out;
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ? AND {} = 6 AND ", S::bes_nid, S::bes_nextid, S::kTable,
                                            S::bes_ndach, S::bes_nstatus) +
                                    live(database) + db::sqlText(u" ORDER BY {} DESC", S::bes_nid),
                                {besid});
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toString().trimmed()});
    return out;
}

// Returns the id of the new note with an empty message, or 0 with the reason. The selection is
// checked completely before a cursor is opened.
BeistellErgebnis beistellscheinAnlegen(db::DataSession& session, stock::StockContext& context, qint64 besid, const QString& ckey,
                                       const std::vector<BeistellZeile>& zeilen) {
    std::vector<const BeistellZeile*> gewaehlt;
    for (const BeistellZeile& z : zeilen) {
        if (!z.auswahl)
            continue;
        // Lines that are not selected are skipped before this check, so a negative quantity there
        // does no harm. A selected zero is dropped silently: of the selected quantities 5 and 0
        // only the 5 reaches the note, and zeros alone end in "Keine Positionen".
        if (z.menge < db::Decimal())
            return {0, QStringLiteral("Die Menge der Position %1 darf nicht negativ sein.").arg(z.pos)};
        if (db::Decimal() < z.menge)
            gewaehlt.push_back(&z);
    }
    if (gewaehlt.empty())
        return {0, QStringLiteral("Keine Positionen")};
    // The source gets its own alias because the same table is opened again below, under its own
    // name, for the new header.
    db::Cursor& quelle = session.openTable(n(S::kTable), QStringLiteral("beistell_quelle"), db::OpenSpec::byKey(n(S::bes_nid), besid));
    if (!quelle.first() || quelle.id() != besid)
        return {0, QStringLiteral("interner Fehler: der Beleg %1 ist nicht mehr vorhanden.").arg(besid)};
    db::Cursor& kopf = session.openTable(n(S::kTable), n(S::kTable), db::OpenSpec::none());
    db::Cursor& pos = session.openTable(n(B::kTable), n(kPositionen), db::OpenSpec::none());
    const qint64 neu = kopf.appendWithDefaults();
    for (const char* f : kKopf)
        kopf.setValue(n(f), quelle.value(n(f)));
    // Status 6 makes the copy a delivery note: drucktyp() prints it as 1214 and mailtyp() has no
    // code for it.
    kopf.setValue(n(S::bes_nstatus), 6);
    kopf.setValue(n(S::bes_ndach), besid);
    kopf.setValue(n(S::bes_dbdate), QDate::currentDate());
    for (const BeistellZeile* z : gewaehlt) {
        db::Cursor& src = session.openTable(n(B::kTable), QStringLiteral("beistell_pos"), db::OpenSpec::byKey(n(B::bdt_nid), z->bdtid));
        // The lines come from an earlier reading, so the position may be gone by now. Comparing
        // the order id also rejects a position that belongs to another document.
        if (!src.first() || src.id() != z->bdtid || src.value(n(B::bdt_nbesid)).toInt() != besid)
            return {0, QStringLiteral("interner Fehler: die Position %1 ist nicht mehr vorhanden.").arg(z->pos)};
        pos.appendWithDefaults();
        for (const char* f : kPosition)
            pos.setValue(n(f), src.value(n(f)));
        pos.setValue(n(B::bdt_nbesid), neu);
        pos.setValue(n(B::bdt_nmenge), db::Value::numeric(z->menge, 3));
        // Keeps the way back from the note's position to the order position it was taken from.
        pos.setValue(n(B::bdt_nparent3), z->bdtid);
    }
    // Of the cursors opened here, only the new header and its positions stay open for the save.
    session.close(QStringLiteral("beistell_pos"));
    session.close(QStringLiteral("beistell_quelle"));
    // The document below receives the session and not the cursors, so the header cursor has to
    // stand on the new row; the returned id is read from it as well.
    kopf.locateById(neu);
    // The one save path: numbered and written with its positions in one transaction.
    PurchaseDocument beleg(session, context, ckey);
    beleg.setNeu(true);
    if (!beleg.speichern(true))
        return {0, QStringLiteral("Der Beistell-Lieferschein wurde nicht gespeichert.")};
    return {kopf.id(), {}};
}

// Posts all positions that have an article, or none of them. A note without such positions counts
// as success. The reason for a failure goes to `fehler`, which may be null and stays untouched on
// success.
bool buchbeistell(db::DataSession& session, stock::StockContext& context, qint64 besid, QString* fehler) {
    db::Database& database = session.database();
    struct Position {
        qint64 id, artikel, platz, adtid;
        db::Decimal menge, breit, hoch, dick;
        QString charge;
    };
    std::vector<Position> positionen;
    {
        // The rows are copied into the vector and the query ends with this block, so no reading
        // cursor is open when the transaction begins.
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND {} <> 0 AND ", B::bdt_nid,
                                                B::bdt_nartid, B::bdt_nlplid, B::bdt_nadtid, B::bdt_nmenge, B::bdt_nbreit, B::bdt_nhoch,
                                                B::bdt_ndick, B::bdt_ccharge, B::kTable, B::bdt_nbesid, B::bdt_nartid) +
                                        live(database) + db::sqlText(u" ORDER BY {}", B::bdt_nid),
                                    {besid});
        while (q.next())
            positionen.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toLongLong(),
                                  stock::toDecimal(q.value(4)), stock::toDecimal(q.value(5)), stock::toDecimal(q.value(6)),
                                  stock::toDecimal(q.value(7)), q.value(8).toString()});
    }
    const QString lsnr = database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", S::bes_nextid, S::kTable, S::bes_nid), {besid})
                             .toString()
                             .trimmed();
    database.begin(db::Database::TxMode::Immediate);
    try {
        for (const Position& p : positionen) {
            stock::Buchung b;
            b.nbdtid = p.id;
            b.nartid = p.artikel;
            // The sign is turned because the material leaves the stock: 4 on the note is posted as
            // -4.
            b.nmenge = -p.menge;
            b.nplaid = p.platz;
            b.clsnr = lsnr;
            b.nadtid = p.adtid;
            b.nb = p.breit;
            b.nh = p.hoch;
            b.ndick = p.dick;
            b.cser = p.charge;
            b.lbestandsbuchung = true;
            const stock::PostingResult r = stock::lagbuchen(context, session, b);
            // lagbuchen() reports a refusal in its result. Throwing it leads into the same catch
            // as a database error, so a refused third position also takes back the first two.
            if (!r.wentThrough())
                throw db::DbError(db::DbErrorKind::Other, r.cerror);
        }
        database.commit();
    } catch (const std::exception& e) {
        // The transaction may already have ended when the exception arrives, so it is rolled back
        // only while still open.
        if (database.inTransaction())
            database.rollback();
        if (fehler)
            *fehler = QString::fromUtf8(e.what());
        return false;
    }
    return true;
}

}  // namespace mivo::purchase::commands
