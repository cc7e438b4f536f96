/*
 * Saves the purchase position the session's cursor stands on, together with the records that
 * follow from it. positionSpeichern first runs the checks and questions that may stop or shape the
 * save, then adjusts the open rows, and then writes the session in a transaction and updates
 * parents, links, document header, sales positions, stock postings and the article's order
 * quantity. The session has to be written before those steps, because positionBuchen, for one,
 * reads the stored rows. A failure inside the transaction rolls it back and returns false; notices
 * gathered on the way are shown after the commit.
 */
#include "purchase/PositionSpeichern.h"

#include "articles/Abmessungen.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/ErrorLog.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/SqlText.h"
#include "purchase/Abrufmengen.h"
#include "stock/Bestellmenge.h"
#include "purchase/Betraege.h"
#include "purchase/PositionBuchungen.h"
#include "purchase/Preiseintrag.h"
#include "purchase/Statuspruefung.h"
#include "purchase/Verknuepfungen.h"
#include "purchase/Zeugnisstatus.h"
#include "stock/LagBuchen.h"
#include "stock/RowWriter.h"
#include "stock/StockRecords.h"
#include "schema/Fields.h"

#include <QSqlQuery>

#include <algorithm>
#include <set>
#include <vector>

namespace mivo::purchase {

namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;
namespace L = F::auftragbestell;
namespace A = F::auftrag;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }

// Header values read once before the transaction, then used for the price question, the stock
// posting and the closing warning. When no document is found the defaults stay, so the position is
// handled like one of kind 0.
struct Beleg {
    qint64 id = 0, lieferant = 0, auftrag = 0;
    int art = 0;
    bool direkt = false, erledigt = false, bestellt = false, lagerLieferant = false;
};

Beleg belegLesen(db::Database& database, qint64 besid) {
    namespace D = F::adresse;
    Beleg b;
    // The left join still returns a document whose supplier row is absent. The supplier's flag is
    // fetched along with it to spare richtung a query of its own.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, s.{}, d.{} FROM {} s LEFT JOIN {} d ON d.{} = s.{} "
                                            u"WHERE s.{} = ? AND s.\"row_deleted\" = %1",
                                            S::bes_nid, S::bes_nadrid, S::bes_naufid, S::bes_nstatus, S::bes_ldirekt, S::bes_lerledigt,
                                            S::bes_lbestellt, D::adr_llager, S::kTable, D::kTable, D::adr_nid, S::bes_nadrid, S::bes_nid)
                                    .arg(database.falseLiteral()),
                                {besid});
    if (q.next())
        b = {q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(), q.value(3).toInt(),
             db::fromVariant(q.value(4)).toBool(), db::fromVariant(q.value(5)).toBool(), db::fromVariant(q.value(6)).toBool(),
             db::fromVariant(q.value(7)).toBool()};
    return b;
}

struct Link {
    qint64 besid = 0, adtid = 0;
    QString gesperrt;  // the number of its sales document when that is locked
};

// The position's links in stored order, with the locked sales documents they name.
std::vector<Link> linksLesen(db::Database& database, qint64 bdtid) {
    const QString no = database.falseLiteral();
    std::vector<Link> out;
    // The sales document is joined from the left, so a link without one is still listed, with
    // gesperrt empty.
    QSqlQuery q = database.exec(db::sqlText(u"SELECT l.{}, l.{}, a.{}, a.{} FROM {} l LEFT JOIN {} a ON a.{} = l.{} AND a.\"row_deleted\" = %1 "
                                            u"WHERE l.{} = ? AND l.\"row_deleted\" = %1 ORDER BY l.{}",
                                            L::aub_nbesid, L::aub_nadtid, A::auf_cfaufnr, A::auf_lsperre2, L::kTable, A::kTable, A::auf_nid,
                                            L::aub_naufid, L::aub_nbdtid, L::aub_nid)
                                    .arg(no),
                                {bdtid});
    while (q.next())
        out.push_back({q.value(0).toLongLong(), q.value(1).toLongLong(),
                       db::fromVariant(q.value(3)).toBool() ? q.value(2).toString().trimmed() : QString()});
    return out;
}

// The number of the first locked sales document a link names, else the position's own when
// locked; empty when none is.
QString gesperrterAuftrag(db::Database& database, const std::vector<Link>& links, qint64 naufid) {
    for (const Link& l : links)
        if (!l.gesperrt.isEmpty())
            return l.gesperrt;
    if (naufid == 0)
        return {};
    // The lock is part of the condition, so a missing and an unlocked sales document look the
    // same: no row and an empty result.
    QSqlQuery a = database.exec(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = %2 AND \"row_deleted\" = %1", A::auf_cfaufnr, A::kTable, A::auf_nid, A::auf_lsperre2)
            .arg(database.falseLiteral(), database.trueLiteral()),
        {naufid});
    return a.next() ? a.value(0).toString().trimmed() : QString();
}

}  // namespace

// False means there was no current row, a check failed or the transaction was rolled back.
// Answering no to a question does not stop the save, it just leaves out that one change.
bool positionSpeichern(db::DataSession& session, stock::StockContext& context, bool preisGeaendert) {
    db::Cursor* pc = session.cursor(n(B::kTable));
    if (!pc || pc->eof() || pc->bof())
        return false;
    db::Cursor& c = *pc;
    db::Database& database = session.database();
    const QString no = database.falseLiteral();
    const qint64 id = c.id();
    // Both lambdas read the row the cursor stands on at the moment of the call, so the cursor has
    // to be back on this position before they are used again.
    const auto d = [&](const char* f) { return c.value(n(f)).toDecimal(); };
    const auto i = [&](const char* f) { return c.value(n(f)).toInt(); };

    const std::vector<Link> links = linksLesen(database, id);
    const QString gesperrt = gesperrterAuftrag(database, links, i(B::bdt_naufid));
    if (!gesperrt.isEmpty()) {
        frame::basemsgbox(QStringLiteral("Der Auftrag \"%1\" ist gesperrt!").arg(gesperrt), frame::IconExclamation, QStringLiteral("mivo"));
        return false;
    }
    // Like the lock check, this stands ahead of the first setValue, so a refused save leaves the
    // row as the user entered it.
    if (d(B::bdt_nmenge).isZero()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie eine Menge ein! "), frame::IconInformation, QStringLiteral("keine Menge"));
        return false;
    }
    // Asked before the transaction: no lock is held while the user reads.
    {
        namespace M = F::materf;
        namespace E = F::eingangsrg;
        const QVariant summe = database.scalar(
            db::sqlText(u"SELECT SUM(m.{}) FROM {} m JOIN {} e ON e.{} = m.{} AND e.\"row_deleted\" = %1 "
                        u"WHERE m.{} = ? AND m.\"row_deleted\" = %1 AND e.{} = 0",
                        M::maf_nmenge, M::kTable, E::kTable, E::erg_nid, M::maf_nergid, M::maf_nbdtid, E::erg_nart)
                .arg(no),
            {id});
        // SUM over no rows is null, so a position without matching invoice lines is not asked
        // about.
        if (summe.isValid() && !summe.isNull()) {
            // Rounded to the three places the field is written with before comparing: a sum of
            // 2.0004 equals a stored 2 and raises no question, while 7.5 against 7 does.
            const db::Decimal berechnet = gerundet(stock::toDecimal(summe), 3);
            if (!(berechnet == d(B::bdt_nueber)) &&
                frame::basemsgbox(QStringLiteral("Die berechnete Menge stimmt nicht mit der erfassten Menge in den Eingangsrechnungen "
                                                 "überein, anpassen?"),
                                  frame::ButtonsYesNo | frame::IconQuestion) == frame::ResultYes)
                c.setValue(n(B::bdt_nueber), db::Value::numeric(berechnet, 3));
        }
    }
    const qint64 besid = i(B::bdt_nbesid);
    const qint64 artikel = i(B::bdt_nartid);
    const qint64 parent = i(B::bdt_nparent);
    // The parent before the edit, taken before the commit, so that a position moved to another
    // parent can update the one it left.
    const qint64 frueherParent = c.oldValue(n(B::bdt_nparent)).toInt();
    const Beleg beleg = belegLesen(database, besid);

    // The price goes into the master data only once the checks above have passed.
    bool preisSchreiben = false;
    if (preisGeaendert && artikel != 0 && (beleg.art == 0 || beleg.art == 11) && !d(B::bdt_npreis).isZero()) {
        namespace R = F::artikel;
        // The article's own setting decides: 2 writes the price without asking, 3 never writes it,
        // and other values leave it to the user.
        const int pstat = database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", R::art_npstat, R::kTable, R::art_nid), {artikel}).toInt();
        if (pstat == 2)
            preisSchreiben = true;
        else if (pstat != 3)
            preisSchreiben = frame::basemsgbox(QStringLiteral("Soll der Preis in den Artikel-Stammdaten eingetragen werden"),
                                               frame::ButtonsYesNo | frame::IconQuestion) == frame::ResultYes;
    }
    // The serial-number row the editor appended and left without text is not kept.
    if (db::Cursor* serien = session.cursor(n(F::serials::kTable))) {
        for (int row = 0; row < serien->rowCount(); ++row) {
            if (!serien->go(row) || serien->isDeleted() || serien->value(n(F::serials::ser_nbdtid)).toInt() != id)
                continue;
            // Only rows appended in this session qualify. A stored serial number whose text the
            // user has cleared is therefore not deleted here.
            const db::FieldState st = serien->fieldState(n(F::serials::ser_cser));
            if ((st == db::FieldState::Appended || st == db::FieldState::AppendedChanged) &&
                serien->value(n(F::serials::ser_cser)).toString().trimmed().isEmpty())
                serien->markDeleted();
        }
        c.locateById(id);
    }
    // The dimension and position texts follow the position's values.
    articles::abmessungen(session, {}, {}, true);
    // The links' shares follow the quantity; written with the session below.
    if (!links.empty())
        bestellAufteilen(session, id, true);
    // The calls above work on the same session, so the cursor is set back to this position before
    // its quantities are read and its mark is set.
    c.locateById(id);
    // Received in full: the saved position is the only one of its document whose mark can change.
    if (!d(B::bdt_nmenge).isZero() && !(d(B::bdt_nmenge2) < d(B::bdt_nmenge)) && !c.value(n(B::bdt_lerledigt2)).toBool())
        c.setValue(n(B::bdt_lerledigt2), db::Value(true));
    // Both texts are filled inside the transaction but shown after it, so that no message box
    // holds it open.
    QString hinweis, cmsg;
    database.begin(db::Database::TxMode::Immediate);
    try {
        // A failed write is turned into an exception like any other failure in this block, with
        // the conflict text preferred when there are conflicts.
        const db::CommitResult r = session.commitAll();
        if (!r)
            throw db::DbError(r.errorKind, r.conflicts.empty() ? r.error : r.conflictText());
        if (preisSchreiben)
            preisEintragen(session, id, cmsg);
        // Covers the new and the former parent. Moving from 12 to 15 updates 15 and 12; with the
        // parent unchanged the second entry is 0, so that 12 is not done twice.
        for (qint64 p : {parent, frueherParent == parent ? qint64(0) : frueherParent})
            abrufmengeAktualisieren(session, p);
        if (!links.empty()) {
            // Links saved before the position had a document get it now.
            if (std::any_of(links.begin(), links.end(), [](const Link& l) { return l.besid == 0; }))
                session.updateWhere(n(L::kTable), {{n(L::aub_nbesid), besid}}, db::sqlText(u"{} = ? AND {} = 0", L::aub_nbdtid, L::aub_nbesid),
                                    {id});
            // Comes after the update above, so the links already carry their document when the
            // quantities are distributed.
            verknuepfungenVerteilen(session, id);
        }
        if (besid > 0) {
            // An already open header cursor is reused, so that the checks work on the session's
            // own row and not on a second copy; otherwise just this document is opened by its key.
            db::Cursor& bes = session.isOpen(n(S::kTable)) ? *session.cursor(n(S::kTable))
                                                            : session.openTable(n(S::kTable), n(S::kTable), db::OpenSpec::byKey(n(S::bes_nid), besid));
            if (bes.locateById(besid)) {
                rechnungstellungPruefen(bes);
                zeugnissePruefen(bes);
                // The session was written before the two checks ran, so what they change in the
                // header needs a commit of its own, limited to this row.
                const db::CommitResult rb = session.commit(bes, db::CommitScope::CurrentRow);
                if (!rb)
                    throw db::DbError(rb.errorKind, rb.conflicts.empty() ? rb.error : rb.conflictText());
            }
        }
        // The set removes duplicates: with 40 on the position and links to 40 and 41, the check
        // runs once for each of the two.
        std::set<qint64> bedient{qint64(i(B::bdt_nadtid))};
        for (const Link& l : links)
            bedient.insert(l.adtid);
        for (qint64 adtid : bedient)
            bestellposPruefen(session, adtid);
        // The supplier's flag is handed over as already read. A refused posting throws from here
        // and undoes the saved position too.
        hinweis = positionBuchen(session, context, id, {beleg.art, beleg.direkt, beleg.lieferant, beleg.auftrag, beleg.lagerLieferant});
        if (artikel != 0)
            stock::bestellmengeAktualisieren(session, artikel);
        database.commit();
    } catch (const std::exception& e) {
        // The failure may come after the transaction has already ended, so it is rolled back only
        // if still open. This also precedes the message, so no lock is held while the user reads.
        if (database.inTransaction())
            database.rollback();
        frame::basemsgbox(QStringLiteral("Die Position wurde nicht gespeichert:\n%1").arg(QString::fromUtf8(e.what())), frame::IconStop,
                          QStringLiteral("Speichern"));
        return false;
    }
    if (!cmsg.isEmpty())
        frame::basemsgbox(cmsg, frame::IconInformation, QStringLiteral("Preis"));
    if (!hinweis.isEmpty())
        frame::basemsgbox(hinweis, frame::IconStop, QStringLiteral("kein Lagerort"));
    // A warning only, as the position is already saved. It appears when the setting is on and
    // neither the document, the position nor a live link names a sales document or sales position.
    if (frame::getglobsetting(QStringLiteral("warnungeinauf"), QStringLiteral("0")).trimmed() == u"1" && beleg.auftrag == 0 &&
        i(B::bdt_naufid) == 0 &&
        database.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} <> 0 AND \"row_deleted\" = %1", L::kTable, L::aub_nbdtid,
                                    L::aub_nadtid)
                            .arg(no),
                        {id})
                .toInt() == 0)
        frame::basemsgbox(QStringLiteral("Warnung: Kein Auftrag zugeordnet!"), frame::IconExclamation, QStringLiteral("mivo"));
    return true;
}

}  // namespace mivo::purchase
