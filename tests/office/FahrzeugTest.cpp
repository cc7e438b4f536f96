// Vehicles: the TÜV series stored with the vehicle only, its next date not before today, the
// inspection appointment on OK; the form opened, edited, saved and reopened, on both engines.
#include "tests/office/FollowupTenant.h"

#include "office/Fahrzeug.h"
#include "office/forms/FahrzeugForm.h"
#include "platform/db/Cursor.h"
#include "ui/base/BaseTextBox.h"

namespace mivo {
namespace {

using test::s;

// Checks naechsterTuev against a series that starts on 15.03.2020 and repeats with an interval of
// 2 years, so its dates are 15.03. of 2020, 2022, 2024, 2026 and so on. Asked on 01.06.2025, it
// has to skip 2024 as past and give 15.03.2026.
TEST(Fahrzeug, NextTuevDateIsNeverInThePast) {
    const office::Serienregel r = office::jaehrlichAb(QDate(2020, 3, 15), 2);
    EXPECT_EQ(office::naechsterTuev(r, QDate(2025, 6, 1)), QDate(2026, 3, 15));
    // The reference day itself still counts as a next date, so the comparison is "not before"
    // rather than "after".
    EXPECT_EQ(office::naechsterTuev(r, QDate(2026, 3, 15)), QDate(2026, 3, 15));
    // Before the series has begun, the answer is its start date and not a date computed backwards
    // from it.
    EXPECT_EQ(office::naechsterTuev(r, QDate(2020, 1, 1)), QDate(2020, 3, 15));
    // Works on a copy with a single field changed, so that the invalid result can come only from
    // the weekly kind of series.
    office::Serienregel woechentlich = r;
    woechentlich.zeitpunkt = office::kWoechentlich;
    EXPECT_FALSE(office::naechsterTuev(woechentlich, QDate(2025, 6, 1)).isValid()) << "only a yearly series";
    // The end date 31.12.2025 lies between the reference day and the next regular date 15.03.2026.
    // No date is left, and that is reported as an invalid QDate.
    office::Serienregel endet = r;
    endet.optEnde = office::kEndeAmDatum;
    endet.ende = QDate(2025, 12, 31);
    EXPECT_FALSE(office::naechsterTuev(endet, QDate(2025, 6, 1)).isValid());
}

class Fahrzeuge : public test::FollowupTenant {
public:
    ui::FormSetup setup() {
        ui::FormSetup f;
        f.database = db.get();
        f.formName = s("fahrzeug");
        f.typeCode = office::kTypFahrzeug;
        return f;
    }
    // Grants whatever right is asked for, so the outcome of these tests does not depend on user
    // rights.
    static ui::RightsCheck alle() {
        return [](const QString&, int) { return true; };
    }
    // Enters a value as a user would: setText alone only fills the box, and confirm makes the box
    // accept it. The ASSERT ends this helper but not the calling test, which goes on to its next
    // line.
    static void eingeben(ui::BaseTextBox* box, const QString& text) {
        box->setText(text);
        ASSERT_TRUE(box->confirm());
    }
    // Counts the tasks with this subject that are not marked deleted. The engine's own literal for
    // false is put into the SQL text, while the subject is bound as a parameter.
    int aufgaben(const char* betreff) {
        return count(s("SELECT COUNT(*) FROM \"aufgaben\" WHERE \"auf_cbetreff\" = ? AND \"row_deleted\" = %1").arg(db->falseLiteral()),
                     {s(betreff)});
    }
};

TEST_P(Fahrzeuge, OpenedEditedSavedAndReopenedWithSeriesAndInspection) {
    // Replaces the series editor by one that hands the proposed series back unchanged, as if the
    // user had accepted it, so no second window has to be operated.
    office::FahrzeugForm::setSerieneditor([](const ui::FormSetup&, const office::Serienregel& r) { return r; });
    // Both dates are relative to today. A fixed date would one day lie in the past, and the next
    // TÜV date would then no longer equal the one entered.
    const QDate tuev = QDate::currentDate().addDays(10);
    const QDate inspektion = QDate::currentDate().addDays(30);
    qint64 id = 0;
    {
        office::FahrzeugForm form(setup(), 0, 0, alle());
        ASSERT_TRUE(form.geoeffnet());
        id = form.session().cursor(s("fahrzeug"))->id();
        eingeben(form.bezeichnung, s("Sprinter"));
        eingeben(form.kfz, s("HB-X 1"));
        // Clicked while the date box is still empty: the form has to ask for a date instead of
        // starting a series.
        form.serieKlick();
        EXPECT_NE(gezeigt().indexOf(s("Bitte geben sie einen Termin ein!")), -1) << "no date: nothing";
        form.tuev->setText(tuev.toString(s("dd.MM.yyyy")));
        form.serieKlick();
        // Once a series exists the date follows from it, so the box is locked against direct entry
        // but keeps showing the date.
        EXPECT_TRUE(form.tuev->locked());
        EXPECT_EQ(form.tuev->text(), tuev.toString(s("dd.MM.yyyy")));
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"terminserie\"")), 0) << "nothing before OK";
        // Cancelled, the vehicle leaves no series and no appointment behind.
        messages.answerMessage(frame::ResultYes);
        ASSERT_TRUE(form.cancelClick());
    }
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"aufgaben\"")), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"terminserie\"")), 0);
    {
        office::FahrzeugForm form(setup(), 0, 0, alle());
        ASSERT_TRUE(form.geoeffnet());
        // This is a second new vehicle, so the id of the cancelled one is replaced. It is read
        // while the form lives, because the queries after the block need it.
        id = form.session().cursor(s("fahrzeug"))->id();
        eingeben(form.bezeichnung, s("Sprinter"));
        eingeben(form.kfz, s("HB-X 1"));
        form.tuev->setText(tuev.toString(s("dd.MM.yyyy")));
        form.serieKlick();
        ASSERT_TRUE(form.okClick()) << gezeigt().toStdString();
    }
    EXPECT_EQ(aufgaben("TÜV-Sprinter"), 1);
    EXPECT_EQ(aufgaben("Inspektion-Sprinter"), 0) << "an empty inspection date makes no appointment";
    // The vehicle stores the id of the series' task. The same number is used below as the key in
    // aufgaben and as the link in terminserie and auferinner.
    const qint64 serie = scalar(s("SELECT \"fzg_nserid\" FROM \"fahrzeug\" WHERE \"fzg_nid\" = ?"), {id}).toLongLong();
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"terminserie\" WHERE \"tr_naufid\" = ? AND \"tr_nzeitpunkt\" = 4 AND \"tr_njahrvall\" = 2"),
                    {serie}),
              1);
    // The task's memo is built from designation, number plate and registration, separated by
    // carriage returns. No registration was entered, so the last label stands without a value.
    EXPECT_EQ(scalar(s("SELECT \"auf_mmemo\" FROM \"aufgaben\" WHERE \"auf_nid\" = ?"), {serie}).toString(),
              s("Sprinter\rKFZ-Nr.:HB-X 1\rZulassung :"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auferinner\" WHERE \"eri_naufid\" = ? AND \"eri_nperid\" = 7"), {serie}), 1);
    {
        office::FahrzeugForm form(setup(), id, 0, alle());
        ASSERT_TRUE(form.geoeffnet());
        // This form had no click on the series button, so the lock and the date must come from the
        // stored series.
        EXPECT_TRUE(form.tuev->locked());
        EXPECT_EQ(form.tuev->text(), tuev.toString(s("dd.MM.yyyy")));
        eingeben(form.inspektion, inspektion.toString(s("dd.MM.yyyy")));
        ASSERT_TRUE(form.okClick()) << gezeigt().toStdString();
    }
    EXPECT_EQ(aufgaben("Inspektion-Sprinter"), 1);
    // Remembers the linked appointment so that the next two steps can tell a new appointment from
    // a moved one.
    const qint64 erste = scalar(s("SELECT \"fzg_naufid\" FROM \"fahrzeug\" WHERE \"fzg_nid\" = ?"), {id}).toLongLong();
    {
        // Another inspection date answered No: a new appointment, the old one stays.
        office::FahrzeugForm form(setup(), id, 0, alle());
        ASSERT_TRUE(form.geoeffnet());
        eingeben(form.inspektion, inspektion.addDays(7).toString(s("dd.MM.yyyy")));
        // The answer is queued before OK because the question comes up while okClick is running.
        messages.answerMessage(frame::ResultNo);
        ASSERT_TRUE(form.okClick()) << gezeigt().toStdString();
    }
    EXPECT_EQ(aufgaben("Inspektion-Sprinter"), 2);
    const qint64 zweite = scalar(s("SELECT \"fzg_naufid\" FROM \"fahrzeug\" WHERE \"fzg_nid\" = ?"), {id}).toLongLong();
    // The vehicle now links to the new appointment, while the first one keeps its original date.
    EXPECT_NE(zweite, erste);
    EXPECT_EQ(scalar(s("SELECT \"auf_ddate\" FROM \"aufgaben\" WHERE \"auf_nid\" = ?"), {erste}).toDate(), inspektion);
    {
        // Answered Yes: the linked one moves.
        office::FahrzeugForm form(setup(), id, 0, alle());
        ASSERT_TRUE(form.geoeffnet());
        eingeben(form.inspektion, inspektion.addDays(14).toString(s("dd.MM.yyyy")));
        messages.answerMessage(frame::ResultYes);
        ASSERT_TRUE(form.okClick()) << gezeigt().toStdString();
    }
    // Still two appointments: the second went from day 37 to day 44 after today and no third was
    // added.
    EXPECT_EQ(aufgaben("Inspektion-Sprinter"), 2);
    EXPECT_EQ(scalar(s("SELECT \"auf_ddate\" FROM \"aufgaben\" WHERE \"auf_nid\" = ?"), {zweite}).toDate(), inspektion.addDays(14));

    // The series task deleted: the next opening has no series and the box is editable.
    db->exec(s("UPDATE \"aufgaben\" SET \"row_deleted\" = %1 WHERE \"auf_nid\" = ?").arg(db->trueLiteral()), {serie});
    // The vehicle row itself was not touched by the update, so it is the opening that must notice
    // the deleted task and clear the link to it.
    office::FahrzeugForm ohne(setup(), id, 0, alle());
    ASSERT_TRUE(ohne.geoeffnet());
    EXPECT_FALSE(ohne.tuev->locked());
    EXPECT_EQ(ohne.session().cursor(s("fahrzeug"))->value(s("fzg_nserid")).toInt(), 0);
}

// The scratch database holds no vehicle at all, so 4711 cannot be found. The form object still
// exists, and geoeffnet is how a caller learns that it is unusable.
TEST_P(Fahrzeuge, MissingVehicleDoesNotOpen) {
    office::FahrzeugForm form(setup(), 4711, 0, alle());
    EXPECT_FALSE(form.geoeffnet());
    EXPECT_NE(gezeigt().indexOf(s("Nicht gefunden")), -1);
}

// Runs the TEST_P cases once per engine. The date test at the top is a plain TEST and runs once,
// as it needs no database.
INSTANTIATE_TEST_SUITE_P(Engines, Fahrzeuge, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
