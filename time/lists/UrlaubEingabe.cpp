/*
 * Carries one planned vacation from opening through editing to storing or deleting. Opening fills
 * the public members from a task record or from defaults, the change handlers adjust them to the
 * day's model, and OK checks them before it touches the cursor. The cursor is found again through
 * one shared alias, and the id in `aufgabe` decides between changing a record and creating one,
 * with 0 standing for a new vacation.
 */
#include "time/lists/UrlaubEingabe.h"

#include "frame/data/RecordAccess.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "schema/Fields.h"
#include "time/Modellabfrage.h"
#include "time/Zeittext.h"
#include "time/lists/UrlaubArbeitstage.h"

namespace mivo::time::lists {

namespace auf = fields::aufgaben;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }
const QString kAlias = QStringLiteral("urlaub_aufgabe");

QString zeitText(const QDateTime& t) { return t.isValid() ? t.time().toString(QStringLiteral("hh:mm")) : QStringLiteral("00:00"); }
}  // namespace

Urlaubseingabe::Urlaubseingabe(db::DataSession& session, qint64 angemeldet) : session_(session), angemeldet_(angemeldet) {}

// Asks the day model of `person`, or of the logged-in user while `person` is 0. An invalid date
// returns early with `tag` false and empty times. Even with `tag` true a time can be blank, so
// callers test both before they overwrite a value.
Urlaubseingabe::Modellzeiten Urlaubseingabe::modellzeiten(const QDate& tag) {
    Modellzeiten z;
    if (!tag.isValid())
        return z;
    Modellabfrage abfrage(session_.database());
    const Tagesmodell m = abfrage.wotag(tag, {}, person > 0 ? person : kAngemeldeterBenutzer);
    z.tag = m.aktuell >= 0;
    z.von = m.zeile().von.trimmed();
    z.bis = m.zeile().bis.trimmed();
    return z;
}

QString Urlaubseingabe::oeffnen(const Urlaubsaufruf& a) {
    if (a.aufgabe > 0) {
        db::Cursor& c = session_.openTable(n(auf::kTable), kAlias, db::OpenSpec::byKey(n(auf::auf_nid), a.aufgabe));
        // Checked before any member is assigned, so a refused id or a task of another type leaves
        // the previous values in place.
        if (c.rowCount() == 0 || !c.first() || c.value(n(auf::auf_ntyp)).toInt() != kUrlaubAufgabentyp)
            return QStringLiteral("Der geplante Urlaub wurde nicht gefunden.");
        aufgabe = a.aufgabe;
        person = c.value(n(auf::auf_nuser)).toInt();
        beginn = c.value(n(auf::auf_ddate)).toDate();
        beginnZeit = c.value(n(auf::auf_ctime)).toString().trimmed().left(5);
        const QDateTime endeZeitpunkt = c.value(n(auf::auf_tdateend)).toDateTime();
        // A task without a valid end becomes a vacation of one day, and its end time reads 00:00.
        ende = endeZeitpunkt.isValid() ? endeZeitpunkt.date() : beginn;
        endeZeit = zeitText(endeZeitpunkt);
        art = int(c.value(n(auf::auf_nprio)).toInt());
        if (art < 1 || art > 5)
            art = 1;
        grund = int(c.value(n(auf::auf_nadrid)).toInt());
        ganztags = c.value(n(auf::auf_lganztags)).toBool();
        return {};
    }
    aufgabe = 0;
    person = a.person > 0 ? a.person : angemeldet_;
    beginn = ende = a.datum;
    art = 1;
    grund = 0;
    ganztags = false;
    // A time passed in serves as both begin and end, cut to five characters (08:30:00 becomes
    // 08:30), and the model is not asked. Without one, the model supplies both, and each that is
    // missing falls back to 00:00.
    if (!a.zeit.trimmed().isEmpty()) {
        beginnZeit = endeZeit = a.zeit.trimmed().left(5);
    } else {
        const Modellzeiten m = modellzeiten(a.datum);
        beginnZeit = m.tag && !m.von.isEmpty() ? m.von : QStringLiteral("00:00");
        endeZeit = m.tag && !m.bis.isEmpty() ? m.bis : QStringLiteral("00:00");
    }
    return {};
}

void Urlaubseingabe::beginnGeaendert(const QDate& tag) {
    beginn = tag;
    ende = tag;
    const Modellzeiten m = modellzeiten(tag);
    if (m.tag && !m.von.isEmpty())
        beginnZeit = m.von;
    // The end moved with the begin, so it takes the model's end as a new end date does.
    if (m.tag && !m.bis.isEmpty())
        endeZeit = m.bis;
}

void Urlaubseingabe::endeGeaendert(const QDate& tag) {
    ende = tag;
    const Modellzeiten m = modellzeiten(tag);
    if (m.tag && !m.bis.isEmpty())
        endeZeit = m.bis;
}

// Uses the current members, so the form's hint and OK count alike. Friday 08:00 to Monday 12:00
// without holidays gives 1 + 0 + 0 + 0.5 = 1.5. An all-day vacation ends at 23:59, after 13:00,
// which makes its last day a full one.
double Urlaubseingabe::arbeitstage() {
    if (!beginn.isValid() || !ende.isValid() || ende < beginn)
        return 0;
    Modellabfrage abfrage(session_.database());
    QSet<QDate> feiertage;
    for (QDate d = beginn; d <= ende; d = d.addDays(1))
        if (abfrage.istFeiertag(d))
            feiertage.insert(d);
    return urlaubsArbeitstage(beginn, beginnZeit, ende, ganztags ? QStringLiteral("23:59") : endeZeit, feiertage);
}

Urlaubseingabe::Ergebnis Urlaubseingabe::ok() {
    Ergebnis e;
    // Fills the result and returns a copy, with `gespeichert` still false; a refusal after the
    // count also carries the days.
    const auto refuse = [&](const QString& text, int symbol, const QString& titel = {}) {
        e.meldung = text;
        e.symbol = symbol;
        e.titel = titel;
        return e;
    };
    const QString eingabefehler = QStringLiteral("Eingabefehler");
    if (!beginn.isValid() || !ende.isValid())
        return refuse(QStringLiteral("Bitte geben Sie Beginn und Ende an."), frame::IconExclamation, eingabefehler);
    // Empty times pass here and are read as 00:00 below.
    for (const QString& z : {beginnZeit, endeZeit})
        if (!leerOderGueltig(z))
            return refuse(n(kUngueltigeZeit) + QLatin1Char(' ') + z, frame::IconExclamation, eingabefehler);
    const QString bisZeit = ganztags ? QStringLiteral("23:59") : endeZeit;
    const QDateTime von = mitZeit(beginn, uhrzeit(beginnZeit).value_or(QTime(0, 0)));
    const QDateTime bis = mitZeit(ende, uhrzeit(bisZeit).value_or(QTime(0, 0)));
    // Equal moments pass. On a single day, a begin of 08:00 with an empty end is refused, because
    // the end then lies at midnight of that day; with the all-day switch it lies at 23:59 and
    // passes.
    if (von > bis)
        return refuse(n(kEndeVorBeginn), frame::IconExclamation, eingabefehler);
    e.tage = arbeitstage();
    // A range of only weekend days or holidays ends here, before a record is created or changed.
    if (e.tage <= 0)
        return refuse(n(kKeineArbeitstage), frame::IconStop);

    db::Cursor* c = session_.cursor(kAlias);
    if (aufgabe > 0 && c && c->locateById(aufgabe)) {
        // the stored task as opened
    } else {
        // A new vacation has no cursor unless one was opened under the alias earlier. The pointer
        // is fetched again after the record is created, since it may have been null until now.
        if (!c)
            session_.openTable(n(auf::kTable), kAlias, db::OpenSpec::none());
        frame::neuer_datensatz(session_, kAlias, n(auf::auf_nid), false, n(auf::kTable));
        c = session_.cursor(kAlias);
        // Type, subject and person are written only on creation; storing an existing task leaves
        // them as they are.
        c->setValue(n(auf::auf_ntyp), db::Value(kUrlaubAufgabentyp));
        c->setValue(n(auf::auf_cbetreff), db::Value(QStringLiteral("Urlaub")));
        c->setValue(n(auf::auf_nuser), db::Value(person));
        c->setValue(n(auf::auf_nuser2), db::Value(person));
    }
    // Writes a field only when its value differs, so unchanged fields of an opened task are not
    // set again.
    const auto setzen = [&](const char* feld, const db::Value& wert) {
        if (c->value(n(feld)) != wert)
            c->setValue(n(feld), wert);
    };
    setzen(auf::auf_ddate, db::Value(beginn));
    setzen(auf::auf_ctime, db::Value(beginnZeit.left(5)));
    setzen(auf::auf_tdateend, db::Value(bis));
    setzen(auf::auf_nprio, db::Value(art));
    // The reason belongs to special leave (2); for the other kinds 0 is stored, whatever `grund`
    // still holds.
    setzen(auf::auf_nadrid, db::Value(art == 2 ? grund : 0));
    setzen(auf::auf_lganztags, db::Value(ganztags));
    setzen(auf::auf_nprozent, db::Value::numeric(e.tage, 2));
    const db::CommitResult r = session_.commitAll();
    if (!r.ok) {
        // Takes the edits back out of the cursor, while the members keep the user's input.
        session_.cursor(kAlias)->revert();
        return refuse(r.conflicts.empty() ? r.error : r.conflictText(), frame::IconStop);
    }
    // Keeps the id of a newly created task, so a later OK or delete finds this record instead of
    // starting another.
    aufgabe = session_.cursor(kAlias)->id();
    e.gespeichert = true;
    return e;
}

QString Urlaubseingabe::loeschen() {
    db::Cursor* c = session_.cursor(kAlias);
    if (aufgabe <= 0 || !c || !c->locateById(aufgabe))
        return {};
    c->markDeleted();
    const db::CommitResult r = session_.commitAll();
    if (!r.ok) {
        c->revert();
        return r.conflicts.empty() ? r.error : r.conflictText();
    }
    return {};
}

}  // namespace mivo::time::lists
