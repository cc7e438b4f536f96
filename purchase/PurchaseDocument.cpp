/*
 * Saves a purchase document held in the session's buffers, and carries out what follows from
 * saving it. The public save methods all go through sichern: checks and questions first, then one
 * transaction that draws the number, sets derived fields, commits the session and posts returns.
 * The minimum order value, the stored order value and the first supplier rating come after that
 * transaction, so a refusal there leaves the document saved. The id and the new flag kept in the
 * object change only after a successful commit and decide whether a number is drawn.
 */
#include "purchase/PurchaseDocument.h"

#include "frame/core/AppContext.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "frame/core/LocalSettings.h"
#include "frame/data/NumberRanges.h"
#include "frame/dialogs/MessageService.h"
#include "frame/rights/Rights.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Row.h"
#include "platform/db/SqlText.h"
#include "platform/db/StoredValues.h"
#include "purchase/BestellArten.h"
#include "purchase/BestellJournal.h"
#include "purchase/Bestellwert.h"
#include "purchase/Betraege.h"
#include "purchase/Mindestbestellwert.h"
#include "purchase/Statuspruefung.h"
#include "purchase/Zeugnisstatus.h"
#include "stock/LagBuchen.h"
#include "stock/RowWriter.h"
#include "stock/StockRecords.h"
#include "schema/Fields.h"

#include <QSqlQuery>
#include <algorithm>

namespace mivo::purchase {

namespace F = mivo::fields;
namespace S = F::bestell;
namespace B = F::bestelldetails;
namespace L = F::auftragbestell;
namespace A = F::auftrag;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
// Switches are compared as text with "1" or "0", hence the trimming; a setting without a value
// reads as "0" unless the caller names another fallback.
QString glob(const QString& key, const QString& fallback = QStringLiteral("0"), const QString& section = {}) {
    return frame::getglobsetting(key, fallback, section).trimmed();
}

// What the document needs to know of a sales document: its id for the link, its number for
// comparison, and whether it is locked.
struct Auftragstreffer {
    qint64 id = 0;
    QString nummer;
    bool gesperrt = false;
};

// The condition is appended after the placeholder for the false literal has been filled, so its
// text is not touched by that replacement. Its question marks are bound from params. When several
// rows match, the one with the lowest id is returned.
std::optional<Auftragstreffer> auftragLesen(db::Database& database, const QString& where, const QVariantList& params) {
    QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE \"row_deleted\" = %1 AND ", A::auf_nid, A::auf_cfaufnr,
                                            A::auf_lsperre2, A::kTable)
                                        .arg(database.falseLiteral()) +
                                    where + db::sqlText(u" ORDER BY {}", A::auf_nid),
                                params);
    if (!q.next())
        return std::nullopt;
    const db::Row row(q);
    return Auftragstreffer{row.id(A::auf_nid), row.text(A::auf_cfaufnr), db::fromVariant(row.value(A::auf_lsperre2)).toBool()};
}

}  // namespace

PurchaseDocument::PurchaseDocument(db::DataSession& session, stock::StockContext context, QString ckey)
    : session_(session), context_(std::move(context)), ckey_(std::move(ckey)) {
    // A context without a database works on the session's own, so the return postings run in the
    // same transaction as the save.
    if (!context_.database)
        context_.database = &session_.database();
}

// The cursor is looked up on each call rather than kept. Throwing when none is open lets callers
// work with a reference and skip a null check.
db::Cursor& PurchaseDocument::bestell() {
    db::Cursor* c = session_.cursor(n(S::kTable));
    if (!c)
        throw db::DbError(db::DbErrorKind::Other, QStringLiteral("Kein Bestellbeleg geöffnet."));
    return *c;
}

// True means the save may go on. The question appears only if the local setting does not suppress
// it, the document kind calls for the warning, the header has neither date nor delivery text, and
// no position that is neither cancelled nor deleted has a date.
bool PurchaseDocument::liefertermin() {
    if (frame::getsetting(QStringLiteral("Keine Warnung Liefertermin"), QStringLiteral("0")).toString().trimmed() == u"1")
        return true;
    db::Cursor& c = bestell();
    if (!lieferterminWarnung(int(c.value(n(S::bes_nstatus)).toInt())))
        return true;
    if (!c.value(n(S::bes_dldate)).isEmpty() || !c.value(n(S::bes_cliefer)).toString().trimmed().isEmpty())
        return true;
    db::Database& database = session_.database();
    const QVariant spaetester = database.scalar(
        db::sqlText(u"SELECT MAX({}) FROM {} WHERE {} = ? AND {} = %1 AND \"row_deleted\" = %1", B::bdt_dldate, B::kTable, B::bdt_nbesid,
                    B::bdt_lstorno)
            .arg(database.falseLiteral()),
        {c.id()});
    // SQLite hands the aggregate back as text: read as a date, the empty date is no date.
    if (db::storedDate(spaetester).isValid())
        return true;
    return frame::basemsgbox(QStringLiteral("Sie haben keinen Liefertermin eingegeben, trotzdem weiter?"),
                             frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Weiter")) == frame::ResultYes;
}

// Steps that may refuse, before anything is written; `auftrag` receives the sales-document link.
bool PurchaseDocument::pruefen(bool keineMeldungen, bool ausOk, qint64& auftrag) {
    db::Cursor& c = bestell();
    const int art = int(c.value(n(S::bes_nstatus)).toInt());
    // keineMeldungen skips just the delivery date question; the mandatory subject and account
    // below are still checked and reported.
    if (!keineMeldungen && !liefertermin())
        return false;
    if (glob(QStringLiteral("Pflichteingabe Betreff")) == u"1" && c.value(n(S::bes_cbetreff)).toString().trimmed().isEmpty()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie einen Betreff ein"), frame::IconInformation, QStringLiteral("Betreff fehlt"));
        return false;
    }
    // The account is demanded only for the document kinds that kontoPflichtGilt names.
    if (glob(QStringLiteral("Pflichteingabe Konto")) == u"1" && kontoPflichtGilt(art) && c.value(n(S::bes_nkonid)).toInt() == 0) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie ein Aufwandskonto an"), frame::IconInformation,
                          QStringLiteral("Aufwandskonto fehlt"));
        return false;
    }
    // Starts at 0, so a document whose number field was emptied loses its link when sichern writes
    // this value.
    auftrag = 0;
    const QString nummer = c.value(n(S::bes_caufnr)).toString().trimmed();
    if (!nummer.isEmpty()) {
        frame::setStatusText(QStringLiteral("Suche Auftrag"));
        db::Database& database = session_.database();
        const qint64 bisher = c.value(n(S::bes_naufid)).toInt();
        std::optional<Auftragstreffer> treffer;
        // An existing link is tried first. If several sales documents carry the same number, the
        // document thus keeps the one it already points to.
        if (bisher != 0) {
            treffer = auftragLesen(database, db::sqlText(u"{} = ?", A::auf_nid), {bisher});
            // The number was changed since the link was set, so the old link is dropped and the
            // number searched afresh.
            if (treffer && treffer->nummer.trimmed() != nummer)
                treffer.reset();
            if (treffer && treffer->gesperrt) {
                frame::setStatusText({});
                frame::basemsgbox(QStringLiteral("Der Auftrag \"%1\" ist gesperrt!").arg(nummer), frame::IconExclamation,
                                  QStringLiteral("mivo"));
                return false;
            }
        }
        // Orders, burn orders and projects before offers and cases.
        if (!treffer)
            treffer = auftragLesen(database, db::sqlText(u"RTRIM({}) = ? AND {} IN (11, 666, 777)", A::auf_cfaufnr, A::auf_nstatus), {nummer});
        if (!treffer)
            treffer = auftragLesen(database, db::sqlText(u"RTRIM({}) = ? AND {} IN (10, 1111)", A::auf_cfaufnr, A::auf_nstatus), {nummer});
        // An unknown number does not stop the save: the text stays and the link becomes 0.
        auftrag = treffer ? treffer->id : 0;
        frame::setStatusText({});
    }
    // An empty postal block comes from the supplier's (or the contact's) stored block.
    if (c.value(n(S::bes_mans)).toString().trimmed().isEmpty()) {
        // The contact's address goes before the supplier's. If both are 0 the block stays empty.
        const qint64 kontakt = c.value(n(S::bes_nadrid3)).toInt();
        const qint64 adresse = kontakt != 0 ? kontakt : c.value(n(S::bes_nadrid)).toInt();
        if (adresse != 0) {
            namespace N = F::anschrift;
            db::Database& database = session_.database();
            QSqlQuery q = database.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 0 AND \"row_deleted\" = %1 ORDER BY {}", N::ans_mans,
                                                    N::kTable, N::ans_nadrid, N::ans_nstans, N::ans_nid)
                                            .arg(database.falseLiteral()),
                                        {adresse});
            // A stored block that is itself blank is not copied, so the field is not touched for
            // nothing.
            if (q.next() && !q.value(0).toString().trimmed().isEmpty())
                c.setValue(n(S::bes_mans), db::Value::memo(q.value(0).toString()));
        }
    }
    // Asked only at the OK of a document not yet saved through this object. Either answer is
    // written, so a No clears the mark.
    if (neu_ && ausOk && mangelFrage(art) && glob(QStringLiteral("Bestellung in Folge von Mangel")) == u"1")
        c.setValue(n(S::bes_lmangel),
                   db::Value(frame::basemsgbox(QStringLiteral("Handelt es sich um eine Nachbestellung in Folge von Mangel?"),
                                               frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("mivo")) == frame::ResultYes));
    return true;
}

// The final number inside the save's transaction: drawn again while another document of the
// same kind holds it (a taken number stays consumed). False when the range has a mask but gives
// no usable number.
bool PurchaseDocument::nummerZiehen(db::Cursor& c) {
    db::Database& database = session_.database();
    frame::NeueNummer args;
    args.ckey = ckey_;
    // The number is drawn for the document's own date and sales document number, not for today.
    args.ddatum = c.value(n(S::bes_dbdate)).toDate();
    args.lentguelt = true;
    args.nzentrale = 0;
    args.cprojekt = c.value(n(S::bes_caufnr)).toString().trimmed();
    QString key = ckey_;
    // The mask decides what an empty number means further down: with a mask the save must fail,
    // without one the document is stored without a number.
    const bool mitMaske = !frame::get_maske(database, key).isEmpty();
    // The document itself is excluded by its id, and other kinds may hold the same number. If 100
    // is taken by another document of this kind, the next round draws 101.
    const QString vergeben = db::sqlText(u"SELECT COUNT(*) FROM {} WHERE RTRIM({}) = ? AND {} = ? AND {} <> ? AND \"row_deleted\" = %1",
                                         S::kTable, S::bes_nextid, S::bes_nstatus, S::bes_nid)
                                 .arg(database.falseLiteral());
    // The limit ends the search if the range keeps giving numbers that are taken; after 1000 tries
    // the save is refused.
    for (int versuch = 0; versuch < 1000; ++versuch) {
        const QString nummer = frame::neue_nummer(database, args).trimmed();
        if (nummer.isEmpty()) {
            if (mitMaske)
                return false;
            c.setValue(n(S::bes_nextid), QString());
            return true;
        }
        if (database.scalar(vergeben, {nummer, c.value(n(S::bes_nstatus)).toInt(), c.id()}).toInt() == 0) {
            c.setValue(n(S::bes_nextid), nummer);
            return true;
        }
    }
    return false;
}

// The common path of all saves. False means nothing was written; the user's edits stay in the
// buffer so that the save can be tried again.
bool PurchaseDocument::sichern(bool keineMeldungen, bool ausOk, bool mitRuecksendung) {
    db::Cursor& c = bestell();
    // Without a current row there is nothing to save, and no message is shown.
    if (c.eof() || c.bof())
        return false;
    qint64 auftrag = 0;
    // The checks may open dialogs, so they run before the transaction begins and no question keeps
    // it open.
    if (!pruefen(keineMeldungen, ausOk, auftrag))
        return false;
    const qint64 id = c.id();
    const int art = int(c.value(n(S::bes_nstatus)).toInt());
    // What the save sets in the buffer, to be given back when the writing fails.
    const QStringList gesetzt{n(S::bes_nextid), n(S::bes_naufid), n(S::bes_manhang), n(S::bes_lanhang), n(S::bes_nzeugnis),
                              n(S::bes_lueber),  n(S::bes_lerledigt)};
    // Taken after the checks: the postal block and the mark bes_lmangel that pruefen may have
    // filled are not among these fields and stay in the buffer after a failure.
    std::vector<std::pair<QString, db::Value>> vorher;
    for (const QString& f : gesetzt)
        vorher.emplace_back(f, c.value(f));
    // Finds the document again by id, since the cursor may have moved meanwhile, and sets only
    // values that differ, so that unchanged fields are not written to.
    const auto zuruecksetzen = [&] {
        if (c.locateById(id))
            for (const auto& [f, v] : vorher)
                if (!(c.value(f) == v))
                    c.setValue(f, v);
    };
    db::Database& database = session_.database();
    database.begin(db::Database::TxMode::Immediate);
    try {
        // nid_ stays 0 until a save has succeeded. A failed first save therefore draws again next
        // time, and later saves keep their number.
        if (nid_ == 0 && !nummerZiehen(c)) {
            // Rolled back before the message, so the transaction does not wait for the user.
            database.rollback();
            zuruecksetzen();
            frame::basemsgbox(QStringLiteral("Für den Beleg konnte keine Nummer vergeben werden; er wurde nicht gespeichert."),
                              frame::IconStop, QStringLiteral("Speichern"));
            return false;
        }
        // Written only when it differs, so that an unchanged link does not count as an edit.
        if (!(c.value(n(S::bes_naufid)) == db::Value(auftrag)))
            c.setValue(n(S::bes_naufid), auftrag);
        QString anhang = c.value(n(S::bes_manhang)).toString();
        // A list made of blanks or line breaks alone becomes truly empty; otherwise the flag set
        // below would report an attachment.
        if (anhang.trimmed().isEmpty() && !anhang.isEmpty()) {
            anhang.clear();
            c.setValue(n(S::bes_manhang), db::Value::memo(anhang));
        }
        if (c.value(n(S::bes_lanhang)).toBool() != !anhang.isEmpty())
            c.setValue(n(S::bes_lanhang), db::Value(!anhang.isEmpty()));
        frame::setStatusText(QStringLiteral("Setze Status für Zeugnis"));
        // Both work on the header buffer and must come before commitAll, which stores what they
        // set together with the rest.
        rechnungstellungPruefen(c);
        zeugnissePruefen(c);
        // Writes all changed tables of the session, not just the header, inside the transaction
        // begun above.
        const db::CommitResult result = session_.commitAll();
        if (!result) {
            database.rollback();
            zuruecksetzen();
            frame::setStatusText({});
            // A conflict shows that somebody else changed the data and lists the details; other
            // failures show the database error.
            frame::detailmsgbox(result.conflicts.empty()
                                    ? QStringLiteral("Der Beleg konnte nicht gespeichert werden.")
                                    : QStringLiteral("Der Beleg wurde inzwischen von einem anderen Benutzer geändert. Bitte laden "
                                                     "Sie ihn neu; Ihre Änderungen bleiben erhalten."),
                                result.conflicts.empty() ? result.error : result.conflictText(), frame::IconStop,
                                QStringLiteral("Speichern"));
            return false;
        }
        // Runs after commitAll, when the positions are in the database, and still inside the
        // transaction, so it is undone with the save if a later step fails.
        if (lpruefen_ && (art == 0 || art == 1))
            bestellstatusPruefen(session_, id);
        // A posting that is refused throws and lands in the handler below, which takes back the
        // document as well.
        if (mitRuecksendung && lagerAusgabeBeiDruck(art))
            ruecksendungBuchen(session_, context_, id);
        database.commit();
    } catch (const std::exception& e) {
        // The failure may come from a point where the transaction has already ended, so it is
        // rolled back only while still open.
        if (database.inTransaction())
            database.rollback();
        zuruecksetzen();
        frame::setStatusText({});
        frame::basemsgbox(QStringLiteral("Der Beleg wurde nicht gespeichert:\n%1").arg(QString::fromUtf8(e.what())), frame::IconStop,
                          QStringLiteral("Speichern"));
        return false;
    }
    frame::setStatusText({});
    // Set only after the commit: from here on the document counts as stored, and its id serves the
    // steps that follow the save.
    nid_ = id;
    neu_ = false;
    return true;
}

// The plain save: it does not post the goods of a return.
bool PurchaseDocument::speichern(bool keineMeldungen, bool ausOk) { return sichern(keineMeldungen, ausOk, false); }

// Saves with questions and with the return postings. A False from the order value check does not
// undo the save, which is already committed by then.
bool PurchaseDocument::speichern2() {
    if (!sichern(false, false, true))
        return false;
    return MinimunOrderValue(session_, nid_);
}

// Saving and closing: release question, save, minimum order value, stored order value, first
// rating. The first step that refuses ends the sequence, and steps already committed remain.
bool PurchaseDocument::ok() {
    db::Cursor& c = bestell();
    const int art = int(c.value(n(S::bes_nstatus)).toInt());
    // The box comes last in the condition, so it opens only for a kind that needs release, while
    // the order is unreleased, the setting is on and the user has right 42. Any answer but Yes
    // keeps the document open.
    if (freigabeFrage(art) && !c.value(n(S::bes_lfrei)).toBool() && glob(QStringLiteral("abfragefreibes")) == u"1" &&
        frame::berechtigung(ckey_, 42) &&
        frame::basemsgbox(QStringLiteral("Die Bestellung ist noch nicht Freigegeben,\ntrotzdem schließen ?"),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Speichern und schließen")) != frame::ResultYes)
        return false;
    if (!sichern(false, true, true))
        return false;
    if (!MinimunOrderValue(session_, nid_))
        return false;
    // Computed from the database after the save, so it includes the positions just written. It
    // needs a second, small commit of the header row, which is left out when the value has not
    // changed.
    const db::Decimal wert = BestellWert(session_.database(), nid_);
    if (c.locateById(nid_) && !(c.value(n(S::bes_ngeswert)).toDecimal() == wert)) {
        c.setValue(n(S::bes_ngeswert), db::Value::numeric(wert, 2));
        const db::CommitResult r = session_.commit(c, db::CommitScope::CurrentRow);
        if (!r) {
            frame::basemsgbox(QStringLiteral("Der Bestellwert konnte nicht gespeichert werden."), frame::IconStop, QStringLiteral("Speichern"));
            return false;
        }
    }
    // glob falls back to "0", so the rating also runs where this setting was never made.
    if (glob(QStringLiteral("neuLieferbew2")) == u"0")
        erstbewertung(nid_);
    return true;
}

// Gives a supplier its first rating once a set number of orders has been passed. It returns
// silently unless the supplier exists, has status 5 and has exactly the right number of orders.
void PurchaseDocument::erstbewertung(qint64 besid) {
    namespace D = F::adresse;
    db::Database& database = session_.database();
    const QString no = database.falseLiteral();
    const qint64 lieferant =
        database.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", S::bes_nadrid, S::kTable, S::bes_nid), {besid}).toLongLong();
    if (lieferant == 0)
        return;
    const QVariant status = database.scalar(
        db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1", D::adr_nstatus, D::kTable, D::adr_nid).arg(no), {lieferant});
    // The new status written below is 1, 2 or 3, so a supplier once rated no longer passes this
    // test.
    if (!status.isValid() || status.toInt() != 5)
        return;
    const QString section = QStringLiteral("Lieferantenbewertung");
    const int anzahl = glob(QStringLiteral("anzahl_bestell"), QStringLiteral("0"), section).toInt();
    const int bestellungen = database.scalar(db::sqlText(u"SELECT COUNT(*) FROM {} WHERE {} = ? AND {} = 0 AND \"row_deleted\" = %1",
                                                         S::kTable, S::bes_nadrid, S::bes_nstatus)
                                                 .arg(no),
                                             {lieferant})
                                 .toInt();
    // Tests for equality, not for at least: with the setting at 3 the rating happens when the
    // supplier has four undeleted documents of kind 0, and not at five.
    if (bestellungen != anzahl + 1)
        return;
    const double punkte = lieferantenbewertung(database, lieferant);
    const double a = glob(QStringLiteral("qkza"), {}, section).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    const double b = glob(QStringLiteral("qkzb"), {}, section).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
    // With limits 90 and 75, a score of 92.5 gives 1 and " A", 80 gives 2 and " B", 60 gives 3 and
    // " C". A score equal to a limit gets the better class.
    const int neu = punkte >= a ? 1 : punkte >= b ? 2 : 3;
    const QString text = neu == 1 ? QStringLiteral(" A") : neu == 2 ? QStringLiteral(" B") : QStringLiteral(" C");
    {
        // The status is written through a session of its own, apart from the buffers of the
        // document's session.
        db::DataSession eigene(database);
        stock::updateRow(eigene, D::kTable, D::adr_nid, lieferant, {{D::adr_nstatus, db::Value(neu)}});
    }
    bestellJournal(database, {0, 1, kJournalErstbewertung, text, lieferant, QStringLiteral("Erstbewertung")});
    frame::basemsgbox(QStringLiteral("Lieferant wurde jetzt nach 3 Lieferungen erstbewertet"), frame::IconInformation, QStringLiteral("mivo"));
}

// Average deduction over the supplier's positions on documents of kind 0 that have bdt_nlbwid set,
// taken from 100. Deductions of 10, 5 and 0 average 5 and give 95.
double lieferantenbewertung(db::Database& database, qint64 supplier) {
    const QString no = database.falseLiteral();
    const QVariant abzug = database.scalar(
        db::sqlText(u"SELECT AVG(b.{}) FROM {} b JOIN {} s ON s.{} = b.{} AND s.\"row_deleted\" = %1 "
                    u"WHERE s.{} = ? AND s.{} = 0 AND b.\"row_deleted\" = %1 AND b.{} <> 0",
                    B::bdt_npunkte, B::kTable, S::kTable, S::bes_nid, B::bdt_nbesid, S::bes_nadrid, S::bes_nstatus, B::bdt_nlbwid)
            .arg(no),
        {supplier});
    // The average over no rows is NULL, so a supplier without rated positions scores the full 100.
    return abzug.isValid() && !abzug.isNull() ? 100.0 - abzug.toDouble() : 100.0;
}

// Posts the goods of a return out of stock, position by position. It opens no transaction itself:
// it throws at the first refused posting and relies on the caller to roll back those made before.
void ruecksendungBuchen(db::DataSession& session, stock::StockContext& context, qint64 besid) {
    db::Database& database = session.database();
    const QString no = database.falseLiteral();
    struct Position {
        qint64 id, artikel, platz, adtid;
        db::Decimal menge, breit, hoch, dick;
        QDate datum;
        QString lsnr, charge;
    };
    // All positions are read into memory first, so their query is finished before the postings
    // write to the database.
    std::vector<Position> positionen;
    {
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {} FROM {} WHERE {} = ? AND "
                                                u"\"row_deleted\" = %1 ORDER BY {}",
                                                B::bdt_nid, B::bdt_nartid, B::bdt_nlplid, B::bdt_nadtid, B::bdt_nmenge, B::bdt_nbreit,
                                                B::bdt_nhoch, B::bdt_ndick, B::bdt_dldate2, B::bdt_clsnr, B::bdt_ccharge, B::kTable,
                                                B::bdt_nbesid, B::bdt_nid)
                                        .arg(no),
                                    {besid});
        const db::Row row(q);
        while (q.next())
            positionen.push_back({row.id(B::bdt_nid), row.id(B::bdt_nartid), row.id(B::bdt_nlplid), row.id(B::bdt_nadtid),
                                  stock::toDecimal(row.value(B::bdt_nmenge)), stock::toDecimal(row.value(B::bdt_nbreit)),
                                  stock::toDecimal(row.value(B::bdt_nhoch)), stock::toDecimal(row.value(B::bdt_ndick)),
                                  db::fromVariant(row.value(B::bdt_dldate2)).toDate(), row.text(B::bdt_clsnr), row.text(B::bdt_ccharge)});
    }
    // One posting for a position. The quantity is passed as a positive number and negated here, so
    // 5 pieces are posted as -5; the sales position varies per link, while place, batch and
    // dimensions come from the position.
    const auto buchen = [&](const Position& p, const db::Decimal& menge, qint64 adtid) {
        stock::Buchung b;
        b.nbdtid = p.id;
        b.nartid = p.artikel;
        b.nmenge = -menge;
        b.nplaid = p.platz;
        b.ddatum = p.datum;
        b.clsnr = p.lsnr;
        b.nadtid = adtid;
        b.nb = p.breit;
        b.nh = p.hoch;
        b.cser = p.charge;
        b.ndick = p.dick;
        b.nek = db::Decimal();
        const stock::PostingResult r = stock::lagbuchen(context, session, b);
        // A refused posting is turned into an exception, so that it cannot be overlooked and the
        // whole save fails with its message.
        if (!r.wentThrough())
            throw db::DbError(db::DbErrorKind::Other, r.cerror);
    };
    for (const Position& p : positionen) {
        struct Link {
            qint64 id, adtid;
            db::Decimal menge;
        };
        std::vector<Link> links;
        // Links with no quantity are left out, so a position whose links are all at zero is
        // treated below as having none.
        QSqlQuery q = database.exec(db::sqlText(u"SELECT {}, {}, {} FROM {} WHERE {} = ? AND {} > 0 AND \"row_deleted\" = %1 ORDER BY {}",
                                                L::aub_nid, L::aub_nadtid, L::aub_nmenge, L::kTable, L::aub_nbdtid, L::aub_nmenge, L::aub_nid)
                                        .arg(no),
                                    {p.id});
        const db::Row row(q);
        while (q.next())
            links.push_back({row.id(L::aub_nid), row.id(L::aub_nadtid), stock::toDecimal(row.value(L::aub_nmenge))});
        q.finish();
        // Without links the position's full quantity is posted against its own sales position, and
        // a quantity of zero posts nothing. With links, only the link quantities are posted.
        if (links.empty()) {
            if (!p.menge.isZero())
                buchen(p, p.menge, p.adtid);
            continue;
        }
        // A link without a sales position reverses every posting of the position: it goes first,
        // so that the links after it reverse and post only their own pair.
        std::stable_partition(links.begin(), links.end(), [](const Link& l) { return l.adtid == 0; });
        for (const Link& l : links) {
            // Records on the link the quantity being posted. Two links of 2 and 3 pieces get
            // aub_nmenge2 of 2 and 3 and lead to postings of -2 and -3, each against its own sales
            // position.
            stock::updateRow(session, L::kTable, L::aub_nid, l.id, {{L::aub_nmenge2, db::Value::numeric(l.menge, 3)}});
            buchen(p, l.menge, l.adtid);
        }
    }
}

}  // namespace mivo::purchase
