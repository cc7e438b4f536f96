/*
 * Turns a purchase document into a sales document of one of two kinds. The purchase positions are
 * read into memory first; then one transaction draws the number, writes header and positions
 * through the session's cursors, and copies the articles. The order inside it matters: the copies
 * refer to the new positions, so these are written before copying starts. An error on the way ends
 * in the catch block, which rolls back and returns the message with `aufid` still 0.
 */
#include "purchase/commands/InternerBeleg.h"

#include "articles/ArtikelKopie.h"
#include "frame/data/NumberRanges.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "schema/Fields.h"
#include "stock/StockRecords.h"

#include <QSqlQuery>

#include <vector>

namespace mivo::purchase::commands {

namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;
namespace A = F::auftrag;
namespace P = F::auftragdetail;
namespace U = F::umsatzsteuer;
namespace R = F::artikel;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
}  // namespace

// The document number is trimmed on both sides, the sales order number only at its end, so its
// leading spaces stay. " 4711 " and "A12  " give "4711 (A12)"; an empty order number gives "4711
// ()".
QString internerBezug(const QString& nummer, const QString& auftragsnummer) {
    QString auftrag = auftragsnummer;
    while (auftrag.endsWith(u' '))
        auftrag.chop(1);
    return nummer.trimmed() + QStringLiteral(" (") + auftrag + QLatin1Char(')');
}

// Sorted by start of validity, newest first, with rates starting after `tag` left out. Of two
// rates that start on the same day the one with the higher id wins.
qint64 aktuelleUmsatzsteuer(db::Database& database, const QDate& tag) {
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = 1 AND {} <= ? ORDER BY {} DESC, {} DESC", U::ums_nid, U::kTable,
                                            U::ums_nart, U::ums_nguel, U::ums_nguel, U::ums_nid),
                                {tag});
    return q.next() ? q.value(0).toLongLong() : 0;
}

InternerBelegErgebnis internerBeleg(db::DataSession& session, qint64 besid, InternerBelegArt art, const QString& ckey) {
    db::Database& database = session.database();
    const bool auftrag = art == InternerBelegArt::Auftrag;
    db::Cursor& quelle = session.openTable(n(S::kTable), QStringLiteral("intern_quelle"), db::OpenSpec::byKey(n(S::bes_nid), besid));
    // The id is compared as well, so the copy goes on only with exactly the document asked for.
    if (!quelle.first() || quelle.id() != besid)
        return {0, QStringLiteral("interner Fehler: der Beleg %1 ist nicht mehr vorhanden.").arg(besid)};
    const QString bezug = internerBezug(quelle.value(n(S::bes_nextid)).toString(), quelle.value(n(S::bes_caufnr)).toString());
    // A position as read from the purchase document, its numbers already rounded to the decimals
    // they are written with.
    struct Position {
        QString pos, text, zusatz;
        qint64 artikel = 0;
        db::Value menge, breit, hoch, tief, preis2, rabatt, preis;
    };
    std::vector<Position> positionen;
    {
        // Only the sort differs by kind: an order goes by position number, with the id deciding
        // between equal numbers, an inquiry by id alone. Deleted rows are left out.
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1 ORDER BY ",
                                                B::bdt_npos, B::bdt_mpos, B::bdt_mtext, B::bdt_nartid, B::bdt_nmenge, B::bdt_nbreit, B::bdt_nhoch,
                                                B::bdt_ntief, B::bdt_npreis2, B::bdt_nrab, B::bdt_npreis, B::kTable, B::bdt_nbesid)
                                            .arg(database.falseLiteral()) +
                                        (auftrag ? db::sqlText(u"{}, {}", B::bdt_npos, B::bdt_nid) : db::sqlText(u"{}", B::bdt_nid)),
                                    {besid});
        const db::Row row(q);
        // Quantities keep three decimals, measurements and discount two, prices four.
        const auto zahl = [&row](const char* name, int stellen) { return db::Value::numeric(stock::toDecimal(row.value(name)), stellen); };
        while (q.next())
            positionen.push_back({row.text(B::bdt_npos).trimmed(), row.text(B::bdt_mpos), row.text(B::bdt_mtext), row.id(B::bdt_nartid),
                                  zahl(B::bdt_nmenge, 3), zahl(B::bdt_nbreit, 2), zahl(B::bdt_nhoch, 2), zahl(B::bdt_ntief, 2),
                                  zahl(B::bdt_npreis2, 4), zahl(B::bdt_nrab, 2), zahl(B::bdt_npreis, 4)});
    }
    // Left before the transaction begins, so a document without positions uses up no number.
    if (positionen.empty()) {
        session.close(QStringLiteral("intern_quelle"));
        return {0, QStringLiteral("Keine Positionen")};
    }
    // Taken once, so that the number, the entry date and the VAT rate all belong to the same day
    // even when the run passes midnight.
    const QDate heute = QDate::currentDate();
    db::Cursor& kopf = session.openTable(n(A::kTable), QStringLiteral("intern_auftrag"), db::OpenSpec::none());
    db::Cursor& pos = session.openTable(n(P::kTable), QStringLiteral("intern_positionen"), db::OpenSpec::none());
    InternerBelegErgebnis ergebnis;
    database.begin(db::Database::TxMode::Immediate);
    try {
        frame::NeueNummer nummer;
        nummer.ckey = ckey;
        nummer.ddatum = heute;
        nummer.lentguelt = true;
        const QString nr = frame::neue_nummer(database, nummer).trimmed();
        // Thrown rather than returned, so that the catch block ends the transaction and the
        // cursors are closed.
        if (nr.isEmpty())
            throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Für die Kategorie %1 konnte keine Nummer vergeben werden.").arg(ckey));
        const qint64 aufid = kopf.appendWithDefaults();
        kopf.setValue(n(A::auf_deing), heute);
        kopf.setValue(n(A::auf_nust), aktuelleUmsatzsteuer(database, heute));
        kopf.setValue(n(A::auf_dldate), quelle.value(n(S::bes_dldate)));
        kopf.setValue(n(A::auf_nadrid), 0);
        kopf.setValue(n(A::auf_nbearb), 0);
        kopf.setValue(n(A::auf_cfaufnr), nr);
        kopf.setValue(n(A::auf_nstatus), int(art));
        kopf.setValue(n(A::auf_ckonr), bezug);
        kopf.setValue(n(A::auf_manhang), db::Value::memo(quelle.value(n(S::bes_manhang)).toString()));
        if (auftrag)
            for (const char* f : {A::auf_lintern, A::auf_lprueft, A::auf_lpruefk})
                kopf.setValue(n(f), true);
        std::vector<std::pair<qint64, qint64>> kopien;  // (new sales position, article)
        for (const Position& p : positionen) {
            const qint64 adtid = pos.appendWithDefaults();
            pos.setValue(n(P::adt_naufid), aufid);
            pos.setValue(n(P::adt_npos), p.pos);
            pos.setValue(n(P::adt_nmenge), p.menge);
            // The reference of the position: with "4711 (A12)" and position 3 it reads "4711
            // (A12)/3".
            pos.setValue(n(P::adt_crnr), bezug.trimmed() + QLatin1Char('/') + p.pos);
            // The separator is written even when the additional text is empty.
            pos.setValue(n(P::adt_mpos), db::Value::memo(p.text + (auftrag ? QStringLiteral("\n") : QStringLiteral("\r")) + p.zusatz));
            pos.setValue(n(P::adt_nbreit), p.breit);
            pos.setValue(n(P::adt_nhoch), p.hoch);
            pos.setValue(n(P::adt_ntief), p.tief);
            // The product name is the first line of the text: "Platte\r\nweiß" gives "Platte".
            pos.setValue(n(P::adt_cprodukt), p.text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r')).trimmed());
            // An inquiry takes over no prices; its price fields keep what the defaults gave them.
            if (auftrag) {
                pos.setValue(n(P::adt_nvko), p.preis2);
                pos.setValue(n(P::adt_nrab), p.rabatt);
                pos.setValue(n(P::adt_nvk), p.preis);
            }
            // The copies wait until all positions are written, because each copy is bound to the
            // id of its position.
            if (p.artikel)
                kopien.emplace_back(adtid, p.artikel);
        }
        // Writes the buffered header and positions while the outer transaction stays open; it ends
        // only with the commit after the copies.
        const db::CommitResult r = session.commitAll();
        if (!r)
            throw db::DbError(db::DbErrorKind::Other, r.error);
        for (const auto& [adtid, artikel] : kopien) {
            const int fert = database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", R::art_nfert, R::kTable, R::art_nid)
                                                 .arg(database.falseLiteral()),
                                             {artikel})
                                 .toInt();
            // The query before gives 0 for a missing article as well as for one whose `art_nfert`
            // is 0, so the row is counted to tell them apart. A missing or deleted article is
            // skipped and its position stays without a copy.
            if (!database.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND \"row_deleted\" = %1", R::kTable, R::art_nid)
                                     .arg(database.falseLiteral()),
                                 {artikel})
                     .toInt())
                continue;
            articles::KopieAufruf k;
            k.ncopy = artikel;
            // `art_nfert` 3 or 5 makes a copy of subtype 3, any other value one of subtype 4.
            k.nsubtype = fert == 3 || fert == 5 ? 3 : 4;
            k.nadtid = adtid;
            // One failed copy gives up the whole document, positions already written included.
            if (articles::copy_artikel(session, k) == 0)
                throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Der Artikel %1 konnte nicht kopiert werden.").arg(artikel));
        }
        database.commit();
        // Set only after the commit, so an id in the result means that the document is stored.
        ergebnis.aufid = aufid;
    } catch (const std::exception& e) {
        // The transaction may already have ended when the error arrives, hence the check before
        // rolling back.
        if (database.inTransaction())
            database.rollback();
        ergebnis.fehler = QStringLiteral("Der interne Beleg wurde nicht angelegt:\n%1").arg(QString::fromUtf8(e.what()));
    }
    // Reached after success and failure alike, so that the fixed aliases are free for the next
    // call.
    for (const char* alias : {"intern_positionen", "intern_auftrag", "intern_quelle"})
        session.close(QString::fromLatin1(alias));
    return ergebnis;
}

}  // namespace mivo::purchase::commands
