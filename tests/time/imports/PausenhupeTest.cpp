// The break signal: the moments of today's break windows given once each as the clock passes
// them, headless and as the mode's window.
#include "frame/core/StartModes.h"
#include "frame/core/StartupSequence.h"
#include "frame/forms/KioskMode.h"
#include "tests/time/ZeitTenant.h"
#include "time/imports/Pausenhupe.h"
#include "time/imports/forms/PausenhupeForm.h"

#include <QApplication>
#include <QLabel>
#include <QTimer>

#include <gtest/gtest.h>

namespace mivo {
namespace {

using namespace time::imports;
using test::t;

const QDate kTag(2025, 3, 12);  // a Wednesday

class ZeitPausenhupe : public test::ZeitTenant {
public:
    // A Monday-to-Friday model with the breaks 09:00–09:15 and 12:00–12:30.
    qint64 modellMitPausen() {
        const qint64 m = modell("Werk", {{8, "07:00", "16:00", 8, "09:00-09:15"}});
        // Adds the second break to every detail row of the model, since modell() is given one
        // break per row here.
        db->exec(t("UPDATE arbeitszeitdetails SET azd_cpause2 = ? WHERE azd_nazeid = ?"), {t("12:00-12:30"), m});
        return m;
    }
    // A hupe on a clock the test sets; the signals given are collected.
    std::unique_ptr<Pausenhupe> hupe(qint64 modell, qint64 person) {
        // Both functions reach into the fixture: setting jetzt moves the clock for the next check,
        // and the signals land in signale.
        return std::make_unique<Pausenhupe>(*db, modell, person, [this] { return jetzt; },
                                            [this](const QDateTime& m) { signale.push_back(m); });
    }
    QDateTime um(int h, int m) const { return QDateTime(kTag, QTime(h, m)); }

    QDateTime jetzt;
    std::vector<QDateTime> signale;
};

TEST_P(ZeitPausenhupe, FourSignalsAtTheStartsAndEndsOfTodaysBreaks) {
    const qint64 m = modellMitPausen();
    const qint64 p = person("Huber", m);
    // Two breaks give four moments, each carrying the planned time.
    const std::vector<QDateTime> erwartet{um(9, 0), um(9, 15), um(12, 0), um(12, 30)};
    // By the person's model and by the model given; the clock steps past each moment, lands on
    // some exactly and on none twice.
    for (const auto& [modell, person] : std::vector<std::pair<qint64, qint64>>{{0, p}, {m, 0}}) {
        signale.clear();
        jetzt = um(8, 0);
        auto h = hupe(modell, person);
        EXPECT_EQ(h->pruefen(), 0);
        EXPECT_EQ(h->naechstes(), um(9, 0));
        // 09:00 comes twice and gives one signal; 09:16 gives the one of 09:15, a minute late but
        // with its planned time; 09:10, 11:59 and 12:29 give none.
        for (const QDateTime& schritt : {um(8, 59), um(9, 0), um(9, 0), um(9, 10), um(9, 16), um(11, 59), um(12, 0),
                                         um(12, 29), um(12, 30), um(16, 0)}) {
            jetzt = schritt;
            h->pruefen();
        }
        EXPECT_EQ(signale, erwartet) << "model " << modell << " person " << person;
        // After 12:30 no moment of the day is left, which shows as an invalid time.
        EXPECT_FALSE(h->naechstes().isValid());
    }
}

TEST_P(ZeitPausenhupe, MomentsPassedBeforeTheStartAreNotGivenLate) {
    const qint64 p = person("Huber", modellMitPausen());
    // Started inside the first break: 09:00 is over and stays silent, the end at 09:15 is still to
    // come.
    jetzt = um(9, 5);
    auto h = hupe(0, p);
    h->pruefen();
    jetzt = um(12, 10);
    EXPECT_EQ(h->pruefen(), 2);  // 09:15 and 12:00 in one step
    EXPECT_EQ(signale, (std::vector<QDateTime>{um(9, 15), um(12, 0)}));
}

TEST_P(ZeitPausenhupe, NoSignalWithoutModelOrOnADayWithoutRow) {
    const qint64 m = modellMitPausen();
    const qint64 ohne = person("Ohne", 0);
    // A person without a model, neither person nor model, and a model on 15 March, a Saturday, for
    // which it has no row. The clock goes from 06:00 to 23:00, past both breaks, so silence comes
    // from having no windows.
    for (const auto& [modell, person, tag] :
         std::vector<std::tuple<qint64, qint64, QDate>>{{0, ohne, kTag}, {0, 0, kTag}, {m, 0, kTag.addDays(3)}}) {
        signale.clear();
        jetzt = QDateTime(tag, QTime(6, 0));
        auto h = hupe(modell, person);
        h->pruefen();
        EXPECT_TRUE(h->heute().empty());
        jetzt = QDateTime(tag, QTime(23, 0));
        h->pruefen();
        EXPECT_TRUE(signale.empty());
    }
}

TEST_P(ZeitPausenhupe, TheNextDayReadsItsOwnWindows) {
    const qint64 p = person("Huber", modellMitPausen());
    // At 23:00 the breaks of 12 March are over; the step past midnight makes the check read the
    // windows of 13 March, whose first moment is 09:00.
    jetzt = um(23, 0);
    auto h = hupe(0, p);
    h->pruefen();
    jetzt = QDateTime(kTag.addDays(1), QTime(0, 5));
    h->pruefen();
    EXPECT_EQ(h->naechstes(), QDateTime(kTag.addDays(1), QTime(9, 0)));
    jetzt = QDateTime(kTag.addDays(1), QTime(9, 0));
    h->pruefen();
    EXPECT_EQ(signale, (std::vector<QDateTime>{QDateTime(kTag.addDays(1), QTime(9, 0))}));
}

TEST(ZeitPausensignale, WindowsInOrderAndPastMidnight) {
    const QDate d(2025, 3, 12);
    // The empty text and xx give nothing. 00:30 is earlier than 22:00 and so falls on the next
    // day, and the result is sorted by time, not by the order given.
    EXPECT_EQ(pausensignale({t("22:00-00:30"), t(""), t("12:00-12:30"), t("xx")}, d),
              (std::vector<QDateTime>{QDateTime(d, QTime(12, 0)), QDateTime(d, QTime(12, 30)), QDateTime(d, QTime(22, 0)),
                                      QDateTime(d.addDays(1), QTime(0, 30))}));
}

TEST_P(ZeitPausenhupe, TheModeWindowShowsTheNextSignalAndEndsTheModeWhenClosed) {
    const qint64 p = person("Huber", modellMitPausen());
    jetzt = um(8, 0);
    const frame::StartModeSpec* spec = frame::StartModes::instance().find(t("signalsteuerung"));
    ASSERT_TRUE(spec);
    frame::StartArguments args;
    args.ctyp = t("signalsteuerung");
    frame::ModeRun run{*spec, args, frame::appContext()};
    QString angezeigt;
    const auto handler = frame::kioskMode([&](frame::ModeRun&) -> QWidget* {
        auto* form = new forms::PausenhupeForm(hupe(0, p));
        angezeigt = form->naechstesLabel()->text();
        // Set before the window is handed back, because the handler stays in the mode until the
        // window closes. The caption is read ahead of that as well, while the form exists.
        QTimer::singleShot(50, form, [form] { form->close(); });
        return form;
    });
    EXPECT_EQ(handler(run), 0);
    EXPECT_EQ(angezeigt, t("Nächstes Signal: 09:00"));
}

INSTANTIATE_TEST_SUITE_P(Engines, ZeitPausenhupe, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
