/*
 * Books one person's absence over a range of dates as day records with bookings under them, and
 * counts the absence days of a period. The constructor loads once what does not depend on the
 * person, so buchen can run for many people. It puts its questions first, then walks the dates:
 * the model gives the hours, an existing day is replaced or extended, and one or two bookings are
 * appended. The changes sit in two cursors per person, uncommitted. The list of planned workers is
 * rebuilt by each call, so read it before the next one.
 */
#include "time/absences/Fehlzeitbuchung.h"

#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"
#include "time/Abwesenheit.h"
#include "time/Modellabfrage.h"
#include "time/Urlaubstage.h"
#include "time/Zeittext.h"

#include <QHash>
#include <QMetaType>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace mivo::time::absences {

namespace A = mivo::fields::arbeitszeitist;
namespace I = mivo::fields::istzeit;
namespace K = mivo::fields::kostst;
namespace P = mivo::fields::person;
namespace FE = mivo::fields::ferien;
namespace TP = mivo::fields::tagplan;
namespace AU = mivo::fields::auftrag;
namespace AD = mivo::fields::auftragdetail;
namespace AR = mivo::fields::arbeitsschritte;

namespace {

QString n(const char* feld) { return QString::fromUtf8(feld); }
// The text starts with AND, so it can only follow an existing condition; that is why the holiday
// query in the constructor has a WHERE 1 = 1. The table name is needed where a join makes the
// plain column ambiguous.
QString lebt(db::Database& db, const char* tabelle = nullptr) {
    const QString feld = tabelle ? QStringLiteral("%1.\"row_deleted\"").arg(n(tabelle)) : QStringLiteral("\"row_deleted\"");
    return QStringLiteral(" AND ") + feld + QStringLiteral(" = ") + db.falseLiteral();
}
QString datum(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }
// An invalid time gives an empty text. That happens for a model row that has hours but no readable
// from and to.
QString hhmm(const QDateTime& t) { return t.isValid() ? t.time().toString(QStringLiteral("hh:mm")) : QString(); }

// Begin, end, break and hours of a model row on a date.
struct Zeiten {
    QDateTime s, e;
    double pause = 0;
    double h = 0;
};
// The break is not read from the row but derived: the span from begin to end less the row's hours.
// A row from 22:00 to 06:00 with 7.5 hours ends on the next date, spans 8 hours and so has a break
// of 0.5. If either time cannot be read, both stay invalid and the break stays 0, but the hours
// are still handed back.
Zeiten zeitenDerZeile(const Tagzeile& z, const QDate& tag) {
    Zeiten out;
    const std::optional<QTime> von = uhrzeit(z.von), bis = uhrzeit(z.bis);
    if (von && bis) {
        out.s = QDateTime(tag, *von);
        out.e = QDateTime(tag, *bis);
        if (out.e < out.s)
            out.e = out.e.addDays(1);
        out.pause = runden2(stundenZwischen(out.s, out.e) - z.stunden);
    }
    out.h = z.stunden;
    return out;
}

}  // namespace

// Kinds without a case of their own get 20. That includes 0, which is what the constructor ends up
// with when the cost centre is not found.
int artDerBereichsbuchung(int kosTyp) {
    switch (kosTyp) {
    case 2: return 9;
    case 3: return 14;
    case 4: return 10;
    case 5: return 15;
    case 6: return 11;
    case 7: return 12;
    case 8: return 13;
    case 9: return 16;
    case 10: return 17;
    case 11: return 18;
    case 14: return 19;
    default: return 20;
    }
}

// Coarser than the range booking: kinds 2 and 3 share one result, as do 4 and 5. Kind 3 gives 9
// here but 14 there. Outside 2 to 6 the booking keeps the kind it has.
int artDerTagesbuchung(int kosTyp, int bisher) {
    switch (kosTyp) {
    case 2:
    case 3: return 9;
    case 4:
    case 5: return 10;
    case 6: return 11;
    default: return bisher;
    }
}

// The order is moved into a_, so the body has to read a_ and not the emptied parameter.
Fehlzeitbuchung::Fehlzeitbuchung(db::DataSession& session, Fehlzeitauftrag auftrag) : s_(session), a_(std::move(auftrag)) {
    db::Database& db = s_.database();
    kosTyp_ = int(db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", K::kos_ntyp, K::kTable, K::kos_nid), {a_.kostenstelle}).toInt());
    // The holiday periods are loaded only when they are to be left out; otherwise ferien_ stays
    // empty and buchen does not look at it.
    if (a_.ausserFerien) {
        QSqlQuery q = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE 1 = 1", FE::fer_dvon, FE::fer_dbis, FE::kTable) + lebt(db));
        while (q.next())
            ferien_.emplace_back(q.value(0).toDate(), q.value(1).toDate());
    }
}

// Starts both forms of the list afresh, the vector and the session cursor. Closing the old alias
// first lets the cursor be created again for the next person.
void Fehlzeitbuchung::fehlerListe() {
    eingeplant_.clear();
    const QString alias = QStringLiteral("fehler");
    s_.close(alias);
    s_.createCursor(alias, {db::FieldMeta{QStringLiteral("mitarbeiter"), db::FieldType::Character, 30, 0, QStringLiteral("Mitarbeiter"), {}},
                            db::FieldMeta{QStringLiteral("meldung"), db::FieldType::Character, 80, 0, QStringLiteral("Meldung"), {}},
                            db::FieldMeta{QStringLiteral("nid"), db::FieldType::Integer, 0, 0, {}, {}}});
}

// The first day plan of the date naming the person in one of its worker slots.
void Fehlzeitbuchung::planungPruefen(qint64 person, const QString& name, const QDate& tag) {
    db::Database& db = s_.database();
    // The left joins keep a plan row whose order, order line or work step is missing; its message
    // then just lacks that part. Ordering by the plan's id settles which row counts as the first.
    const QString sql =
        db::sqlText(u"SELECT t.{}, a.{}, d.{}, s.{} FROM {} t LEFT JOIN {} a ON a.{} = t.{} LEFT JOIN {} d ON d.{} = t.{} "
                    u"LEFT JOIN {} s ON s.{} = t.{} WHERE t.{} = ? AND (t.{} = ? OR t.{} = ? OR t.{} = ? OR t.{} = ?)",
                    TP::tag_nid, AU::auf_cfaufnr, AD::adt_npos, AR::arb_cbez, TP::kTable, AU::kTable, AU::auf_nid, TP::tag_naufid,
                    AD::kTable, AD::adt_nid, TP::tag_nadtid, AR::kTable, AR::arb_nid, TP::tag_narbid, TP::tag_dfert, TP::tag_nperid1,
                    TP::tag_nperid2, TP::tag_nperid3, TP::tag_nperid4) +
        QStringLiteral(" AND t.\"row_deleted\" = ") + db.falseLiteral() + db::sqlText(u" ORDER BY t.{}", TP::tag_nid);
    QSqlQuery q = db.exec(sql, {tag, person, person, person, person});
    if (!q.next())
        return;
    QString auftrag = q.value(1).toString().trimmed();
    if (!q.value(2).isNull() && q.value(2).toInt() != 0)
        auftrag += QStringLiteral("/") + QString::number(q.value(2).toInt());
    // The cuts to 30 and 80 characters match the column widths fehlerListe gives the cursor, so
    // the vector and the cursor hold the same text.
    Eingeplant e{name.left(30), (QStringLiteral("eingeplant für ") + auftrag + QStringLiteral(" - ") + q.value(3).toString().trimmed()).left(80)};
    db::Cursor& f = *s_.cursor(QStringLiteral("fehler"));
    f.append();
    f.setValue(QStringLiteral("mitarbeiter"), e.mitarbeiter);
    f.setValue(QStringLiteral("meldung"), e.meldung);
    f.setValue(QStringLiteral("nid"), q.value(0).toLongLong());
    eingeplant_.push_back(std::move(e));
}

bool Fehlzeitbuchung::buchen(qint64 person, const QDate& von, QDate bis) {
    fehlerListe();  // a skipped person lists nobody
    if (!bis.isValid())
        bis = von;
    // An invalid or reversed range books nothing but does not count as skipped, hence true.
    if (!von.isValid() || bis < von)
        return true;
    db::Database& db = s_.database();
    // This is the distance between the dates, one less than the number of days booked at most. The
    // 1st to the 31st of a month gives 30 and asks nothing; one day more gives 31 and asks.
    const qint64 tage = von.daysTo(bis);
    if (tage > 30 &&
        frame::basemsgbox(QStringLiteral("Sie haben einen Zeitraum von %1 Tagen gewählt, ist das korrekt ?").arg(tage),
                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Sind sie sicher")) != frame::ResultYes)
        return false;

    db::OpenSpec tageSpec;
    tageSpec.where = db::sqlText(u"{} = ? AND {} >= ? AND {} <= ?", A::azi_nperid, A::azi_ddatum, A::azi_ddatum);
    tageSpec.params = {person, von, bis};
    tageSpec.order = n(A::azi_nid);
    const QString suffix = QString::number(person);
    // The alias carries the person's id, so the pending rows of several people stay side by side
    // in the session. A cursor that is already open is used as it stands, and the spec above then
    // has no effect.
    db::Cursor& tagesCursor = s_.isOpen(QStringLiteral("fz_tage_") + suffix) ? *s_.cursor(QStringLiteral("fz_tage_") + suffix)
                                                                             : s_.openTable(n(A::kTable), QStringLiteral("fz_tage_") + suffix, tageSpec);
    db::OpenSpec buchungSpec;
    // Bookings are picked through the day they hang on, not by their own date, so one that ends
    // after midnight still comes along with its day.
    buchungSpec.where = db::sqlText(u"{} IN (SELECT {} FROM {} WHERE {} = ? AND {} >= ? AND {} <= ?", I::ist_naziid, A::azi_nid, A::kTable,
                                    A::azi_nperid, A::azi_ddatum, A::azi_ddatum) +
                        lebt(db) + QStringLiteral(")");
    buchungSpec.params = {person, von, bis};
    db::Cursor& buchungen = s_.isOpen(QStringLiteral("fz_buchungen_") + suffix)
                                ? *s_.cursor(QStringLiteral("fz_buchungen_") + suffix)
                                : s_.openTable(n(I::kTable), QStringLiteral("fz_buchungen_") + suffix, buchungSpec);

    bool ueberschreiben = false;
    bool vorhanden = false;
    for (bool ok = tagesCursor.first(); ok; ok = tagesCursor.next())
        if (!tagesCursor.isDeleted())
            vorhanden = true;
    if (vorhanden) {
        const int antwort = frame::basemsgbox(
            QStringLiteral("Es sind bereits Daten in dem Zeitraum %1-%2 vorhanden, überschreiben ?").arg(datum(von), datum(bis)),
            frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("Überschreiben ?"));
        ueberschreiben = antwort == frame::ResultYes;
        // Answering no ends a whole-day booking. With half days the run goes on, because the
        // absence can be added to the day that is kept.
        if (!ueberschreiben && !a_.halbeTage) {
            frame::basemsgbox(QStringLiteral("Vorgang abgebrochen"));
            return false;
        }
    }

    // A person who is not found does not stop the run; the name is then empty and the own cost
    // centre 0.
    QSqlQuery pq = db.exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", P::per_cname, P::per_nkosid, P::kTable, P::per_nid), {person});
    const bool gefunden = pq.next();
    const QString name = gefunden ? pq.value(0).toString().trimmed() : QString();
    const qint64 eigeneKostenstelle = gefunden ? pq.value(1).toLongLong() : 0;

    Modellabfrage modelle(db);
    const int art = artDerBereichsbuchung(kosTyp_);
    for (QDate d = von; d <= bis; d = d.addDays(1)) {
        const Tagesmodell m = modelle.wotag(d, {}, person);
        // Day kinds above 8 take the place of the weekday. A Wednesday of an ordinary kind gives 3
        // and needs the third tick; on one of the special kinds the ticks are not asked, and just
        // the three kinds named below are booked.
        const int x = std::abs(m.art);
        const int w = x > 8 ? x : d.dayOfWeek();
        if (w >= 1 && w <= 7 && !a_.wochentage[std::size_t(w - 1)])
            continue;
        if (w > 8 && w != kHeiligabend && w != kSilvester && w != kAlleTage)
            continue;
        // Both ends of a holiday period belong to it.
        if (a_.ausserFerien && std::any_of(ferien_.begin(), ferien_.end(), [&](const auto& f) { return d >= f.first && d <= f.second; }))
            continue;
        Zeiten z;
        // Day kind 0 leaves z at 0 hours, so the date ends in the message below. Otherwise the
        // model's row for absence days takes precedence over its ordinary row.
        if (x != 0) {
            const Tagzeile* fehltage = m.zeileDerArt(kFehltage);
            z = zeitenDerZeile(fehltage ? *fehltage : m.zeile(), d);
        }
        // The hours are checked before anything is deleted: a date skipped for want of model
        // hours keeps the day it has.
        if (z.h == 0) {
            frame::basemsgbox(QStringLiteral("Für den %1 wurden keine Stunden gefunden!\nBitte prüfen Sie das Arbeitszeitmodell!").arg(datum(d)),
                              frame::IconExclamation, QStringLiteral("mivo"));
            continue;
        }
        // The person's day of the date (the first one when several).
        int tagZeile = -1;
        for (bool ok = tagesCursor.first(); ok; ok = tagesCursor.next())
            if (!tagesCursor.isDeleted() && tagesCursor.value(n(A::azi_ddatum)).toDate() == d) {
                tagZeile = tagesCursor.position();
                break;
            }
        if (tagZeile >= 0 && ueberschreiben) {
            // Overwriting removes each day record of the date, not just the one found above. The
            // bookings go first, while the cursor still stands on the day whose id they refer to.
            // Resetting tagZeile then leads to a new day further down.
            for (bool ok = tagesCursor.first(); ok; ok = tagesCursor.next()) {
                if (tagesCursor.isDeleted() || tagesCursor.value(n(A::azi_ddatum)).toDate() != d)
                    continue;
                const qint64 id = tagesCursor.id();
                for (bool b = buchungen.first(); b; b = buchungen.next())
                    if (!buchungen.isDeleted() && buchungen.value(n(I::ist_naziid)).toInt() == id)
                        buchungen.markDeleted();
                tagesCursor.markDeleted();
            }
            tagZeile = -1;
        }
        const bool sonderTag = x == kHeiligabend || x == kSilvester;
        // For a whole day the absence (a) and the day (dStd) have the same hours and both end at
        // the model's end.
        double a = z.h, dStd = z.h, pause = z.pause;
        QDateTime t1 = z.e, t2 = z.e, beginn = z.s;
        // From 08:00 with 8 hours, a half day is an absence of 4 hours until 12:00. On Heiligabend
        // and Silvester the day still counts in full: dStd stays 8, t1 is 12:00 and t2 is 16:00.
        // Hours become whole seconds by rounding, so that a product just below a whole number does
        // not lose a second.
        if (a_.halbeTage) {
            a = runden2(z.h / 2);
            dStd = sonderTag ? z.h : a;
            pause = 0;
            t1 = z.s.addSecs(qint64(std::llround(a * 3600)));
            t2 = z.s.addSecs(qint64(std::llround(dStd * 3600)));
        }
        qint64 tagId = 0;
        // Reached only with half days, since whole days either overwrite or have ended at the
        // question.
        if (tagZeile >= 0) {
            // A half day after the kept day's end.
            tagesCursor.go(tagZeile);
            tagId = tagesCursor.id();
            if (a_.halbeTage) {
                // A kept day that ends at 12:00 with 4 hours gets a 4-hour half day from 12:00 to
                // 16:00 and then holds 8 hours. If its end cannot be read, the absence starts at
                // the model's begin.
                const std::optional<QTime> ende = uhrzeit(tagesCursor.value(n(A::azi_cbis)).toString());
                const QDateTime e = ende ? QDateTime(d, *ende) : z.s;
                beginn = e;
                t1 = e.addSecs(qint64(std::llround(a * 3600)));
                t2 = e.addSecs(qint64(std::llround(dStd * 3600)));
                tagesCursor.setValue(n(A::azi_cbis), hhmm(t2));
                tagesCursor.setValue(n(A::azi_nstd), db::Value::numeric(runden2(tagesCursor.value(n(A::azi_nstd)).toDouble() + dStd), 2));
            }
        } else {
            // The id of the new day is needed at once, as the bookings below refer to it before
            // anything is committed.
            tagId = tagesCursor.appendWithDefaults();
            tagesCursor.setValue(n(A::azi_ddatum), d);
            tagesCursor.setValue(n(A::azi_cvon), hhmm(z.s));
            tagesCursor.setValue(n(A::azi_cbis), hhmm(t2));
            tagesCursor.setValue(n(A::azi_nperid), person);
            tagesCursor.setValue(n(A::azi_npause), db::Value::numeric(pause, 2));
            tagesCursor.setValue(n(A::azi_nstd), db::Value::numeric(dStd, 2));
            tagesCursor.setValue(n(A::azi_lpause), true);
        }
        // True just for half days on Heiligabend and Silvester, where the day has more hours than
        // the absence. The absence then takes the second half, t1 to t2.
        const bool zweiteHaelfte = a_.halbeTage && dStd > a;
        buchungen.appendWithDefaults();
        buchungen.setValue(n(I::ist_naziid), tagId);
        buchungen.setValue(n(I::ist_nperid), person);
        buchungen.setValue(n(I::ist_mbem), db::Value::memo(a_.hinweis));
        buchungen.setValue(n(I::ist_nart), art);
        // ist_tbeginn holds the start of a booking and ist_ddatum its end.
        buchungen.setValue(n(I::ist_tbeginn), zweiteHaelfte ? t1 : beginn);
        buchungen.setValue(n(I::ist_ddatum), zweiteHaelfte ? t2 : t1);
        buchungen.setValue(n(I::ist_nkosid), eigeneKostenstelle);
        buchungen.setValue(n(I::ist_nkosid2), a_.kostenstelle);
        buchungen.setValue(n(I::ist_nte), db::Value::numeric(a, 4));
        buchungen.setValue(n(I::ist_npause), db::Value::numeric(pause, 2));
        if (zweiteHaelfte) {
            // The first half is worked: an automatic work booking.
            buchungen.appendWithDefaults();
            buchungen.setValue(n(I::ist_naziid), tagId);
            buchungen.setValue(n(I::ist_nperid), person);
            buchungen.setValue(n(I::ist_nart), 2);
            buchungen.setValue(n(I::ist_tbeginn), beginn);
            buchungen.setValue(n(I::ist_ddatum), t1);
            buchungen.setValue(n(I::ist_nkosid), eigeneKostenstelle);
            buchungen.setValue(n(I::ist_nkosid2), qint64(0));
            // The remainder is booked rather than a second time a, so that both bookings add up to
            // the day: 7.75 hours split into 3.88 and 3.87.
            buchungen.setValue(n(I::ist_nte), db::Value::numeric(runden2(dStd - a), 4));
            buchungen.setValue(n(I::ist_npause), db::Value::numeric(0, 2));
            buchungen.setValue(n(I::ist_mbem), db::Value::memo(x == kHeiligabend ? QStringLiteral("automatische Buchung für Heiligabend")
                                                                                 : QStringLiteral("automatische Buchung für Silvester")));
        }
        // Runs just for dates that were really booked. A hit is reported and does not undo the
        // booking.
        planungPruefen(person, name, d);
    }
    return true;
}

double absence(db::Database& db, qint64 person, qint64 kostenstelle, const QDate& von, const QDate& bis) {
    // Without a cost centre the result is 0 and nothing is looked up.
    if (kostenstelle <= 0)
        return 0;
    Modellabfrage modelle(db);
    Urlaubsbuchungen wahl;
    wahl.kostenstelle = kostenstelle;
    return summeTage(urlaubstage(db, modelle, person, von, bis, wahl));
}

}  // namespace mivo::time::absences
