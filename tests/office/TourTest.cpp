// Tour reports: the calendar entry's text, subject and time, the week and day folders, the tour
// prints' selections; the form opened, edited, saved and reopened, on both engines.
#include "tests/office/FollowupTenant.h"

#include "office/Fahrbericht.h"
#include "office/Fahrdruck.h"
#include "office/forms/FahrberichtForm.h"
#include "office/forms/FahrdruckForm.h"
#include "platform/db/Cursor.h"
#include "tests/support/Nachschlagetypen.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseTextBox.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>

namespace mivo {
namespace {

using test::s;

TEST(Tour, CalendarTextSubjectAndTime) {
    // The number is hours times 100 plus minutes, not minutes since midnight: 705 is 7 * 100 + 5
    // and gives 07:05, where 705 minutes would be 11:45.
    EXPECT_EQ(office::tourUhrzeit(705), s("07:05"));
    EXPECT_EQ(office::tourUhrzeit(930), s("09:30"));
    EXPECT_EQ(office::tourUhrzeit(0), s("00:00"));
    // The way back, as a floating-point value in the same form.
    EXPECT_EQ(office::tourZeitwert(s("07:05")), 705.0);

    office::TourDaten d;
    // The remark is cut at its line break and the place is trimmed, so the subject is "Halle 3
    // abholen, Bremen" without the second line or the outer spaces.
    d.bemerkung = s("Halle 3 abholen\r\nbis Mittag");
    d.ort = s(" Bremen ");
    EXPECT_EQ(office::tourKalenderbetreff(d), s("Halle 3 abholen, Bremen")) << "empty subject: the remark's first line, place";
    // With nothing filled in, only the separator between remark and place is left.
    EXPECT_EQ(office::tourKalenderbetreff({}), s(", "));
    d.betreff = s("Lieferung");
    // A subject of its own is taken alone; remark and place are no longer added.
    EXPECT_EQ(office::tourKalenderbetreff(d), s("Lieferung"));

    office::TourDaten nurBemerkung;
    nurBemerkung.bemerkung = s("nur das");
    // Empty fields and a tour number of 0 get no line. The remark comes last and has no closing
    // carriage return, unlike the lines for number, place, vehicle and driver.
    EXPECT_EQ(office::tourKalendertext(nurBemerkung), s("Tour-Daten: \rBemerkung : nur das"));
    office::TourDaten voll;
    voll.tourNr = 4;
    voll.ort = s("Kiel");
    // Vehicle name and number plate are joined without a space; the saved report further down
    // yields the same text from its vehicle row.
    voll.fahrzeug1 = s("SprinterHB-X 1");
    voll.fahrer = s("Meier");
    EXPECT_EQ(office::tourKalendertext(voll), s("Tour-Daten: \rTour-Nr.: 4\rOrt : Kiel\rFahrzeug 1 : SprinterHB-X 1\rFahrer : Meier\r"));
}

// Adds folders, a form setup and a rights check to the tenant. The tests for folders, print
// selections and the report form share it.
class Touren : public test::FollowupTenant {
public:
    // The default key contains the row's own id, for instance "12_" for id 12, and the id is known
    // only after the insert. The key is therefore set by a second statement.
    qint64 ordner(const char* text, const char* key = "") {
        const qint64 id = insert("kategorien", "kat_nid", {{s("kat_ctext"), s(text)}, {s("kat_ntyp"), office::kTypFahrbericht}});
        db->exec(s("UPDATE \"kategorien\" SET \"kat_ckey\" = ? WHERE \"kat_nid\" = ?"),
                 {*key ? s(key) : QStringLiteral("%1_").arg(id), id});
        return id;
    }
    ui::FormSetup setup() {
        ui::FormSetup f;
        f.database = db.get();
        f.formName = s("fahrbericht");
        f.typeCode = office::kTypFahrbericht;
        return f;
    }
    // Grants every right, so that no missing right can influence what the form shows or saves.
    static ui::RightsCheck alle() {
        return [](const QString&, int) { return true; };
    }
};

TEST_P(Touren, WeekFolderByWholeNumberAndOneDayFolder) {
    const QDate tag(2026, 1, 28);  // ISO week 5 of 2026
    // Two near misses: "KW 15/2026" ends in the text "5/2026", and "KW 5/2025" has the right week
    // in the wrong year. A search by text ending or by week alone would wrongly find one of them.
    ordner("KW 15/2026");
    ordner("KW 5/2025");
    EXPECT_EQ(office::wochenordner(*db, tag), 0) << "week 15 and week 5 of another year are not week 5";
    auto sitzung = session();
    EXPECT_EQ(office::tagesordner(*sitzung, tag, 7), 0) << "no week folder: no day folder";
    // The leading zero must not matter, as the week is compared as a number. The explicit key
    // makes the parent link below checkable.
    const qint64 woche = ordner("KW 05/2026", "W5_");
    EXPECT_EQ(office::wochenordner(*db, tag), woche);
    const qint64 tagOrdner = office::tagesordner(*sitzung, tag, 7);
    ASSERT_GT(tagOrdner, 0);
    // A day folder refers to its week by the parent's kat_ckey, not by its id.
    EXPECT_EQ(scalar(s("SELECT \"kat_cparent\" FROM \"kategorien\" WHERE \"kat_nid\" = ?"), {tagOrdner}).toString().trimmed(), s("W5_"));
    EXPECT_EQ(scalar(s("SELECT \"kat_ctext\" FROM \"kategorien\" WHERE \"kat_nid\" = ?"), {tagOrdner}).toString().trimmed(), s("28.01.2026"));
    EXPECT_EQ(office::tagesordner(*sitzung, tag, 7), tagOrdner) << "a second report the same day makes none";

    // The folder structure of a year: every ISO week once, existing ones kept.
    EXPECT_EQ(office::wochenordnerAnlegen(*sitzung, 2026, 7, s("FAHRB")), 1 + 53 - 2) << "weeks 5 and 15 exist";
    // The first call makes 52 folders: 2026 begins on a Thursday and so has 53 ISO weeks, two of
    // which already have a folder, and one folder is made besides the weeks. The second call finds
    // them all and makes none.
    EXPECT_EQ(office::wochenordnerAnlegen(*sitzung, 2026, 7, s("FAHRB")), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"kategorien\" WHERE \"kat_ctext\" = 'KW 53/2026'")), 1);
}

TEST_P(Touren, PrintSelectionsPerMode) {
    // Stored in reverse order, so the legend has to sort them; id and short name both lead to the
    // same order.
    zeile("ftexte", {{s("fte_nid"), 2}, {s("fte_ckbez"), s("off")}, {s("fte_cbez"), s("offen")}});
    zeile("ftexte", {{s("fte_nid"), 1}, {s("fte_ckbez"), s("erl")}, {s("fte_cbez"), s("erledigt")}});
    EXPECT_EQ(office::fahrdruckLegende(*db), s("erl: erledigt, off: offen"));
    auto sitzung = session();
    using db::FieldType;
    // The print functions read their tours from this cursor instead of a table, so the test can
    // set each date, driver and reminder exactly.
    db::Cursor& c = sitzung->createCursor(s("curerg"), {{s("tour"), FieldType::Integer}, {s("datum"), FieldType::Date},
                                                        {s("interne_fahr_nperid"), FieldType::Integer},
                                                        {s("auf_ddate"), FieldType::Date}, {s("zeit"), FieldType::Character, 5},
                                                        {s("firma"), FieldType::Character, 80}, {s("vorname"), FieldType::Character, 30},
                                                        {s("name"), FieldType::Character, 30}, {s("intern_nadrid"), FieldType::Integer},
                                                        {s("wiedervorlage"), FieldType::DateTime}});
    // From here on this lambda hides the fixture's function of the same name, which filled the
    // table above. It writes one date to both date columns, so day and period selections see the
    // same day.
    auto zeile = [&](int tour, QDate d, int fahrer, QDateTime wvl, const char* firma, qint64 adr) {
        c.append();
        c.setValue(s("tour"), db::Value(qint64(tour)));
        c.setValue(s("datum"), db::Value(d));
        c.setValue(s("interne_fahr_nperid"), db::Value(qint64(fahrer)));
        c.setValue(s("auf_ddate"), db::Value(d));
        c.setValue(s("zeit"), db::Value(s("08:00")));
        c.setValue(s("firma"), db::Value(s(firma)));
        c.setValue(s("vorname"), db::Value(s("Eva")));
        c.setValue(s("name"), db::Value(s("Berg")));
        c.setValue(s("intern_nadrid"), db::Value(adr));
        c.setValue(s("wiedervorlage"), db::Value(wvl));
    };
    const QDate m31(2025, 3, 31), a1(2025, 4, 1);
    // The reminders sit around the end of March: 31 March 23:59, 1 April 00:00, 1 April 00:01 and
    // one in February. Tour 1 has no company, and the address of tour 4 is 0.
    zeile(3, m31, 5, QDateTime(m31, QTime(23, 59)), "Acme", 41);
    zeile(1, m31, 6, QDateTime(a1, QTime(0, 0)), "", 41);
    zeile(2, m31, 5, QDateTime(a1, QTime(0, 1)), "Acme", 42);
    zeile(4, a1, 5, QDateTime(QDate(2025, 2, 28), QTime(12, 0)), "Acme", 0);
    // Address 41 gets two texts, the one with status 2 first, so taking the first row stored would
    // give the wrong one. Address 42 gets none.
    for (int stans : {2, 0})
        insert("anschrift", "ans_nid", {{s("ans_nadrid"), 41}, {s("ans_nstans"), stans}, {s("ans_mans"), QStringLiteral("Text %1").arg(stans)}});

    // Returns one column as trimmed display text, in row order. The name has to be a column of the
    // rows, as the index found is used directly.
    auto spalte = [](const report::Rows& rows, const char* name) {
        QStringList werte;
        const int i = int(rows.columns().indexOf(s(name)));
        for (int r = 0; r < rows.count(); ++r)
            werte << rows.row(r)[std::size_t(i)].toDisplay().trimmed();
        return werte;
    };
    // Mode 1: one day, one driver, by tour number.
    office::FahrdruckAuswahl tagFahrer{office::kDruckFahrberichte, m31, {}, 5};
    // Tour 1 has another driver and tour 4 another day. The remaining tours were appended as 3, 2
    // and come out as 2, 3.
    EXPECT_EQ(spalte(office::fahrdruckZeilen(*db, c, tagFahrer), "tour"), (QStringList{s("2"), s("3")}));
    // Driver 0 stands for all drivers, just as an empty date does for all days.
    EXPECT_EQ(office::fahrdruckZeilen(*db, c, {office::kDruckFahrberichte, {}, {}, 0}).count(), 4) << "no date: every day";
    // Mode 2: the period, one row per task with its address's postal text.
    const report::Rows aufgaben = office::fahrdruckZeilen(*db, c, {office::kDruckAufgaben, m31, m31, 0});
    // Three of the four rows are dated 31 March. A plain join with the address texts would give
    // five, since tours 3 and 1 share the address with two texts.
    EXPECT_EQ(aufgaben.count(), 3) << "a task printed once, whatever texts its address has";
    // The text with status 0 is chosen; a task whose address has no text keeps its row with an
    // empty field.
    EXPECT_EQ(spalte(aufgaben, "anschrift"), (QStringList{s("Text 0"), s("Text 0"), QString()}));
    // The second row is the one without a company, so first name and surname take its place.
    EXPECT_EQ(spalte(aufgaben, "cfirma").value(1), s("Eva Berg"));
    // Mode 3 for March: the whole 31st and 1 April 00:00 only.
    const report::Rows wvl = office::fahrdruckZeilen(*db, c, {office::kDruckWiedervorlagen, QDate(2025, 3, 1), m31, 0});
    // The upper limit is midnight after the last day, inclusive: 1 April 00:00 still counts, 00:01
    // does not. The February reminder lies before the start.
    EXPECT_EQ(spalte(wvl, "tour"), (QStringList{s("3"), s("1")}));
    // A mode of 0 matches none of the three prints: it selects no rows and has no report name.
    EXPECT_EQ(office::fahrdruckZeilen(*db, c, {0, {}, {}, 0}).count(), 0);
    EXPECT_TRUE(office::fahrdruckBericht(0).isEmpty());
}

// Adds the lookup types for the person box. Being a suite of its own it needs its own
// instantiation; it does not run the tests of its base again.
class Tourdruck : public Touren {
protected:
    test::Nachschlagetypen typen;
};

// The tours of one driver: the driver is picked by typing into the person lookup, which offers
// employees and workers only; OK runs the tour report's print (its layout is not shipped here).
TEST_P(Tourdruck, TheDriverIsPickedThroughItsLookup) {
    // The two people differ in per_nart, the column that decides whether the lookup offers them.
    zeile("person", {{s("per_nid"), 5}, {s("per_cname"), s("Fahrer Franz")}, {s("per_nart"), 0}});
    zeile("person", {{s("per_nid"), 6}, {s("per_cname"), s("Gast Gustav")}, {s("per_nart"), 2}});
    auto sitzung = session();
    using db::FieldType;
    db::Cursor& c = sitzung->createCursor(s("curerg"), {{s("tour"), FieldType::Integer}, {s("datum"), FieldType::Date},
                                                        {s("interne_fahr_nperid"), FieldType::Integer}});
    // Tours 3 and 2 belong to the person who will be picked and tour 1 to the other, so the
    // selection must yield two rows.
    for (const auto& [tour, fahrer] : {std::pair{3, 5}, std::pair{1, 6}, std::pair{2, 5}}) {
        c.append();
        c.setValue(s("tour"), db::Value(qint64(tour)));
        // Today's date, because the test leaves the form's date as it is preset.
        c.setValue(s("datum"), db::Value(QDate::currentDate()));
        c.setValue(s("interne_fahr_nperid"), db::Value(qint64(fahrer)));
    }
    ui::FormSetup setup;
    setup.database = db.get();
    setup.formName = s("fahrdruck");
    // The form receives a pointer to the cursor. The session that owns it is declared earlier and
    // so outlives the form.
    office::FahrdruckForm f(setup, office::kDruckFahrberichte, &c);
    f.show();
    ASSERT_TRUE(f.fahrer->isVisible() && f.fahrer->isEnabled());
    // Text for a person who is not offered must not end up as that person's id; only this is
    // checked, not what the box holds instead.
    test::tippen(f.fahrer->textBox(), s("Gast Gustav"));
    EXPECT_NE(f.fahrer->value(), 6) << "another person kind is not offered";
    test::tippen(f.fahrer->textBox(), s("Fahrer Franz"));
    EXPECT_EQ(f.fahrer->value(), 5);
    EXPECT_EQ(f.auswahl().fahrer, 5);
    // The selection read from the form goes through the same function as in the test above, which
    // ties the form's fields to the rows printed.
    const report::Rows rows = office::fahrdruckZeilen(*db, c, f.auswahl());
    ASSERT_EQ(rows.count(), 2);
    f.ok->click();
    EXPECT_NE(gezeigt().indexOf(s("fahrbericht.report")), -1) << "the tour report's layout was asked for: " << gezeigt().toStdString();
    EXPECT_TRUE(f.isVisible()) << "the selection stays open after printing";
}

INSTANTIATE_TEST_SUITE_P(Engines, Tourdruck, ::testing::ValuesIn(test::engines()), test::EngineParamName());

// Follows one report through two lives of the form: created from an order with a calendar entry,
// then reopened by its id and saved again. The order's task and the appointment both live in
// aufgaben, and the test keeps them apart by their ids.
TEST_P(Touren, ReportOpenedEditedSavedAndReopenedWithItsOwnAppointment) {
    zeile("person", {{s("per_nid"), 9}, {s("per_cname"), s("Fahrer Franz")}, {s("per_nart"), 0}});
    const qint64 fzg = insert("fahrzeug", "fzg_nid", {{s("fzg_cbez"), s("Sprinter")}, {s("fzg_ckfz"), s("HB-X 1")}});
    // A task that merely carries the order's number must never be rewritten.
    const qint64 auftrag = insert("aufgaben", "auf_nid", {{s("auf_cbetreff"), s("fremd")}, {s("auf_ntyp"), 0}});
    qint64 id = 0;
    {
        // The customer text, third here, is empty, so the form falls back to the delivery text at
        // the end.
        office::TourVorgabe v{55, auftrag, QString(), s("Kiel"), s("Hafenstraße 1")};
        // Report id 0 makes a new one, which the title confirms.
        office::FahrberichtForm form(setup(), 0, 0, v, alle());
        ASSERT_TRUE(form.geoeffnet()) << gezeigt().toStdString();
        EXPECT_EQ(form.titleLabel()->text(), s("Neue Tour"));
        EXPECT_EQ(form.langtext->toPlainText(), s("Hafenstraße 1")) << "no customer text: the delivery text";
        EXPECT_EQ(form.ort->text().trimmed(), s("Kiel"));
        // Vehicle and driver are written straight into the form's own cursor, so okClick() saves
        // them together with the fields typed. The id is noted now because the form is gone after
        // this block.
        db::Cursor& b = *form.session().cursor(s("fahrbericht"));
        id = b.id();
        b.setValue(s("fah_nfzgid"), db::Value(fzg));
        b.setValue(s("fah_nperid2"), db::Value(qint64(9)));
        form.uhrzeit->setText(s("07:05"));
        form.tourNr->setText(s("3"));
        // Ticking the box makes OK write the appointment as well, and the choice is remembered in
        // the setting checked below.
        form.imKalender->setChecked(true);
        ASSERT_TRUE(form.okClick()) << gezeigt().toStdString();
    }
    // fah_ntermin holds the report's own appointment and fah_naufid the order. Were the two mixed
    // up, the order's task would be overwritten.
    const qint64 termin = scalar(s("SELECT \"fah_ntermin\" FROM \"fahrbericht\" WHERE \"fah_nid\" = ?"), {id}).toLongLong();
    ASSERT_GT(termin, 0);
    EXPECT_NE(termin, auftrag);
    EXPECT_EQ(scalar(s("SELECT \"fah_naufid\" FROM \"fahrbericht\" WHERE \"fah_nid\" = ?"), {id}).toLongLong(), auftrag)
        << "the order link stays";
    EXPECT_EQ(scalar(s("SELECT \"auf_cbetreff\" FROM \"aufgaben\" WHERE \"auf_nid\" = ?"), {auftrag}).toString().trimmed(), s("fremd"));
    EXPECT_EQ(scalar(s("SELECT \"auf_ctime\" FROM \"aufgaben\" WHERE \"auf_nid\" = ?"), {termin}).toString().trimmed(), s("07:05"));
    // No subject was entered, so it is formed from the first line of the remark and the place, as
    // in the first test.
    EXPECT_EQ(scalar(s("SELECT \"auf_cbetreff\" FROM \"aufgaben\" WHERE \"auf_nid\" = ?"), {termin}).toString().trimmed(),
              s("Hafenstraße 1, Kiel"));
    // The time is not part of the text; it is stored in auf_ctime. Vehicle and driver are resolved
    // from their ids to names.
    EXPECT_EQ(scalar(s("SELECT \"auf_mmemo\" FROM \"aufgaben\" WHERE \"auf_nid\" = ?"), {termin}).toString(),
              s("Tour-Daten: \rTour-Nr.: 3\rOrt : Kiel\rFahrzeug 1 : SprinterHB-X 1\rFahrer : Fahrer Franz\rBemerkung : Hafenstraße 1"));
    EXPECT_EQ(frame::getsetting(s("Tourkalender"), s("0")).toString(), s("1"));
    {
        // No order data is passed this time, so everything shown has to come from the saved
        // report.
        office::FahrberichtForm form(setup(), id, 0, {}, alle());
        ASSERT_TRUE(form.geoeffnet());
        EXPECT_EQ(form.titleLabel()->text(), s("Tour"));
        EXPECT_EQ(form.uhrzeit->text(), s("07:05"));
        EXPECT_TRUE(form.imKalender->isChecked());
        // The entered subject now replaces the one formed from remark and place, in the same
        // appointment.
        form.betreff->setText(s("Abholung"));
        ASSERT_TRUE(form.okClick()) << gezeigt().toStdString();
    }
    EXPECT_EQ(scalar(s("SELECT \"fah_ntermin\" FROM \"fahrbericht\" WHERE \"fah_nid\" = ?"), {id}).toLongLong(), termin)
        << "the same appointment rewritten";
    EXPECT_EQ(scalar(s("SELECT \"auf_cbetreff\" FROM \"aufgaben\" WHERE \"auf_nid\" = ?"), {termin}).toString().trimmed(), s("Abholung"));
    // The order's task and one appointment: the second save has added no further entry.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"aufgaben\"")), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, Touren, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
