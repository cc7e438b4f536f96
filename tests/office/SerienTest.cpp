// Appointment series: occurrences of each rule, their end and the search limit; the stored rule
// behind GetNextAppointment and serientermine on both engines.
#include "tests/office/FollowupTenant.h"

#include "articles/ArtikelDienste.h"
#include "frame/nav/Subsystems.h"
#include "office/Registration.h"
#include "office/Serientermine.h"
#include "office/Terminserie.h"
#include "office/forms/TerminserieForm.h"
#include "sales/panels/Termine.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSpinBox>

namespace mivo {
namespace {

using test::s;
using office::Serienregel;

// Checks the date arithmetic of appointment series, then the same rules once stored, and last the
// form that edits them. Small builders, with dates written day first, make a rule that the tests
// pass to naechstesVorkommen and findetStatt without a database. The fixture tests save rules for
// tasks and ask for dates through naechsterTermin, serientermine and the registered hooks, once
// per engine. Saving needs the task's id in the rule, so aufgabe is set before serieSpeichern.
QDate d(int t, int m, int j) { return QDate(j, m, t); }

Serienregel jaehrlich(QDate ab, int jahre) { return office::jaehrlichAb(ab, jahre); }
Serienregel taeglich(QDate ab, int tage) {
    Serienregel r;
    r.beginn = ab;
    r.zeitpunkt = office::kTaeglich;
    r.tagTage = tage;
    return r;
}
// Weekdays are given as 1 for Monday to 7 for Sunday and stored from index 0, so Thursday, 4, sets
// wochentage[3]. A value outside 1 to 7 would miss the array.
Serienregel woechentlich(QDate ab, std::initializer_list<int> tage) {
    Serienregel r;
    r.beginn = ab;
    r.zeitpunkt = office::kWoechentlich;
    for (int t : tage)
        r.wochentage[std::size_t(t - 1)] = true;
    return r;
}
// A day beyond the month's end is allowed: 31 falls on 28 February in 2025 and on 31 March again
// afterwards.
Serienregel monatlich(QDate ab, int tag) {
    Serienregel r;
    r.beginn = ab;
    r.zeitpunkt = office::kMonatlich;
    r.mTag = tag;
    r.mMonate = 1;
    return r;
}

struct Fall {
    const char* name;
    Serienregel regel;
    QDate ab;
    // Highest occurrence number the search may reach, counted from the start of the series. The
    // rows with 0 find their dates without such a bound.
    int grenze;
    QDate erwartet;  // invalid: none
    int nummer;      // the occurrence's number from the first
};

// Works on its own copy of the rule. The ending kind decides which value counts: nach for a number
// of occurrences, am for a date; the other is passed as 0 or left invalid.
Serienregel mitEnde(Serienregel r, int ende, int nach, QDate am = {}) {
    r.optEnde = ende;
    r.endetNach = nach;
    r.ende = am;
    return r;
}
Serienregel werktags(QDate ab) {
    Serienregel r = taeglich(ab, 1);
    r.optTag = office::kWerktags;
    return r;
}
// Starts from the monthly rule and switches it to the weekday kind, which has its own interval in
// mMonate2. The 5 in mZeit means the last one, not the fifth: February 2025 has four Fridays, and
// the 28th is expected.
Serienregel letzterFreitag(QDate ab) {
    Serienregel r = monatlich(ab, 1);
    r.optMonat = office::kNterWochentag;
    r.mZeit = 5;
    r.mWochentag = 5;
    r.mMonate2 = 1;
    return r;
}

TEST(Serie, EachRuleFindsItsNextOccurrence) {
    // The search date itself counts as a hit, as the row for 15 March 2022 shows. In the first row
    // the series runs 2020, 2022, 2024, 2026, so from June 2025 the fourth occurrence is next. The
    // daily series needs number 32 to get from 1 January to 1 February, which a limit of 10
    // prevents and 100 allows.
    const Fall faelle[] = {
        {"yearly every two years steps past every passed date", jaehrlich(d(15, 3, 2020), 2), d(1, 6, 2025), 0, d(15, 3, 2026), 4},
        {"yearly on its own day", jaehrlich(d(15, 3, 2020), 2), d(15, 3, 2022), 0, d(15, 3, 2022), 2},
        {"weekly Monday and Thursday from a Wednesday", woechentlich(d(1, 1, 2025), {1, 4}), d(1, 1, 2025), 0, d(2, 1, 2025), 1},
        {"weekly Monday after Thursday", woechentlich(d(1, 1, 2025), {1, 4}), d(3, 1, 2025), 0, d(6, 1, 2025), 2},
        {"weekly the next Thursday", woechentlich(d(1, 1, 2025), {1, 4}), d(7, 1, 2025), 0, d(9, 1, 2025), 3},
        {"the 31st in February is its last day", monatlich(d(31, 1, 2025), 31), d(1, 2, 2025), 0, d(28, 2, 2025), 2},
        {"the 31st in a leap February", monatlich(d(31, 1, 2024), 31), d(1, 2, 2024), 0, d(29, 2, 2024), 2},
        {"the 31st again in March", monatlich(d(31, 1, 2025), 31), d(1, 3, 2025), 0, d(31, 3, 2025), 3},
        {"every third day", taeglich(d(1, 1, 2025), 3), d(2, 1, 2025), 0, d(4, 1, 2025), 2},
        {"working days skip the weekend", werktags(d(3, 1, 2025)), d(4, 1, 2025), 0, d(6, 1, 2025), 2},
        {"the last Friday of the month", letzterFreitag(d(1, 1, 2025)), d(1, 2, 2025), 0, d(28, 2, 2025), 2},
        {"ends after three: the third", mitEnde(taeglich(d(1, 1, 2025), 1), office::kEndeNachAnzahl, 3), d(3, 1, 2025), 0, d(3, 1, 2025), 3},
        {"ends after three: no fourth", mitEnde(taeglich(d(1, 1, 2025), 1), office::kEndeNachAnzahl, 3), d(4, 1, 2025), 0, {}, 0},
        {"ends on a date", mitEnde(woechentlich(d(1, 1, 2025), {3}), office::kEndeAmDatum, 0, d(15, 1, 2025)), d(16, 1, 2025), 0, {}, 0},
        {"the limit reached gives none", taeglich(d(1, 1, 2025), 1), d(1, 2, 2025), 10, {}, 0},
        {"within the limit", taeglich(d(1, 1, 2025), 1), d(1, 2, 2025), 100, d(1, 2, 2025), 32},
        {"before the start: the first", jaehrlich(d(15, 3, 2020), 2), d(1, 1, 2000), 0, d(15, 3, 2020), 1},
    };
    for (const Fall& f : faelle) {
        const std::optional<office::Vorkommen> v = office::naechstesVorkommen(f.regel, f.ab, f.grenze);
        // An invalid date in the row means that no occurrence may be found; the loop moves on
        // before the result is dereferenced.
        if (!f.erwartet.isValid()) {
            EXPECT_FALSE(v.has_value()) << f.name;
            continue;
        }
        ASSERT_TRUE(v.has_value()) << f.name;
        EXPECT_EQ(v->datum, f.erwartet) << f.name;
        EXPECT_EQ(v->nummer, f.nummer) << f.name;
    }
}

TEST(Serie, OccursOnlyOnItsDays) {
    const Serienregel r = woechentlich(d(1, 1, 2025), {1, 4});
    std::vector<QDate> tage;
    for (QDate t = d(1, 1, 2025); t <= d(14, 1, 2025); t = t.addDays(1))
        if (office::findetStatt(r, t))
            tage.push_back(t);
    // 1 January 2025 is a Wednesday: the start of the series is no occurrence unless it fits the
    // rule. The Thursdays 2 and 9 and the Mondays 6 and 13 remain.
    EXPECT_EQ(tage, (std::vector<QDate>{d(2, 1, 2025), d(6, 1, 2025), d(9, 1, 2025), d(13, 1, 2025)}));
}

TEST(Serie, FieldsKeepTheRule) {
    Serienregel r = letzterFreitag(d(1, 1, 2025));
    r = mitEnde(r, office::kEndeAmDatum, 0, d(1, 1, 2026));
    r.aufgabe = 42;
    // The rule goes to fields, back to a rule and to fields again; a value that ausFeldern dropped
    // or changed would show in the comparison. The weekday kind, the end date and the task id are
    // set so that they differ from an empty rule.
    const Serienregel zurueck = office::ausFeldern(office::alsFelder(r));
    EXPECT_EQ(office::alsFelder(zurueck), office::alsFelder(r));
}

class SerieGespeichert : public test::FollowupTenant {};

TEST_P(SerieGespeichert, NextAppointmentAndTheDaysListComeFromTheStoredRule) {
    const qint64 aufgabe = insert("aufgaben", "auf_nid", {{s("auf_ntyp"), 1}, {s("auf_ddate"), d(15, 3, 2020)}});
    const qint64 geloescht = insert("aufgaben", "auf_nid", {{s("auf_ntyp"), 1}});
    auto sitzung = session();
    Serienregel r = jaehrlich(d(15, 3, 2020), 2);
    r.aufgabe = aufgabe;
    ASSERT_TRUE(office::serieSpeichern(*sitzung, r));
    // A daily series would turn up on any day asked for, so it exposes a query that overlooks the
    // deleted mark of its task.
    Serienregel weg = taeglich(d(1, 1, 2020), 1);
    weg.aufgabe = geloescht;
    ASSERT_TRUE(office::serieSpeichern(*sitzung, weg));
    // The task is only marked as deleted, after its series was saved, so the rule stays stored.
    // The literal for true comes from the connection because the engines may write it differently.
    db->exec(s("UPDATE \"aufgaben\" SET \"row_deleted\" = %1 WHERE \"auf_nid\" = ?").arg(db->trueLiteral()), {geloescht});

    EXPECT_TRUE(scalar(s("SELECT \"auf_lserie\" FROM \"aufgaben\" WHERE \"auf_nid\" = ?"), {aufgabe}).toBool());
    // With no date in the fourth argument the search starts from the fifth, 1 June 2025. In the
    // next call the fourth is given and wins: from 16 March 2026 the two-year rule leads to 2028.
    EXPECT_EQ(office::naechsterTermin(*db, aufgabe, 1000, {}, d(1, 6, 2025)), d(15, 3, 2026));
    EXPECT_EQ(office::naechsterTermin(*db, aufgabe, 1000, d(16, 3, 2026), d(1, 6, 2025)), d(15, 3, 2028));
    // The limit counts from the start in 2020. The date wanted in 2026 is number four, so a limit
    // of 2 ends the search with an invalid date.
    EXPECT_EQ(office::naechsterTermin(*db, aufgabe, 2, {}, d(1, 6, 2025)), QDate()) << "beyond the second occurrence";
    EXPECT_EQ(office::naechsterTermin(*db, 999, 1000, {}, d(1, 6, 2025)), QDate()) << "no series";
    EXPECT_EQ(office::serientermine(*db, d(15, 3, 2024)), std::vector<qint64>{aufgabe});
    EXPECT_TRUE(office::serientermine(*db, d(15, 3, 2025)).empty()) << "odd years and the deleted task's daily series";

    // Saving again changes the one row.
    r.jahre = 1;
    ASSERT_TRUE(office::serieSpeichern(*sitzung, r));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"terminserie\" WHERE \"tr_naufid\" = ?"), {aufgabe}), 1);
    // With the interval cut to one year, 2025 is now an occurrence, though the same question gave
    // an empty list above.
    EXPECT_EQ(office::serientermine(*db, d(15, 3, 2025)), std::vector<qint64>{aufgabe});

    // The article page's and the milestones' hooks reach the same rule.
    office::registerFollowupServices();
    ASSERT_TRUE(articles::artikelDienste().naechsterTermin);
    // This hook takes no date and works from the current day. The year therefore depends on when
    // the test runs, and only day, month and not being in the past can be checked.
    const QDate naechster = articles::artikelDienste().naechsterTermin(aufgabe, 3000);
    EXPECT_EQ(naechster.month(), 3);
    EXPECT_EQ(naechster.day(), 15);
    EXPECT_GE(naechster, QDate::currentDate());

    // The reminder round asks for several days at once: each day answered as its own question.
    QVariantMap antwort;
    // Three days from 14 March 2025 give three lists in date order. The yearly task falls on the
    // 15th, so just the middle one is filled; days without a hit keep their place as empty lists.
    ASSERT_TRUE(nav::runSubsystem(s("serientermine"), {{s("date"), d(14, 3, 2025)}, {s("tage"), 3}}, antwort));
    const QVariantList tage = antwort.value(s("tage")).toList();
    ASSERT_EQ(tage.size(), 3);
    EXPECT_TRUE(tage.at(0).toList().isEmpty());
    EXPECT_EQ(tage.at(1).toList(), QVariantList{aufgabe});
    EXPECT_TRUE(tage.at(2).toList().isEmpty());
    EXPECT_EQ(antwort.value(s("nxid")).toList(), tage.at(0).toList()) << "the first day, as asked without days";
}

INSTANTIATE_TEST_SUITE_P(Engines, SerieGespeichert, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo

namespace mivo {
namespace {

class SerienEditor : public test::FollowupTenant {};

TEST_P(SerienEditor, ControlsGiveTheRuleAndAnEndBeforeTheStartIsRefused) {
    ui::FormSetup setup;
    setup.database = db.get();
    setup.formName = s("terminserie");
    // A weekly rule on Wednesdays, starting on a Wednesday. The form works from it without
    // changing it, so the second form below can start from the same rule.
    Serienregel r = woechentlich(d(1, 1, 2025), {3});
    r.aufgabe = 5;
    office::TerminserieForm form(setup, r);
    // The form has to be shown first, since isVisible() is false for children of a hidden window.
    form.show();
    EXPECT_TRUE(form.wochentage[2]->isChecked());
    EXPECT_TRUE(form.wochen->isVisible());
    // Changing the kind swaps the visible group: the weekday boxes disappear and the monthly
    // fields take their place.
    form.art->setCurrentIndex(2);  // monthly
    form.monatRegel->setCurrentIndex(1);
    // List positions count from 0 and the rule from 1, so position 4 in both boxes must come back
    // as 5 in mZeit and mWochentag.
    form.nter->setCurrentIndex(4);       // the last
    form.wochentag->setCurrentIndex(4);  // Friday
    form.ende->setCurrentIndex(1);       // after
    form.anzahl->setValue(3);
    EXPECT_FALSE(form.wochen->isVisible());
    EXPECT_TRUE(form.nter->isVisible());
    EXPECT_NE(form.zusammenfassung->text().indexOf(s("am letzten Fr")), -1) << form.zusammenfassung->text().toStdString();
    form.okClick();
    ASSERT_TRUE(form.bestaetigt());
    const Serienregel& neu = form.regel();
    EXPECT_EQ(neu.zeitpunkt, office::kMonatlich);
    EXPECT_EQ(neu.optMonat, office::kNterWochentag);
    EXPECT_EQ(neu.mZeit, 5);
    EXPECT_EQ(neu.mWochentag, 5);
    EXPECT_EQ(neu.optEnde, office::kEndeNachAnzahl);
    EXPECT_EQ(neu.endetNach, 3);
    // The three occurrences are 31 January, 28 February and 28 March 2025. A search from 1 April
    // would need a fourth, which the end after three rules out.
    EXPECT_EQ(office::naechstesVorkommen(neu, d(1, 4, 2025)), std::nullopt) << "January to March, then ended";

    office::TerminserieForm falsch(setup, r);
    falsch.show();
    falsch.ende->setCurrentIndex(2);  // on a date
    // One day before the start on 1 January 2025, the closest date that must be refused. The form
    // then stays unconfirmed and open, and the reason is shown as a message.
    falsch.endeAm->setDate(d(31, 12, 2024));
    falsch.okClick();
    EXPECT_FALSE(falsch.bestaetigt());
    EXPECT_TRUE(falsch.isVisible()) << "the edits stay";
    EXPECT_NE(gezeigt().indexOf(s("Das Enddatum liegt vor dem Beginn !")), -1);
}

INSTANTIATE_TEST_SUITE_P(Engines, SerienEditor, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
