/*
 * Checks two side areas of the person form: taking over rights from another person or a group, and
 * the yearly vacation account. Both work on the session of an open form, so changes stay pending
 * until the form is saved and vanish when it is reverted. Rights are judged by the effective
 * answer of the rights checker as well as by the stored rows. Vacation tests insert time bookings
 * and December balance rows and compare the grid calculated from them.
 */
#include "tests/masters/persons/PersonTenant.h"

#include "frame/rights/Rights.h"
#include "masters/persons/Rechteuebernahme.h"
#include "masters/persons/Urlaubskonto.h"
#include "time/Zeittext.h"

using namespace mivo;
using namespace mivo::masters::persons;
using mivo::test::s;

namespace {

class Rechteuebernahme : public test::PersonTenant {
protected:
    // Adds a row that takes one right away. The row belongs to a user with group 0 or to a group
    // with user 0; user 0 with group -1 applies to everybody.
    void verbieten(qint64 user, qint64 gruppe, const char* key, int recht) {
        insert("berechtigungen", "ber_nid",
               {{s("ber_cobjkey"), s(key)}, {s("ber_nuser"), user}, {s("ber_nuserg"), gruppe}, {s("ber_nrecht"), recht}});
    }
    // Counts the live rows stored for the user himself, leaving out those that reach him through a
    // group or through everybody.
    int eigeneZeilen(qint64 id) {
        return count(s("SELECT COUNT(*) FROM berechtigungen WHERE ber_nuser = ? AND ber_nuserg = 0 AND row_deleted = ") +
                         db->falseLiteral(),
                     {id});
    }
    // Builds a new checker for each question, so nothing read by an earlier one can hide rows
    // saved in between.
    bool darf(qint64 user, const char* key, int recht) {
        frame::RightsChecker checker(*db);
        return checker.check(s(key), recht, int(user), false, 0);
    }
};

TEST_P(Rechteuebernahme, FromAPersonWithoutRowsLeavesNoneAndTakesItsFlags) {
    // The source has no right rows of its own. The take-over must therefore empty the target's
    // rows and not just skip the copying.
    const qint64 quelle = person("quelle", {{s("per_ladmin"), true}, {s("per_cfilter"), s("Nord")}, {s("per_lpreis"), false},
                                            {s("per_lekpreis"), true}});
    const qint64 id = person("ziel", {{s("per_lrabatt"), true}});
    verbieten(id, 0, "AUF", 11);
    verbieten(0, -1, "ANG", 11);  // everybody's row stays
    Formular f = oeffnen(id);
    // Either the person or the group is given, the other is 0.
    rechteUebernehmen(*f.session, quelle, 0);
    ASSERT_TRUE(f.speichern());
    EXPECT_EQ(eigeneZeilen(id), 0);
    EXPECT_TRUE(darf(id, "AUF", 11));
    // The ban for everybody on ANG still counts after the take-over, although the person has no
    // own rows left.
    EXPECT_FALSE(darf(id, "ANG", 11));
    QSqlQuery q = db->exec(s("SELECT per_ladmin, per_cfilter, per_lpreis, per_lekpreis, per_lrabatt FROM person WHERE per_nid = ?"),
                           {id});
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).toBool());
    EXPECT_EQ(q.value(1).toString().trimmed(), s("Nord"));
    EXPECT_FALSE(q.value(2).toBool());
    EXPECT_FALSE(q.value(3).toBool());  // the other price flags are not taken over
    // per_lrabatt belongs to the target and was not set on the source; it stays true because the
    // take-over does not touch it.
    EXPECT_TRUE(q.value(4).toBool());
}

TEST_P(Rechteuebernahme, FromAGroupKeepsTheFlagsAndCopiesItsRowsAsTheOwn) {
    // The qualifier is needed because the new variable hides the method of the same name within
    // its own initialiser.
    const qint64 gruppe = this->gruppe();
    verbieten(0, gruppe, "AUF", 11);
    verbieten(0, gruppe, "RE", 25);
    const qint64 id = person("ziel", {{s("per_ladmin"), true}});
    Formular f = oeffnen(id);
    rechteUebernehmen(*f.session, 0, gruppe);
    EXPECT_EQ(eigeneZeilen(id), 0);  // nothing before the save
    ASSERT_TRUE(f.speichern());
    // Both group rows are now stored under the person's id with group 0.
    EXPECT_EQ(eigeneZeilen(id), 2);
    EXPECT_TRUE(scalar(s("SELECT per_ladmin FROM person WHERE per_nid = ?"), {id}).toBool());
    EXPECT_FALSE(darf(id, "AUF", 11));  // not a member, the rows are his own
    EXPECT_FALSE(darf(id, "RE", 25));
    // Rights are copied one by one: 25 is banned for RE, 11 under the same key stays allowed.
    EXPECT_TRUE(darf(id, "RE", 11));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ?"), {id}), 0);
}

TEST_P(Rechteuebernahme, CancelKeepsTheOldRows) {
    const qint64 gruppe = this->gruppe();
    verbieten(0, gruppe, "AUF", 11);
    const qint64 id = person("ziel");
    verbieten(id, 0, "ANG", 11);
    {
        Formular f = oeffnen(id);
        rechteUebernehmen(*f.session, 0, gruppe);
        // The take-over has to remove the ban on ANG and add the one on AUF. After the revert
        // neither may have reached the table, so ANG stays banned and AUF allowed.
        f.session->revertAll();
    }
    EXPECT_EQ(eigeneZeilen(id), 1);
    EXPECT_FALSE(darf(id, "ANG", 11));
    EXPECT_TRUE(darf(id, "AUF", 11));
}

INSTANTIATE_TEST_SUITE_P(Engines, Rechteuebernahme, ::testing::ValuesIn(test::engines()), test::EngineParamName());

class Urlaubskonto : public test::PersonTenant {
protected:
    // Creates a working-time model with one detail row; its hours are the normal day against which
    // vacation hours are measured.
    qint64 modell(double stunden) {
        const qint64 id = insert("arbeitszeit", "aze_nid", {{s("aze_cbez"), s("Modell")}});
        insert("arbeitszeitdetails", "azd_nid",
               {{s("azd_nazeid"), id}, {s("azd_nwotag"), 8}, {s("azd_cvon"), s("07:00")}, {s("azd_cbis"), s("15:00")},
                {s("azd_nstunden"), stunden}});
        return id;
    }
    // Books vacation hours on one day, stamped at 16:00. The row refers to the cost kind in
    // urlaubsart, so SetUp must have run.
    void urlaub(qint64 p, const QDate& d, double stunden) {
        insert("istzeit", "ist_nid",
               {{s("ist_nperid"), p}, {s("ist_nart"), 9}, {s("ist_ddatum"), time::stempel(QDateTime(d, QTime(16, 0)))},
                {s("ist_nte"), stunden}, {s("ist_nkosid2"), urlaubsart}});
    }
    void dezember(qint64 p, int jahr, double rest, double anspruch, double ausbezahlt = 0) {
        insert("zeitübertrag", "ztu_nid",
               {{s("ztu_nperid"), p}, {s("ztu_nmonat"), 12}, {s("ztu_njahr"), jahr}, {s("ztu_nresturl"), rest},
                {s("ztu_anspruch"), anspruch}, {s("ztu_nuausbez"), ausbezahlt}});
    }
    // The base setup has to come first because the insert needs its database and tables.
    void SetUp() override {
        PersonTenant::SetUp();
        urlaubsart = insert("kostst", "kos_nid", {{s("kos_cbez"), s("Urlaub")}, {s("kos_ntyp"), 2}});
    }
    qint64 urlaubsart = 0;
};

TEST_P(Urlaubskonto, DaysCountedByTheModelsNormalHours) {
    const qint64 acht = person("acht", {{s("per_nazeid"), modell(8)}, {s("per_njurlaub"), 30}});
    const qint64 null = person("null", {{s("per_nazeid"), modell(0)}});
    // Mondays of 2025: 3 h of 8 is half a day, 4.5 h and 0 h are whole days.
    urlaub(acht, QDate(2025, 3, 3), 3);
    urlaub(acht, QDate(2025, 3, 10), 2.5);
    // The two bookings of 10 March add up to 4.5 hours, more than half of 8, and make one whole
    // day.
    urlaub(acht, QDate(2025, 3, 10), 2);
    urlaub(acht, QDate(2025, 3, 17), 0);
    urlaub(null, QDate(2025, 3, 3), 5);  // a 0-hour model day counts as 8
    // Measured against 8 hours, 5 hours are a whole day and 4 hours still half a day, which gives
    // 1.5 for this person.
    urlaub(null, QDate(2025, 3, 4), 4);
    // The row has a remainder of 2, no claim and 5 days paid out. Only the remainder moves on to
    // 2025; the payout that counts there is the 1 booked in April 2025.
    dezember(acht, 2024, 2, 0, 5);  // paid out in 2024: not this grid line's
    insert("zeitübertrag", "ztu_nid", {{s("ztu_nperid"), acht}, {s("ztu_nmonat"), 4}, {s("ztu_njahr"), 2025}, {s("ztu_nuausbez"), 1}});
    dezember(null, 2024, 0, 20);
    const QDate heute(2025, 6, 1);

    Formular f = oeffnen(acht, 0, heute);
    const std::vector<Urlaubszeile> grid = urlaubskonto(*f.session, acht, 30);
    ASSERT_EQ(grid.size(), 1u);
    EXPECT_EQ(grid[0].jahr, 2025);
    // Half a day on 3 March plus whole days on 10 and 17 March.
    EXPECT_DOUBLE_EQ(grid[0].genommen, 2.5);
    EXPECT_DOUBLE_EQ(grid[0].anspruch, 30);  // the default where the row has none
    EXPECT_DOUBLE_EQ(grid[0].ausbezahlt, 1);
    // Remainder plus claim, less days taken and paid out: 28.5.
    EXPECT_DOUBLE_EQ(grid[0].rest(), 2 + 30 - 2.5 - 1);

    Formular g = oeffnen(null, 0, heute);
    EXPECT_DOUBLE_EQ(urlaubskonto(*g.session, null, 0)[0].genommen, 1.5);
}

TEST_P(Urlaubskonto, NewRowAfterTheLatestYearAndEditsSavedWithTheForm) {
    const qint64 id = person("neu", {{s("per_njurlaub"), 28}});
    dezember(id, 2024, 3, 0);
    const QDate heute(2025, 6, 1);
    Formular f = oeffnen(id, 0, heute);
    // Returns the year stored in the new row, one after the latest December row of 2024. The grid
    // shows it one year higher, as 2026.
    EXPECT_EQ(urlaubNeu(*f.session, id, heute), 2025);
    std::vector<Urlaubszeile> grid = urlaubskonto(*f.session, id, 28);
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[1].jahr, 2026);
    grid[0].jahr = 2026;  // Jahr 2025 -> 2026 stores 2025 in the row
    grid[0].resturlaub = 4;
    // This line is edited and then deleted. The grid handed to the save still contains it, and the
    // deletion must win over the edit.
    grid[1].jahr = 2027;
    urlaubLoeschen(*f.session, grid[1].ztuId);
    // Edits in the grid reach the session only through the state, so the changed lines have to be
    // assigned before the save.
    f.stand.urlaub = grid;
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"zeitübertrag\"")), 1);  // nothing stored before the save
    ASSERT_TRUE(f.speichern(heute));
    QSqlQuery q = db->exec(s("SELECT ztu_njahr, ztu_nresturl, ztu_anspruch FROM \"zeitübertrag\" WHERE row_deleted = %1 "
                             "ORDER BY ztu_njahr")
                               .arg(db->falseLiteral()));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2025);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 4);
    // The row was inserted with claim 0 and the grid showed 28 from the argument; saving the line
    // writes that value.
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 28);  // the shown default is stored
    // The deleted new row must not turn up as a second live row.
    EXPECT_FALSE(q.next());

    // Without December rows "Neu" starts with this year.
    const qint64 leer = person("leer");
    Formular g = oeffnen(leer, 0, heute);
    // Opening the form has already added last December's row, so it must be removed first to reach
    // the case without any.
    urlaubLoeschen(*g.session, urlaubskonto(*g.session, leer, 0).at(0).ztuId);
    EXPECT_EQ(urlaubNeu(*g.session, leer, heute), 2025);
}

INSTANTIATE_TEST_SUITE_P(Engines, Urlaubskonto, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
