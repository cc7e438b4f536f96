// The stamp-time report: the split before the rows, running rows completed from a finished
// booking of the next day, days of absences alone, a group's rows while the split runs for
// everybody, the split meeting a day form that saves the same day, and the printed layouts.
#include "tests/time/lists/ListenTenant.h"

#include "frame/core/AppEvents.h"
#include "output/ReportRun.h"
#include "platform/db/Cursor.h"
#include "tests/output/RecordingServices.h"
#include "tests/platform/report/ReportTestSupport.h"
#include "time/lists/Stempelzeiten.h"

#include <QTemporaryDir>

using namespace mivo;
namespace L = mivo::time::lists;

namespace mivo::test {
namespace {

// One order position with its customer, article and work step, and two employees without a time
// model. The tests add their own days and bookings, because the split changes the stored hours
// while a report is calculated.
class Stempelzeiten : public ListenTenant {
protected:
    void SetUp() override {
        ListenTenant::SetUp();
        prod = kostenstelle("100", 0, "Produktion");
        urlaub = kostenstelle("900", 2, "Urlaub");
        const qint64 kunde = insert("adresse", "adr_nid", {{t("adr_cmatch"), t("Kessler GmbH")}});
        const qint64 beleg = insert("auftrag", "auf_nid", {{t("auf_cfaufnr"), t("A-4711")}, {t("auf_nadrid"), kunde}, {t("auf_cbetreff"), t("Geländer")}});
        const qint64 artikel = insert("artikel", "art_nid", {{t("art_nnr"), t("ART-7")}});
        // The report prints the order and the position number together as A-4711/10, and finds
        // customer and article through the keys stored here and in the order.
        position = insert("auftragdetail", "adt_nid",
                          {{t("adt_naufid"), beleg}, {t("adt_npos"), t("10")}, {t("adt_nartid2"), artikel}, {t("adt_cprodukt"), t("Treppe")}});
        schritt = insert("arbeitsschritte", "arb_nid", {{t("arb_cbez"), t("Schweißen")}});
        werner = mitarbeiter("Werner", "Wim", 0);
        vogel = mitarbeiter("Vogel", "Vera", 0);
    }
    // The default circle names neither a person nor a group and so stands for everybody; {person,
    // 0} and {0, group} narrow it. The other settings keep their defaults, among them
    // ohneFehlzeiten, which leaves out days of absences alone.
    L::Stempelauftrag auftrag(const QDate& von, const QDate& bis, L::Personenkreis k = {}) {
        L::Stempelauftrag a;
        a.kreis = k;
        a.von = von;
        a.bis = bis;
        return a;
    }
    // Returns the first matching row, or null. The pointer leads into the report's own rows and
    // must be fetched again once the report is assigned anew.
    const L::Stempelzeile* zeile(const L::Stempelbericht& b, qint64 person, qint64 pos) {
        for (const L::Stempelzeile& z : b.zeilen)
            if (z.person == person && z.position == pos)
                return &z;
        return nullptr;
    }
    const QDate kMontag{2024, 4, 8};
    qint64 prod = 0, urlaub = 0, position = 0, schritt = 0, werner = 0, vogel = 0;
};

TEST_P(Stempelzeiten, ARunningRowEndsWithTheFinishedBookingOfTheNextDay) {
    const qint64 heute = tag(werner, kMontag, 8, "07:00", "16:00");
    const qint64 morgen = tag(werner, kMontag.addDays(1));
    buchung(heute, werner, 2, um(kMontag, 7), um(kMontag, 13), 6, {{t("ist_nadtid"), position}, {t("ist_narbid"), schritt}});
    // A running booking of kind 1 has no begin and no hours; its stamp of 13:30 stands in the end
    // field.
    buchung(heute, werner, 1, {}, um(kMontag, 13, 30), 0, {{t("ist_nadtid"), position}, {t("ist_narbid"), schritt}});
    // the night's end lies in the next day's record
    buchung(morgen, werner, 2, um(kMontag, 13, 30), um(kMontag.addDays(1), 2), 0, {{t("ist_nadtid"), position}});
    auto s = session();
    // The period is Monday alone. The finished booking in Tuesday's record can therefore complete
    // a row without producing one itself.
    const L::Stempelbericht b = L::stempelzeitenRechnen(*s, auftrag(kMontag, kMontag));
    // Both bookings of the day share position, person and plan entry, so they fall into one row.
    ASSERT_EQ(b.zeilen.size(), 1u);
    const L::Stempelzeile& z = b.zeilen.front();
    EXPECT_EQ(z.art, 1) << "the group's last booking is the running one";
    EXPECT_EQ(z.beginn, um(kMontag, 13, 30)) << "a running row takes the running booking's stamp as its begin";
    // The end of 13:00 thus lies before the begin of 13:30, because the two come from different
    // bookings: the end from the finished one, the begin from the running one.
    EXPECT_EQ(z.ende, um(kMontag, 13)) << "a finished booking of the same day record wins over the next day";
    EXPECT_DOUBLE_EQ(z.stunden2, 6);
    // The report pads the order text with blanks to 30 characters, so a comparison with the bare
    // text would fail.
    EXPECT_EQ(z.auftrag, t("A-4711/10").leftJustified(30));
    EXPECT_EQ(z.arbeitsschritt, t("Schweißen"));
    EXPECT_EQ(z.artikelnr, t("ART-7"));
    EXPECT_EQ(z.kunde, t("Kessler GmbH"));

    // Without the finished booking in its own record, the end comes from the next day.
    db->exec(t("UPDATE istzeit SET row_deleted = %1 WHERE ist_naziid = ? AND ist_nart = 2").arg(db->trueLiteral()), {heute});
    const L::Stempelbericht c = L::stempelzeitenRechnen(*s, auftrag(kMontag, kMontag));
    ASSERT_EQ(c.zeilen.size(), 1u);
    EXPECT_EQ(c.zeilen.front().beginn, um(kMontag, 13, 30)) << "the running booking's stamp";
    // 02:00 on Tuesday, taken from the record that lies outside the period asked for.
    EXPECT_EQ(c.zeilen.front().ende, um(kMontag.addDays(1), 2));
}

TEST_P(Stempelzeiten, AbsenceOnlyDaysFollowTheBox) {
    const qint64 frei = tag(vogel, kMontag, 0);
    // The vacation centre as second centre makes this a booking of kind 9, the single one of
    // Vogel's day.
    stunden(frei, vogel, kMontag, 8, prod, urlaub);
    const qint64 arbeit = tag(werner, kMontag);
    stunden(arbeit, werner, kMontag, 7, prod, 0, {{t("ist_nadtid"), position}});
    // The visit lies inside the 7 hours worked from 09:00 to 16:00 and carries an absence centre
    // on a day that also has work. It must not hide the day, and counting it would show 8 hours.
    buchung(arbeit, werner, 15, um(kMontag, 14), um(kMontag, 15), 1, {{t("ist_nkosid2"), urlaub}});  // a doctor's visit
    auto s = session();
    L::Stempelauftrag a = auftrag(kMontag, kMontag);
    // Still with the default setting, which leaves out days of absences alone.
    L::Stempelbericht b = L::stempelzeitenRechnen(*s, a);
    ASSERT_NE(zeile(b, werner, position), nullptr);
    EXPECT_EQ(zeile(b, vogel, 0), nullptr) << "a vacation-only day is not printed";
    for (const L::Stempelzeile& z : b.zeilen) {
        EXPECT_DOUBLE_EQ(z.stunden, 7) << "the visit adds no hours";
        EXPECT_EQ(z.text, QString()) << "nor a text";
    }
    a.ohneFehlzeiten = false;
    b = L::stempelzeitenRechnen(*s, a);
    // Looked up again because the assignment above has replaced the rows. Position 0 stands for a
    // booking without an order position.
    const L::Stempelzeile* v = zeile(b, vogel, 0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->text, t("Urlaub"));
    // The vacation day gets a row and its text but no hours, so the sum below stays at the 7 of
    // Werner's day.
    EXPECT_DOUBLE_EQ(v->stunden, 0);
    EXPECT_DOUBLE_EQ(b.sumstunden, 7) << "each day's hours once";
}

TEST_P(Stempelzeiten, AGroupNarrowsRowsAndPresenceWhileTheSplitRunsForEverybody) {
    // Werner belongs to the group and Vogel does not.
    const qint64 gruppe = insert("kategorien", "kat_nid", {{t("kat_ctext"), t("Montage")}, {t("kat_ntyp"), 8}});
    insert("katzuordnung", "akt_nid", {{t("akt_nkatid"), gruppe}, {t("akt_nzuord"), werner}, {t("akt_nstatus"), 8}});
    const qint64 w = tag(werner, kMontag, 8.5);
    stunden(w, werner, kMontag, 8, prod);
    const qint64 v = tag(vogel, kMontag, 4);
    // Vogel's bookings overlap from 09:00 to 10:00: 4 hours are booked in a window of 3, from
    // 08:00 to 11:00. Each booking gets its share of the window, 2 * 3 / 4 = 1.5.
    const qint64 b1 = buchung(v, vogel, 2, um(kMontag, 8), um(kMontag, 10), 2);
    const qint64 b2 = buchung(v, vogel, 2, um(kMontag, 9), um(kMontag, 11), 2);
    auto s = session();
    const L::Stempelbericht b = L::stempelzeitenRechnen(*s, auftrag(kMontag, kMontag, {0, gruppe}));
    // Without this check an empty report would pass the loop below.
    ASSERT_FALSE(b.zeilen.empty());
    for (const L::Stempelzeile& z : b.zeilen)
        EXPECT_EQ(z.person, werner);
    // Werner's day record alone; with Vogel's 4 hours it would be 12.5.
    EXPECT_DOUBLE_EQ(b.sumanwesend, 8.5);
    EXPECT_DOUBLE_EQ(feld(b1, "ist_nte"), 1.5) << "the split ran for Vogel's day too";
    EXPECT_DOUBLE_EQ(feld(b2, "ist_nte"), 1.5);
    EXPECT_TRUE(b.konflikte.isEmpty());
}

// A day form on another workstation that read the day before the split and saves after it:
// its own fields are merged with the split's, a field both changed is refused with the
// conflict named; the split's hours stay and the form keeps its edit to retry.
TEST_P(Stempelzeiten, TheSplitAndADayFormSavingTheSameDayLoseNothing) {
    const qint64 v = tag(vogel, kMontag, 4);
    const qint64 b1 = buchung(v, vogel, 2, um(kMontag, 8), um(kMontag, 10), 2);
    const qint64 b2 = buchung(v, vogel, 2, um(kMontag, 9), um(kMontag, 11), 2);
    // A connection of its own, so the form stands for a second workstation and does not share the
    // report's session.
    auto zweiterPlatz = connect();
    auto tagesformular = session(zweiterPlatz.get());
    // Both cursors are opened before the split and keep the values read then, with 2 hours in
    // ist_nte. The order matters: opened later, they would already hold 1.5 and there would be no
    // conflict to test.
    db::Cursor& c = tagesformular->openTable(t("istzeit"), t("tag_istzeit"), db::OpenSpec::byKey(t("ist_nid"), b1));
    db::Cursor& c2 = tagesformular->openTable(t("istzeit"), t("tag_istzeit_b"), db::OpenSpec::byKey(t("ist_nid"), b2));
    auto s = session();
    ASSERT_FALSE(L::stempelzeitenRechnen(*s, auftrag(kMontag, kMontag)).zeilen.empty());
    EXPECT_DOUBLE_EQ(feld(b1, "ist_nte"), 1.5);
    // The form changes just the remark while the split has changed just the hours, so the commit
    // can join the two.
    c.setValue(t("ist_mbem"), t("am Tagesformular ergänzt"));
    ASSERT_TRUE(tagesformular->commit(c).ok) << "another field: merged";
    // Read from the database: the commit has not written back the 2 hours that the cursor had
    // loaded.
    EXPECT_DOUBLE_EQ(feld(b1, "ist_nte"), 1.5);
    EXPECT_EQ(scalar(t("SELECT ist_mbem FROM istzeit WHERE ist_nid = ?"), {b1}).toString(), t("am Tagesformular ergänzt"));
    // Here both sides changed the same field from 2, the split to 1.5 and the form to 2.25.
    c2.setValue(t("ist_nte"), 2.25);
    const db::CommitResult r = tagesformular->commit(c2);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.conflicts.empty()) << r.error.toStdString();
    EXPECT_FALSE(r.conflictText().isEmpty());
    EXPECT_DOUBLE_EQ(feld(b2, "ist_nte"), 1.5) << "the split's hours were not overwritten";
    EXPECT_DOUBLE_EQ(c2.value(t("ist_nte")).toDouble(), 2.25) << "the form keeps its edit";

    // Saved before the split reads the day: the split works on the saved row.
    const qint64 w = tag(werner, kMontag);
    // The same overlap as on Vogel's day, which would give 1.5 for each booking as long as the
    // times stay as they are.
    const qint64 w1 = buchung(w, werner, 2, um(kMontag, 8), um(kMontag, 10), 2);
    buchung(w, werner, 2, um(kMontag, 9), um(kMontag, 11), 2);
    auto drittes = session(zweiterPlatz.get());
    db::Cursor& d = drittes->openTable(t("istzeit"), t("tag_istzeit2"), db::OpenSpec::byKey(t("ist_nid"), w1));
    // Context object of the connection below. The lambda holds local variables by reference, and
    // the connection ends when this object is destroyed at the end of the test, so later status
    // texts cannot reach them.
    QObject empfaenger;
    bool gespeichert = false;
    // The split announces its check with this status text before it reads the day. Saving inside
    // the signal puts the form's commit exactly between the two, with no thread or waiting
    // involved.
    QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged, &empfaenger, [&](const QString& text) {
        if (gespeichert || !text.startsWith(t("Überprüfe Parallelzeiten")))
            return;
        // Set before the commit, so that a further status text, even one sent while saving, does
        // not save a second time.
        gespeichert = true;
        d.setValue(t("ist_tbeginn"), time::stempel(um(kMontag, 7)));
        d.setValue(t("ist_nte"), 3.0);
        // Inside the lambda a failed assertion leaves just the lambda; the failure is recorded and
        // the report runs on.
        ASSERT_TRUE(drittes->commit(d).ok);
    });
    const L::Stempelbericht b = L::stempelzeitenRechnen(*s, auftrag(kMontag, kMontag, {werner, 0}));
    // Shows that the status text came at all. Without it the checks below would not test the order
    // of saving and splitting.
    ASSERT_TRUE(gespeichert);
    EXPECT_TRUE(b.konflikte.isEmpty());
    EXPECT_EQ(zeitfeld(w1, "ist_tbeginn"), um(kMontag, 7)) << "the day form's save stays";
    // 3 * 4 / 5 = 2.4, with the window now from 07:00 to 11:00. A result of 1.5 would mean that
    // the split had worked with the old times.
    EXPECT_DOUBLE_EQ(feld(w1, "ist_nte"), 2.4) << "shared from the saved times: a 4 h window over 3 + 2 booked";
}

// One row per position, person and day-plan entry of a day record; the rows by date, then the
// person's surname in German order, then the end. A group with a booking that has no begin
// shows none; its hours are the day's finished hours once.
TEST_P(Stempelzeiten, RowsGroupedPerPlanEntryAndOrderedByDateNameAndEnd) {
    const qint64 oezdemir = mitarbeiter("Özdemir", "Ali", 0);
    const QDate dienstag = kMontag.addDays(1);
    const qint64 wMo = tag(werner, kMontag), wDi = tag(werner, dienstag), v = tag(vogel, kMontag), o = tag(oezdemir, kMontag);
    // Inserted with the later booking first, so that the expected order cannot come from the order
    // of the keys.
    buchung(wMo, werner, 2, um(kMontag, 10), um(kMontag, 12), 2, {{t("ist_nadtid"), position}, {t("ist_ntagid"), 2}});
    buchung(wMo, werner, 2, um(kMontag, 8), um(kMontag, 10), 2, {{t("ist_nadtid"), position}, {t("ist_ntagid"), 1}});
    buchung(wDi, werner, 2, um(dienstag, 7), um(dienstag, 8), 1, {{t("ist_nadtid"), position}, {t("ist_ntagid"), 1}});
    buchung(v, vogel, 2, um(kMontag, 9), um(kMontag, 11), 2);
    // A finished booking without a begin, in the same group as the one before. The row shows a
    // question mark although the other booking has a begin, and its hours are 2 + 0.5.
    buchung(v, vogel, 2, {}, um(kMontag, 12), 0.5);
    buchung(o, oezdemir, 2, um(kMontag, 6), um(kMontag, 7), 1);
    auto s = session();
    const L::Stempelbericht b = L::stempelzeitenRechnen(*s, auftrag(kMontag, dienstag));
    QStringList reihe;
    // Each row becomes one text: day, surname, begin and end, then the group's hours and the hours
    // of the whole day. Werner's Monday reads 2/4 twice, since two plan entries share a day of 4
    // hours.
    for (const L::Stempelzeile& z : b.zeilen)
        reihe << t("%1 %2 %3-%4 %5/%6")
                     .arg(z.datum.toString(t("dd.")), z.name, z.beginn.isValid() ? z.beginn.toString(t("HH:mm")) : t("?"),
                          z.ende.toString(t("HH:mm")))
                     .arg(z.stunden2)
                     .arg(z.stunden);
    // In German order Ö sorts like O and comes before Vogel. By character code it would stand
    // after Werner.
    EXPECT_EQ(reihe.join(t(" | ")), t("08. Özdemir 06:00-07:00 1/1 | 08. Vogel ?-12:00 2.5/2.5 | 08. Werner 08:00-10:00 2/4 | "
                                      "08. Werner 10:00-12:00 2/4 | 09. Werner 07:00-08:00 1/1"));
    // Per day 1 + 2.5 + 4 + 1. Adding up the rows would count Werner's 4 hours twice and give
    // 12.5.
    EXPECT_DOUBLE_EQ(b.sumstunden, 8.5);
}

TEST_P(Stempelzeiten, NoBookingSaysSoAndTheLayoutsPrintTheRows) {
    // Set up before the first print call, so that the test can see that no preview was opened.
    RecordingOutputs outputs;
    auto s = session();
    output::PrintContext context;
    // The print layouts are looked up below the source tree.
    context.programFolder = t(MIVO_SOURCE_ROOT);
    // A day record of the period whose bookings are stamped the day before: split, not selected.
    const qint64 v = tag(vogel, kMontag, 4);
    const qint64 b1 = buchung(v, vogel, 2, um(kMontag.addDays(-1), 8), um(kMontag.addDays(-1), 10), 2);
    buchung(v, vogel, 2, um(kMontag.addDays(-1), 9), um(kMontag.addDays(-1), 11), 2);
    // Nothing to print is a result of its own: the user gets a message and no preview appears.
    EXPECT_EQ(L::stempelzeitenDrucken(*s, auftrag(kMontag, kMontag), context, {}), L::Stempeldruck::KeineDaten);
    EXPECT_TRUE(messages.shownTexts().contains(t(L::kKeineDaten)));
    EXPECT_TRUE(outputs.previews.empty());
    EXPECT_DOUBLE_EQ(feld(b1, "ist_nte"), 1.5) << "the split has run and stays saved";

    // 07:00 to 16:00 less half an hour of break gives 8.5 hours of presence, while the two
    // bookings below add up to 8. The 8,50 searched for in the print is therefore the presence.
    const qint64 w = tag(werner, kMontag, 8.5, "07:00", "16:00");
    buchung(w, werner, 2, um(kMontag, 7), um(kMontag, 12), 5, {{t("ist_nadtid"), position}, {t("ist_narbid"), schritt}});
    buchung(w, werner, 2, um(kMontag, 12, 30), um(kMontag, 15, 30), 3, {{t("ist_nkosid"), prod}});
    QTemporaryDir ordner;
    // Both layouts print the same rows; each writes a file of its own, so the second pass cannot
    // read the result of the first.
    for (bool details : {true, false}) {
        L::Stempelauftrag a = auftrag(kMontag, kMontag);
        a.details = details;
        output::ReportArgs pdf;
        pdf.nformat = 1;
        pdf.noutput = 4;
        pdf.coutfile = ordner.filePath(details ? t("d.pdf") : t("s.pdf"));
        ASSERT_EQ(L::stempelzeitenDrucken(*s, a, context, pdf), L::Stempeldruck::Gedruckt);
        // Runs of blanks and line breaks become single blanks, so the search does not depend on
        // the spacing of the page.
        const QString text = pdfText(pdf.coutfile).simplified();
        if (text.isEmpty())
            GTEST_SKIP() << "pdftotext is missing";
        std::vector<const char*> erwartet{"Stempelzeiten 08.04.2024 - 08.04.2024", "Werner, Wim", "07:00", "16:00", "8,50"};
        // These texts belong to the position lines and are required in the detailed layout alone;
        // the five above are expected in both.
        if (details)
            for (const char* teil : {"A-4711/10", "Kessler GmbH", "Schweißen", "ART-7", "12:00", "5,00", "Treppe"})
                erwartet.push_back(teil);
        for (const char* teil : erwartet)
            EXPECT_TRUE(text.contains(t(teil))) << teil << "\n" << text.toStdString();
        if (!details) {
            EXPECT_FALSE(text.contains(t("Kessler"))) << "the summary has no position lines";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Stempelzeiten, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
