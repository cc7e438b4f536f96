/*
 * Rebuilds a person's working days from their come and go stamps. The stamps are read and paired
 * first, the days they touch are marked deleted, weeks without a shift record get one, and then
 * the taken stamps are replayed in time order, each go adding its hours to the day of its come.
 * Bookings that hung on a removed day are moved to the new one. The steps depend on this order:
 * the pairing decides which days go, and the ids of the removed days are needed to move their
 * bookings. Days and bookings stay pending, while shift records are committed.
 */
#include "time/absences/Zeitkorrektur.h"

#include "frame/core/AppEvents.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Modellabfrage.h"
#include "time/Rundung.h"
#include "time/Zeittext.h"

#include <QHash>
#include <QMetaType>
#include <QSet>
#include <QSqlQuery>

#include <algorithm>

namespace mivo::time::absences {

namespace A = mivo::fields::arbeitszeitist;
namespace I = mivo::fields::istzeit;
namespace S = mivo::fields::schicht;
namespace M = mivo::fields::arbeitszeit;
namespace P = mivo::fields::person;

namespace {

QString n(const char* feld) { return QString::fromUtf8(feld); }
QString hhmm(const QDateTime& t) { return t.time().toString(QStringLiteral("hh:mm")); }
// Cursor names within the session. The days and stamps are closed and reopened by each run, the
// shift cursor is reused while open, and kAlt is a prefix completed with the new day's id and
// date.
const QString kTage = QStringLiteral("zk_tage");
const QString kStempel = QStringLiteral("zk_stempel");
const QString kAlt = QStringLiteral("zk_umhaengen");
const QString kSchicht = QStringLiteral("zk_schicht");

// zeile is the row's position in the stamps' cursor and still finds it after the sort. kommen is
// an index into the sorted list and stays -1 for a come or for a go without a partner.
struct Stempel {
    int zeile = 0;
    QDateTime zeit;
    int art = 0;
    int kommen = -1;  // go: the index of its come
};

QString standardFrage(const QString& name, int woche, const Modellliste&) {
    return frame::input(QStringLiteral("Kein Arbeitszeitmodell hinterlegt !"),
                        QStringLiteral("Bitte Schicht für '%1' in der KW %2 auswählen !").arg(name).arg(woche), QStringLiteral("Schicht"))
        .toString()
        .trimmed();
}

}  // namespace

bool zeitkorrektur(db::DataSession& s, qint64 person, const QDate& von, const QDate& bis, ZeitkorrekturBericht* bericht,
                   const SchichtFrage& frage) {
    ZeitkorrekturBericht leer;
    // Without a report the counters go to a local one, so the code below needs no null check. The
    // counts are added to what the caller's report already holds, except tage, which is assigned
    // at the end.
    ZeitkorrekturBericht& b = bericht ? *bericht : leer;
    if (person <= 0 || !von.isValid() || !bis.isValid() || bis < von)
        return false;
    db::Database& db = s.database();
    const QString live = QStringLiteral(" AND \"row_deleted\" = ") + db.falseLiteral();

    // 2. The person's come and go stamps around the period, in time order.
    db::OpenSpec spec;
    spec.where = db::sqlText(u"{} = ? AND {} IN (7, 8) AND {} >= ? AND {} < ?", I::ist_nperid, I::ist_nart, I::ist_ddatum, I::ist_ddatum);
    // The window is wider than the period on both sides. For a single Tuesday it runs from Monday
    // 06:00 up to, but not including, Thursday 00:00. The early part lets a go on Tuesday at 02:00
    // find its come on Monday evening, the late part finds the go of a come late on Tuesday.
    spec.params = {person, stempel(QDateTime(von, QTime(0, 0)).addSecs(-18 * 3600)), stempel(QDateTime(bis.addDays(2), QTime(0, 0)))};
    spec.order = n(I::ist_ddatum) + QStringLiteral(",") + n(I::ist_nid);
    s.close(kStempel);
    db::Cursor& stempelCursor = s.openTable(n(I::kTable), kStempel, spec);
    std::vector<Stempel> alle;
    for (bool ok = stempelCursor.first(); ok; ok = stempelCursor.next())
        alle.push_back({stempelCursor.position(), stempelCursor.value(n(I::ist_ddatum)).toDateTime(), int(stempelCursor.value(n(I::ist_nart)).toInt())});
    // Remembered so that umhaengen can tell which bookings are also open in the stamps' cursor.
    QSet<qint64> stempelIds;
    for (bool ok = stempelCursor.first(); ok; ok = stempelCursor.next())
        stempelIds.insert(stempelCursor.id());
    // Stamps of the same time keep the cursor's order, by id. The pointers collected below stay
    // valid because the list is neither sorted nor extended after this.
    std::stable_sort(alle.begin(), alle.end(), [](const Stempel& x, const Stempel& y) { return x.zeit < y.zeit; });
    std::vector<const Stempel*> genommen;
    for (std::size_t i = 0; i < alle.size(); ++i) {
        Stempel& st = alle[i];
        if (st.art == 7) {
            if (st.zeit.date() >= von && st.zeit.date() <= bis)
                genommen.push_back(&st);
            continue;
        }
        // Looks back to the nearest come and stops there, whether it fits or not; an older come is
        // not tried. A come on Monday at 22:00 and a go on Tuesday at 06:00 are 8 hours apart and
        // pair on Monday. A go 19 hours after its come is left out, exactly 18 hours still pair.
        // The pair is taken only if the come lies in the period.
        for (std::size_t j = i; j-- > 0;) {
            if (alle[j].art != 7)
                continue;
            if (alle[j].zeit.secsTo(st.zeit) <= 18 * 3600) {
                st.kommen = int(j);
                if (alle[j].zeit.date() >= von && alle[j].zeit.date() <= bis)
                    genommen.push_back(&st);
            }
            break;
        }
    }
    // Comes are enough here, since a go is taken only together with a come in the period.
    QSet<QDate> daten;
    for (const Stempel* st : genommen)
        if (st->art == 7)
            daten.insert(st->zeit.date());

    // 3. The days of those dates, each removed unless an absence booking is dated on it.
    db::OpenSpec tageSpec;
    tageSpec.where = db::sqlText(u"{} = ? AND {} >= ? AND {} <= ?", A::azi_nperid, A::azi_ddatum, A::azi_ddatum);
    tageSpec.params = {person, von, bis};
    tageSpec.order = n(A::azi_ddatum) + QStringLiteral(",") + n(A::azi_nid);
    s.close(kTage);
    db::Cursor& tage = s.openTable(n(A::kTable), kTage, tageSpec);
    QSet<QDate> abwesend;
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} > 8 AND {} >= ? AND {} < ?", I::ist_ddatum, I::kTable,
                                          I::ist_nperid, I::ist_nart, I::ist_ddatum, I::ist_ddatum) +
                                  live,
                              {person, stempel(von), stempel(bis.addDays(1))});
        while (q.next()) {
            const QVariant v = q.value(0);
            // The column may arrive as a date-time or as text; of a text the first ten characters
            // are read as an ISO date.
            abwesend.insert(v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : QDate::fromString(v.toString().left(10), Qt::ISODate));
        }
    }
    // The ids of the removed days by date, as one date can have several. umhaengen uses them up.
    QHash<QDate, QList<qint64>> entfernt;
    for (bool ok = tage.first(); ok; ok = tage.next()) {
        const QDate d = tage.value(n(A::azi_ddatum)).toDate();
        if (!daten.contains(d) || abwesend.contains(d))
            continue;
        entfernt[d] << tage.id();
        tage.markDeleted();
        ++b.entfernt;
    }

    // 4. Weeks without a shift record get one when the user names a model.
    Modellliste modelle;
    {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE 1 = 1", M::aze_nid, M::aze_cbez, M::kTable) + live +
                              db::sqlText(u" ORDER BY {}", M::aze_nid));
        while (q.next())
            modelle.emplace_back(q.value(0).toLongLong(), q.value(1).toString().trimmed());
    }
    const QString name = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", P::per_cname, P::kTable, P::per_nid), {person}).toString().trimmed();
    for (const Stempel* st : genommen) {
        int jahr = 0;
        // The year is that of the ISO week, not of the calendar: 31 December can fall in week 1 of
        // the next year. The stamp's own date counts, so a shift from Sunday night into Monday
        // checks both weeks.
        const int woche = st->zeit.date().weekNumber(&jahr);
        const QVariant da = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} = ?", S::sch_nid, S::kTable, S::sch_nperid,
                                                  S::sch_nkw, S::sch_njahr) +
                                          live,
                                      {person, woche, jahr});
        if (da.isValid())
            continue;
        const QString antwort = frage ? frage(name, woche, modelle) : standardFrage(name, woche, modelle);
        if (antwort.trimmed().isEmpty())
            continue;
        db::Cursor& schicht = s.isOpen(kSchicht) ? *s.cursor(kSchicht) : s.openTable(n(S::kTable), kSchicht, db::OpenSpec::none());
        schicht.appendWithDefaults();
        schicht.setValue(n(S::sch_nperid), person);
        schicht.setValue(n(S::sch_nkw), woche);
        schicht.setValue(n(S::sch_njahr), jahr);
        schicht.setValue(n(S::sch_nschicht), 3);
        schicht.setValue(n(S::sch_nazeid), qint64(antwort.trimmed().toLongLong()));
        // Once committed, the record is found by the query above, so further stamps of that week
        // do not ask again.
        if (s.commit(schicht).ok)
            ++b.schichten;
    }

    // 5./6. The rebuild.
    frame::setStatusText(QStringLiteral("Ist-Arbeitszeiten werden neu berechnet !\nBitte haben Sie einen Moment Geduld..."));
    // Created after the shift records are committed, so its lookups run with them in place.
    Modellabfrage abfrage(db);
    QSet<qint64> beruehrt;
    // Gives the position of the date's day, adding one if none is left. Later pairs of the date
    // and days kept for an absence thus share one row. As the stamps come in time order, a new day
    // begins with its earliest come, rounded.
    const auto tagDes = [&](const QDate& d, const QDateTime& kommen) -> int {
        for (bool ok = tage.first(); ok; ok = tage.next())
            if (!tage.isDeleted() && tage.value(n(A::azi_ddatum)).toDate() == d)
                return tage.position();
        tage.appendWithDefaults();
        tage.setValue(n(A::azi_ddatum), d);
        tage.setValue(n(A::azi_nperid), person);
        tage.setValue(n(A::azi_cvon), hhmm(rundzeit(kommen, false)));
        return tage.position();
    };
    const auto umhaengen = [&](const QDate& d, qint64 neu) {
        // take also removes the entry, so the move happens once per date, and further calls for it
        // return at once.
        const QList<qint64> alt = entfernt.take(d);
        if (alt.isEmpty())
            return;
        db::OpenSpec a;
        QStringList fragen;
        for (qint64 id : alt) {
            fragen << QStringLiteral("?");
            a.params << id;
        }
        a.where = n(I::ist_naziid) + QStringLiteral(" IN (") + fragen.join(QLatin1Char(',')) + QStringLiteral(")");
        db::Cursor& c = s.openTable(n(I::kTable), kAlt + QString::number(neu) + QStringLiteral("_") + d.toString(Qt::ISODate), a);
        for (bool ok = c.first(); ok; ok = c.next()) {
            if (stempelIds.contains(c.id()))
                continue;  // moved through the stamps' cursor below
            c.setValue(n(I::ist_naziid), neu);
            ++b.umgehaengt;
        }
        // The stamps read above are the same rows: keep them in step.
        for (bool ok = stempelCursor.first(); ok; ok = stempelCursor.next())
            if (alt.contains(stempelCursor.value(n(I::ist_naziid)).toInt()))
                stempelCursor.setValue(n(I::ist_naziid), neu);
    };
    for (const Stempel* st : genommen) {
        // A go is in the list only after it was paired, so its index is valid here.
        const Stempel& kommen = st->art == 7 ? *st : alle[std::size_t(st->kommen)];
        const QDate d = kommen.zeit.date();
        const int zeile = tagDes(d, kommen.zeit);
        tage.go(zeile);
        const qint64 tagId = tage.id();
        if (st->art == 8) {
            const QDateTime beginn = rundzeit(kommen.zeit, false);
            QDateTime ende = rundzeit(st->zeit, true);
            // Rounding both ends can put the end of a very short pair before its begin; it then
            // counts 0 hours instead of a negative time.
            if (ende <= beginn)
                ende = beginn;
            const double soll = abfrage.wotag(d, {}, person).zeile().stunden;
            const double pause = runden2(abfrage.pauseBerechnen(beginn, ende, person, d));
            tage.go(zeile);
            tage.setValue(n(A::azi_cbis), hhmm(ende));
            // A day kept for an absence can lack a begin, and a lone colon counts as empty too.
            if (tage.value(n(A::azi_cvon)).toString().trimmed().isEmpty() || tage.value(n(A::azi_cvon)).toString().trimmed() == QLatin1String(":"))
                tage.setValue(n(A::azi_cvon), hhmm(beginn));
            tage.setValue(n(A::azi_npause), db::Value::numeric(runden2(tage.value(n(A::azi_npause)).toDouble() + pause), 2));
            // Hours and breaks add up over the pairs of a day, and the overtime is worked out anew
            // from the total. With a target of 7.5, a pair of 4 hours without a break gives 4 and
            // -3.5; a second of 4.5 hours with a break of 0.5 brings the day to 8 and the overtime
            // to 0.5.
            const double stunden = runden2(tage.value(n(A::azi_nstd)).toDouble() + runden2(stundenZwischen(beginn, ende)) - pause);
            tage.setValue(n(A::azi_nstd), db::Value::numeric(stunden, 2));
            tage.setValue(n(A::azi_nstueber), db::Value::numeric(runden2(stunden - soll), 2));
        }
        tage.go(zeile);
        tage.setValue(n(A::azi_nuser), 999);
        // A set, so a day with several stamps counts once in the report.
        beruehrt.insert(tagId);
        // The stamp belongs to the day it counts on.
        stempelCursor.go(st->zeile);
        if (stempelCursor.value(n(I::ist_naziid)).toInt() != tagId)
            stempelCursor.setValue(n(I::ist_naziid), tagId);
        if (st->art == 8) {
            stempelCursor.go(kommen.zeile);
            if (stempelCursor.value(n(I::ist_naziid)).toInt() != tagId)
                stempelCursor.setValue(n(I::ist_naziid), tagId);
        }
        umhaengen(d, tagId);
    }
    b.tage = int(beruehrt.size());
    frame::setStatusText({});
    return true;
}

}  // namespace mivo::time::absences
