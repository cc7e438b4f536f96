/*
 * Checks vacation, overtime balance and the stored month record against a tenant database on each
 * engine of test::engines(). urlaubsdatenLesen collects entitlement, bookings and sick days,
 * urlaubRechnen turns them into days taken and days left, and urlaubsblock prints them.
 * kontostandLesen reads the opening balance from the month record that uebertragSpeichern writes,
 * so one month's result feeds the next. The last tests make sure that repeated and simultaneous
 * saves leave a single record per person and month.
 */
#include "tests/time/ZeitTenant.h"

#include "time/Modellabfrage.h"
#include "time/accounts/Ueberstunden.h"
#include "time/accounts/Urlaubskonto.h"

#include <thread>

using namespace mivo;
using namespace mivo::time::accounts;
using mivo::test::t;

namespace {

// Fixture with helpers for cost centres, absences and month records; the records are identified by
// person, month and year.
class Urlaubskonto : public test::ZeitTenant {
protected:
    // The two flags decide what an absence on the cost centre uses up: vacation or the overtime
    // account. The kind alone does not.
    qint64 kostenstelle(int art, bool urlaub, bool ueberstunden = false) {
        return insert("kostst", "kos_nid",
                      {{t("kos_ntyp"), art}, {t("kos_lurlaub"), urlaub}, {t("kos_lubstd"), ueberstunden}, {t("kos_cbez"), t("K")}});
    }
    // A working day with one absence booking on the cost centre.
    void fehlzeit(qint64 p, const QDate& d, qint64 kos, double stunden) {
        // The booking is first created on its own and then tied to the working day. Without that
        // link the readers ignore it, which some tests use by calling abwesenheit directly.
        const qint64 tag = arbeitstag(p, d, "08:00", "16:00");
        const qint64 b = abwesenheit(p, d, 9, stunden, kos);
        db->exec(t("UPDATE \"istzeit\" SET \"ist_naziid\" = ? WHERE \"ist_nid\" = ?"), {tag, b});
    }
    // Takes the map by value, because the three key columns are added to it before the insert.
    void uebertrag(qint64 p, int monat, int jahr, QVariantMap werte) {
        werte.insert(t("ztu_nperid"), p);
        werte.insert(t("ztu_nmonat"), monat);
        werte.insert(t("ztu_njahr"), jahr);
        insert("zeitübertrag", "ztu_nid", werte);
    }
    QVariant feld(const char* name, qint64 p, int monat, int jahr) {
        return scalar(t("SELECT \"%1\" FROM \"zeitübertrag\" WHERE ztu_nperid = ? AND ztu_nmonat = ? AND ztu_njahr = ?").arg(t(name)),
                      {p, monat, jahr});
    }
    // Counts over all months of the person, so a test that saves several months has to expect
    // their sum.
    int saetze(qint64 p) { return scalar(t("SELECT COUNT(*) FROM \"zeitübertrag\" WHERE ztu_nperid = ?"), {p}).toInt(); }
};

// 4 h of an 8 h model are half a day, 4.01 h and 0 h a whole one; a model without hours counts 8.
TEST_P(Urlaubskonto, VacationDaysByTheModelHours) {
    // The row for Thursday has no hours, so its 4 h absence is measured against 8 h and gives half
    // a day.
    const qint64 m = modell("Tag", {{1, "08:00", "16:00", 8}, {2, "08:00", "16:00", 8}, {3, "08:00", "16:00", 8}, {4, "", "", 0}});
    const qint64 p = person("Huber", m);
    const qint64 urlaub = kostenstelle(2, true);
    const qint64 sonst = kostenstelle(2, false);
    fehlzeit(p, QDate(2025, 3, 3), urlaub, 4);     // Monday
    fehlzeit(p, QDate(2025, 3, 4), urlaub, 4.01);  // Tuesday
    fehlzeit(p, QDate(2025, 3, 5), urlaub, 0);     // Wednesday
    fehlzeit(p, QDate(2025, 3, 6), urlaub, 4);     // Thursday, no model hours
    fehlzeit(p, QDate(2025, 3, 10), sonst, 8);     // not deducted from vacation
    abwesenheit(p, QDate(2025, 3, 11), 9, 8, urlaub);  // no working day
    time::Modellabfrage abfrage(*db);
    const Zeitraum z{QDate(2025, 3, 1), QDate(2025, 3, 31), 3, 2025};
    // No counter for absence days is passed, so the sick days stay unknown instead of being
    // reported as 0.
    const Urlaubsdaten d = urlaubsdatenLesen(*db, abfrage, p, z, Kontoeinstellungen{}, {});
    std::vector<double> tage;
    for (const Urlaubsbuchung& b : d.buchungen)
        tage.push_back(b.tage);
    // The absence on the other cost centre and the one without a working day are missing from the
    // list. The rest add up to 0.5 + 1 + 1 + 0.5 = 3 days.
    EXPECT_EQ(tage, (std::vector<double>{0.5, 1, 1, 0.5}));
    EXPECT_FALSE(d.kranktageBekannt);
    EXPECT_DOUBLE_EQ(urlaubRechnen(d, z, Kontoeinstellungen{}).genommenImZeitraum, 3);
}

TEST(Urlaubsrechnung, RemainingVacationAndItsRows) {
    Urlaubsdaten d;
    d.anspruch = 30;
    d.restVorjahr = 5;
    d.verfallJahr = 1;
    // Ten consecutive dates from Monday 6 January include a weekend; urlaubRechnen adds up the
    // days of each booking and does not look at the weekday.
    for (int i = 0; i < 10; ++i)
        d.buchungen.push_back({QDate(2025, 1, 6).addDays(i), 2, 8, 1});
    d.buchungen.push_back({QDate(2025, 3, 3), 2, 8, 1});
    d.buchungen.push_back({QDate(2025, 3, 4), 2, 8, 1});
    d.buchungenVorjahr.push_back({QDate(2024, 7, 1), 2, 8, 1});
    const Zeitraum maerz{QDate(2025, 3, 1), QDate(2025, 3, 31), 3, 2025};
    const Urlaub u = urlaubRechnen(d, maerz, Kontoeinstellungen{});
    EXPECT_DOUBLE_EQ(u.genommenVorher, 10);
    EXPECT_DOUBLE_EQ(u.genommenImZeitraum, 2);
    EXPECT_DOUBLE_EQ(u.rest, 22);  // 30 + 5 - 10 - 2 - 1

    Block b = urlaubsblock(d, u, maerz, Kontoeinstellungen{});
    EXPECT_EQ(b.zeilen[3].zelle(1)->wert.toString(), t("Bis Februar in Anspruch genommener Urlaub"));
    EXPECT_EQ(b.zeilen[4].zelle(1)->wert.toString(), t("In Anspruch genommener Urlaub im März"));
    EXPECT_TRUE(b.zeilen[5].zellen.empty());
    EXPECT_EQ(b.zeilen[6].zelle(1)->wert.toString(), t("Resturlaub"));
    EXPECT_EQ(b.flaechen[0].bisZeile, 6);
    // The block reads these two values from the data itself, so the same result u can be used
    // again. The two rows fill the gap at row 5 and push the remaining vacation from row 6 to row
    // 7.
    d.verfallMonat = 2;
    d.ausbezahltMonat = 1;
    b = urlaubsblock(d, u, maerz, Kontoeinstellungen{});
    EXPECT_EQ(b.zeilen[5].zelle(1)->wert.toString(), t("verfallener Urlaub "));
    EXPECT_EQ(b.zeilen[6].zelle(1)->wert.toString(), t("ausbez. Urlaub "));
    EXPECT_EQ(b.zeilen[7].zelle(1)->wert.toString(), t("Resturlaub"));

    // January: the previous year's days are shown under December, not deducted.
    const Zeitraum januar{QDate(2025, 1, 1), QDate(2025, 1, 31), 1, 2025};
    // The March bookings lie after this period and are left out. The monthly values set above do
    // not reduce the rest either: it falls by the 10 days taken in January and the 1 day forfeited
    // in the year.
    const Urlaub j = urlaubRechnen(d, januar, Kontoeinstellungen{});
    EXPECT_DOUBLE_EQ(j.genommenVorher, 1);
    EXPECT_DOUBLE_EQ(j.genommenImZeitraum, 10);
    EXPECT_DOUBLE_EQ(j.rest, 30 + 5 - 10 - 1);
    EXPECT_EQ(urlaubsblock(d, j, januar, Kontoeinstellungen{}).zeilen[3].zelle(1)->wert.toString(),
              t("Bis Dezember in Anspruch genommener Urlaub"));

    // Booked by year: everything up to the period's month counts as taken before, named by it.
    Kontoeinstellungen jahr;
    jahr.buchungJahr = true;
    // Now the 10 January days and the 2 March days are all taken before, 12 in total. The row for
    // the month itself stays empty, and the rest is the same 22 as without the setting.
    const Urlaub y = urlaubRechnen(d, maerz, jahr);
    EXPECT_DOUBLE_EQ(y.genommenVorher, 12);
    EXPECT_DOUBLE_EQ(y.genommenImZeitraum, 0);
    EXPECT_DOUBLE_EQ(y.rest, 22);
    b = urlaubsblock(d, y, maerz, jahr);
    EXPECT_EQ(b.zeilen[3].zelle(1)->wert.toString(), t("Bis März in Anspruch genommener Urlaub"));
    EXPECT_TRUE(b.zeilen[4].zellen.empty());
}

// Booked by year: the vacation year runs on from December's period end, so that the days from
// that end to New Year count once, in the run that crosses into the new year and after it.
TEST_P(Urlaubskonto, VacationAcrossTheYearBookedByYear) {
    const qint64 m = modell("Tag", {{8, "08:00", "16:00", 8}});
    const qint64 p = person("Huber", m);
    db->exec(t("UPDATE \"person\" SET \"per_njurlaub\" = 30 WHERE \"per_nid\" = ?"), {p});
    const qint64 urlaub = kostenstelle(2, true);
    // December's record brings in 5 remaining days and sets the point from which the new vacation
    // year counts: the days after 20 December.
    uebertrag(p, 12, 2025, {{t("ztu_nresturl"), 5}, {t("ztu_ddatum"), QDate(2025, 12, 20)}});
    fehlzeit(p, QDate(2025, 1, 9), urlaub, 8);     // last year's January: counted last year
    fehlzeit(p, QDate(2025, 12, 15), urlaub, 8);   // inside December's period
    fehlzeit(p, QDate(2025, 12, 22), urlaub, 8);
    fehlzeit(p, QDate(2025, 12, 29), urlaub, 4);   // half a day
    fehlzeit(p, QDate(2026, 1, 5), urlaub, 8);
    fehlzeit(p, QDate(2026, 1, 21), urlaub, 8);    // after January's period
    fehlzeit(p, QDate(2026, 2, 3), urlaub, 8);
    Kontoeinstellungen jahr;
    jahr.buchungJahr = true;
    // January counts 22 December, half of 29 December and 5 January, so 2.5 days, and 30 + 5 - 2.5
    // = 32.5. February adds 21 January and 3 February, which gives 4.5 and 30.5. 15 December
    // belongs to the closed period and counts in neither.
    struct Fall {
        const char* name;
        Zeitraum zeitraum;
        double vorher, rest;
    } faelle[] = {
        {"January across the year", {QDate(2025, 12, 21), QDate(2026, 1, 20), 1, 2026}, 2.5, 32.5},
        {"February after it", {QDate(2026, 1, 21), QDate(2026, 2, 20), 2, 2026}, 4.5, 30.5},
    };
    for (const Fall& f : faelle) {
        time::Modellabfrage abfrage(*db);
        const Urlaubsdaten d = urlaubsdatenLesen(*db, abfrage, p, f.zeitraum, jahr, {});
        const Urlaub u = urlaubRechnen(d, f.zeitraum, jahr);
        EXPECT_DOUBLE_EQ(u.genommenVorher, f.vorher) << f.name;
        EXPECT_DOUBLE_EQ(u.genommenImZeitraum, 0) << f.name;
        EXPECT_DOUBLE_EQ(u.rest, f.rest) << f.name;
    }
}

TEST_P(Urlaubskonto, SickDaysOverSickCentresOnly) {
    const qint64 p = person("Huber", 0);
    // Cost centres of kinds 4, 5, 11 and 12 count as sick leave; the two created after them, kinds
    // 2 and 6, must not be asked for.
    std::vector<qint64> krank{kostenstelle(4, false), kostenstelle(5, false), kostenstelle(11, false), kostenstelle(12, false)};
    kostenstelle(2, true);
    kostenstelle(6, false);
    std::vector<qint64> gefragt;
    // Stands in for the real day counter. It records which cost centres are asked for and returns
    // 1.5 days for each, so four centres add up to 6. The recorded order is compared too.
    const Abwesenheitstage zaehler = [&](db::Database&, qint64 person, qint64 kos, const QDate& von, const QDate& bis) {
        EXPECT_EQ(person, p);
        EXPECT_EQ(von, QDate(2025, 3, 1));
        EXPECT_EQ(bis, QDate(2025, 3, 31));
        gefragt.push_back(kos);
        return 1.5;
    };
    time::Modellabfrage abfrage(*db);
    const Urlaubsdaten d =
        urlaubsdatenLesen(*db, abfrage, p, {QDate(2025, 3, 1), QDate(2025, 3, 31), 3, 2025}, Kontoeinstellungen{}, zaehler);
    EXPECT_EQ(gefragt, krank);
    EXPECT_DOUBLE_EQ(d.kranktage, 6);
}

TEST_P(Urlaubskonto, OpeningBalanceAndOvertimeTaken) {
    const qint64 p = person("Huber", 0);
    uebertrag(p, 12, 2024, {{t("ztu_nueber"), 12.5}});
    // January's own balance of 99 must not serve as January's opening balance; only the hours paid
    // in the month are read from this record.
    uebertrag(p, 1, 2025, {{t("ztu_nueber"), 99}, {t("ztu_nueberakt"), 3}});
    uebertrag(p, 2, 2025, {{t("ztu_nueber"), 7}});
    const Kontostand januar = kontostandLesen(*db, p, {QDate(2025, 1, 1), QDate(2025, 1, 31), 1, 2025});
    EXPECT_DOUBLE_EQ(januar.saldo, 12.5);  // from December of the year before
    EXPECT_DOUBLE_EQ(januar.bezahltImMonat, 3);
    EXPECT_DOUBLE_EQ(kontostandLesen(*db, p, {QDate(2025, 3, 1), QDate(2025, 3, 31), 3, 2025}).saldo, 7);
    // The balance comes from the month directly before. April has no record, so May opens at 0,
    // although February's 7 h exist further back.
    EXPECT_DOUBLE_EQ(kontostandLesen(*db, p, {QDate(2025, 5, 1), QDate(2025, 5, 31), 5, 2025}).saldo, 0);

    const qint64 frei = kostenstelle(3, false, true);
    fehlzeit(p, QDate(2025, 3, 3), frei, 2);
    fehlzeit(p, QDate(2025, 3, 31), frei, 1.5);
    fehlzeit(p, QDate(2025, 4, 1), frei, 4);             // after the period
    fehlzeit(p, QDate(2025, 3, 4), kostenstelle(2, true), 8);  // vacation, not overtime
    abwesenheit(p, QDate(2025, 3, 5), 9, 5, frei);       // no working day
    // Both ends of the range are included: 2 h on the 3rd and 1.5 h on the 31st.
    EXPECT_DOUBLE_EQ(genommeneUeberstunden(*db, p, QDate(2025, 3, 1), QDate(2025, 3, 31)), 3.5);
}

TEST_P(Urlaubskonto, MonthRecordWrittenOnceAndKeepsHandEnteredFields) {
    const qint64 p = person("Huber", 0);
    auto s = session();
    const Zeitraum januar{QDate(2025, 1, 1), QDate(2025, 1, 31), 1, 2025};
    // January without a December record is written all the same.
    EXPECT_EQ(uebertragSpeichern(*s, p, januar, 28, 4.5, 30), QString());
    EXPECT_EQ(saetze(p), 1);
    EXPECT_DOUBLE_EQ(feld("ztu_nueber", p, 1, 2025).toDouble(), 4.5);
    db->exec(t("UPDATE \"zeitübertrag\" SET \"ztu_nueberakt\" = 2, \"ztu_nverfall\" = 1 WHERE ztu_nperid = ?"), {p});
    // The same month with another end date: the record is found by person, month and year, not by
    // its dates, so it is updated in place. Columns that the save does not calculate keep their
    // values.
    const Zeitraum spaeter{QDate(2025, 1, 1), QDate(2025, 1, 28), 1, 2025};
    EXPECT_EQ(uebertragSpeichern(*s, p, spaeter, 27, 6, 30), QString());
    EXPECT_EQ(saetze(p), 1);
    EXPECT_DOUBLE_EQ(feld("ztu_nresturl", p, 1, 2025).toDouble(), 27);
    EXPECT_DOUBLE_EQ(feld("ztu_nueberakt", p, 1, 2025).toDouble(), 2);
    EXPECT_DOUBLE_EQ(feld("ztu_nverfall", p, 1, 2025).toDouble(), 1);
    // Compares the date part only, so a time part in the returned text makes no difference.
    EXPECT_EQ(feld("ztu_ddatum", p, 1, 2025).toString().left(10), t("2025-01-28"));
}

// A second run stores the month between this run's look-up and its commit: its record is
// taken over, not doubled.
TEST_P(Urlaubskonto, TwoRunsForOneMonthAtOnceLeaveOneRecord) {
    const qint64 p = person("Huber", 0);
    const Zeitraum maerz{QDate(2025, 3, 1), QDate(2025, 3, 31), 3, 2025};
    // The second run has its own connection and session. The connection is declared before the
    // session that uses it, so it is also destroyed after it.
    auto zweiter = connect();
    auto andere = session(zweiter.get());
    auto s = session();
    bool einmal = true;
    // The callback runs between look-up and commit, and there the other run stores the same month
    // with 7 h. The exchange lets that happen once, so a further call of the callback does
    // nothing. The outer run still succeeds and its 8 h end up in the one record.
    EXPECT_EQ(uebertragSpeichern(*s, p, maerz, 20, 8, 30,
                                 [&] {
                                     if (std::exchange(einmal, false)) {
                                         EXPECT_EQ(uebertragSpeichern(*andere, p, maerz, 19, 7, 30), QString());
                                     }
                                 }),
              QString());
    EXPECT_EQ(saetze(p), 1);
    EXPECT_DOUBLE_EQ(feld("ztu_nueber", p, 3, 2025).toDouble(), 8);

    // Two workstations on their own connections, several months at once.
    std::vector<QString> fehler(2);
    // Each thread opens its own connection and session and saves the same six months as the other,
    // so that the two meet on the same records. An empty return value means success; otherwise the
    // last error text is kept.
    auto lauf = [&](int i) {
        auto eigene = connect();
        auto es = session(eigene.get());
        for (int m = 4; m <= 9; ++m)
            if (QString f = uebertragSpeichern(*es, p, {QDate(2025, m, 1), QDate(2025, m, 28), m, 2025}, i, i, 30); !f.isEmpty())
                fehler[size_t(i)] = f;
    };
    std::thread a(lauf, 0), b(lauf, 1);
    a.join();
    b.join();
    EXPECT_EQ(fehler, (std::vector<QString>{QString(), QString()}));
    // March from above plus April to September, one record each although both threads saved the
    // six months. Which thread's values remain is left open.
    EXPECT_EQ(saetze(p), 7);
}

// Runs the database tests above once per engine, as locking and commit behaviour can differ
// between them; the plain vacation calculation is not part of this suite.
INSTANTIATE_TEST_SUITE_P(Engines, Urlaubskonto, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
