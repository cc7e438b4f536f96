// The time terminals on the tenant: badges, personnel numbers and the user's own terminal
// booking come and go through the working day, the digit code ending the mode, and the
// barcode hand-over keeping one window for every later code.
#include "frame/forms/KioskMode.h"
#include "frame/core/StartupSequence.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/time/imports/ImportTenant.h"
#include "time/bookings/forms/TagesbuchungenListe.h"
#include "time/day/Terminalbuchung.h"
#include "time/day/forms/Tagesansicht.h"
#include "time/imports/ScanQuelle.h"
#include "time/imports/forms/TerminalForm.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSqlQuery>
#include <QTimer>

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using time::imports::LoopbackScanQuelle;
using time::imports::forms::Barcodeweiche;
using time::imports::forms::Terminalart;
using time::imports::forms::TerminalForm;

const QDate kTag(2026, 3, 4);

class ZeitTerminals : public ImportTenant {
protected:
    void SetUp() override {
        ImportTenant::SetUp();
        modellId = modell("Normal", {{1, "07:00", "16:00", 8}, {2, "07:00", "16:00", 8}, {3, "07:00", "16:00", 8},
                                     {4, "07:00", "16:00", 8}, {5, "07:00", "13:00", 5}});
        anna = mitarbeiter("Berg", "Anna", "4711", "0815", "101");
        bernd = mitarbeiter("Dorn", "Bernd", "4712", "", "102");
        // The user of the own terminal, by the id the mode's second value gives.
        db->exec(t("INSERT INTO person (per_nid, per_cname, per_cnachname, per_nazeid) VALUES (5, 'Fuenf', 'Fünf', ?)"), {modellId});
    }
    void TearDown() override {
        Barcodeweiche::vergessen();
        ImportTenant::TearDown();
    }
    qint64 mitarbeiter(const char* nach, const char* vor, const char* karte, const char* alt, const char* nr) {
        return insert("person", "per_nid",
                      {{t("per_cname"), t(nach)}, {t("per_cnachname"), t(nach)}, {t("per_cvorname"), t(vor)},
                       {t("per_ccardid"), t(karte)}, {t("per_ccard2"), t(alt)}, {t("per_cnummer"), t(nr)},
                       {t("per_lterminal"), true}, {t("per_nazeid"), modellId}});
    }
    std::unique_ptr<TerminalForm> terminal(Terminalart art, int benutzer = 0, db::Database* auf = nullptr) {
        time::imports::forms::Terminalaufruf a;
        a.art = art;
        a.benutzer = benutzer;
        a.zahlencode = [](const QString& c) { return c == t("2468"); };
        a.jetzt = [this] { return QDateTime(kTag, uhr); };
        return std::make_unique<TerminalForm>(auf ? *auf : *db, a);
    }
    // "von-bis" of the person's day and its come (7) and go (8) bookings as "art@hh:mm".
    QString tag(qint64 person) {
        const QVariant id = scalar(t("SELECT azi_nid FROM arbeitszeitist WHERE azi_nperid = ? AND azi_ddatum = ?"), {person, kTag});
        if (!id.isValid() || id.isNull())
            return {};
        QString out = scalar(t("SELECT azi_cvon FROM arbeitszeitist WHERE azi_nid = ?"), {id}).toString().trimmed() + u'-' +
                      scalar(t("SELECT azi_cbis FROM arbeitszeitist WHERE azi_nid = ?"), {id}).toString().trimmed();
        QSqlQuery q = db->exec(t("SELECT ist_nart, ist_ddatum FROM istzeit WHERE ist_naziid = ? AND ist_nart IN (7, 8) AND "
                                 "row_deleted = ") + db->falseLiteral() + t(" ORDER BY ist_nart"),
                               {id});
        while (q.next()) {
            const QVariant v = q.value(1);
            const QDateTime d = v.typeId() == QMetaType::QDateTime
                                    ? v.toDateTime()
                                    : QDateTime::fromString(v.toString().left(19).replace(u' ', u'T'), Qt::ISODate);
            out += u' ' + q.value(0).toString() + u'@' + d.time().toString(t("HH:mm"));
        }
        return out;
    }

    qint64 modellId = 0, anna = 0, bernd = 0;
    static constexpr qint64 fuenf = 5;
    QTime uhr{7, 58};
};

TEST_P(ZeitTerminals, ABadgeBooksComeThenGoAndTheOldBadgeAndTheNumberBookToo) {
    auto form = terminal(Terminalart::Anmeldung);
    LoopbackScanQuelle quelle;
    form->quelleAnschliessen(&quelle);
    // Only the persons shown in time recording are listed.
    ASSERT_EQ(form->liste()->count(), 2);
    EXPECT_EQ(form->liste()->item(0)->text(), t("Berg, Anna  (101)"));
    EXPECT_TRUE(form->tagesansicht()->isHidden()) << "no day before a stamp";

    quelle.einspeisen(t("4711"));
    EXPECT_EQ(tag(anna), t("07:58- 7@07:58"));
    EXPECT_EQ(form->meldung()->text(), t("Kommen gebucht: Berg, Anna, 07:58 Uhr"));
    EXPECT_EQ(form->tagesanzeige()->text(), t("Heute: gekommen 07:58"));

    // The login terminal shows the booked person's day: name, date, figures and bookings.
    const time::day::forms::Tagesansicht* ansicht = form->tagesansicht();
    EXPECT_EQ(ansicht->titel()->text(), t("Berg, Anna – Mittwoch, 04.03.2026"));
    EXPECT_EQ(ansicht->soll()->text(), t("8,00"));
    EXPECT_EQ(ansicht->liste()->topLevelItemCount(), 0);  // come and go stand in the header line

    // A step recorded in the day meanwhile is listed when the go stamp shows the day again.
    const QVariant tagId = scalar(t("SELECT azi_nid FROM arbeitszeitist WHERE azi_nperid = ?"), {anna});
    insert("istzeit", "ist_nid",
           {{t("ist_naziid"), tagId}, {t("ist_nperid"), anna}, {t("ist_nart"), 2}, {t("ist_nte"), 2.5},
            {t("ist_tbeginn"), QDateTime(kTag, QTime(8, 0))}, {t("ist_ddatum"), QDateTime(kTag, QTime(10, 30))}});
    uhr = QTime(16, 2);
    quelle.einspeisen(t("0815"));  // the old card of the same person
    EXPECT_EQ(tag(anna), t("07:58-16:02 7@07:58 8@16:02"));
    EXPECT_EQ(form->tagesanzeige()->text(), t("Heute: 07:58 bis 16:02"));
    ASSERT_EQ(ansicht->liste()->topLevelItemCount(), 1);
    EXPECT_EQ(ansicht->liste()->topLevelItem(0)->text(7), t("08:00"));
    EXPECT_NE(ansicht->ist()->text(), t("0,00"));

    uhr = QTime(16, 30);
    quelle.einspeisen(t("102"));  // a personnel number books like a badge
    EXPECT_EQ(tag(bernd), t("16:30- 7@16:30"));
    EXPECT_EQ(ansicht->titel()->text(), t("Dorn, Bernd – Mittwoch, 04.03.2026"));
    EXPECT_EQ(ansicht->liste()->topLevelItemCount(), 0);

    // Nothing booked: the previous person's day is not left on the screen.
    quelle.einspeisen(t("9999"));
    EXPECT_TRUE(ansicht->isHidden());
    EXPECT_TRUE(ansicht->titel()->text().isEmpty());
    EXPECT_TRUE(form->tagesanzeige()->text().isEmpty());
    EXPECT_TRUE(form->txtscann()->text().isEmpty());
}

TEST_P(ZeitTerminals, UnknownOrLetteredCodesAndAClosedPortBookNothing) {
    auto form = terminal(Terminalart::Terminal);
    struct Fall {
        const char* code;
        const char* meldung;
    };
    for (const Fall& f : {Fall{"9999", "Nicht gefunden"}, Fall{"47A1", "Der Code „47A1“ ist ungültig: er darf nur Ziffern enthalten."}}) {
        form->txtscann()->setText(t(f.code));
        form->scannPruefen();
        EXPECT_EQ(form->meldung()->text(), t(f.meldung)) << f.code;
        EXPECT_FALSE(form->letzterStempel().gebucht);
    }
    // A serial reader that does not open is named in the window; the keyboard goes on.
    EXPECT_FALSE(form->seriellAnschliessen(t("/dev/mivo-gibt-es-nicht")));
    EXPECT_TRUE(form->meldung()->text().startsWith(t("Der Scanner an /dev/mivo-gibt-es-nicht kann nicht geöffnet werden")))
        << form->meldung()->text().toStdString();
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM arbeitszeitist")).toInt(), 0);
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM istzeit")).toInt(), 0);
}

// A database that fails under the terminal is told in its window; the terminal goes on.
TEST_P(ZeitTerminals, AFailingDatabaseIsToldAndTheTerminalGoesOn) {
    auto form = terminal(Terminalart::Anmeldung);
    db->exec(t("DROP TABLE arbeitszeitist"));
    form->txtscann()->setText(t("4711"));
    form->scannPruefen();
    EXPECT_TRUE(form->meldung()->text().startsWith(t("Die Buchung konnte nicht ausgeführt werden: "))) << form->meldung()->text().toStdString();
    EXPECT_FALSE(form->letzterStempel().gebucht);
    form->txtscann()->setText(t("9999"));
    form->scannPruefen();
    EXPECT_EQ(form->meldung()->text(), t("Nicht gefunden"));
}

TEST_P(ZeitTerminals, ChoosingAPersonBooksAndTheOwnTerminalBooksTheUser) {
    auto form = terminal(Terminalart::Anmeldung5);
    form->liste()->setCurrentRow(1);
    form->gewaehltBuchen();
    EXPECT_EQ(tag(bernd), t("07:58- 7@07:58"));

    auto eigen = terminal(Terminalart::Tag4b, 5);
    // The own terminal opens on the user's day.
    EXPECT_EQ(eigen->tagesansicht()->titel()->text(), t("Fünf – Mittwoch, 04.03.2026"));
    EXPECT_EQ(eigen->tagesanzeige()->text(), t("Heute noch nicht gekommen"));
    eigen->liste()->setCurrentRow(0);  // the list does not choose for tag4b
    eigen->gewaehltBuchen();
    EXPECT_EQ(tag(fuenf), t("07:58- 7@07:58"));
    EXPECT_EQ(tag(anna), QString());
    EXPECT_EQ(eigen->tagesanzeige()->text(), t("Heute: gekommen 07:58"));

    auto niemand = terminal(Terminalart::Tag4b, 999);
    niemand->gewaehltBuchen();
    EXPECT_EQ(niemand->meldung()->text(), t("Nicht gefunden"));
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM arbeitszeitist WHERE azi_nperid = 999")).toInt(), 0);
}

TEST_P(ZeitTerminals, TheDigitCodeEndsTheModeWithZero) {
    const frame::StartModeSpec* spec = frame::StartModes::instance().find(t("terminal"));
    ASSERT_TRUE(spec);
    frame::StartArguments args;
    args.ctyp = t("terminal");
    frame::ModeRun run{*spec, args, frame::appContext()};
    LoopbackScanQuelle quelle;
    const auto handler = frame::kioskMode([&](frame::ModeRun&) -> QWidget* {
        auto* form = terminal(Terminalart::Anmeldung).release();
        form->quelleAnschliessen(&quelle);
        QTimer::singleShot(50, form, [&] { quelle.einspeisen(t("4711")); });
        QTimer::singleShot(100, form, [&] { quelle.einspeisen(t("2468")); });
        return form;
    });
    EXPECT_EQ(handler(run), 0);
    // The booking before the code stands; the code itself booked nothing.
    EXPECT_EQ(tag(anna), t("07:58- 7@07:58"));
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM arbeitszeitist")).toInt(), 1);
}

TEST_P(ZeitTerminals, TheBarcodeHandOverKeepsOneWindowForLaterCodes) {
    int gemacht = 0;
    const Barcodeweiche::Fabrik fabrik = [&] {
        ++gemacht;
        return terminal(Terminalart::Anmeldung4).release();
    };
    TerminalForm* erste = Barcodeweiche::uebergeben(fabrik, t("4711"));
    ASSERT_TRUE(erste);
    EXPECT_TRUE(erste->isVisible());
    EXPECT_EQ(tag(anna), t("07:58- 7@07:58"));
    // A second code, as the automation entry hands it over, goes into the same window.
    EXPECT_EQ(Barcodeweiche::uebergeben(fabrik, t("4712")), erste);
    EXPECT_EQ(gemacht, 1);
    EXPECT_EQ(tag(bernd), t("07:58- 7@07:58"));
    // Once closed, the next code opens a new window.
    erste->close();
    TerminalForm* zweite = Barcodeweiche::uebergeben(fabrik, t("4711"));
    EXPECT_EQ(gemacht, 2);
    EXPECT_EQ(Barcodeweiche::offen(), zweite);
    delete zweite;
}

TEST_P(ZeitTerminals, TwoTerminalsAtOnceKeepBothBookings) {
    auto zweiteVerbindung = connect();
    auto links = terminal(Terminalart::Terminal);
    auto rechts = terminal(Terminalart::Anmeldung5, 0, zweiteVerbindung.get());
    links->txtscann()->setText(t("4711"));
    rechts->txtscann()->setText(t("4712"));
    links->scannPruefen();
    rechts->scannPruefen();
    uhr = QTime(12, 0);
    rechts->txtscann()->setText(t("4711"));
    links->txtscann()->setText(t("4712"));
    rechts->scannPruefen();
    links->scannPruefen();
    EXPECT_EQ(tag(anna), t("07:58-12:00 7@07:58 8@12:00"));
    EXPECT_EQ(tag(bernd), t("07:58-12:00 7@07:58 8@12:00"));
}

// Pictures of the terminals when MIVO_ZEIT_SHOTS names a folder (under Xvfb).
TEST_P(ZeitTerminals, PicturesOfTheTerminals) {
    const QString ordner = qEnvironmentVariable("MIVO_ZEIT_SHOTS");
    if (ordner.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    // Anna came, recorded a step and goes; Bernd only comes.
    for (Terminalart art : {Terminalart::Terminal, Terminalart::Anmeldung4}) {
        uhr = QTime(7, 58);
        auto form = terminal(art);
        form->move(0, 0);
        form->show();
        form->txtscann()->setText(art == Terminalart::Terminal ? t("4711") : t("4712"));
        form->scannPruefen();
        if (art == Terminalart::Terminal) {
            insert("istzeit", "ist_nid",
                   {{t("ist_naziid"), scalar(t("SELECT azi_nid FROM arbeitszeitist WHERE azi_nperid = ?"), {anna})},
                    {t("ist_nperid"), anna}, {t("ist_nart"), 2}, {t("ist_nte"), 2.5},
                    {t("ist_tbeginn"), QDateTime(kTag, QTime(8, 0))}, {t("ist_ddatum"), QDateTime(kTag, QTime(10, 30))}});
            uhr = QTime(16, 2);
            form->txtscann()->setText(t("4711"));
            form->scannPruefen();
        }
        test::bildschirmfoto(QDir(ordner).filePath(time::imports::forms::terminalFormname(art) + t(".png")));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, ZeitTerminals, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
