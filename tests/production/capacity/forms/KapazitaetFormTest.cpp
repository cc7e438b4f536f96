#include "platform/db/Cursor.h"
#include "production/capacity/forms/AuslastungForm.h"
#include "production/capacity/forms/GrobplanDialog.h"
#include "production/capacity/forms/KapazitaetForm.h"
#include "production/forms/Werkerbaum.h"
#include "production/weekplan/forms/Gruppenwahl.h"
#include "tests/production/capacity/KapazitaetTenant.h"
#include "tests/support/Tippen.h"
#include "tests/support/Nachschlagetypen.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

namespace mivo::test {
namespace {

namespace cf = production::capacity::forms;

class KapazitaetForm : public KapazitaetTenant {
public:
    qint64 arb = 0;
    qint64 kgr = 0;
    Nachschlagetypen typen;
    void SetUp() override {
        KapazitaetTenant::SetUp();
        const qint64 g = kgr = gruppe("G");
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

// "Gruppe" is the production-group lookup: the group typed there goes into the current day
// plan, and the form's OK stores it.
TEST_P(KapazitaetForm, GroupTypedIntoItsLookupIsStoredByOk) {
    insert("fertgrp", "fgr_nid", {{t("fgr_cbez"), t("Lackierung")}});
    const qint64 montage = insert("fertgrp", "fgr_nid", {{t("fgr_cbez"), t("Montage")}});
    cf::KapazitaetForm f(*db, 12, 2026, 0);
    f.show();
    f.zeileWaehlen(0);
    f.tagWaehlen(2);
    ASSERT_TRUE(f.gruppe->isEnabled());
    tippen(f.gruppe->textBox(), t("Mon"));
    EXPECT_EQ(f.gruppe->gruppe(), montage);
    QPushButton* ok = nullptr;
    for (QPushButton* b : f.findChildren<QPushButton*>())
        if (b->text() == t("OK"))
            ok = b;
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_FALSE(f.isVisible()) << messages.shownTexts().join(t("|")).toStdString();
    EXPECT_EQ(scalar("SELECT tag_nfgrid FROM tagplan").toLongLong(), montage);
}

// The load chart's worker (type 988) and capacity group (type 39) are picked by typing; the
// other option clears the choice, and "Neu Berechnen" draws the chosen month.
TEST_P(KapazitaetForm, LoadChartPicksWorkerAndGroupThroughTheirLookups) {
    mitglied(kUser, kgr);
    cf::AuslastungForm a(*db);
    a.show();
    a.zeitraum->setDate(QDate(2026, 2, 10));
    ASSERT_TRUE(a.werker->isEnabled());
    tippen(a.werker->textBox(), t("Mey"));
    EXPECT_EQ(a.werker->value(), kUser);
    QTest::mouseClick(a.berechnen, Qt::LeftButton);
    EXPECT_EQ(a.tage().size(), 28u);
    QTest::mouseClick(a.gruppenWahl, Qt::LeftButton);
    ASSERT_TRUE(a.gruppenWahl->isChecked());
    EXPECT_EQ(a.werker->value(), 0);
    EXPECT_FALSE(a.werker->isVisible());
    tippen(a.gruppe->textBox(), t("G"));
    EXPECT_EQ(a.gruppe->value(), kgr);
    a.zeitraum->setDate(QDate(2026, 3, 1));
    QTest::mouseClick(a.berechnen, Qt::LeftButton);
    EXPECT_EQ(a.tage().size(), 31u);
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
