/*
 * Keeps a vehicle's TÜV series and inspection appointment in step with the vehicle row, working in
 * buffers of the session. tuevSerieOeffnen has to run first: it opens the task and rule buffers
 * under fixed aliases, and tuevSerieAnlegen and tuevSerieAendern fetch them by those names.
 * inspektionsTermin opens its own buffers. The links live in the vehicle row, `fzg_nserid` for the
 * series and `fzg_naufid` for the inspection, and are written back whenever a task is made. There
 * is no save call here, so that step stays with the caller.
 */
#include "office/Fahrzeug.h"

#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

namespace mivo::office {

namespace {
namespace FZ = mivo::fields::fahrzeug;
namespace AF = mivo::fields::aufgaben;
namespace TR = mivo::fields::terminserie;
namespace ER = mivo::fields::auferinner;
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kCr = QStringLiteral("\r");

QString datumText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

// An appointment of the vehicle, kind 1, priority 2, reminder on, owned by the user.
void terminFuellen(db::Cursor& t, const db::Cursor& fahrzeug, const QString& betreff, const QDate& tag, int benutzer,
                   const QDateTime& jetzt) {
    t.setValue(n(AF::auf_ntyp), db::Value(qint64(1)));
    t.setValue(n(AF::auf_nprio), db::Value(qint64(2)));
    t.setValue(n(AF::auf_ddate), db::Value(tag));
    t.setValue(n(AF::auf_tdateend), db::Value(tag.startOfDay()));
    t.setValue(n(AF::auf_ctime), db::Value(QStringLiteral("00:00")));
    t.setValue(n(AF::auf_cbetreff), db::Value(betreff + fahrzeug.value(n(FZ::fzg_cbez)).toString().trimmed()));
    t.setValue(n(AF::auf_mmemo), db::Value::memo(fahrzeugMemo(fahrzeug)));
    t.setValue(n(AF::auf_nuser), db::Value(qint64(benutzer)));
    // `auf_nuser2` here and `auf_derst` below are filled only while empty, so refilling an
    // existing appointment keeps their first values, whereas `auf_dlaen` changes each time.
    if (t.value(n(AF::auf_nuser2)).toInt() == 0)
        t.setValue(n(AF::auf_nuser2), db::Value(qint64(benutzer)));
    t.setValue(n(AF::auf_lnotify), db::Value(true));
    t.setValue(n(AF::auf_tnotify), db::Value(tag.startOfDay()));
    if (!t.value(n(AF::auf_derst)).toDateTime().isValid())
        t.setValue(n(AF::auf_derst), db::Value(jetzt));
    t.setValue(n(AF::auf_dlaen), db::Value(jetzt));
}

// Besides testing for a row this moves the cursor to the first one, which the reads and writes
// after it rely on.
bool aufgabeDa(db::Cursor& c) { return c.first() && !c.eof(); }

// A buffer opened afresh: what an earlier, failed OK left in it is dropped.
db::Cursor& neuOeffnen(db::DataSession& session, const char* tabelle, const QString& alias, const db::OpenSpec& spec) {
    if (session.isOpen(alias))
        session.close(alias);
    return session.openTable(n(tabelle), alias, spec);
}

// The task's one reminder for the user, in the buffer `alias` (its earlier ones deleted).
void erinnerungPuffern(db::DataSession& session, const QString& alias, qint64 aufgabe, int benutzer, const QDateTime& wann) {
    db::Cursor& e = neuOeffnen(session, ER::kTable, alias, db::OpenSpec::byKey(n(ER::eri_naufid), aufgabe));
    // The old reminders are marked before the new row is appended; the other way round the loop
    // would mark the new one too.
    for (bool da = e.first(); da && !e.eof(); da = e.next())
        if (!e.isDeleted())
            e.markDeleted();
    e.appendWithDefaults();
    e.setValue(n(ER::eri_naufid), db::Value(aufgabe));
    e.setValue(n(ER::eri_nperid), db::Value(qint64(benutzer)));
    e.setValue(n(ER::eri_tnotify), db::Value(wann));
    e.setValue(n(ER::eri_lisnotify), db::Value(false));
}
}  // namespace

// Without a valid `fzg_dzul` the text ends right after its label, since datumText gives an empty
// string.
QString fahrzeugMemo(const db::Cursor& f) {
    return f.value(n(FZ::fzg_cbez)).toString().trimmed() + kCr + QStringLiteral("KFZ-Nr.:") +
           f.value(n(FZ::fzg_ckfz)).toString().trimmed() + kCr + QStringLiteral("Zulassung :") +
           datumText(f.value(n(FZ::fzg_dzul)).toDate());
}

QDate naechsterTuev(const Serienregel& regel, const QDate& heute) {
    // A rule that is not yearly, has `optJahr` 0 or lacks a valid start gives an empty date, the
    // same result as a rule with no further occurrence.
    if (regel.zeitpunkt != kJaehrlich || regel.optJahr == 0 || !regel.beginn.isValid())
        return {};
    const std::optional<Vorkommen> v = naechstesVorkommen(regel, heute);
    return v ? v->datum : QDate();
}

std::optional<Serienregel> tuevSerieOeffnen(db::DataSession& session, db::Cursor& fahrzeug) {
    const qint64 serie = fahrzeug.value(n(FZ::fzg_nserid)).toInt();
    // Both buffers are opened even for series 0, because tuevSerieAnlegen appends its new rows to
    // them.
    db::Cursor& aufgabe = session.openTable(n(AF::kTable), n(kTuevAufgabe), db::OpenSpec::byKey(n(AF::auf_nid), serie));
    db::Cursor& regel = session.openTable(n(TR::kTable), n(kTuevSerie), db::OpenSpec::byKey(n(TR::tr_naufid), serie));
    // The linked task is gone, so the vehicle's link is cleared as well. A task that exists
    // without a rule row keeps its link below, and tuevSerieAendern can append the rule.
    if (serie != 0 && !aufgabeDa(aufgabe)) {
        fahrzeug.setValue(n(FZ::fzg_nserid), db::Value(qint64(0)));
        return std::nullopt;
    }
    if (serie == 0 || !aufgabeDa(regel))
        return std::nullopt;
    return ausCursor(regel);
}

Serienregel tuevSerieAnlegen(db::DataSession& session, db::Cursor& fahrzeug, const QDate& tag, int benutzer,
                             const QDateTime& jetzt) {
    db::Cursor& aufgabe = *session.cursor(n(kTuevAufgabe));
    db::Cursor& serie = *session.cursor(n(kTuevSerie));
    // This id ties the parts together: it goes into the rule, the vehicle's link and the reminder,
    // so the task has to be appended first.
    const qint64 id = aufgabe.appendWithDefaults();
    terminFuellen(aufgabe, fahrzeug, QStringLiteral("TÜV-"), tag, benutzer, jetzt);
    Serienregel r = jaehrlichAb(tag, 2);
    r.aufgabe = id;
    serie.appendWithDefaults();
    inCursor(serie, r);
    fahrzeug.setValue(n(FZ::fzg_nserid), db::Value(id));
    erinnerungPuffern(session, QStringLiteral("tueverinnerung"), id, benutzer, tag.startOfDay());
    return r;
}

void tuevSerieAendern(db::DataSession& session, const Serienregel& regel) {
    db::Cursor& serie = *session.cursor(n(kTuevSerie));
    // A rule row is appended only when there is none, so changing a series does not leave a second
    // rule behind.
    if (!aufgabeDa(serie)) {
        serie.appendWithDefaults();
    }
    inCursor(serie, regel);
    db::Cursor& aufgabe = *session.cursor(n(kTuevAufgabe));
    if (aufgabeDa(aufgabe))
        aufgabe.setValue(n(AF::auf_lserie), db::Value(true));
}

void inspektionsTermin(db::DataSession& session, db::Cursor& fahrzeug, int benutzer, const QDateTime& jetzt,
                       const std::function<bool()>& aendern) {
    const QDate tag = fahrzeug.value(n(FZ::fzg_dabnahme)).toDate();
    if (!tag.isValid())
        return;  // an empty date makes no appointment
    const qint64 verweis = fahrzeug.value(n(FZ::fzg_naufid)).toInt();
    db::Cursor& t = neuOeffnen(session, AF::kTable, n(kInspektion), db::OpenSpec::byKey(n(AF::auf_nid), verweis));
    bool neu = verweis == 0 || !aufgabeDa(t);
    if (!neu) {
        const QDate bisher = t.value(n(AF::auf_ddate)).toDate();
        // The question is put only when a linked appointment would move, say from 10 to 12 March.
        // On false the old appointment stays untouched and a new one is appended; with an
        // unchanged or empty date it is refilled without asking.
        if (bisher.isValid() && bisher != tag && !aendern())
            neu = true;
    }
    if (neu)
        t.appendWithDefaults();
    terminFuellen(t, fahrzeug, QStringLiteral("Inspektion-"), tag, benutzer, jetzt);
    // From here on the vehicle points at the appointment just filled; one kept after a refused
    // change is no longer linked.
    fahrzeug.setValue(n(FZ::fzg_naufid), db::Value(t.id()));
    erinnerungPuffern(session, QStringLiteral("inspektionerinnerung"), t.id(), benutzer, tag.startOfDay());
}

}  // namespace mivo::office
