/*
 * Books one manual stock entry as one or two calls of lagbuchen and reports the outcome in a
 * single message. laufen checks the article, turns the mode into its halves, has vorbereiten build
 * or refuse a Buchung for each, and only then posts them in one transaction. Refusals travel up as
 * Ablehnung texts, exceptions as user error texts, and both become a message through abgelehnt.
 * The closing message box opens after laufen has returned, so the transaction is already over
 * while the user reads it.
 */
#include "stock/postings/Bestandsbuchung.h"

#include "frame/data/StandardHooks.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "platform/db/Value.h"
#include "stock/LagBuchen.h"
#include "stock/RowWriter.h"
#include "stock/postings/AuftragsPosition.h"
#include "schema/Fields.h"

#include <variant>

namespace mivo::stock::postings {

namespace F = mivo::fields;
namespace R = F::artikel;
namespace P = F::lagerplatz;
namespace L = F::lagerbewegungen;

namespace {

// The kinds of one posting: the issue as entered, the receipt, the receipt at the target
// place, the receipt for the target position.
enum class Art { Abgang = 1, Zugang = 2, ZugangZielort = 3, ZugangZielposition = 4 };

// A type of its own for the reason, so that a variant can hold either a result or a refusal and
// callers tell them apart with get_if.
struct Ablehnung {
    QString text;
};

// Step 5: the place whose trimmed name is the trimmed text; the id in the box is not used.
std::variant<qint64, Ablehnung> lagerortNachName(db::Database& db, const QString& text) {
    const QString sql = db::sqlText(u"SELECT {} FROM {} WHERE TRIM({}) = ? AND \"row_deleted\" = %1 ORDER BY {}", P::lpl_nid,
                                    P::kTable, P::lpl_cbez, P::lpl_nid)
                            .arg(db.falseLiteral());
    // Two ids are enough to tell none, one and ambiguous apart, so reading stops there.
    const std::vector<qint64> ids = db.read(sql, {text.trimmed()}, [](QSqlQuery& q) {
        std::vector<qint64> out;
        while (q.next() && out.size() < 2)
            out.push_back(q.value(0).toLongLong());
        return out;
    });
    if (ids.empty())
        return Ablehnung{QStringLiteral("Lagerort nicht gefunden")};
    if (ids.size() > 1)
        return Ablehnung{QStringLiteral("Bezeichnung des Lagerortes nicht eindeutig")};
    // The posting routine takes place 0 as leave to choose a place itself, so it must not pass as
    // the place the user named.
    if (ids.front() == 0)
        return Ablehnung{QStringLiteral("Kein Lagerort")};
    return ids.front();
}

// Steps 1 and 4 to 9 of one posting: its arguments, or why it is refused.
std::variant<Buchung, Ablehnung> vorbereiten(db::Database& db, const BestandsbuchungEingabe& e, Art art, bool umbuchung) {
    // Only the receiving half of a transfer reads the second fields: moving between places keeps
    // the source position for both halves, moving between orders keeps the source place for both.
    const QString ort = art == Art::ZugangZielort ? e.lagerort2 : e.lagerort;
    const qint64 position = art == Art::ZugangZielposition ? e.nadtid2 : e.nadtid;
    Buchung b;
    b.nartid = e.artikel;
    // A quantity of 5 becomes -5 for the issue and 5 for a receipt. An issue entered as -5 becomes
    // 5 and so adds stock; a receipt takes the absolute value, so its sign does not matter.
    b.nmenge = art == Art::Abgang ? -e.menge : e.menge.abs();
    const auto platz = lagerortNachName(db, ort);
    if (const auto* a = std::get_if<Ablehnung>(&platz))
        return *a;
    b.nplaid = std::get<qint64>(platz);
    // The lock is read again at posting time, since the position arrives here as a bare key.
    if (positionGesperrt(db, position))
        return Ablehnung{kAuftragGesperrt};
    if (e.menge.isZero())
        return Ablehnung{QStringLiteral("Bitte geben Sie eine Menge ein")};
    // Entered negative, the issuing half would receive as well: stock at both places from nothing.
    if (umbuchung && e.menge.sign() < 0)
        return Ablehnung{QStringLiteral("Negative Mengen können nicht umgebucht werden. Bitte geben Sie die Menge positiv ein "
                                        "und wählen Sie die Richtung über die Lagerorte.")};
    b.ddatum = e.datum.isValid() ? e.datum : QDate::currentDate();
    // The default text follows the sign of the booked quantity, not the mode: an issue entered as
    // -5 is booked as 5 and gets "Zugang". Zero has been refused above.
    b.clsnr = !e.buchungstext.trimmed().isEmpty() ? e.buchungstext
              : b.nmenge.sign() > 0                ? QStringLiteral("Zugang")
                                                   : QStringLiteral("Abgang");
    b.lnorevert = true;
    b.nadtid = position;
    b.nb = e.breite;
    b.nh = e.laenge;
    b.ndick = e.staerke;
    b.cser = e.charge;
    b.lxres = false;
    b.dresdatum = e.reservierenBis;
    // The list's row counts only while length, width and place still agree with the entry; after
    // an edit the parcel id is left unset. The receipt at another target place fails the place
    // comparison, so it does not carry the source parcel.
    if (e.gewaehlt && e.gewaehlt->laenge == e.laenge && e.gewaehlt->breite == e.breite && e.gewaehlt->platzid == b.nplaid)
        b.nalaid2 = e.gewaehlt->alaid;
    b.lstuckliste = false;
    b.nek = e.preis;
    b.lbestandsbuchung = true;
    b.cdetails = e.details;
    return b;
}

// Steps 2 and 3: the article must exist; a non-stock article may become one.
std::optional<Ablehnung> artikelPruefen(StockContext& context, const BestandsbuchungEingabe& e) {
    db::Database& db = *context.database;
    // An id of 0 or less skips the query and leaves the value invalid, so it meets the same
    // refusal as an article that is deleted or not in the table.
    const QVariant lager = e.artikel > 0 ? db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND \"row_deleted\" = %1",
                                                                  R::art_llager, R::kTable, R::art_nid)
                                                          .arg(db.falseLiteral()),
                                                      {e.artikel})
                                         : QVariant();
    if (!lager.isValid() || lager.isNull())
        return Ablehnung{QStringLiteral("Bitte gültigen Artikel eingeben")};
    if (!db::fromVariant(lager).toBool() &&
        frame::basemsgbox(QStringLiteral("Dieser Artikel ist kein Lagerartikel, trotzdem Lagerbuchung durchführen?"),
                          frame::ButtonsYesNo + frame::IconQuestion, QStringLiteral("Lagerbuchung")) == frame::ResultYes) {
        // The flag is saved and committed in a transaction of its own before the halves are
        // tested, so a refusal later in the run does not take it back.
        db::DataSession session(db);
        frame::attachStandardHooks(session, context.userId);
        db::Transaction tx(db);
        updateRow(session, R::kTable, R::art_nid, e.artikel, {{R::art_llager, db::Value(true)}});
        tx.commit();
    }
    // Answered No, the routine refuses with "Kein Lagerteil".
    return std::nullopt;
}

BestandsbuchungMeldung abgelehnt(const QString& text) {
    BestandsbuchungMeldung m;
    m.text = text;
    m.icon = frame::IconStop;
    m.abgelehnt = true;
    // The lock is recognised by comparing the whole text, so it has to arrive here as the
    // unchanged constant to get the title and the five seconds.
    if (text == kAuftragGesperrt) {
        m.titel = QStringLiteral("Gesperrt");
        m.sekunden = 5;
    }
    return m;
}

// A posting can go through and still carry a text in cerror; that notice then replaces the plain
// "gebucht".
BestandsbuchungMeldung ausgang(const PostingResult& r) {
    if (!r.wentThrough())
        return abgelehnt(r.cerror);
    BestandsbuchungMeldung m;
    m.text = r.status == PostingStatus::PostedWithNotice && !r.cerror.isEmpty() ? r.cerror : QStringLiteral("gebucht");
    m.icon = frame::IconInformation;
    return m;
}

BestandsbuchungMeldung laufen(StockContext& context, const BestandsbuchungEingabe& e) {
    db::Database& db = *context.database;
    // The article comes first because its check may ask the user a question, and no posting
    // transaction is open yet at this point.
    if (const auto a = artikelPruefen(context, e))
        return abgelehnt(a->text);
    const bool umbuchung = e.art == Buchungsart::UmbuchenLagerort || e.art == Buchungsart::UmbuchenAuftrag;
    std::vector<Art> arten;
    switch (e.art) {
    case Buchungsart::AusDemLager: arten = {Art::Abgang}; break;
    case Buchungsart::InsLager: arten = {Art::Zugang}; break;
    case Buchungsart::UmbuchenLagerort: arten = {Art::Abgang, Art::ZugangZielort}; break;
    case Buchungsart::UmbuchenAuftrag: arten = {Art::Abgang, Art::ZugangZielposition}; break;
    }
    // Every half tested before anything is booked.
    std::vector<Buchung> haelften;
    // The issue stands before the receipt in both transfer modes, and the refusal of the first
    // failing half is the one reported.
    for (Art art : arten) {
        auto v = vorbereiten(db, e, art, umbuchung);
        if (const auto* a = std::get_if<Ablehnung>(&v))
            return abgelehnt(a->text);
        haelften.push_back(std::get<Buchung>(v));
    }
    db::DataSession session(db);
    frame::attachStandardHooks(session, context.userId);
    try {
        db::Transaction tx(db, db::Database::TxMode::Immediate);
        PostingResult letzte;
        for (const Buchung& b : haelften) {
            letzte = lagbuchen(context, session, b);
            // A refused half gives up the transaction: the other half is not left alone.
            if (!letzte.wentThrough())
                return abgelehnt(umbuchung ? QStringLiteral("Die Umbuchung wurde nicht durchgeführt: %1").arg(letzte.cerror)
                                           : letzte.cerror);
        }
        // Reached only when every half went through; the return inside the loop leaves the
        // transaction uncommitted.
        tx.commit();
        return ausgang(letzte);
    } catch (const std::exception& ex) {
        // The transaction object is destroyed before this handler runs, so the message is built
        // with the transaction already ended.
        return abgelehnt(frame::userErrorMessage(ex));
    }
}

}  // namespace

// The outer try catches what laufen throws outside its own try block, such as a failing query
// during the checks, so that the run still ends with a message.
BestandsbuchungMeldung bestandsbuchungBuchen(StockContext& context, const BestandsbuchungEingabe& eingabe) {
    BestandsbuchungMeldung m;
    try {
        m = laufen(context, eingabe);
    } catch (const std::exception& ex) {
        m = abgelehnt(frame::userErrorMessage(ex));
    }
    frame::basemsgbox(m.text, m.icon, m.titel, m.sekunden);
    return m;
}

// Texts that differ only in outer blanks are grouped and counted as one; equally frequent texts
// follow alphabetically.
QStringList fruehereBuchungstexte(db::Database& db) {
    const QString sql = db::sqlText(u"SELECT TRIM({}), COUNT(*) FROM {} WHERE {} = 0 AND \"row_deleted\" = %1 AND TRIM({}) <> '' "
                                    u"GROUP BY TRIM({}) ORDER BY COUNT(*) DESC, TRIM({})",
                                    L::lag_nlnr, L::kTable, L::lag_nbtdid, L::lag_nlnr, L::lag_nlnr, L::lag_nlnr)
                            .arg(db.falseLiteral());
    return db.read(sql, {}, [](QSqlQuery& q) {
        QStringList out;
        // The rows arrive sorted by use, so stopping at 100 drops the least used texts.
        while (q.next() && out.size() < 100)
            out << q.value(0).toString();
        return out;
    });
}

}  // namespace mivo::stock::postings
