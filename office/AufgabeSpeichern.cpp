// OK of the task editor: the checks first (period, collisions, the address questions), then
// every row in one transaction, so a refusal or a failure leaves nothing behind.
#include "frame/dialogs/NichtVerfuegbar.h"
#include "office/Aufgabe.h"

#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "office/AufgabenUebergabe.h"
#include "office/Erinnerungen.h"
#include "office/Messmittel.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/LiveRows.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSet>
#include <QSqlQuery>

namespace mivo::office {

namespace T = mivo::fields::aufgaben;
namespace U = mivo::fields::aufuser;
namespace M = mivo::fields::messages;
namespace AD = mivo::fields::adresse;

namespace {
QString n(const char* name) { return QString::fromLatin1(name); }
const QString kEingabefehler = QStringLiteral("Eingabefehler");
constexpr int kAngebot = 2;
constexpr int kInformation = 999;

// Returns the parent id of a live address, 0 when it has no parent, and -1 when no live row with
// this id exists. Callers must keep 0 and -1 apart.
qint64 oberadresse(db::Database& db, qint64 adresse) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", AD::adr_nadrid, AD::kTable, AD::adr_nid) + db::liveRows(db),
                          {adresse});
    return q.next() ? std::max<qint64>(0, q.value(0).toLongLong()) : -1;
}

std::vector<qint64> ansprechpartner(db::Database& db, qint64 firma) {
    std::vector<qint64> out;
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND ", AD::adr_nid, AD::kTable, AD::adr_nadrid) + db::liveRows(db),
                          {firma});
    while (q.next())
        out.push_back(q.value(0).toLongLong());
    return out;
}

// Without a recipient or a text nothing is inserted, so callers may pass a creator id of 0
// unchecked.
void nachricht(db::DataSession& s, qint64 von, qint64 an, int typ, qint64 aufgabe, const QString& text) {
    if (an <= 0 || text.isEmpty())
        return;
    s.insertRow(n(M::kTable), {{n(M::mes_text), text}, {n(M::mes_nvon), von}, {n(M::mes_nan), an}, {n(M::mes_ntyp), typ},
                               {n(M::mes_naufid), aufgabe}});
}
}  // namespace

// Collects the addresses whose date the save will set; an empty result means none. Only
// appointments (kind 1) with an address ask anything. The given address comes first, then the
// company if accepted, then the contacts if accepted.
std::vector<qint64> Aufgabe::adressenFragen() {
    std::vector<qint64> out;
    const qint64 adresse = zeile().value(n(T::auf_nadrid)).toInt();
    if (art() != 1 || adresse <= 0)
        return out;
    db::Database& db = database();
    const qint64 firma = oberadresse(db, adresse);
    if (firma < 0)
        return out;
    out.push_back(adresse);
    // The contacts offered depend on the first answer. For address 12 under company 5, yes looks
    // up the contacts of 5 and no looks up those of 12. In the first case 12 is itself among the
    // contacts found, which is why the loop below skips it.
    qint64 eltern = adresse;
    if (firma > 0 && frame::basemsgbox(QStringLiteral("Möchten Sie diesen Termin auch bei der Firmenadresse eintragen ?"),
                                       frame::ButtonsYesNo | frame::IconQuestion) == frame::ResultYes) {
        out.push_back(firma);
        eltern = firma;
    }
    const std::vector<qint64> kontakte = ansprechpartner(db, eltern);
    if (!kontakte.empty() && frame::basemsgbox(QStringLiteral("Möchten Sie diesen Termin bei allen Ansprechpartnern eintragen ?"),
                                               frame::ButtonsYesNo | frame::IconQuestion) == frame::ResultYes)
        for (qint64 k : kontakte)
            if (k != adresse)
                out.push_back(k);
    return out;
}

// Checks run first and return before anything is written; the end is settled before the collision
// search because that needs the whole period. From the transaction on, every failure path returns
// without reaching `tx.commit()`, and the state flags are reset only after it, so a retry still
// knows what is new or changed.
bool Aufgabe::speichern(const KollisionsFrage& kollision) {
    db::Cursor& c = zeile();
    const std::optional<QTime> startzeit = uhrzeitLesen(beginnZeit());
    // An all-day entry may have an unreadable time, but a valid start date is needed in every
    // case.
    if (!startzeit && !ganztags()) {
        frame::basemsgbox(QStringLiteral("Die Uhrzeit „%1“ ist nicht lesbar. Bitte geben Sie sie als hh:mm ein.").arg(beginnZeit()),
                          frame::IconExclamation, kEingabefehler);
        return false;
    }
    if (!beginnDatum().isValid()) {
        frame::basemsgbox(QStringLiteral("Bitte geben Sie das Datum des Beginns ein."), frame::IconExclamation, kEingabefehler);
        return false;
    }
    const QDateTime start = beginn();
    const int k = art();
    QDateTime ende;
    if (k != 101) {
        // Choices from the end time list carry a duration, as in "09:30 (1,00 Std)"; the first
        // five characters are the time itself.
        const std::optional<QTime> endzeit = uhrzeitLesen(endeZeit_.left(5));
        if (!ganztags() && !endzeit) {
            frame::basemsgbox(QStringLiteral("Die Uhrzeit „%1“ ist nicht lesbar. Bitte geben Sie sie als hh:mm ein.").arg(endeZeit_),
                              frame::IconExclamation, kEingabefehler);
            return false;
        }
        if (!endeDatum_.isValid()) {
            frame::basemsgbox(QStringLiteral("Bitte geben Sie das Enddatum ein."), frame::IconExclamation, kEingabefehler);
            return false;
        }
        // Dereferencing `endzeit` is valid here because the check above has already returned for a
        // timed entry without one. An all-day entry ends at 23:59 of its end date.
        ende = QDateTime(endeDatum_, ganztags() ? QTime(23, 59) : *endzeit);
    } else {
        // A follow-up shows no end; it keeps the one it has, never before its start.
        ende = std::max(c.value(n(T::auf_tdateend)).toDateTime(), start);
    }
    // Equal start and end pass, so an entry of zero length can be saved.
    if (start > ende) {
        frame::basemsgbox(QStringLiteral("Das Enddatum liegt vor dem Beginn !"), frame::IconExclamation, kEingabefehler);
        return false;
    }
    db::Database& db = database();
    // Follow-up kinds, above 100, are not checked for collisions. Without a callback the hits are
    // ignored and the save goes on; with one, its refusal ends the save before any row is touched.
    if (k < 100) {
        const std::vector<KollisionZeile> treffer = kollisionen(db, benutzer_, id_, start, ende);
        if (!treffer.empty() && kollision && !kollision(treffer))
            return false;
    }
    // Asked before the transaction starts, so no transaction stays open while a question waits for
    // its answer.
    const std::vector<qint64> adressen = adressenFragen();
    const bool outlook = frame::getsetting(QStringLiteral("outlookaufgaben"), QStringLiteral("0")).toString().trimmed() == u"1";
    const bool tobit = frame::getsetting(QStringLiteral("tobitaufgaben"), QStringLiteral("0")).toString().trimmed() == u"1";
    // A missing handover does not cancel the save; it is only remembered here and told once the
    // commit is done.
    bool uebergabeFehlt = false;
    try {
        db::Transaction tx(db);
        c.setValue(n(T::auf_tdateend), db::Value(ende));
        // The reminder time is derived afresh from the start at each save: a start at 09:00 with a
        // lead of 900 seconds gives 08:45. This has to precede `schreiben`, which reads the time
        // back from the row for the reminders. Kind 101 keeps the reminder time already in its
        // row.
        if (k != 101 && !vorlauf_.eintraege.empty()) {
            const qint64 vor = vorlauf_.eintraege[std::size_t(vorlauf_.index)].sekunden;
            c.setValue(n(T::auf_tnotify), db::Value(start.addSecs(-vor)));
            c.setValue(n(T::auf_nabzug), db::Value(vor));
        }
        const qint64 adresse = c.value(n(T::auf_nadrid)).toInt();
        if (adresse > 0) {
            const qint64 eltern = oberadresse(db, adresse);
            // A parent of 0 is stored too and clears an earlier one; only an address without a
            // live row leaves the field as it was.
            if (eltern >= 0)
                c.setValue(n(T::auf_nadrid2), db::Value(eltern));
        }
        // Must run before `commitAll`, because it adds the reminders, messages and assignments
        // through the same session.
        schreiben(start, ende, adressen);
        if (outlook || tobit) {
            if (const auto& f = aufgabenUebergabe().uebergeben)
                f(*session_, id_, outlook, tobit);
            else
                uebergabeFehlt = true;
        }
        const db::CommitResult r = session_->commitAll();
        if (!r) {
            // No conflicts means the write itself failed, so the error text is shown; otherwise
            // another user changed the entry in the meantime and the conflicts are listed.
            if (r.conflicts.empty())
                frame::detailmsgbox(QStringLiteral("Der Eintrag konnte nicht gespeichert werden."), r.error, frame::IconStop, ueberschrift());
            else
                frame::detailmsgbox(QStringLiteral("Der Eintrag wurde inzwischen von einem anderen Benutzer geändert."), r.conflictText(),
                                    frame::IconStop, ueberschrift());
            return false;
        }
        // Entries that gave an article up to this one list their instruments again.
        for (qint64 andere : messmittelAndere_) {
            db::DataSession gespeichert(db);
            messmittel(gespeichert, andere);
        }
        tx.commit();
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, ueberschrift());
        return false;
    }
    if (uebergabeFehlt)
        frame::nichtVerfuegbar("uebergeben", QString::fromUtf8(kUebergabeNichtVerfuegbar), frame::IconInformation);
    // The saved state becomes the new baseline. A second save from the same editor then sends no
    // repeated offers and reports completion only if it changes again.
    messmittelAndere_.clear();
    neu_ = false;
    lRemember_ = lnew_ = false;
    besitzerBeimOeffnen_ = c.value(n(T::auf_nuser)).toInt();
    erledigtBeimOeffnen_ = c.value(n(T::auf_lerledigt)).toBool();
    frame::AppContext& ctx = frame::appContext();
    ctx.refresh.laktualisieren = true;
    ctx.refresh.lneuereintrag = true;
    ctx.nav.akt_nid = id_;
    return true;
}

// Steps inside the transaction: reminders, assignments, messages, address dates.
void Aufgabe::schreiben(const QDateTime& start, const QDateTime&, const std::vector<qint64>& adressen) {
    db::Cursor& c = zeile();
    // Old reminders go first, since the end of this method writes the new set. If the entry no
    // longer has its reminder switched on, the deletion is all that happens.
    if (lRemember_)
        erinnerungenLoeschen(*session_, id_);
    db::Cursor& zu = *session_->cursor(n(kZuordnungen));
    // Rows that are not visible do not count as assignments, here or in the loop further down.
    bool zugeordnet = false;
    for (int row = 0; row < zu.rowCount() && !zugeordnet; ++row)
        zugeordnet = zu.isVisible(row);
    const qint64 besitzer = c.value(n(T::auf_nuser)).toInt();
    // An entry without assignments falls to its owner. This has to happen before the loop over the
    // assignments, or the owner would get no reminder.
    if (!zugeordnet && besitzer > 0)
        mitarbeiterHinzufuegen({besitzer});

    const QString betreff = c.value(n(T::auf_cbetreff)).toString().trimmed();
    const qint64 ersteller = c.value(n(T::auf_nuser2)).toInt();
    const bool erledigt = c.value(n(T::auf_lerledigt)).toBool();
    // The creator is told only when the done flag differs from its value at opening and someone
    // else is saving.
    if (erledigt != erledigtBeimOeffnen_ && benutzer_ != ersteller)
        nachricht(*session_, benutzer_, ersteller, kInformation, id_,
                  (erledigt ? QStringLiteral("Die Aufgabe wurde fertiggestellt") : QStringLiteral("Die Aufgabe wurde auf nicht fertiggestellt gesetzt")) +
                      QLatin1Char('\r') + betreff);

    const int k = art();
    // Kinds other than 0 and 1 leave the text empty, which suppresses the offer in the loop below.
    const QString angebot = k == 0   ? QStringLiteral("Sie haben eine neue Aufgabe übertragen bekommen:")
                            : k == 1 ? QStringLiteral("Für Sie ist ein Termin eingetragen worden:")
                                     : QString();
    std::vector<qint64> erinnert;
    const int f = zu.fieldIndex(n(U::afu_nperid));
    for (int row = 0; row < zu.rowCount(); ++row) {
        if (!zu.isVisible(row))
            continue;
        // One assignment can stand for several persons, so messages and reminders are handled per
        // member rather than per row.
        for (qint64 p : mitglieder(*session_, zu.value(row, f).toInt())) {
            // The owner at opening and the saving user get no offer, but like everyone else they
            // are added to the reminder list.
            if (lnew_ && !angebot.isEmpty() && p != besitzerBeimOeffnen_ && p != benutzer_)
                nachricht(*session_, benutzer_, p, kAngebot, id_, angebot + QLatin1Char('\r') + betreff);
            erinnert.push_back(p);
        }
    }
    if (c.value(n(T::auf_lnotify)).toBool() && lRemember_)
        erinnerungenSchreiben(*session_, id_, c.value(n(T::auf_tnotify)).toDateTime(), erinnert);
    // Only the date of the start is stored at the addresses; the time of day is dropped.
    for (qint64 a : adressen)
        session_->updateWhere(n(AD::kTable), {{n(AD::adr_dtermin), start.date()}}, db::sqlText(u"{} = ?", AD::adr_nid), {a});
}

}  // namespace mivo::office
