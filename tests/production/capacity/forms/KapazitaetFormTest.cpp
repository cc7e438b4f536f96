#include "platform/db/Cursor.h"
#include "production/capacity/forms/GrobplanDialog.h"
#include "production/capacity/forms/KapazitaetForm.h"
#include "production/forms/Werkerbaum.h"
#include "tests/production/capacity/KapazitaetTenant.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace mivo::test {
namespace {

namespace cf = production::capacity::forms;

class KapazitaetForm : public KapazitaetTenant {
public:
    qint64 arb = 0;
    void SetUp() override {
        KapazitaetTenant::SetUp();
        const qint64 g = gruppe("G");
        arb = schritt("Schweißen", g);
        for (const char* nr : {"A-1", "A-2"}) {
            const qint64 pos = position(auftrag(nr), "1");
            planzeile(pos, 12, 2026, 2);
            sollzeit(pos, arb);
        }
    }
};

// Two rows: the first gets a day plan dated by "Fr", the second one with a date outside the
// week (told, kept) that is cleared again; back on the first its day plan returns; OK stores
// only the dated one.
TEST_P(KapazitaetForm, DayPlansOfTheRowsAndWhatOkStores) {
    cf::KapazitaetForm f(*db, 12, 2026, 0);
    ASSERT_EQ(f.liste->rowCount(), 2);
    f.zeileWaehlen(0);
    const qint64 erster = f.posten()[0].tagid;
    ASSERT_GT(erster, 0);
    f.tagWaehlen(5);
    EXPECT_EQ(f.fertigungstermin->text(), t("20.03.2026"));
    f.zeileWaehlen(1);
    EXPECT_TRUE(f.fertigungstermin->text().isEmpty());
    f.terminGetippt(t("30.03.2026"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, t("Tag liegt nicht in der geplanten Woche"));
    EXPECT_EQ(f.tagplaene().value(t("tag_dfert")).toDate(), QDate(2026, 3, 30));
    f.terminGetippt(QString());
    f.zeileWaehlen(0);
    EXPECT_EQ(f.posten()[0].tagid, erster);
    EXPECT_EQ(f.fertigungstermin->text(), t("20.03.2026"));
    EXPECT_TRUE(f.tage[4]->isChecked());
    ASSERT_TRUE(f.speichern());
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM tagplan"), 1);
    EXPECT_EQ(scalar("SELECT tag_nid FROM tagplan").toLongLong(), erster);
    EXPECT_DOUBLE_EQ(scalar("SELECT tag_nsoll FROM tagplan").toDouble(), 120);
}

// "Abbrechen" with a day plan made asks; No (or no answer) keeps it, Yes drops it unsaved.
TEST_P(KapazitaetForm, CancelAsksWhenDayPlansWereMade) {
    cf::KapazitaetForm f(*db, 12, 2026, 0);
    EXPECT_TRUE(f.abbrechenBestaetigt());
    f.zeileWaehlen(0);
    messages.answerMessage(frame::ResultTimeout);
    EXPECT_FALSE(f.abbrechenBestaetigt());
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(f.abbrechenBestaetigt());
    EXPECT_EQ(messages.shown().back().text, t("Möchten Sie wirklich 'Abbrechen' ?"));
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM tagplan"), 0);
}

// The move's default week is the ISO week seven days ahead with its own week-year: from
// 24 December 2024 that is week 1 of 2025, not of 2024.
TEST_P(KapazitaetForm, MoveDefaultsToTheIsoWeekYear) {
    const auto v = cf::grobplanVorgabe(QDate(2024, 12, 24));
    EXPECT_EQ(v.kw, 1);
    EXPECT_EQ(v.jahr, 2025);
    EXPECT_TRUE(v.alleGruppen && v.folgewochen);
    cf::GrobplanDialog d(*db, v, {});
    EXPECT_EQ(d.vorgabe().jahr, 2025);
    EXPECT_TRUE(d.ausfuehren());
    EXPECT_EQ(d.ergebnis().status, t("0 Datensätze umgeplant"));
}

INSTANTIATE_TEST_SUITE_P(Engines, KapazitaetForm, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
