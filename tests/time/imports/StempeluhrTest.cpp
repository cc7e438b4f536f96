// The kiosk clocks booking straight into the in-house system's booking table (same-named
// tables reached over ODBC), headless and as their offscreen windows.
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/forms/KioskMode.h"
#include "frame/core/StartupSequence.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/time/imports/Aussensystem.h"
#include "time/imports/ScanQuelle.h"
#include "time/imports/Stempeluhr.h"
#include "time/imports/forms/Jevzeit2Form.h"
#include "time/imports/forms/JevzeitForm.h"
#include "time/imports/forms/Uhrdialoge.h"
#include "time/imports/forms/Uhrliste.h"

#include <QApplication>
#include <QDir>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace mivo {
namespace {

using namespace time::imports;
QString t(const char* s) { return QString::fromUtf8(s); }

// The one time all clocks here run on; today is therefore 7 March 2025 whatever the day of the
// run.
const QDateTime kJetzt(QDate(2025, 3, 7), QTime(9, 30));

class Stempeluhren : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        aussen = std::make_unique<test::Aussensystem>(GetParam());
        // The tests rely on the names sorting against the numbers: Adler is 12 and Berg 11, so
        // list index 0 is person 12 and index 1 is person 11.
        for (const char* sql : {"INSERT INTO personalstamm VALUES (11, 'Berg', 'Anna', 1500, 2, NULL)",
                                "INSERT INTO personalstamm VALUES (12, 'Adler', 'Bruno', 1500, 2, NULL)",
                                "INSERT INTO personalstamm VALUES (13, 'Cramer', 'Carl', 1500, 2, '2024-12-31')",  // has left
                                "INSERT INTO personalstamm VALUES (14, 'Dorn', 'Dora', 1500, 1, NULL)"})           // other plant
            aussen->zeit->exec(t(sql));
        // The activity is booked by its 40, not by the 1 of the first column, and the order by
        // 12345002, not by the 7.
        aussen->prod->exec(t("INSERT INTO tbltaetigkeit VALUES (1, 40, 'Sägen')"));
        aussen->prod->exec(t("INSERT INTO tblfertauftrag VALUES (7, '12345002', 'Gehäuse', 4, 1)"));
    }

public:
    Uhrauftrag auftrag() const {
        Uhrauftrag a;
        a.zeitdatenbank = aussen->zeitVerbindung();
        // Two writers on one SQLite file wait for each other instead of failing.
        if (GetParam() == db::Engine::SQLite)
            a.zeitdatenbank += t("Timeout=10000;");
        a.produktionsdatenbank = aussen->produktionVerbindung();
        a.terminal = t("Halle 2");
        a.jetzt = [] { return kJetzt; };
        return a;
    }
    std::unique_ptr<Stempeluhr> uhr() {
        auto u = std::make_unique<Stempeluhr>(auftrag());
        // EXPECT, since ASSERT needs a function without a return value; a clock that failed to
        // open is still handed back.
        EXPECT_TRUE(u->oeffnen()) << u->fehler().toStdString();
        return u;
    }
    // Bookings as "person status order activity date terminal" in id order.
    QStringList buchungen() {
        // The date is written as ISO text when the driver gives a real date, else the first ten
        // characters of its text are taken; both give 2025-03-07.
        QSqlQuery q = aussen->zeit->exec(t("SELECT z_pers_nr, z_status, z_anr, z_tnr, z_zdatum, z_terminal, z_zeit FROM zeitbuchungen ORDER BY id"));
        QStringList out;
        while (q.next())
            out << t("%1 %2 %3 %4 %5 %6")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toInt())
                       .arg(q.value(2).toLongLong())
                       .arg(q.value(3).toInt())
                       .arg(q.value(4).toDate().isValid() ? q.value(4).toDate().toString(Qt::ISODate) : q.value(4).toString().left(10),
                            q.value(5).toString().trimmed());
        return out;
    }
    // The highest id is the booking made last, whatever time it carries; a start set to yesterday
    // is found all the same.
    QVariant zeitDerLetzten() { return aussen->zeit->scalar(t("SELECT z_zeit FROM zeitbuchungen ORDER BY id DESC")); }

    std::unique_ptr<test::Aussensystem> aussen;
    frame::ScriptedMessageService messages;
};

TEST_P(Stempeluhren, ScansBookComeAndGoOfThePlantsStaffOnly) {
    auto u = uhr();
    ASSERT_EQ(u->personen().size(), 2u);
    EXPECT_EQ(u->personen().front().name(), t("Adler, Bruno"));  // by last name
    struct Fall {
        const char* code;
        const char* meldung;
        const char* name;
        bool gebucht;
    };
    // The first digit chooses the booking and the rest is the person: 10011 is a come of person 11
    // (status -1), 20011 a go (-2). With 30011 the person is known but the 3 is not, so the name
    // is shown and nothing is booked. Persons 13 and 14 are not on this clock's list and count as
    // not found, as does the short 100. An empty code gives neither message nor booking.
    const Fall faelle[] = {
        {"10011", "", "Berg, Anna", true},        {"20011", "", "Berg, Anna", true},
        {"30011", "Nicht erkannt", "Berg, Anna", false}, {"10013", "Nicht gefunden", "", false},
        {"10014", "Nicht gefunden", "", false},   {"100", "Nicht gefunden", "", false},
        {"", "", "", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.code);
        const auto s = u->scan(t(f.code));
        EXPECT_EQ(s.meldung, t(f.meldung));
        EXPECT_EQ(s.name, t(f.name));
        EXPECT_EQ(s.gebucht, f.gebucht);
    }
    EXPECT_EQ(buchungen(), (QStringList{t("11 -1 0 0 2025-03-07 Halle 2"), t("11 -2 0 0 2025-03-07 Halle 2")}));
}

TEST_P(Stempeluhren, TheListShowsPresenceAndTheLatestOrderStartOfToday) {
    auto u = uhr();
    // An empty text from buchen means booked; otherwise it holds the message.
    ASSERT_EQ(u->buchen(kKommt, 11), QString());
    ASSERT_EQ(u->buchen(kGeht, 11), QString());
    ASSERT_EQ(u->buchen(kKommt, 11), QString());
    ASSERT_EQ(u->buchen(kKommt, 12), QString());
    ASSERT_EQ(u->buchen(kGeht, 12), QString());
    // Order starts: one set to yesterday keeps today's day; the later one's number is shown.
    const QDateTime gestern = kJetzt.addDays(-1);
    // The given time goes to z_zeit, while z_zdatum stays the day of the clock: 6 March in the
    // one, 7 March in the other.
    ASSERT_EQ(u->buchen(kAuftragsbeginn, 11, gestern, 12345001, 40), QString());
    EXPECT_EQ(fremdZeitpunkt(zeitDerLetzten()), gestern);
    ASSERT_EQ(u->buchen(kAuftragsbeginn, 11, kJetzt, 12345002, 40), QString());
    ASSERT_EQ(u->buchen(kAuftragsbeginn, 12, kJetzt, 0, 40), QString());
    // Five comes and goes precede, so the order starts are the rows from index 5.
    EXPECT_EQ(buchungen().mid(5, 3), (QStringList{t("11 -3 12345001 40 2025-03-07 Halle 2"), t("11 -3 12345002 40 2025-03-07 Halle 2"),
                                                  t("12 -3 0 40 2025-03-07 Halle 2")}));
    // A booking of another day does not count today.
    aussen->zeit->exec(t("INSERT INTO zeitbuchungen (z_zeit, z_zdatum, z_pers_nr, z_status, z_anr, z_tnr) VALUES "
                         "('2025-03-06 08:00:00', '2025-03-06', 12, -1, 0, 0)"));
    // The booking of 6 March has the highest id and is a come: if it counted, Bruno would be 1 and
    // not 2. Anna came, went and came, which gives 1.
    const auto liste = u->anzeige();
    ASSERT_TRUE(liste);
    ASSERT_EQ(liste->size(), 2u);
    const Uhrzeile& bruno = (*liste)[0];
    const Uhrzeile& anna = (*liste)[1];
    EXPECT_EQ(anna.anwesend, 1);
    EXPECT_EQ(anna.auftrag, 1);
    // Of Anna's two starts the one at 7 March wins over that of 6 March. Bruno's start without a
    // number still counts as a start and is shown as 0.
    EXPECT_EQ(anna.fertigungsschein, t("12345002"));
    EXPECT_EQ(bruno.anwesend, 2);
    EXPECT_EQ(bruno.auftrag, 1);
    EXPECT_EQ(bruno.fertigungsschein, t("0"));
}

TEST_P(Stempeluhren, TwoClocksBookingAtOnceLoseNothing) {
    // An odd number: i runs from 0 to 14 and the even ones are a come, so the last booking of each
    // clock is a come.
    constexpr int kJe = 15;
    const auto lauf = [this](qint64 nr) {
        // Each thread has a clock and connection of its own, built from the settings that
        // auftrag() puts together anew for it.
        Stempeluhr u(auftrag());
        ASSERT_TRUE(u.oeffnen()) << u.fehler().toStdString();
        for (int i = 0; i < kJe; ++i)
            ASSERT_EQ(u.buchen(i % 2 ? kGeht : kKommt, nr), QString());
    };
    std::thread a(lauf, 11), b(lauf, 12);
    a.join();
    b.join();
    EXPECT_EQ(aussen->zeit->scalar(t("SELECT COUNT(DISTINCT id) FROM zeitbuchungen")).toInt(), 2 * kJe);
    const auto liste = uhr()->anzeige();
    ASSERT_TRUE(liste);
    for (const Uhrzeile& z : *liste)
        EXPECT_EQ(z.anwesend, 1) << z.name.toStdString();  // the last of 15 was a come
}

// A failed connection says so first, then which database, why, and where its connection text
// is set; the clock then does not open.
TEST_P(Stempeluhren, FailedConnectionsAreNamedAndBookNothing) {
    struct Fall {
        const char* name;
        std::function<void(Uhrauftrag&)> aendern;
        const char* einstellung;
        const char* grund;
    };
    // Each case changes one setting of a set that works. A text of blanks counts as not set, just
    // like an empty one, whereas a text naming no known driver counts as unreachable.
    const Fall faelle[] = {
        {"time database not set", [](Uhrauftrag& a) { a.zeitdatenbank.clear(); }, "„velmorapze“", "ist nicht eingetragen"},
        {"production database not set", [](Uhrauftrag& a) { a.produktionsdatenbank = t("  "); }, "„velmorawws“", "ist nicht eingetragen"},
        {"time database unreachable", [](Uhrauftrag& a) { a.zeitdatenbank = t("Driver=KeinTreiber;"); }, "„velmorapze“",
         "ist nicht erreichbar"},
    };
    for (const Fall& f : faelle) {
        Uhrauftrag a = auftrag();
        f.aendern(a);
        Stempeluhr falsch(a);
        EXPECT_FALSE(falsch.oeffnen()) << f.name;
        const QStringList zeilen = falsch.fehler().split(u'\n');
        ASSERT_EQ(zeilen.size(), 3) << f.name << falsch.fehler().toStdString();
        EXPECT_EQ(zeilen[0], t("Verbindung fehlgeschlagen")) << f.name;
        EXPECT_TRUE(zeilen[1].contains(t(f.einstellung)) && zeilen[1].contains(t(f.grund))) << f.name << zeilen[1].toStdString();
        EXPECT_TRUE(zeilen[2].contains(t("„zeiterfassung“"))) << f.name;
        EXPECT_TRUE(falsch.personen().empty()) << f.name;
    }
    // A lost connection is opened anew before the booking.
    auto u = uhr();
    // The connection stays up and only the table goes, so buchen must report the failing statement
    // and not the text for a failed connection.
    aussen->zeit->exec(t("DROP TABLE zeitbuchungen"));
    EXPECT_FALSE(u->buchen(kKommt, 11).isEmpty());
    EXPECT_FALSE(u->buchen(kKommt, 11).startsWith(t("Verbindung fehlgeschlagen")));  // the table is gone, not the server
}

TEST_P(Stempeluhren, TheBarcodeClockTakesCodesFromTheKeyboardAndFromASource) {
    forms::Jevzeit2Form form(uhr());
    LoopbackScanQuelle quelle;
    form.quelleAnschliessen(&quelle);
    form.show();
    form.activateWindow();
    form.aktualisieren();
    EXPECT_EQ(form.windowTitle(), t("Zeiterfassung"));
    EXPECT_FALSE(form.windowFlags() & Qt::WindowMaximizeButtonHint);
    // A reader typing like a keyboard, ended by Enter.
    QTest::keyClicks(form.eingabe(), t("10011"));
    QTest::keyClick(form.eingabe(), Qt::Key_Return);
    EXPECT_EQ(form.nameLabel()->text(), t("Berg, Anna"));
    EXPECT_EQ(form.liste()->anwesend(1), 1);
    EXPECT_EQ(form.eingabe()->text(), t("0"));
    EXPECT_TRUE(form.aktualisierungLaeuft());
    // The loopback hands its codes over.
    quelle.einspeisen(t("20011\r\n"));
    EXPECT_EQ(form.liste()->anwesend(1), 2);
    quelle.einspeisen(t("10099"));
    // The first message of the whole test, so the two scans before it gave none; person 99 books
    // nothing and the count stays at 2.
    EXPECT_EQ(messages.shownTexts().value(0), t("Nicht gefunden"));
    EXPECT_EQ(buchungen().size(), 2);
    // Double-clicking a row puts its number into the field.
    emit form.liste()->personGewaehlt(12);
    EXPECT_EQ(form.eingabe()->text(), t("12"));
}

TEST_P(Stempeluhren, TheTypedClockBooksAnOrderStartThroughItsTwoDialogs) {
    forms::JevzeitForm form(uhr());
    form.show();
    form.aktualisieren();
    // Here the bare person number is typed, without the digit for the booking; the kind comes from
    // the button.
    form.eingabe()->setText(t("11"));
    QTest::keyClick(form.eingabe(), Qt::Key_Return);
    EXPECT_EQ(form.nameLabel()->text(), t("Berg, Anna"));
    ASSERT_TRUE(form.auftragsbeginn()->isEnabled());
    // jevfat: an unknown number is refused, the known one shows its text; jevtat likewise.
    QStringList gesehen;
    const auto antworten = [&] {
        // The click below returns once the dialogs are done, so the answers are queued ahead as
        // zero timers and run inside the dialog's event loop. The cast gives null if another
        // dialog is on top.
        QTimer::singleShot(0, [&] {
            auto* fat = qobject_cast<forms::JevfatDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(fat);
            fat->nummerFeld()->setText(t("999"));
            gesehen << (fat->nummerPruefen() ? t("999 ok") : t("999 refused"));
            fat->nummerFeld()->setText(t("12345002"));
            fat->nummerPruefen();
            gesehen << fat->beschreibung()->text();
            fat->startFeld()->setDateTime(kJetzt.addDays(-1));
            fat->accept();
            // Queued after accept, so that it runs when the second dialog is the active one.
            QTimer::singleShot(0, [&] {
                auto* tat = qobject_cast<forms::JevtatDialog*>(QApplication::activeModalWidget());
                ASSERT_TRUE(tat);
                tat->nummerFeld()->clear();
                gesehen << (tat->nummerPruefen() ? t("empty ok") : t("empty refused"));
                tat->nummerFeld()->setText(t("40"));
                tat->accept();
            });
        });
    };
    antworten();
    QTest::mouseClick(form.auftragsbeginn(), Qt::LeftButton);
    EXPECT_EQ(gesehen, (QStringList{t("999 refused"), t("Gehäuse"), t("empty refused")}));
    EXPECT_EQ(buchungen(), QStringList{t("11 -3 12345002 40 2025-03-07 Halle 2")});
    EXPECT_EQ(fremdZeitpunkt(zeitDerLetzten()).date(), kJetzt.date().addDays(-1));
    EXPECT_EQ(form.eingabe()->text(), t("0"));
    EXPECT_EQ(form.liste()->auftrag(1), 1);
    // A cancelled jevfat books nothing.
    form.eingabe()->setText(t("12"));
    form.nachschlagen();
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    form.buchen(kAuftragsbeginn);
    EXPECT_EQ(buchungen().size(), 1);
}

TEST_P(Stempeluhren, AClockRunAsAModeEndsWhenItsWindowCloses) {
    const frame::StartModeSpec* spec = frame::StartModes::instance().find(t("jevzeit2"));
    ASSERT_TRUE(spec);
    frame::StartArguments args;
    args.ctyp = t("jevzeit2");
    frame::AppContext& ctx = frame::appContext();
    frame::ModeRun run{*spec, args, ctx};
    // The handler returns after the window has closed, so the closing is arranged with a timer
    // before the form is handed over; with the form as its context the timer dies with it.
    const auto handler = frame::kioskMode([this](frame::ModeRun&) -> QWidget* {
        auto* form = new forms::Jevzeit2Form(uhr());
        QTimer::singleShot(100, form, [form] { form->close(); });
        return form;
    });
    EXPECT_EQ(handler(run), 0);
    EXPECT_TRUE(std::none_of(QApplication::topLevelWidgets().begin(), QApplication::topLevelWidgets().end(),
                             [](QWidget* w) { return w->isVisible(); }));
}

// A picture of the barcode clock when MIVO_ZEIT_SHOTS names a folder (under Xvfb).
TEST_P(Stempeluhren, PictureOfTheBarcodeClock) {
    const QString ordner = qEnvironmentVariable("MIVO_ZEIT_SHOTS");
    // One engine is enough for a picture; without the folder the test counts as skipped, not as
    // passed.
    if (ordner.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    for (const char* sql : {"INSERT INTO personalstamm VALUES (15, 'Ehrlich', 'Emil', 1500, 2, NULL)",
                            "INSERT INTO personalstamm VALUES (16, 'Fuchs', 'Frieda', 1500, 2, NULL)"})
        aussen->zeit->exec(t(sql));
    auto u = uhr();
    // Different states for the list: Berg present with an order, Adler gone, Fuchs present,
    // Ehrlich without a booking.
    u->buchen(kKommt, 11);
    u->buchen(kAuftragsbeginn, 11, kJetzt, 12345002, 40);
    u->buchen(kKommt, 12);
    u->buchen(kGeht, 12);
    u->buchen(kKommt, 16);
    forms::Jevzeit2Form form(std::move(u));
    form.move(0, 0);
    form.show();
    form.aktualisieren();
    form.eingabe()->setText(t("10015"));
    form.nameLabel()->setText(t("Berg, Anna"));
    test::bildschirmfoto(QDir(ordner).filePath(t("jevzeit2.png")));
}

TEST(SerielleScanQuelle, SplitsTheLineIntoCodes) {
    SerielleScanQuelle quelle;
    QStringList codes;
    QObject::connect(&quelle, &ScanQuelle::gescannt, [&](const QString& c) { codes << c; });
    // Codes are put together across deliveries: 100 and 11 make 10011, 30 and 011 make 30011. CR
    // and LF each end a code, and the empty lines between them give none.
    quelle.aufnehmen("100");
    quelle.aufnehmen("11\r\n20011\n\r\n30");
    quelle.aufnehmen("011\r");
    EXPECT_EQ(codes, (QStringList{QStringLiteral("10011"), QStringLiteral("20011"), QStringLiteral("30011")}));
}

// Runs each TEST_P once per engine; the splitting test above is a plain TEST and runs once.
INSTANTIATE_TEST_SUITE_P(Engines, Stempeluhren, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
