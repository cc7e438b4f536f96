// Work steps: the rate valid on a date, the rate history stored as typed (overlaps and bad
// input refused, nothing stored), the form's id rule and "bisherige Löhne".
#include "tests/production/ProduktionTenant.h"

#include "platform/db/Cursor.h"
#include "production/Arbeitsschritt.h"
#include "production/forms/ArbeitsForm.h"
#include "production/forms/ArblohnDialog.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"

#include <QTableWidget>

using namespace mivo;

namespace mivo::test {
namespace {

using production::Satzeingabe;

// Runs once per database engine. The two helpers insert rows directly, past the functions under
// test, and return the new id. Their rates follow fixed patterns, so a test can tell from the
// numbers whether a rate came from the step or from its history.
class Arbeitsschritte : public ProduktionTenant {
protected:
    // The step's own rates are 50 and 40, for the later costing 55 and 45. They apply when no
    // period of the history covers a date.
    qint64 schritt(const char* name = "Sägen") {
        return insert("arbeitsschritte", "arb_nid",
                      {{t("arb_ckbez"), t(name)}, {t("arb_cbez"), t(name)}, {t("arb_nstdsatz"), 50}, {t("arb_nstdsatz2"), 40},
                       {t("arb_nstdsatza"), 55}, {t("arb_nstdsatz2a"), 45}});
    }
    // One number fixes all four rates: 60 gives 60, 50, 65 and 55. An invalid start date stands
    // for an open start and is stored as 1 January of year 1.
    qint64 verlauf(qint64 arbid, QDate von, QDate bis, double satz) {
        return insert("arblohn", "alb_nid",
                      {{t("alb_narbid"), arbid}, {t("alb_dvon"), von.isValid() ? von : QDate(1, 1, 1)}, {t("alb_dbis"), bis}, {t("alb_nstdsatz"), satz},
                       {t("alb_nstsatz2"), satz - 10}, {t("alb_nstdsatza"), satz + 5}, {t("alb_nstsatz2a"), satz - 5}});
    }
};

TEST_P(Arbeitsschritte, TheRateOfADateComesFromTheCoveringPeriodElseFromTheStep) {
    const qint64 a = schritt();
    verlauf(a, QDate(2024, 3, 1), QDate(2024, 3, 31), 60);
    verlauf(a, QDate(), QDate(2023, 12, 31), 30);
    struct Fall {
        QDate tag;
        double kalk, intern, nachkalk, nachkalkIntern;
    };
    // Both ends of a period belong to it, so 1 and 31 March give the history rates. 1 April lies
    // in no period and falls back to the step. The date in 2020 is caught by the period with the
    // open start, whose 30 gives 30, 20, 35 and 25.
    for (const Fall& f : {Fall{QDate(2024, 3, 31), 60, 50, 65, 55}, Fall{QDate(2024, 3, 1), 60, 50, 65, 55},
                          Fall{QDate(2024, 4, 1), 50, 40, 55, 45}, Fall{QDate(2020, 6, 1), 30, 20, 35, 25}}) {
        SCOPED_TRACE(f.tag.toString().toStdString());
        EXPECT_EQ(production::saetzeAm(*db, a, f.tag), (production::Stundensaetze{f.kalk, f.intern, f.nachkalk, f.nachkalkIntern}));
    }
}

TEST_P(Arbeitsschritte, TheHistoryIsStoredAsTypedAndRefusedWholeOnOverlapOrBadInput) {
    const qint64 a = schritt();
    // This stored row is the yardstick: after each refused input it has to be there alone and
    // unchanged.
    const qint64 alt = verlauf(a, QDate(2023, 1, 1), QDate(2023, 12, 31), 40);
    auto s = session();
    struct Fall {
        const char* was;
        std::vector<Satzeingabe> zeilen;
        const char* fehler;  // "" = stored
    };
    // Input is text as typed, with a decimal comma. Id 0 marks a new row, while the id of a stored
    // row means a change to it.
    const Satzeingabe maerz{0, t("01.03.2024"), t("31.03.2024"), t("60"), t("50"), t("65,5"), t("55")};
    // The overlaps are as small as possible: the periods share just 31 December 2023 or 1 March
    // 2024, and one common day is enough since both ends count. An empty start reaches back
    // without limit.
    const std::vector<Fall> faelle = {
        {"overlapping periods", {{alt, t("01.01.2023"), t("31.12.2023"), t("40"), t("30"), t("45"), t("35")},
                                 {0, t("31.12.2023"), t("31.01.2024"), t("1"), t("1"), t("1"), t("1")}},
         "Zeiträume überschneiden sich"},
        {"open start reaching into another period", {maerz, {0, t(""), t("01.03.2024"), t("1"), t("1"), t("1"), t("1")}},
         "Zeiträume überschneiden sich"},
        {"a date that is none", {{0, t("32.01.2024"), t("31.03.2024"), t("1"), t("1"), t("1"), t("1")}}, "ist kein Datum"},
        {"a rate that is no number", {{0, t("01.01.2024"), t("31.01.2024"), t("zehn"), t("1"), t("1"), t("1")}}, "ist keine Zahl"},
        {"an end before the start", {{0, t("31.03.2024"), t("01.03.2024"), t("1"), t("1"), t("1"), t("1")}}, "endet vor seinem Beginn"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString fehler = production::satzverlaufSpeichern(*s, a, f.zeilen);
        EXPECT_TRUE(fehler.contains(t(f.fehler))) << fehler.toStdString();
        // The first case contains the valid old row as well. Still one period with 40 shows that
        // nothing of a refused input is stored, not even its good lines.
        const auto stehend = production::satzzeitraeume(*db, a);
        ASSERT_EQ(stehend.size(), 1u);
        EXPECT_EQ(stehend.front().saetze.kalk, 40);
    }
    // Adjoining periods are fine; the old row is changed, a left-out row would be deleted.
    ASSERT_EQ(production::satzverlaufSpeichern(*s, a, {{alt, t("1.1.2023"), t("29.02.2024"), t("42"), t("30"), t("45"), t("35")}, maerz}),
              QString());
    // The periods come back ordered by start. The old row now ends on 29 February 2024 and March
    // begins the day after, which is no overlap.
    const auto z = production::satzzeitraeume(*db, a);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].id, alt);
    EXPECT_EQ(z[0].bis, QDate(2024, 2, 29));
    EXPECT_EQ(z[0].saetze.kalk, 42);
    EXPECT_EQ(z[1].saetze.nachkalk, 65.5);
    // The list passed in is the complete history. The old row is missing from it and is therefore
    // deleted, which leaves only March.
    ASSERT_EQ(production::satzverlaufSpeichern(*s, a, {maerz}), QString());
    EXPECT_EQ(production::satzzeitraeume(*db, a).size(), 1u);
}

TEST_P(Arbeitsschritte, OnlyAnAdministratorChangesTheIdAndNeverOntoAnotherSteps) {
    const qint64 a = schritt("Sägen");
    const qint64 b = schritt("Bohren");
    const qint64 verlaufId = verlauf(a, QDate(2024, 1, 1), QDate(2024, 1, 31), 60);
    const qint64 kat = ordner(4, "Zuschnitt");
    // The step is filed in a folder so that the end of the test can show the filing moving along
    // with the id.
    ablegen(kat, a, 4);
    {
        production::forms::ArbeitsForm f(setup("arbeits", 4), a, 0, alleRechte());
        ASSERT_TRUE(f.geoeffnet());
        EXPECT_EQ(f.windowTitle(), t("Arbeitsschritte     ID %1").arg(a));
        EXPECT_TRUE(f.nummer->locked()) << "not an administrator";
        EXPECT_TRUE(f.lieferant->isHidden());
        EXPECT_TRUE(f.artikel->isHidden());
        f.cancelClick();
    }
    // The flag is set before the second form is built, whose id field then comes up unlocked.
    context->context().user.luseradmin = true;
    production::forms::ArbeitsForm f(setup("arbeits", 4), a, 0, alleRechte());
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_FALSE(f.nummer->locked());
    f.nummer->setText(QString::number(b));
    EXPECT_FALSE(f.nummerPruefen());
    EXPECT_EQ(messages.shown().back().text, t("Nummer bereits vergeben"));
    EXPECT_EQ(messages.shown().back().title, t("Vergeben"));
    // The check is made again at OK, so that a number typed without leaving the field cannot get
    // through. The old row is still there afterwards.
    EXPECT_FALSE(f.okClick()) << "the taken number is refused at OK as well";
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM arbeitsschritte WHERE arb_nid = ?", {a}), 1);
    f.nummer->setText(QString::number(a));
    EXPECT_TRUE(f.nummerPruefen()) << "its own number is fine";
    // Far enough above both steps to be unused.
    const qint64 frei = b + 100;
    f.nummer->setText(QString::number(frei));
    EXPECT_TRUE(f.nummerPruefen());
    f.beschreibung->setText(t("Sägen und Entgraten"));
    ASSERT_TRUE(f.beschreibung->confirm());
    ASSERT_TRUE(f.okClick());
    // The step has moved and was not copied: no row is left under the old id, and the history row
    // and the folder entry now name the new one.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM arbeitsschritte WHERE arb_nid = ?", {a}), 0);
    EXPECT_EQ(scalar("SELECT arb_cbez FROM arbeitsschritte WHERE arb_nid = ?", {frei}).toString().trimmed(), t("Sägen und Entgraten"));
    EXPECT_EQ(scalar("SELECT alb_narbid FROM arblohn WHERE alb_nid = ?", {verlaufId}).toLongLong(), frei);
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM katzuordnung WHERE akt_nkatid = ? AND akt_nzuord = ? AND akt_nstatus = 4", {kat, frei}), 1);
}

// A new id reaches every record that names the step: target times, day plans, bookings and the
// masters that stand for it; another step's records keep theirs.
TEST_P(Arbeitsschritte, ANewIdReachesEveryRecordThatNamesTheStep) {
    // Only the tables that the fixture does not bring along are created. tagplan, istzeit, person,
    // maschinen and fertigungsstufe are used below as well and have to exist already.
    createSchemaTables(*db, {"sollzeit", "istzeit2", "materf", "posschritte", "persarbeits", "fmeldung", "montageplan",
                             "lagerbewegungen", "wissensdatenbank"});
    const qint64 a = schritt("Sägen"), b = schritt("Bohren");
    struct Verweis {
        const char *tabelle, *schluessel, *feld;
    };
    // A new table that refers to a work step needs a line here, and one in the list above if the
    // fixture lacks it.
    const std::vector<Verweis> verweise{
        {"sollzeit", "sol_nid", "sol_narbid"},           {"tagplan", "tag_nid", "tag_narbid"},
        {"istzeit", "ist_nid", "ist_narbid"},            {"istzeit2", "ist_nid", "ist_narbid"},
        {"person", "per_nid", "per_narbid"},             {"maschinen", "mas_nid", "mas_narbid"},
        {"fertigungsstufe", "fer_nid", "fer_narbid"},    {"materf", "maf_nid", "maf_narbid"},
        {"posschritte", "pos_nid", "pos_narbid"},        {"persarbeits", "pea_nid", "pea_narbid"},
        {"fmeldung", "fme_nid", "fme_narbid"},           {"montageplan", "mop_nid", "mop_narbid"},
        {"lagerbewegungen", "lag_nid", "lag_narbid"},    {"wissensdatenbank", "wdb_nid", "wdb_narbid"},
    };
    std::vector<std::pair<qint64, qint64>> ids;  // (row of a, row of b)
    // Each table gets one row for either step. The pairs stand in the same order as verweise, and
    // the loop below relies on the common index.
    for (const Verweis& v : verweise)
        ids.emplace_back(insert(v.tabelle, v.schluessel, {{t(v.feld), a}}), insert(v.tabelle, v.schluessel, {{t(v.feld), b}}));
    const qint64 neu = b + 100;
    auto ses = session();
    ASSERT_EQ(production::nummerAendern(*ses, a, neu), QString());
    for (std::size_t i = 0; i < verweise.size(); ++i) {
        const Verweis& v = verweise[i];
        SCOPED_TRACE(v.tabelle);
        const QString sql = t("SELECT %1 FROM \"%2\" WHERE %3 = ?").arg(t(v.feld), t(v.tabelle), t(v.schluessel));
        // The row of a has to follow to the new id. The row of b guards against an update without
        // a condition, which would pass the first check.
        EXPECT_EQ(scalar(sql.toUtf8().constData(), {ids[i].first}).toLongLong(), neu);
        EXPECT_EQ(scalar(sql.toUtf8().constData(), {ids[i].second}).toLongLong(), b);
    }
}

TEST_P(Arbeitsschritte, EarlierRatesAreTakenIntoTheStepWithItsOkAndCancellingChangesNothing) {
    const qint64 a = schritt();
    const qint64 v = verlauf(a, QDate(2023, 1, 1), QDate(2023, 12, 31), 70);
    // The round without a choice has to come first. The second one stores the history rates in the
    // step, after which 50 could no longer be expected.
    for (bool waehlen : {false, true}) {
        SCOPED_TRACE(waehlen ? "chosen" : "left without a choice");
        production::forms::ArbeitsForm f(setup("arbeits", 4), a, 0, alleRechte());
        ASSERT_TRUE(f.geoeffnet());
        // The callback acts in place of the user on the open dialog. An ASSERT that fails inside
        // it leaves only the callback and not the test.
        f.zeigeVerlauf = [&](production::forms::ArblohnDialog& d) {
            ASSERT_EQ(d.liste->rowCount(), 1);
            EXPECT_EQ(d.liste->item(0, 0)->text(), t("01.01.2023"));
            if (waehlen) {
                d.liste->selectRow(0);
                d.uebernehmenClick();
            }
        };
        f.bisherigeLoehneClick();
        ASSERT_TRUE(f.okClick());
        // The history row of 70 gives 70, 60, 75 and 65, all different from the step's own rates,
        // so a field that is left out or mixed up shows.
        const double erwartet[4] = {waehlen ? 70.0 : 50.0, waehlen ? 60.0 : 40.0, waehlen ? 75.0 : 55.0, waehlen ? 65.0 : 45.0};
        const char* felder[4] = {"arb_nstdsatz", "arb_nstdsatz2", "arb_nstdsatza", "arb_nstdsatz2a"};
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(db->scalar(t("SELECT %1 FROM arbeitsschritte WHERE arb_nid = ?").arg(t(felder[i])), {a}).toDouble(), erwartet[i])
                << felder[i];
    }
    // A history row taken and then cancelled leaves the step as stored.
    db->exec(t("UPDATE arblohn SET alb_nstdsatz = 99 WHERE alb_nid = ?"), {v});
    // The stored rate is 70 from the round before, and the history now says 99. Only this
    // difference lets the last check tell a cancelled takeover from a stored one.
    production::forms::ArbeitsForm f(setup("arbeits", 4), a, 0, alleRechte());
    f.zeigeVerlauf = [](production::forms::ArblohnDialog& d) {
        d.liste->selectRow(0);
        d.uebernehmenClick();
    };
    f.bisherigeLoehneClick();
    // The answer is set beforehand so that a question asked by cancelClick() about the open
    // changes finds it.
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(f.cancelClick());
    EXPECT_EQ(scalar("SELECT arb_nstdsatz FROM arbeitsschritte WHERE arb_nid = ?", {a}).toDouble(), 70.0);
}

TEST_P(Arbeitsschritte, ANewStepOpenedFromAFolderIsFiledThereAndAMissingOneDoesNotOpen) {
    const qint64 kat = ordner(4, "Montage");
    qint64 id = 0;
    {
        // Id 0 asks for a new step and the third argument names the folder to file it in.
        production::forms::ArbeitsForm f(setup("arbeits", 4), 0, kat, alleRechte());
        ASSERT_TRUE(f.geoeffnet());
        // The new id is already known before OK. It is kept outside the block because the form is
        // gone when the filing is checked.
        id = f.id();
        f.kurzbezeichnung->setText(t("Montage"));
        ASSERT_TRUE(f.kurzbezeichnung->confirm());
        ASSERT_TRUE(f.okClick());
    }
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM katzuordnung WHERE akt_nkatid = ? AND akt_nzuord = ? AND akt_nstatus = 4", {kat, id}), 1);
    // No step has this id. The constructor still returns an object, so callers have to ask
    // geoeffnet() before using the form.
    production::forms::ArbeitsForm fehlt(setup("arbeits", 4), id + 50, 0, alleRechte());
    EXPECT_FALSE(fehlt.geoeffnet());
    EXPECT_EQ(messages.shownTexts().back(), t("Arbeitsschritt nicht gefunden"));
}

TEST_P(Arbeitsschritte, TheHistoryDialogAddsAPeriodAndRefusesOneThatOverlaps) {
    const qint64 a = schritt();
    verlauf(a, QDate(2024, 1, 1), QDate(2024, 1, 31), 60);
    production::forms::ArblohnDialog d(setup("arblohn", 4), a);
    ASSERT_EQ(d.liste->rowCount(), 1);
    // The new period is appended as row 1 and its cells can be filled at once. The six columns are
    // start, end and the four rates.
    d.neuClick();
    const char* zeile[] = {"15.01.2024", "29.02.2024", "61", "51", "66", "56"};
    for (int c = 0; c < 6; ++c)
        d.liste->item(1, c)->setText(t(zeile[c]));
    // 15 January lies within the stored period. The dialog keeps the typed row after the refusal,
    // so correcting the start to 1 February is enough for the second attempt.
    EXPECT_FALSE(d.speichernClick());
    EXPECT_EQ(messages.shown().back().text, t("Zeiträume überschneiden sich"));
    EXPECT_EQ(production::satzzeitraeume(*db, a).size(), 1u);
    d.liste->item(1, 0)->setText(t("01.02.2024"));
    ASSERT_TRUE(d.speichernClick());
    const auto z = production::satzzeitraeume(*db, a);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[1].von, QDate(2024, 2, 1));
    EXPECT_EQ(z[1].saetze, (production::Stundensaetze{61, 51, 66, 56}));
    d.liste->selectRow(0);
    // The row is removed in the dialog first, and the save that follows passes on the remaining
    // rows as the complete history.
    d.loeschenClick();
    ASSERT_TRUE(d.speichernClick());
    EXPECT_EQ(production::satzzeitraeume(*db, a).size(), 1u);
    EXPECT_TRUE(d.labort) << "stored, but nothing chosen";
}

// Without this line the parameterised tests above would not run. The name generator makes the
// engine visible in each test name.
INSTANTIATE_TEST_SUITE_P(Engines, Arbeitsschritte, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
