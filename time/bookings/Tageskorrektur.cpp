/*
 * Repairs the time bookings of chosen persons day by day and then recomputes each day through the
 * registered booking services. ueberstundenBerechnen gathers the period and the user's consent
 * into a job for tageKorrigieren, which walks persons and dates and skips dates without a day
 * record. On the others Tageslauf repairs first, if asked to, so that the recomputation works on
 * the changed bookings. A failed save or service does not end the run; its text goes into the
 * shared report.
 */
#include "time/bookings/Tageskorrektur.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Modellabfrage.h"
#include "time/Zeittext.h"
#include "time/bookings/BuchungsDienste.h"
#include "time/bookings/Buchungszugriff.h"

#include <QSqlQuery>

#include <algorithm>

namespace mivo::time::bookings {

namespace I2 = mivo::fields::istzeit2;
namespace A = mivo::fields::arbeitszeitist;

namespace {

const QString kMivo = QStringLiteral("mivo");
// fortsetzen reads the previous day's cursor while it appends to the one for new rows, so these
// need separate aliases.
const QString kTag = QStringLiteral("tageskorrektur_tag");
const QString kVortag = QStringLiteral("tageskorrektur_vortag");
const QString kNeu = QStringLiteral("tageskorrektur_neu");

// Drops the seconds so that times compare by the minute: 07:00:40 and 07:00:05 both become 07:00.
// An invalid time comes back unchanged.
QDateTime minute(const QDateTime& t) {
    return t.isValid() ? QDateTime(t.date(), QTime(t.time().hour(), t.time().minute())) : t;
}

double stunden(const QDateTime& von, const QDateTime& bis) { return runden2(stundenZwischen(von, bis)); }

// Of several records on that date the lowest id wins; 0 means there is none.
qint64 tagsatzAm(db::Database& db, qint64 person, const QDate& tag) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ?", A::azi_nid, A::kTable, A::azi_nperid, A::azi_ddatum) +
                              lebt(db) + db::sqlText(u" ORDER BY {}", A::azi_nid),
                          {person, tag});
    return q.next() ? q.value(0).toLongLong() : 0;
}

// The nearest earlier day with a record, however far back: for a Monday it may be the Friday
// before. Of several records the highest id wins, and 0 means there is none.
qint64 vorigerTagsatz(db::Database& db, qint64 person, const QDate& tag) {
    QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} < ?", A::azi_nid, A::kTable, A::azi_nperid, A::azi_ddatum) +
                              lebt(db) + db::sqlText(u" ORDER BY {} DESC, {} DESC", A::azi_ddatum, A::azi_nid),
                          {person, tag});
    return q.next() ? q.value(0).toLongLong() : 0;
}

// The bookings of a day record as a table cursor of the session.
db::Cursor& buchungenDes(db::DataSession& session, const QString& alias, qint64 tagId) {
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ?", I2::ist_naziid);
    spec.params = {tagId};
    spec.order = n(I2::ist_nid);
    return session.openTable(n(I2::kTable), alias, spec);
}

int art(const db::Cursor& c) { return int(c.value(n(I2::ist_nart)).toInt()); }
// A running step (kind 1) holds its start alone; a finished one its start and end.
QDateTime beginn(const db::Cursor& c) {
    const QDateTime b = c.value(n(I2::ist_tbeginn)).toDateTime();
    return b.isValid() || art(c) != 1 ? b : c.value(n(I2::ist_ddatum)).toDateTime();
}
// In a running step ist_ddatum is the start and must not pass for an end; the invalid result makes
// endeSetzen leave such steps alone.
QDateTime ende(const db::Cursor& c) { return art(c) == 1 ? QDateTime() : c.value(n(I2::ist_ddatum)).toDateTime(); }

// Runs the three repairs for one day record at a time. Only the report carries anything over to
// the next day.
class Tageslauf {
public:
    Tageslauf(db::DataSession& s, const TageskorrekturAuftrag& a, TageskorrekturBericht& b) : s_(s), a_(a), b_(b) {}

    void korrigieren(qint64 person, qint64 tagId, const QDate& datum) {
        const std::optional<Tageszeiten> zeiten = getTime(s_.database(), tagId);
        if (!zeiten)
            return;
        gehenErgaenzen(person, tagId, *zeiten);
        fortsetzen(person, tagId, datum, *zeiten);
        endeSetzen(tagId, *zeiten);
        // Closed here because the steps leave through many early returns; the next day reuses the
        // same aliases.
        for (const QString& alias : {kTag, kVortag, kNeu})
            s_.close(alias);
    }

private:
    // Saves the current row and passes conflict and error texts on to the report. The result only
    // decides whether the caller counts the repair.
    bool speichern(db::Cursor& c) {
        Laufbericht r;
        const bool ok = zeileSpeichern(c, r);
        b_.fehler << r.konflikte << r.fehler;
        return ok;
    }

    // The returned cursor stands on the appended row, so the caller must fill in kind and times
    // and save before asking for another one.
    db::Cursor& neueBuchung(qint64 person, qint64 tagId) {
        db::Cursor& neu = s_.isOpen(kNeu) ? *s_.cursor(kNeu) : s_.openTable(n(I2::kTable), kNeu, db::OpenSpec::none());
        neu.appendWithDefaults();
        neu.setValue(n(I2::ist_naziid), tagId);
        neu.setValue(n(I2::ist_nperid), person);
        neu.setValue(n(I2::ist_derst), s_.serverTime());
        neu.setValue(n(I2::ist_nuserid), a_.benutzer);
        return neu;
    }

    // 1. A closed day without a go booking gets one at its end.
    void gehenErgaenzen(qint64 person, qint64 tagId, const Tageszeiten& z) {
        const Tagsatz t = tagsatz(s_.database(), tagId);
        if (t.bis.trimmed().isEmpty() || !z.tEnd.isValid())
            return;
        db::Cursor& c = buchungenDes(s_, kTag, tagId);
        // One booking of kind 8 at whatever time is enough, which also keeps a second run from
        // adding another.
        if (c.locate([](const db::Cursor& x) { return art(x) == 8; }))
            return;
        db::Cursor& neu = neueBuchung(person, tagId);
        neu.setValue(n(I2::ist_nart), 8);
        neu.setValue(n(I2::ist_ddatum), z.tEnd);
        neu.setValue(n(I2::ist_tend), z.tEnd);
        if (speichern(neu))
            ++b_.gehenErgaenzt;
    }

    // 2. The day's first finished step starts after the day's start: the previous day record's
    //    last steps go on from the day's start up to it.
    void fortsetzen(qint64 person, qint64 tagId, const QDate& datum, const Tageszeiten& z) {
        if (!z.tStart.isValid())
            return;
        db::Cursor& c = buchungenDes(s_, kTag, tagId);
        QDateTime erster;
        // Rows come in id order, so the earliest start has to be searched for; running steps are
        // passed over.
        for (bool ok = c.first(); ok; ok = c.next())
            if (art(c) == 2)
                if (const QDateTime b = c.value(n(I2::ist_tbeginn)).toDateTime(); b.isValid() && (!erster.isValid() || b < erster))
                    erster = b;
        // With a day start of 07:00, a first step at 07:30 leaves a gap to fill, one at 07:00:40
        // does not. Once a continuation is saved, the earliest step begins at the day's start and
        // a second run stops here.
        if (!erster.isValid() || minute(erster) <= minute(z.tStart))
            return;
        const qint64 vorher = vorigerTagsatz(s_.database(), person, datum);
        if (vorher == 0)
            return;
        db::Cursor& v = buchungenDes(s_, kVortag, vorher);
        QDateTime spaetestes;
        // Finished steps count with their end, running ones with their start, since ist_ddatum
        // holds that for kind 1.
        for (bool ok = v.first(); ok; ok = v.next())
            if (const int k = art(v); k == 1 || k == 2)
                if (const QDateTime e = v.value(n(I2::ist_ddatum)).toDateTime(); e.isValid() && (!spaetestes.isValid() || e > spaetestes))
                    spaetestes = e;
        if (!spaetestes.isValid())
            return;
        // Needs a second pass because the latest time is known only after the first. Parallel
        // steps sharing exactly this time are each continued.
        for (bool ok = v.first(); ok; ok = v.next()) {
            const int k = art(v);
            if ((k != 1 && k != 2) || v.value(n(I2::ist_ddatum)).toDateTime() != spaetestes)
                continue;
            db::Cursor& neu = neueBuchung(person, tagId);
            // Leaves out the id, the row_ columns and the four fields neueBuchung has just
            // stamped; copying ist_naziid, for one, would attach the new row to the previous day.
            for (const db::FieldMeta& f : v.fields())
                if (f.name != n(I2::ist_nid) && !f.name.startsWith(QLatin1String("row_")) && neu.hasField(f.name) &&
                    f.name != n(I2::ist_naziid) && f.name != n(I2::ist_derst) && f.name != n(I2::ist_nuserid) && f.name != n(I2::ist_nperid))
                    neu.setValue(f.name, v.value(f.name));
            // Must follow the copy, which brought along the old kind and times. Even a running
            // step is continued as a finished one, for example from 07:00 to 07:30 with half an
            // hour.
            neu.setValue(n(I2::ist_nart), 2);
            neu.setValue(n(I2::ist_tstart), z.tStart);
            neu.setValue(n(I2::ist_tbeginn), z.tStart);
            neu.setValue(n(I2::ist_ddatum), erster);
            neu.setValue(n(I2::ist_tend), erster);
            neu.setValue(n(I2::ist_nte), db::Value::numeric(stunden(z.tStart, erster), 4));
            if (speichern(neu))
                ++b_.fortgesetzt;
        }
    }

    // 3. The steps that start last end with the day.
    void endeSetzen(qint64 tagId, const Tageszeiten& z) {
        if (!z.tEnd.isValid())
            return;
        db::Cursor& c = buchungenDes(s_, kTag, tagId);
        c.requery();  // with the bookings the steps above added
        QDateTime letzter;
        // Running steps count here with their start. If one of them started last, finished steps
        // that began in an earlier minute keep their end.
        for (bool ok = c.first(); ok; ok = c.next())
            if (const int k = art(c); k == 1 || k == 2)
                if (const QDateTime b = beginn(c); b.isValid() && (!letzter.isValid() || b > letzter))
                    letzter = b;
        if (!letzter.isValid())
            return;
        for (bool ok = c.first(); ok; ok = c.next()) {
            const int k = art(c);
            // Comparing by the minute treats parallel steps as equally last: 10:15:05 and 10:15:40
            // are both taken.
            if ((k != 1 && k != 2) || minute(beginn(c)) != minute(letzter))
                continue;
            const QDateTime e = ende(c);
            // Skips running steps and those already ending in the day's last minute, so a second
            // run changes nothing here.
            if (!e.isValid() || minute(e) == minute(z.tEnd))
                continue;
            c.setValue(n(I2::ist_nart), 2);
            // Works in both directions: with a day's end of 16:30, a step ending at 15:10 is
            // lengthened and one ending at 17:05 is cut back.
            c.setValue(n(I2::ist_ddatum), z.tEnd);
            // Rows that get this far have a valid ist_tbeginn, so beginn does not fall back on the
            // ist_ddatum just overwritten.
            c.setValue(n(I2::ist_nte), db::Value::numeric(stunden(beginn(c), z.tEnd), 4));
            if (speichern(c))
                ++b_.endeKorrigiert;
        }
    }

    db::DataSession& s_;
    const TageskorrekturAuftrag& a_;
    TageskorrekturBericht& b_;
};

}  // namespace

TageskorrekturBericht tageKorrigieren(db::DataSession& session, const TageskorrekturAuftrag& auftrag,
                                      const TageskorrekturAnzeige& anzeige) {
    TageskorrekturBericht bericht;
    // Both dates count: the 1st to the 3rd gives 2 + 1 = 3 days. A reversed period, the 5th to the
    // 3rd, gives -1 and is raised to 0; an invalid date also gives 0.
    const qint64 tage = auftrag.von.isValid() && auftrag.bis.isValid() ? std::max<qint64>(0, auftrag.von.daysTo(auftrag.bis) + 1) : 0;
    const BuchungsDienste& dienste = buchungsDienste();
    Tageslauf lauf(session, auftrag, bericht);
    const int n = int(auftrag.personen.size());
    for (int k = 0; k < n; ++k) {
        const MarkiertePerson& p = auftrag.personen[std::size_t(k)];
        for (qint64 i = 0; i < tage; ++i) {
            const QDate datum = auftrag.von.addDays(i);
            const QString text = QStringLiteral("Mitarbeiter: %1 von %2 (%3)\nTag: %4 von %5 (%6)")
                                     .arg(k + 1)
                                     .arg(n)
                                     .arg(p.name.trimmed())
                                     .arg(i + 1)
                                     .arg(tage)
                                     .arg(datum.toString(QStringLiteral("dd.MM.yyyy")));
            const qint64 tagId = tagsatzAm(session.database(), p.id, datum);
            if (tagId == 0)
                continue;
            if (auftrag.korrigieren) {
                if (anzeige)
                    anzeige(text + QStringLiteral("\nBuchungen werden geprüft..."));
                lauf.korrigieren(p.id, tagId, datum);
            }
            if (anzeige)
                anzeige(text + QStringLiteral("\nÜberstunden werden berechnet..."));
            QString fehler;
            // If the service fails without a text of its own, a general one takes its place, so
            // that the day still appears in the report.
            if (!dienste.zeitenBuchen)
                fehler = frame::nichtVerfuegbarText("zeitenBuchen", QStringLiteral("Die Überstundenberechnung ist nicht verfügbar."));
            else if (!dienste.zeitenBuchen(session, p.id, tagId, &fehler) && fehler.isEmpty())
                fehler = QStringLiteral("Die Zeiten wurden nicht gebucht.");
            if (!fehler.isEmpty())
                bericht.fehler << QStringLiteral("%1, %2: %3").arg(p.name.trimmed(), datum.toString(QStringLiteral("dd.MM.yyyy")), fehler);
            if (anzeige)
                anzeige(text + QStringLiteral("\nParallelzeiten werden berechnet..."));
            // Runs even if zeitenBuchen failed or is missing; conflicts are reported like errors.
            if (dienste.zeitchecken) {
                const Laufbericht r = dienste.zeitchecken(session, tagId, true);
                bericht.fehler << r.konflikte << r.fehler;
            } else {
                bericht.fehler << frame::nichtVerfuegbarText("zeitchecken",
                                                             QStringLiteral("Die Berechnung der Parallelzeiten ist nicht verfügbar."));
            }
            ++bericht.tage;
        }
    }
    // The text for a missing zeitchecken is added for each day and shrinks to one entry here.
    bericht.fehler.removeDuplicates();
    return bericht;
}

bool ueberstundenBerechnen(db::DataSession& session, const std::vector<MarkiertePerson>& personen, qint64 benutzer,
                           const ZeitraumFrage& zeitraum, const TageskorrekturAnzeige& anzeige) {
    if (personen.empty()) {
        frame::basemsgbox(QStringLiteral("Es muss mindestens ein Mitarbeiter angehakt werden!"), frame::IconExclamation, kMivo);
        return false;
    }
    const QDate heute = session.serverTime().date();
    // An empty callback counts as a cancelled question.
    const auto periode = zeitraum ? zeitraum(heute) : std::nullopt;
    if (!periode)
        return false;
    TageskorrekturAuftrag auftrag;
    auftrag.personen = personen;
    auftrag.von = periode->first;
    auftrag.bis = periode->second;
    auftrag.benutzer = benutzer;
    // Answering no skips only the repairs; the recomputation runs either way.
    auftrag.korrigieren = frame::basemsgbox(QStringLiteral("Sollen falsche Buchungen korrigiert werden?"),
                                            frame::ButtonsYesNo | frame::IconQuestion, kMivo) == frame::ResultYes;
    const TageskorrekturBericht b = tageKorrigieren(session, auftrag, anzeige);
    if (!b.fehler.isEmpty())
        frame::basemsgbox(QStringLiteral("Nicht jeder Tag wurde berechnet:\n") + b.fehler.join(QLatin1Char('\n')), frame::IconExclamation,
                          kMivo);
    frame::basemsgbox(QStringLiteral("Berechnung abgeschlossen!"), frame::IconInformation, QStringLiteral("MIVO"));
    return true;
}

}  // namespace mivo::time::bookings
