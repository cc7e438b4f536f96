// The attendance prompt: `checkaze` due once a day for a terminal user who has not come yet,
// and the window `azebde` booking come and go into the user's day through the day's save.
#include "tests/time/ZeitTenant.h"

#include "app/WorkingDayForms.h"
#include "tests/support/Bildschirmfoto.h"
#include "frame/nav/Subsystems.h"
#include "time/day/Stempelbuchung.h"
#include "time/day/forms/AzebdeForm.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>

using namespace mivo;
using mivo::test::t;
using time::day::forms::AzebdeForm;

namespace {

const QDate kMittwoch(2024, 6, 5);

class ZeitAzebde : public test::ZeitTenant {
protected:
    void SetUp() override {
        ZeitTenant::SetUp();
        test::createSchemaTables(*db, {"istzeit2", "timeprogress", "tagplan", "sbs", "fehlerprotokoll"});
        // The logged-in user becomes a terminal user with a day model; without the terminal flag
        // the prompt would not be due.
        db->exec(t("UPDATE \"person\" SET \"per_lterminal\" = ?, \"per_nazeid\" = ? WHERE \"per_nid\" = ?"),
                 {true, modell("Tag", {{8, "08:00", "16:30", 8}}), kUser});
        // Makes the names checkaze and azebde known to the navigation, through which these tests
        // call them.
        app::registerWorkingDayForms();
    }
    // Two results are kept apart: the expectation checks that the subsystem was found and ran, the
    // return value is its answer on whether to ask.
    bool checkaze() {
        QVariantMap answer;
        EXPECT_TRUE(nav::runSubsystem(t("checkaze"), {}, answer));
        return answer.value(t("result")).toBool();
    }
    QVariant tagwert(const char* feld, const QDate& d) {
        return scalar(t("SELECT \"%1\" FROM \"arbeitszeitist\" WHERE \"azi_nperid\" = ? AND \"azi_ddatum\" = ?").arg(t(feld)),
                      {kUser, d});
    }
    // Each live booking becomes a text such as "7 07:58", kind first and then the time. Sorting by
    // kind puts the come (7) before the go (8), so whole lists can be compared.
    QStringList stempel(const char* tabelle) {
        QStringList z;
        db->read(t("SELECT \"ist_nart\", \"ist_ddatum\" FROM \"%1\" WHERE \"ist_nperid\" = ? AND \"row_deleted\" = %2 "
                   "ORDER BY \"ist_nart\"")
                     .arg(t(tabelle), db->falseLiteral()),
                 {kUser}, [&](QSqlQuery& q) {
                     while (q.next())
                         z << QStringLiteral("%1 %2").arg(q.value(0).toInt()).arg(q.value(1).toDateTime().toString(t("HH:mm")));
                     return 0;
                 });
        return z;
    }
};

TEST_P(ZeitAzebde, DueOnceADayForATerminalUserUntilComeIsBooked) {
    // The first call uses up the day's question, so these two lines must stay in this order.
    EXPECT_TRUE(checkaze());
    EXPECT_FALSE(checkaze()) << "asked once a day";

    // A user who has come today is not asked; neither is one who does not book at a terminal.
    const qint64 gekommen = person("Gekommen", 0);
    const qint64 ohne = person("Ohne Terminal", 0);
    db->exec(t("UPDATE \"person\" SET \"per_lterminal\" = ? WHERE \"per_nid\" = ?"), {true, gekommen});
    // The stamp is dated today, not on the fixed Wednesday, because checkaze is given no date.
    ASSERT_TRUE(time::day::stempeln(*db, gekommen, time::day::Stempel::Kommen, QDateTime(QDate::currentDate(), QTime(0, 1))).gebucht);
    for (const qint64 benutzer : {gekommen, ohne}) {
        // checkaze takes no user either; it follows the login held in the application context,
        // which is switched here.
        frame::appContext().user.nuserlogin = int(benutzer);
        EXPECT_FALSE(checkaze()) << benutzer;
    }
}

TEST_P(ZeitAzebde, KommenAndGehenBookTheDayAndCloseTheWindow) {
    QDateTime jetzt(kMittwoch, QTime(7, 58));
    {
        // The window gets its clock from outside, so the booked time is exact and does not depend
        // on when the test runs.
        AzebdeForm form(*db, kUser, [&] { return jetzt; });
        form.show();
        form.kommen()->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_FALSE(form.isVisible());
    }
    EXPECT_EQ(tagwert("azi_cvon", kMittwoch).toString().trimmed(), t("07:58"));
    // Trimmed so that an end stored as blanks also counts as empty.
    EXPECT_EQ(tagwert("azi_cbis", kMittwoch).toString().trimmed(), QString()) << "no end before going";
    EXPECT_EQ(stempel("istzeit"), QStringList{t("7 07:58")});

    // The go is booked from a second window, so it can find the open day only through the
    // database.
    jetzt = QDateTime(kMittwoch, QTime(16, 31));
    AzebdeForm form(*db, kUser, [&] { return jetzt; });
    // The button works without the window being shown.
    form.gehen()->click();
    EXPECT_EQ(tagwert("azi_cvon", kMittwoch).toString().trimmed(), t("07:58"));
    EXPECT_EQ(tagwert("azi_cbis", kMittwoch).toString().trimmed(), t("16:31"));
    EXPECT_EQ(stempel("istzeit"), (QStringList{t("7 07:58"), t("8 16:31")}));
    // The go completes the day row the come created and does not add another.
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"arbeitszeitist\"")).toInt(), 1);
}

TEST_P(ZeitAzebde, ABookingThatCannotBeMadeIsToldAndWritesNothing) {
    // Person 0 stands for a missing user; the time is valid, so the refusal can only come from the
    // person.
    AzebdeForm form(*db, 0, [] { return QDateTime(kMittwoch, QTime(8, 0)); });
    form.show();
    form.kommen()->click();
    EXPECT_TRUE(form.isVisible()) << "the window stays for another try";
    // Stops the test here if no message was shown, as taking the last entry of an empty list is
    // not allowed.
    ASSERT_FALSE(messages.shownTexts().isEmpty());
    EXPECT_EQ(messages.shownTexts().last(), t("Keine Person für die Buchung angegeben."));
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"arbeitszeitist\"")).toInt(), 0);
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"istzeit\"")).toInt(), 0);
}

TEST_P(ZeitAzebde, TheReminderTimerOpensThePromptByName) {
    QVariantMap answer;
    // The call returns while the window is still open, so the prompt must not block. The test gets
    // no pointer to it and searches the application's top-level windows instead.
    ASSERT_TRUE(nav::runSubsystem(t("azebde"), {}, answer));
    AzebdeForm* offen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<AzebdeForm*>(w); f && f->isVisible())
            offen = f;
    ASSERT_TRUE(offen);
    // Closes the window and lets pending events run before the fixture takes the database away.
    offen->close();
    QApplication::processEvents();
}

// A picture of the prompt when MIVO_ZEIT_SHOTS names a folder (under Xvfb).
TEST_P(ZeitAzebde, PictureOfThePrompt) {
    const QString ordner = qEnvironmentVariable("MIVO_ZEIT_SHOTS");
    // Limited to one engine because the window looks the same for all and each run would write the
    // same file.
    if (ordner.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    // No clock is passed; the picture relies on the form's default.
    AzebdeForm form(*db, kUser);
    form.move(0, 0);
    form.show();
    test::bildschirmfoto(QDir(ordner).filePath(t("azebde.png")));
}

INSTANTIATE_TEST_SUITE_P(Engines, ZeitAzebde, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
