/*
 * Works out a person's vacation account and sick days for one accounting period, lays them out as
 * block rows and stores the month's carry-over record. urlaubsdatenLesen does the database reads,
 * urlaubRechnen turns their result into figures without touching the database, and urlaubsblock
 * formats both. uebertragSpeichern writes ztu_nresturl, the field from which a later year's
 * reading takes its opening remainder. The switch buchungJahr changes the reading, the arithmetic
 * and the rows alike, so the three steps must be given the same settings.
 */
#include "time/accounts/Urlaubskonto.h"

#include "frame/dialogs/NichtVerfuegbar.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/DataSession.h"
#include "platform/db/Database.h"
#include "platform/db/SqlText.h"
#include "frame/data/RecordAccess.h"
#include "schema/Fields.h"
#include "time/Abwesenheit.h"
#include "time/Modellabfrage.h"
#include "time/Urlaubstage.h"
#include "time/Zeittext.h"
#include "time/accounts/Ueberstunden.h"

#include <QSqlQuery>

namespace mivo::time::accounts {

namespace per = fields::person;
namespace kos = fields::kostst;
namespace ztu = fields::zeituebertrag;

namespace {
QString s(const char* text) { return QString::fromUtf8(text); }

// Accepts a date-time, a date or text that begins with an ISO date. Text such as "2024-03-31
// 00:00:00" gives no valid toDate(), so its first ten characters are parsed instead. Other input
// yields an invalid QDate, which the caller has to test for.
QDate alsDatum(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QDate d = v.toDate();
    return d.isValid() ? d : QDate::fromString(v.toString().left(10), Qt::ISODate);
}

// The person's vacation days in [von, bis] by the one per-date routine: bookings on cost
// centres "vom Urlaub abziehen" filed on a working day.
std::vector<Urlaubsbuchung> urlaubsbuchungen(db::Database& db, time::Modellabfrage& abfrage, qint64 person, const QDate& von,
                                             const QDate& bis, bool) {
    std::vector<Urlaubsbuchung> out;
    for (const time::Urlaubstag& t : time::urlaubstage(db, abfrage, person, von, bis, {true, true}))
        out.push_back({t.datum, 2, t.stunden, t.tage});
    return out;
}

// Adds the counted days, not the hours, of the bookings that wahl accepts: a full and a half day
// give 1.5, an empty list gives 0.
double summe(const std::vector<Urlaubsbuchung>& buchungen, const std::function<bool(const Urlaubsbuchung&)>& wahl) {
    double n = 0;
    for (const Urlaubsbuchung& b : buchungen)
        if (wahl(b))
            n += b.tage;
    return n;
}
}  // namespace

Urlaubsdaten urlaubsdatenLesen(db::Database& db, time::Modellabfrage& abfrage, qint64 person, const Zeitraum& zeitraum,
                               const Kontoeinstellungen& e, const Abwesenheitstage& abwesenheit) {
    Urlaubsdaten d;
    const int jahr = zeitraum.bis.year();
    // Reads the whole calendar year, days after the period included; urlaubRechnen does the
    // cutting by date.
    d.buchungen = urlaubsbuchungen(db, abfrage, person, QDate(jahr, 1, 1), QDate(jahr, 12, 31), false);
    const QString live = db.falseLiteral();
    if (e.buchungJahr) {
        // The vacation year runs on from where December's evaluation ended, so that the days
        // between that end and 1 January are counted once, in the new year.
        const QVariant ende = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = 12 AND {} = ? AND \"row_deleted\" = %1 "
                                                    "ORDER BY {}",
                                                    ztu::ztu_ddatum, ztu::kTable, ztu::ztu_nperid, ztu::ztu_nmonat, ztu::ztu_njahr,
                                                    ztu::ztu_nid)
                                            .arg(live),
                                        {person, zeitraum.jahr - 1});
        const QDate dezemberEnde = alsDatum(ende);
        // If the December 2023 record ended on 20 December 2023, the vacation year 2024 begins on
        // 21 December 2023. A missing date, or one outside the year before, falls back to 1
        // January.
        d.urlaubsjahrBeginn = dezemberEnde.isValid() && dezemberEnde.year() == jahr - 1 ? dezemberEnde.addDays(1) : QDate(jahr, 1, 1);
        // A period that starts earlier still pulls the beginning back, otherwise its first days
        // would drop out of the sum.
        if (zeitraum.von.isValid() && zeitraum.von < d.urlaubsjahrBeginn)
            d.urlaubsjahrBeginn = zeitraum.von;
        if (d.urlaubsjahrBeginn.year() < jahr) {
            // The two ranges meet at the turn of the year without overlapping, so no day is
            // counted twice. The older days go in front of the newer ones.
            auto mehr = urlaubsbuchungen(db, abfrage, person, d.urlaubsjahrBeginn, QDate(jahr - 1, 12, 31), true);
            d.buchungen.insert(d.buchungen.begin(), mehr.begin(), mehr.end());
        }
    }
    // Needed for the January figures without buchungJahr, where urlaubRechnen shows the total of
    // the year before.
    d.buchungenVorjahr = urlaubsbuchungen(db, abfrage, person, QDate(zeitraum.jahr - 1, 1, 1), QDate(zeitraum.jahr - 1, 12, 31), false);

    if (abwesenheit) {
        std::vector<qint64> krank;
        // The ids are collected first and counted afterwards, so the counter, which is handed the
        // same database, does not run while this result is still being read.
        db.read(db::sqlText(u"SELECT {} FROM {} WHERE {} IN (4, 5, 11, 12) AND \"row_deleted\" = %1 ORDER BY {}", kos::kos_nid,
                            kos::kTable, kos::kos_ntyp, kos::kos_nid)
                    .arg(db.falseLiteral()),
                {}, [&](QSqlQuery& q) {
                    while (q.next())
                        krank.push_back(q.value(0).toLongLong());
                    return 0;
                });
        for (qint64 k : krank)
            d.kranktage += abwesenheit(db, person, k, zeitraum.von, zeitraum.bis);
    } else {
        // An empty function means the days were not counted, which must stay distinguishable from
        // a count of 0.
        d.kranktageBekannt = false;
    }
    d.anspruch = db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ?", per::per_njurlaub, per::kTable, per::per_nid), {person})
                     .toDouble();
    const auto monatswert = [&](const char* feld, int monat, int j) {
        return db.scalar(db::sqlText(u"SELECT {} FROM {} WHERE {} = ? AND {} = ? AND {} = ? AND \"row_deleted\" = %1", feld,
                                     ztu::kTable, ztu::ztu_nperid, ztu::ztu_nmonat, ztu::ztu_njahr)
                             .arg(live),
                         {person, monat, j})
            .toDouble();
    };
    // The account is worked out from the start of the year each time, so it opens with December's
    // remainder and not with that of the previous month.
    d.restVorjahr = monatswert(ztu::ztu_nresturl, 12, zeitraum.jahr - 1);
    d.verfallMonat = monatswert(ztu::ztu_nverfall, zeitraum.monat, zeitraum.jahr);
    d.ausbezahltMonat = monatswert(ztu::ztu_nuausbez, zeitraum.monat, zeitraum.jahr);
    // SUM over no rows is NULL, hence the COALESCE: a year without records gives 0 for both sums.
    db.read(db::sqlText(u"SELECT COALESCE(SUM({}), 0), COALESCE(SUM({}), 0) FROM {} WHERE {} = ? AND {} = ? AND \"row_deleted\" = %1",
                        ztu::ztu_nverfall, ztu::ztu_nuausbez, ztu::kTable, ztu::ztu_nperid, ztu::ztu_njahr)
                .arg(live),
            {person, zeitraum.jahr}, [&](QSqlQuery& q) {
                if (q.next()) {
                    d.verfallJahr = q.value(0).toDouble();
                    d.ausbezahltJahr = q.value(1).toDouble();
                }
                return 0;
            });
    return d;
}

// Entitlement 30, remainder 4, taken before 10, taken in the period 2.5 and 1 day forfeited in the
// year leave 30 + 4 - 10 - 2.5 - 1 = 20.5. The result may be negative; it is not clamped.
Urlaub urlaubRechnen(const Urlaubsdaten& d, const Zeitraum& zeitraum, const Kontoeinstellungen& e) {
    Urlaub u;
    // In January nothing of the new year precedes the period, so last year's total is shown
    // instead. It must not be deducted, because the account restarts from restVorjahr.
    if (zeitraum.monat == 1 && !e.buchungJahr) {
        u.genommenVorher = summe(d.buchungenVorjahr, [](const Urlaubsbuchung&) { return true; });
        u.vorherAbgezogen = false;
    } else {
        u.genommenVorher = summe(d.buchungen, [&](const Urlaubsbuchung& b) { return b.datum < zeitraum.von; });
    }
    if (e.buchungJahr) {
        // Everything of the vacation year up to the period's end, of both years when it crosses.
        const QDate beginn = d.urlaubsjahrBeginn.isValid() ? d.urlaubsjahrBeginn : QDate(zeitraum.bis.year(), 1, 1);
        // Replaces the sum formed above with one that already includes the period.
        // genommenImZeitraum therefore stays 0, and the period's days are not deducted twice.
        u.genommenVorher =
            summe(d.buchungen, [&](const Urlaubsbuchung& b) { return b.datum >= beginn && b.datum <= zeitraum.bis; });
    } else {
        u.genommenImZeitraum =
            summe(d.buchungen, [&](const Urlaubsbuchung& b) { return b.datum >= zeitraum.von && b.datum <= zeitraum.bis; });
    }
    // Forfeited and paid-out days enter with their yearly sums, while the block prints the month's
    // values. Two days forfeited in March still lower April's remainder, although April's block
    // has no row for them.
    u.rest = runden2(d.anspruch + d.restVorjahr - (u.vorherAbgezogen ? u.genommenVorher : 0) - u.genommenImZeitraum -
                     d.verfallJahr - d.ausbezahltJahr);
    return u;
}

// Column 0 holds the sign, column 1 the label and column 8 the value. The row positions are fixed
// up to the period's row, and the steps below keep the closing row aligned with them.
Block urlaubsblock(const Urlaubsdaten& d, const Urlaub& u, const Zeitraum& zeitraum, const Kontoeinstellungen& e) {
    const int bisMonat = zeitraum.bis.month();
    const auto zahl = [](int spalte, double w, bool fett = false) { return Blockzelle{spalte, QVariant(w), fett}; };
    const auto text = [](int spalte, const QString& t, bool fett = false) { return Blockzelle{spalte, QVariant(t), fett}; };
    Block b;
    auto& r = b.zeilen;
    r.push_back({{text(1, s("Kranktage")),
                  d.kranktageBekannt ? zahl(8, d.kranktage) : text(8, frame::nichtVerfuegbarText("abwesenheit", s("Zählung der Fehltage nicht verfügbar")))}});
    r.push_back({{text(1, s("Urlaubsanspruch")), zahl(8, d.anspruch)}});
    r.push_back({{text(1, s("Resturlaub aus Vorjahr")), zahl(8, d.restVorjahr)}});
    // Without buchungJahr the label names the month before the period's end: March gives (3 + 10)
    // % 12 + 1 = 2, January gives 12. With it the sum runs to the period's end, so the end month
    // itself is named.
    const QString bis = monatsname(e.buchungJahr ? bisMonat : (bisMonat + 10) % 12 + 1);
    r.push_back({{text(0, s("./.")), text(1, s("Bis ") + bis + s(" in Anspruch genommener Urlaub")), zahl(8, u.genommenVorher)}});
    // An empty row takes the place of the period's row, so the rows after it keep their positions.
    if (e.buchungJahr)
        r.push_back({});
    else
        r.push_back({{text(0, s("./.")), text(1, s("In Anspruch genommener Urlaub im ") + monatsname(bisMonat)),
                      zahl(8, u.genommenImZeitraum)}});
    if (d.verfallMonat != 0)
        r.push_back({{text(0, s("./.")), text(1, s("verfallener Urlaub ")), zahl(8, d.verfallMonat)}});
    if (d.ausbezahltMonat != 0)
        r.push_back({{text(0, s("./.")), text(1, s("ausbez. Urlaub ")), zahl(8, d.ausbezahltMonat)}});
    // With neither optional row there are five rows and resize adds a blank sixth; with one there
    // are already six. With both there are seven, and resizing would cut off the paid-out row.
    if (!(d.verfallMonat != 0 && d.ausbezahltMonat != 0))
        r.resize(6);  // the remaining row stands on the second row below the period's row
    r.push_back({{text(0, s("=")), text(1, s("Resturlaub"), true), zahl(8, u.rest)}});
    // Has to follow the last row, since the shaded area takes its end from the current row count.
    b.flaechen.push_back({0, b.zeilenzahl() - 1, 0, 8, 0xFFC0C0});
    return b;
}

// Tries up to three times to find or create the record, fill it and commit. Each attempt opens the
// table anew, so a row that another run has stored meanwhile is found and updated instead of being
// inserted a second time.
QString uebertragSpeichern(db::DataSession& session, qint64 person, const Zeitraum& zeitraum, double resturlaub,
                           double ueberstunden, double anspruch, const std::function<void()>& vorDemSpeichern) {
    const QString alias = QStringLiteral("monatsuebertrag");
    const QString tabelle = s(ztu::kTable);
    for (int versuch = 0; versuch < 3; ++versuch) {
        db::Cursor& c = session.openTable(
            tabelle, alias,
            db::OpenSpec{db::sqlText(u"{} = ? AND {} = ? AND {} = ?", ztu::ztu_nperid, ztu::ztu_nmonat, ztu::ztu_njahr),
                         {person, zeitraum.monat, zeitraum.jahr}});
        if (c.rowCount() == 0) {
            frame::neuer_datensatz(session, alias, s(ztu::ztu_nid), false, tabelle);
        }
        // Fetched again by alias, after a new record may have been added. For a found row the
        // three key values equal the filter; a new row receives its key here.
        db::Cursor& t = *session.cursor(alias);
        t.setValue(s(ztu::ztu_nperid), db::Value(person));
        t.setValue(s(ztu::ztu_nmonat), db::Value(zeitraum.monat));
        t.setValue(s(ztu::ztu_njahr), db::Value(zeitraum.jahr));
        t.setValue(s(ztu::ztu_nresturl), db::Value(resturlaub));
        t.setValue(s(ztu::ztu_nueber), db::Value(ueberstunden));
        // This date steers later periods: zeitraumVorschlag starts the following month on the day
        // after it, and with buchungJahr the December date decides where the next vacation year
        // begins.
        t.setValue(s(ztu::ztu_ddatum), db::Value(zeitraum.bis));
        t.setValue(s(ztu::ztu_anspruch), db::Value(anspruch));
        if (vorDemSpeichern)
            vorDemSpeichern();
        const db::CommitResult r = session.commitAll();
        if (r.ok) {
            session.close(alias);
            return {};
        }
        // Closing before the next attempt discards this cursor; the alias is then free to be
        // opened on the current state of the table.
        session.close(alias);
        // These three kinds can come from another run writing at the same time, so repeating may
        // help. Other errors are returned at once.
        const bool nochmal = r.errorKind == db::DbErrorKind::Constraint || r.errorKind == db::DbErrorKind::Conflict ||
                             r.errorKind == db::DbErrorKind::Lock;
        if (!nochmal)
            return r.conflicts.empty() ? r.error : r.conflictText();
    }
    return s("Der Monatsübertrag konnte nicht gespeichert werden, weil andere Arbeitsplätze gleichzeitig schreiben. "
             "Bitte noch einmal versuchen.");
}

}  // namespace mivo::time::accounts
