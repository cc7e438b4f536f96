/*
 * Runs the overtime list against a real test database, from the bookings through the calculation
 * to the written workbook and the dialog. The fixture lays down one holiday, one weekly model and
 * the cost centres. Each test then adds its own persons, day records, absences and carry-over
 * records and compares results with sums that can be worked out by hand. Calculation tests read
 * rows from ueberstundenRechnen, while workbook tests let ueberstundenliste write a file and read
 * its cells back. Dates and the current time are passed in, so the expected figures do not depend
 * on the day of the run.
 */
#include "tests/time/accounts/Mappenleser.h"
#include "tests/time/lists/UrlaubTenant.h"

#include "output/Tabellenmappe.h"
#include "time/forms/UeberstundenlisteForm.h"
#include "time/Modellabfrage.h"
#include "time/accounts/Ueberstunden.h"
#include "time/accounts/Urlaubskonto.h"
#include "time/lists/Ueberstundenliste.h"
#include "time/lists/Urlaubsanspruch.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QJsonArray>
#include <QRadioButton>

using namespace mivo;
using namespace mivo::time::lists;
using mivo::test::t;

namespace {

// June 2024 starts on a Saturday and has 20 weekdays, so an 8-hour model gives 160 hours. The
// expected targets below build on that figure.
const QDate kJuni(2024, 6, 1);
const QDate kFeiertag(2024, 6, 12);  // a Wednesday

// Shared ground for the tests. The base SetUp has to run first because it creates the database and
// tables that the inserts here need. The holiday and cost centres exist before any person does, so
// a test only adds what is special to its case.
class Ueberstundenliste : public test::UrlaubTenant {
protected:
    void SetUp() override {
        UrlaubTenant::SetUp();
        feiertag(kFeiertag);
        woche = wochenmodell();
        urlaub = kostenstelle(2, true, "Urlaub");
        ausgleich = kostenstelle(3, false, "Ausgleich");
        fertigung = kostenstelle(0, false, "Fertigung");
    }
    // Finds a row by person, so the checks do not depend on the order of the rows. The reference
    // points into the result passed in, which must outlive its use.
    const Ueberstundenwerte& werte(const Ueberstundenrechnung& r, qint64 p) {
        for (const Ueberstundenwerte& w : r.zeilen)
            if (w.person == p)
                return w;
        // The function has to return a reference even without a match, so the empty row is static.
        // ADD_FAILURE records the error and goes on; a fatal assertion cannot be used in a
        // function that returns a value.
        static const Ueberstundenwerte keine;
        ADD_FAILURE() << "no row of person " << p;
        return keine;
    }
    qint64 woche = 0, urlaub = 0, ausgleich = 0, fertigung = 0;
};

// A weekday holiday adds its credit to target and actual (a temporary worker gets none), a
// fixed monthly target replaces the model's, and several day records of a date all count.
TEST_P(Ueberstundenliste, TargetActualAndOvertime) {
    // Four ways to reach a target: the plain model, a temporary worker, a fixed 160 hours, and a
    // model with its own hours for the holiday.
    const qint64 a = mitarbeiter("Adler", woche, {{t("per_nkosid"), fertigung}});
    const qint64 b = mitarbeiter("Berg", woche, {{t("per_laushilfe"), true}});
    const qint64 c = mitarbeiter("Christ", woche, {{t("per_nminstd"), 160}});
    // The 6-hour entry takes effect on the holiday only: 19 days of 8 hours and one of 6 make the
    // target of 158.
    const qint64 f = modell("Mit Fehltagen", {{8, "08:00", "16:30", 8}, {13, "08:00", "14:00", 6}});
    const qint64 d = mitarbeiter("Dorn", f);
    for (qint64 p : {a, b, c, d}) {
        tag(p, QDate(2024, 6, 3), 10);
        // Two records on 4 June: both must enter the sum (10 + 4 + 3 = 17), and the date must also
        // be reported as a duplicate.
        tag(p, QDate(2024, 6, 4), 4);
        tag(p, QDate(2024, 6, 4), 3);
    }
    // The working day has 0 hours, so this booking changes only the time taken, not the actual
    // hours.
    fehlzeit(a, QDate(2024, 6, 5), ausgleich, 2, tag(a, QDate(2024, 6, 5), 0), 14);
    fehlzeit(a, QDate(2024, 5, 31), ausgleich, 5, tag(a, QDate(2024, 5, 31), 0), 14);  // another month
    const Ueberstundenrechnung r = ueberstundenRechnen(*db, {a, b, c, d}, 6, 2024, false);
    ASSERT_EQ(r.zeilen.size(), 4u);
    struct Fall {
        qint64 p;
        double soll, ist, genommen, monat;
    };
    // The month's overtime is actual minus target minus time taken. Adler: 17 worked + 8 for the
    // holiday = 25, and 25 - 160 - 2 = -137. Berg gets no holiday credit on either side: 17 - 152
    // = -135. Dorn is credited 6 hours: 23 - 158 = -135.
    for (const Fall& x : {Fall{a, 160, 25, 2, -137}, Fall{b, 152, 17, 0, -135}, Fall{c, 160, 25, 0, -135}, Fall{d, 158, 23, 0, -135}}) {
        const Ueberstundenwerte& w = werte(r, x.p);
        EXPECT_DOUBLE_EQ(w.soll, x.soll) << x.p;
        EXPECT_DOUBLE_EQ(w.ist, x.ist) << x.p;
        EXPECT_DOUBLE_EQ(w.genommen, x.genommen) << x.p;
        EXPECT_DOUBLE_EQ(w.monat, x.monat) << x.p;
    }
    EXPECT_EQ(werte(r, a).kostenstelle, t("Fertigung"));
    // Every person's duplicate date is named.
    ASSERT_EQ(r.doppelt.size(), 4u);
    EXPECT_EQ(r.doppelt[0].datum, QDate(2024, 6, 4));
    EXPECT_EQ(r.doppelt[0].anzahl, 2);
    // The text names the person by the short name, which mitarbeiter() cuts from the first three
    // letters of the surname.
    EXPECT_EQ(doppeltText({r.doppelt[0]}), t("Adl: Der 04.06.2024 wurde 2 mal erfasst"));
}

// Last month's record gives H and I; without it both stay empty while J is filled. Vacation
// days count per date by the model hours; the switch keeps them to the month.
TEST_P(Ueberstundenliste, CarriedOvertimeAndRemainingVacation) {
    const qint64 a = mitarbeiter("Adler", woche, {{t("per_njurlaub"), 30}});
    // Berg gets the same bookings as Adler but no carry-over record, so differences between the
    // two rows come from those records alone.
    const qint64 b = mitarbeiter("Berg", woche, {{t("per_njurlaub"), 30}});
    // Three records with different roles: May supplies the carried overtime and the remaining
    // vacation for the month view, June the amounts paid and deducted, and December 2023 the
    // vacation left from the year before.
    uebertrag(a, 5, 2024, {{t("ztu_nueber"), 5}, {t("ztu_nresturl"), 10}});
    uebertrag(a, 6, 2024, {{t("ztu_nueberakt"), 1.5}, {t("ztu_nverfall"), 0.5}, {t("ztu_nuausbez"), 1}});
    uebertrag(a, 12, 2023, {{t("ztu_nresturl"), 2}});
    for (qint64 p : {a, b}) {
        // 3 of 8 hours is less than half a day and counts 0.5. On the 18th the two bookings are
        // added first, and 4.5 of 8 hours makes a whole day. A booking of 0 hours also counts as a
        // whole day.
        fehlzeit(p, QDate(2024, 6, 17), urlaub, 3, tag(p, QDate(2024, 6, 17), 0));    // 0.5
        fehlzeit(p, QDate(2024, 6, 18), urlaub, 2, tag(p, QDate(2024, 6, 18), 0));    // 2 + 2.5 of 8: 1
        fehlzeit(p, QDate(2024, 6, 18), urlaub, 2.5, tag(p, QDate(2024, 6, 18) , 0));
        fehlzeit(p, QDate(2024, 6, 19), urlaub, 0, tag(p, QDate(2024, 6, 19), 0));    // 1
        fehlzeit(p, QDate(2024, 1, 15), urlaub, 8, tag(p, QDate(2024, 1, 15), 0));    // 1, in January
        fehlzeit(p, QDate(2024, 6, 20), urlaub, 8);                                    // no working day: not counted
    }
    const Ueberstundenrechnung jahr = ueberstundenRechnen(*db, {a, b}, 6, 2024, false);
    const Ueberstundenwerte& wa = werte(jahr, a);
    // Both values are dereferenced below, so the test must stop here if one of them is empty.
    ASSERT_TRUE(wa.vormonat && wa.gesamt);
    EXPECT_DOUBLE_EQ(*wa.vormonat, 5);
    EXPECT_DOUBLE_EQ(wa.bezahlt, 1.5);
    EXPECT_DOUBLE_EQ(*wa.gesamt, wa.monat + 5 - 1.5);
    EXPECT_DOUBLE_EQ(wa.urlaubstage, 3.5);
    // Yearly view: entitlement 30, less 3.5 days taken, 0.5 and 1 from the June record, plus 2
    // left from 2023, gives 27.
    EXPECT_DOUBLE_EQ(wa.resturlaub, 30 - 3.5 - 0.5 - 1 + 2);
    const Ueberstundenwerte& wb = werte(jahr, b);
    EXPECT_FALSE(wb.vormonat);
    EXPECT_FALSE(wb.gesamt);
    // Without any record only the entitlement and the days taken remain: 30 - 3.5.
    EXPECT_DOUBLE_EQ(wb.resturlaub, 26.5);
    const Ueberstundenrechnung monat = ueberstundenRechnen(*db, {a}, 6, 2024, true);
    // With the switch on, the January day drops out (3.5 - 1), and the remainder starts from May's
    // 10 days instead of the yearly 30: 10 - 2.5 - 0.5 - 1 = 6.
    EXPECT_DOUBLE_EQ(werte(monat, a).urlaubstage, 2.5);
    EXPECT_DOUBLE_EQ(werte(monat, a).resturlaub, 10 - 2.5 - 0.5 - 1);
    // January takes December of the year before as last month.
    uebertrag(a, 12, 2024, {{t("ztu_nueber"), 7}});
    const Ueberstundenrechnung januar = ueberstundenRechnen(*db, {a}, 1, 2025, false);
    ASSERT_TRUE(werte(januar, a).vormonat);
    EXPECT_DOUBLE_EQ(*werte(januar, a).vormonat, 7);
}

// The standard sheet as written, read back; the compact layouts by personnel number.
TEST_P(Ueberstundenliste, WorkbooksOfTheLayouts) {
    // The personnel numbers are text and chosen so that the two sort orders differ: as text "10"
    // would come before "2" and "9", as numbers it comes last.
    const qint64 a = mitarbeiter("Adler", woche, {{t("per_cnummer"), t("10")}, {t("per_njurlaub"), 30}, {t("per_nstlohn"), 18.5}});
    const qint64 b = mitarbeiter("Berg", woche, {{t("per_cnummer"), t("9")}});
    const qint64 c = mitarbeiter("Christ", woche, {{t("per_cnummer"), t("2")}});
    tag(a, QDate(2024, 6, 3), 9.5);
    uebertrag(a, 5, 2024, {{t("ztu_nueber"), 5}, {t("ztu_nresturl"), 12}});
    uebertrag(a, 6, 2024, {{t("ztu_nueber"), 6}, {t("ztu_nzusch"), 1.25}, {t("ztu_nresturl"), 11}});
    Ueberstundenauftrag auftrag;
    // The flag marks a person as selected. Berg is not, so he drops out once nurAusgewaehlte is
    // set.
    auftrag.liste = {{a, true}, {b, false}, {c, true}};
    auftrag.monat = kJuni;
    // A fixed time of the run, because it is printed in the page header and in the heading of the
    // compact layout.
    auftrag.jetzt = QDateTime(QDate(2024, 7, 3), QTime(9, 15));
    auftrag.gesamt = auftrag.lohn = true;
    // The trailing blank must not reach the title, which is expected as "Überstundenliste
    // Fertigung".
    auftrag.ordner = t("Fertigung ");
    auftrag.benutzer = kUser;
    EXPECT_EQ(ueberstundenPersonen(*db, auftrag), (QList<qint64>{a, b, c}));
    auftrag.nurAusgewaehlte = true;
    EXPECT_EQ(ueberstundenPersonen(*db, auftrag), (QList<qint64>{a, c}));
    const QString datei = folder.filePath(t("ueberstunden.xlsx"));
    const Ueberstundenergebnis e = ueberstundenliste(*db, auftrag, datei);
    ASSERT_EQ(e.fehler, QString());
    EXPECT_EQ(e.personen, 2);
    auftrag.nurAusgewaehlte = false;
    auftrag.layout = Ueberstundenlayout::Konten;
    // The compact layout changes the order of the persons, not only the look of the sheet: 2, 9,
    // 10 gives Christ, Berg, Adler.
    EXPECT_EQ(ueberstundenPersonen(*db, auftrag), (QList<qint64>{c, b, a}));
    const QString konten = folder.filePath(t("konten.xlsx"));
    ASSERT_EQ(ueberstundenliste(*db, auftrag, konten).fehler, QString());

    QString fehlt;
    const QJsonObject m = test::mappeLesen(datei, fehlt);
    // Reading the file back may not be possible on a machine, and then fehlt holds the reason. The
    // skip comes after both workbooks are written, so the checks of persons and errors have run by
    // then.
    if (!fehlt.isEmpty())
        GTEST_SKIP() << fehlt.toStdString();
    EXPECT_EQ(m.value(t("_sheets")).toArray().at(0).toString(), t("Überstunden"));
    const QJsonObject z = test::zellen(m, t("Überstunden"));
    const auto v = [&](const char* zelle) { return z.value(t(zelle)).toObject().value(t("v")); };
    EXPECT_EQ(v("A1").toString(), t("Überstundenliste Fertigung"));
    EXPECT_TRUE(z.value(t("A1")).toObject().value(t("b")).toBool());
    EXPECT_EQ(v("B3").toString(), t("Zeitraum :"));
    // The period is checked by its number format, which shows only month and year.
    EXPECT_EQ(z.value(t("C3")).toObject().value(t("n")).toString(), t("mmmm yyyy"));
    for (const auto& [zelle, text] : std::initializer_list<std::pair<const char*, const char*>>{
             {"A7", "Mitarbeiter"}, {"D7", "Soll-Stunden"}, {"F7", "Überstunden "}, {"G7", "bez.Überstunden "},
             {"H7", "Übertrag Vormonat"}, {"J7", "Resturlaub"}, {"L7", "Lohn"}, {"A9", "Adler, Vor"}, {"B9", "10"}, {"A10", "Christ, Vor"}})
        EXPECT_EQ(v(zelle).toString(), t(text)) << zelle;
    EXPECT_TRUE(v("K7").isUndefined()) << "no expenses asked";
    EXPECT_DOUBLE_EQ(v("D9").toDouble(), 160);
    // 9.5 hours worked on 3 June plus the 8 hours credited for the holiday.
    EXPECT_DOUBLE_EQ(v("E9").toDouble(), 17.5);
    EXPECT_DOUBLE_EQ(v("H9").toDouble(), 5);
    EXPECT_DOUBLE_EQ(v("L9").toDouble(), 18.5);
    EXPECT_TRUE(z.value(t("H9")).toObject().value(t("b")).toBool());
    // An unknown carry-over leaves the cell without a value instead of writing 0, which would read
    // as a known balance. The remaining vacation in J10 is filled all the same.
    EXPECT_FALSE(z.value(t("H10")).toObject().contains(t("v"))) << "no last month's record";
    EXPECT_TRUE(z.value(t("J10")).toObject().contains(t("v")));
    EXPECT_EQ(m.value(t("Überstunden")).toObject().value(t("header")).toString(), t("03.07.2024"));
    EXPECT_TRUE(m.value(t("Überstunden")).toObject().value(t("fitToPage")).toBool());

    // The second workbook is read only if the first one gave data. Otherwise the cells stay empty
    // and the checks below fail.
    const QJsonObject k = m.isEmpty() ? QJsonObject() : test::zellen(test::mappeLesen(konten, fehlt), t("Tabelle1"));
    const auto kv = [&](const char* zelle) { return k.value(t(zelle)).toObject().value(t("v")); };
    EXPECT_EQ(kv("C2").toString(), t("Urlaubs- und Überstundenliste"));
    EXPECT_EQ(kv("A3").toString(), t("Mi 03.07.2024 09:15"));
    EXPECT_EQ(kv("A4").toString(), t("Stand von Juni"));
    EXPECT_EQ(kv("A8").toString(), t("2"));
    EXPECT_EQ(kv("A9").toString(), t("9"));
    EXPECT_EQ(kv("A10").toString(), t("10"));
    // C, D and F show Adler's June record (6, 1.25 and 11), while E takes the 12 days left from
    // the May record.
    EXPECT_DOUBLE_EQ(kv("C10").toDouble(), 6);
    EXPECT_DOUBLE_EQ(kv("D10").toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(kv("E10").toDouble(), 12);
    EXPECT_DOUBLE_EQ(kv("F10").toDouble(), 11);
    EXPECT_EQ(kv("A12").toString(), t("*** Ende Urlaubs- und Überstundenliste ***"));
}

// The accounts stand at the month of ten days ago, the vacation is planned for the year of
// today: in early January the new year, from its first day (taken) and from tomorrow (planned).
// Without a vacation cost centre the run stops and leaves no file.
TEST_P(Ueberstundenliste, PlanningLayout) {
    // Entitlement 30 here against 28 in the December 2023 record: the two cases below show which
    // one is used for which year.
    const qint64 a = mitarbeiter("Adler", woche, {{t("per_cnummer"), t("1")}, {t("per_njurlaub"), 30}});
    const qint64 geplant = kostenstelle(14, false, "Geplant");
    uebertrag(a, 12, 2023, {{t("ztu_nresturl"), 3}, {t("ztu_anspruch"), 28}});
    uebertrag(a, 11, 2024, {{t("ztu_nueber"), 2}, {t("ztu_nuausbez"), 0.5}});
    uebertrag(a, 12, 2024, {{t("ztu_nueber"), 4}, {t("ztu_nuausbez"), 1}, {t("ztu_nresturl"), 26.5}});
    // These bookings are not filed on a working day. The planning layout counts them nevertheless,
    // unlike the overtime calculation, which leaves such bookings out.
    fehlzeit(a, QDate(2024, 3, 4), urlaub, 8);
    fehlzeit(a, QDate(2024, 12, 2), urlaub, 4);
    fehlzeit(a, QDate(2024, 12, 23), urlaub, 8);
    fehlzeit(a, QDate(2025, 1, 3), urlaub, 8);
    fehlzeit(a, QDate(2025, 2, 10), urlaub, 8);
    // Booked on a cost centre without the vacation flag, yet it counts as planned: with 10
    // February it makes the 2 planned days of 2025.
    fehlzeit(a, QDate(2025, 3, 3), geplant, 8);
    // The heading of the account column, C6, is taken from this record's loh_ckbez.
    insert("lohnart", "loh_nid", {{t("loh_ckbez"), t("AZK")}, {t("loh_nkonto"), 2}, {t("loh_labziehen"), false}});
    struct Fall {
        QDateTime jetzt;
        const char* stand;
        double konto, start, genommen, ausbezahlt, rest, geplant, ungeplant;
    } faelle[] = {
        // 20 December: the year 2024, planned from the 21st.
        {QDateTime(QDate(2024, 12, 20), QTime(8, 0)), "Stand von Dezember", 4, 31, 1.5, 1.5, 28, 1, 27},
        // 5 January: the accounts of December, the vacation of 2025.
        {QDateTime(QDate(2025, 1, 5), QTime(8, 0)), "Stand von Dezember", 4, 56.5, 1, 0, 55.5, 2, 53.5},
    };
    QString fehlt;
    for (const Fall& f : faelle) {
        Ueberstundenauftrag auftrag;
        auftrag.liste = {{a, false}};
        auftrag.layout = Ueberstundenlayout::Planung;
        auftrag.jetzt = f.jetzt;
        auftrag.monat = QDate(2025, 6, 1);  // ignored: the picker is hidden
        auftrag.benutzer = kUser;
        // Both cases write to the same name, so the second run also has to replace an existing
        // file.
        const QString datei = folder.filePath(t("planung.xlsx"));
        ASSERT_EQ(ueberstundenliste(*db, auftrag, datei).fehler, QString());
        const QJsonObject m = test::mappeLesen(datei, fehlt);
        // Goes on instead of skipping, so that the check without a vacation cost centre still
        // runs. The skip follows at the end of the test.
        if (!fehlt.isEmpty())
            continue;
        const QJsonObject z = test::zellen(m, t("Tabelle1"));
        const auto v = [&](const char* zelle) { return z.value(t(zelle)).toObject().value(t("v")); };
        const std::string wann = f.jetzt.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(v("A4").toString(), t(f.stand)) << wann;
        EXPECT_EQ(v("C6").toString(), t("AZK")) << wann;
        EXPECT_EQ(v("D6").toString(), t("Überstunden")) << wann;
        EXPECT_DOUBLE_EQ(v("C8").toDouble(), f.konto) << wann;
        EXPECT_DOUBLE_EQ(v("E8").toDouble(), f.start) << wann;
        EXPECT_DOUBLE_EQ(v("F8").toDouble(), f.genommen) << wann;
        EXPECT_DOUBLE_EQ(v("G8").toDouble(), f.ausbezahlt) << wann;
        EXPECT_DOUBLE_EQ(v("H8").toDouble(), f.rest) << wann;
        EXPECT_DOUBLE_EQ(v("I8").toDouble(), f.geplant) << wann;
        EXPECT_DOUBLE_EQ(v("J8").toDouble(), f.ungeplant) << wann;
    }
    Ueberstundenauftrag auftrag;
    auftrag.liste = {{a, false}};
    auftrag.layout = Ueberstundenlayout::Planung;
    auftrag.jetzt = faelle[1].jetzt;
    auftrag.benutzer = kUser;
    db->exec(t("UPDATE \"kostst\" SET kos_lurlaub = ") + db->falseLiteral());
    // A name not used before in this test; planung.xlsx already exists from the loop and would
    // prove nothing.
    const QString ohne = folder.filePath(t("ohne.xlsx"));
    EXPECT_EQ(ueberstundenliste(*db, auftrag, ohne).fehler, t(kKeineUrlaubskostenstelle));
    EXPECT_FALSE(QFile::exists(ohne));
    if (!fehlt.isEmpty())
        GTEST_SKIP() << fehlt.toStdString();
}

// The dialog remembers its choices as they change and hides what the planning layout lacks;
// opened for the planned vacation it carries that command's title.
TEST_P(Ueberstundenliste, DialogRemembersChoices) {
    ui::FormSetup setup;
    setup.database = db.get();
    {
        // The block ends the first dialog before the next one is built, so the choices found later
        // must come from what was stored.
        time::forms::UeberstundenlisteForm f(setup, {{kUser, true}}, false);
        // In Qt a widget counts as visible only while its window is shown. Without show() the
        // checks for hidden controls further down would pass for any control.
        f.show();
        EXPECT_TRUE(f.check2->isVisible());
        f.check1->setChecked(true);
        f.check3->setChecked(true);
        f.ausgewaehlte->click();
        // A date inside the month is widened to the whole month; February 2024 also covers the
        // leap day.
        f.olecontrol2->setDate(QDate(2024, 2, 14));
        EXPECT_EQ(f.basetextbox1->date(), QDate(2024, 2, 1));
        EXPECT_EQ(f.basetextbox2->date(), QDate(2024, 2, 29));
    }
    time::forms::UeberstundenlisteForm wieder(setup, {}, false);
    EXPECT_TRUE(wieder.check1->isChecked());
    EXPECT_FALSE(wieder.check2->isChecked());
    EXPECT_TRUE(wieder.check3->isChecked());
    EXPECT_TRUE(wieder.ausgewaehlte->isChecked());
    EXPECT_TRUE(wieder.auftrag().nurAusgewaehlte);
    EXPECT_EQ(wieder.auftrag().layout, Ueberstundenlayout::Standard);
    time::forms::UeberstundenlisteForm planung(setup, {}, true);
    planung.show();
    EXPECT_FALSE(planung.olecontrol2->isVisible());
    EXPECT_FALSE(planung.check1->isVisible());
    EXPECT_FALSE(planung.check2->isVisible());
    EXPECT_EQ(planung.auftrag().layout, Ueberstundenlayout::Planung);
    // Each command's window is titled after it.
    EXPECT_EQ(planung.windowTitle(), t("Geplanter Urlaub (Jahresliste)"));
    EXPECT_EQ(wieder.windowTitle(), t("Überstundenliste"));
    // Opened over another list than the persons': OK says so and writes nothing.
    time::forms::UeberstundenlisteForm ohne(setup, {}, false, false);
    const QString datei = folder.filePath(t("ohne_liste.xlsx"));
    EXPECT_FALSE(ohne.okClick(datei).fehler.isEmpty());
    EXPECT_FALSE(QFile::exists(datei));
    // Counts the messages of the whole test, so none of the steps before may have shown one
    // either.
    EXPECT_EQ(messages.shown().size(), 1u);
}


// Two bookings of one vacation date are one day in the entitlement list, the overtime list and
// the attendance list alike.
TEST_P(Ueberstundenliste, ListsAgreeOnVacationDays) {
    const qint64 a = mitarbeiter("Adler", woche, {{t("per_njurlaub"), 30}});
    const qint64 tagId = tag(a, QDate(2024, 6, 17), 0);
    // Both bookings are a full 8 hours. Counted one by one they would make two days; per date they
    // are capped at one, and with the half day of the 18th the total is 1.5.
    fehlzeit(a, QDate(2024, 6, 17), urlaub, 8, tagId);
    fehlzeit(a, QDate(2024, 6, 17), urlaub, 8, tagId);
    fehlzeit(a, QDate(2024, 6, 18), urlaub, 3, tag(a, QDate(2024, 6, 18), 0));
    const double anspruch = urlaubsanspruchZeilen(*db, {a}, 6, 2024).at(0).urlaub;
    // The result is a temporary that lives until the end of this statement. That is long enough,
    // because the number is copied out of the row here.
    const double ueberstunden = werte(ueberstundenRechnen(*db, {a}, 6, 2024, true), a).urlaubstage;
    time::Modellabfrage abfrage(*db);
    const time::accounts::Zeitraum juni{kJuni, QDate(2024, 6, 30), 6, 2024};
    // Reading and calculating take the same period and the same default settings; with different
    // ones the comparison with the other two lists would mean nothing.
    const time::accounts::Urlaubsdaten d = time::accounts::urlaubsdatenLesen(*db, abfrage, a, juni, time::accounts::Kontoeinstellungen{}, {});
    const double anwesenheit = time::accounts::urlaubRechnen(d, juni, time::accounts::Kontoeinstellungen{}).genommenImZeitraum;
    EXPECT_DOUBLE_EQ(anspruch, 1.5);
    EXPECT_DOUBLE_EQ(ueberstunden, 1.5);
    EXPECT_DOUBLE_EQ(anwesenheit, 1.5);
}

// Runs each test of the fixture once per engine. GoogleTest expands the suite at start-up, so the
// screenshot test defined further down is included.
INSTANTIATE_TEST_SUITE_P(Engines, Ueberstundenliste, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace

#include "tests/support/Bildschirmfoto.h"

namespace {

// A picture of the dialog (MIVO_SHOT_UEBERSTUNDEN names the file; under Xvfb).
TEST_P(Ueberstundenliste, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_SHOT_UEBERSTUNDEN");
    // Limited to one engine, since the others would write the same picture to the same file.
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    ui::FormSetup setup;
    setup.database = db.get();
    time::forms::UeberstundenlisteForm f(setup, {}, false);
    f.move(20, 20);
    f.show();
    test::bildschirmfoto(datei);
}

}  // namespace
