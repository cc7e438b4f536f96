// The hour grid of a labour-leasing order: the entry checks, the period and its columns, the
// save of a day (night shift, normal hours alone, wage types, saving again), invoiced days
// locked when shown and left when invoiced meanwhile; the form offscreen and its caller.
#include "tests/time/project/ProjektTenant.h"

#include "frame/nav/EntryForms.h"
#include "platform/db/DataSession.h"
#include "time/project/Stundenraster.h"
#include "time/project/forms/StundenrasterForm.h"

#include "tests/support/Bildschirmfoto.h"

#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QTableWidget>
#include <QTimer>

using namespace mivo;
using mivo::test::t;
using namespace mivo::time::project;

namespace {

const QDate kFreitag(2024, 6, 7);
const QLocale kDeutsch(QLocale::German, QLocale::Germany);

TEST(Stundeneingabe, ArrivalsAndHoursAsTyped) {
    const std::pair<const char*, std::optional<QString>> zeiten[] = {
        {"7,30", t("07:30")}, {"7.30", t("07:30")}, {"730", t("07:30")}, {"07:30", t("07:30")}, {"8", t("00:08")},
        {"", QString()},      {"2400", std::nullopt}, {"1260", std::nullopt}, {"abc", std::nullopt}, {":", std::nullopt}};
    for (const auto& [text, erwartet] : zeiten)
        EXPECT_EQ(uhrzeitEingabe(t(text)), erwartet) << text;
    EXPECT_EQ(stundenEingabe(t("7,5"), kDeutsch), t("7,5"));
    EXPECT_EQ(stundenEingabe(t(" "), kDeutsch), QString());
    EXPECT_EQ(stundenEingabe(t("sieben"), kDeutsch), std::nullopt);
}

class StundenrasterTest : public test::ProjektTenant {
protected:
    void SetUp() override {
        ProjektTenant::SetUp();
        auftragId = auftrag("AUE-1", 11, kFreitag, kFreitag.addDays(3));
        personId = person("Bauer", 0);
        insert("auftragdetail2", "adt_nid", {{t("adt_naufid"), auftragId}, {t("adt_nperid"), personId}});
        nacht = insert("lohnart", "loh_nid", {{t("loh_cbez"), t("Nachtzuschlag ")}});
    }
    Rasterauftrag a() { return rasterauftrag(*db, auftragId); }
    Rasterergebnis speichern(std::vector<Rastereingabe> tage) {
        auto s = session();
        return rasterSpeichern(*s, a(), personId, tage, kDeutsch);
    }
    int buchungen(const QString& wo = {}) { return anzahl("istzeit", wo); }
    qint64 auftragId = 0, personId = 0, nacht = 0;
};

TEST_P(StundenrasterTest, PeriodFromFridayToMondayWithTheWeekendRed) {
    feiertag(kFreitag.addDays(3));
    const Rasterauftrag r = a();
    ASSERT_TRUE(r.fehler.isEmpty());
    const std::vector<Rasterlohnart> lohnarten = rasterlohnarten(*db);
    ASSERT_EQ(lohnarten.size(), 1u);  // wage type 0 is the normal hours' own
    EXPECT_EQ(lohnarten.front().bez, t("Nachtzuschlag"));
    const std::vector<Rastertag> tage = rasterLaden(*db, r, personId, lohnarten, kDeutsch);
    ASSERT_EQ(tage.size(), 4u);
    EXPECT_EQ(tageskopf(tage[0].tag), t("Fr 07.06.2024"));
    EXPECT_EQ((std::vector<bool>{tage[0].rot, tage[1].rot, tage[2].rot, tage[3].rot}), (std::vector<bool>{false, true, true, true}));
    ASSERT_EQ(rasterpersonen(*db, auftragId).size(), 1u);
    // Bad dates keep the grid closed.
    const qint64 ohne = auftrag("AUE-2", 11);
    EXPECT_EQ(rasterauftrag(*db, ohne).fehler, t(kKeinArbeitsbeginn));
    const qint64 verkehrt = auftrag("AUE-3", 11, kFreitag, kFreitag.addDays(-1));
    EXPECT_FALSE(rasterauftrag(*db, verkehrt).fehler.isEmpty());
    EXPECT_EQ(rasterauftrag(*db, auftrag("AUE-4", 11, kFreitag), kFreitag.addDays(1)).bis, kFreitag.addDays(1));
}

TEST_P(StundenrasterTest, NightShiftSavedTwiceKeepsItsRows) {
    for (int lauf = 0; lauf < 2; ++lauf) {
        const Rasterergebnis e = speichern({{kFreitag, t("22:00"), t("06:00"), t("6"), {{nacht, t("6")}}}});
        ASSERT_TRUE(e.fehler.isEmpty());
        EXPECT_EQ(e.geschrieben.size(), 1u);
    }
    EXPECT_EQ(anzahl("arbeitszeitist"), 1);
    EXPECT_EQ(buchungen(), 4);  // come, go, normal hours, wage type
    EXPECT_DOUBLE_EQ(scalar(t("SELECT \"azi_npause\" FROM \"arbeitszeitist\"")).toDouble(), 2);
    const QString geht = scalar(t("SELECT \"ist_ddatum\" FROM \"istzeit\" WHERE \"ist_nart\" = 8")).toString();
    EXPECT_TRUE(geht.startsWith(kFreitag.addDays(1).toString(Qt::ISODate))) << geht.toStdString();
    const std::vector<Rastertag> tage = rasterLaden(*db, a(), personId, rasterlohnarten(*db), kDeutsch);
    EXPECT_EQ(tage[0].von, t("22:00"));
    EXPECT_EQ(tage[0].bis, t("06:00"));
    EXPECT_EQ(tage[0].normal, t("6"));
    EXPECT_EQ(tage[0].lohnarten.at(nacht), t("6"));
    EXPECT_TRUE(tage[1].normal.isEmpty());
}

TEST_P(StundenrasterTest, HoursWithoutTimesAndClearedWageTypes) {
    // Normal hours alone: a booking on the day itself, no working day.
    speichern({{kFreitag, {}, {}, t("4"), {{nacht, t("1,5")}}}, {kFreitag.addDays(1), {}, {}, {}, {{nacht, t("2")}}}});
    EXPECT_EQ(anzahl("arbeitszeitist"), 0);
    EXPECT_EQ(buchungen(), 3);
    // The day gets its times later: the wage type's booking is updated, not doubled.
    speichern({{kFreitag, t("08:00"), t("12:00"), t("6"), {{nacht, t("1,5")}}}});
    EXPECT_EQ(buchungen(t("\"ist_nlohid\" = %1").arg(nacht)), 2);
    EXPECT_DOUBLE_EQ(scalar(t("SELECT \"azi_npause\" FROM \"arbeitszeitist\"")).toDouble(), -2);
    // A cleared cell deletes that day's booking only.
    speichern({{kFreitag, t("08:00"), t("12:00"), t("6"), {{nacht, {}}}}});
    EXPECT_EQ(buchungen(t("\"ist_nlohid\" = %1").arg(nacht)), 1);
    // An invalid time stops the save at that day; the days after it stay unwritten.
    const Rasterergebnis e = speichern({{kFreitag.addDays(2), t("08:00"), t("99:99"), t("8"), {}}, {kFreitag.addDays(3), {}, {}, t("8"), {}}});
    EXPECT_EQ(e.fehler, t("Ungültige Zeitangabe:09.06.2024 08:00-99:99"));
    EXPECT_EQ(e.offen.size(), 2u);
    EXPECT_EQ(buchungen(t("\"ist_nte\" = 8")), 0);
}

TEST_P(StundenrasterTest, InvoicedDayIsLockedAndLeftWhenInvoicedMeanwhile) {
    const qint64 zweite = person("Aigner", 0);
    insert("auftragdetail2", "adt_nid", {{t("adt_naufid"), auftragId}, {t("adt_nperid"), zweite}});
    speichern({{kFreitag, t("07:00"), t("15:00"), t("8"), {}}});
    const qint64 normal = scalar(t("SELECT \"ist_nid\" FROM \"istzeit\" WHERE \"ist_nart\" = 2")).toLongLong();
    const qint64 rechnung = auftrag("RE-1", 1300);
    const qint64 position = insert("auftragdetail", "adt_nid", {{t("adt_naufid"), rechnung}});
    // The invoice run links the booking while the grid is open.
    insert("poszuordnung2", "pos_nid", {{t("pos_nadtid"), position}, {t("pos_nistid"), normal}});
    const Rasterergebnis e = speichern({{kFreitag, t("07:00"), t("16:00"), t("9"), {}}});
    ASSERT_EQ(e.gesperrt.size(), 1u);
    EXPECT_DOUBLE_EQ(scalar(t("SELECT \"ist_nte\" FROM \"istzeit\" WHERE \"ist_nid\" = ?"), {normal}).toDouble(), 8);
    EXPECT_TRUE(rasterLaden(*db, a(), personId, {}, kDeutsch)[0].abgerechnet);
    EXPECT_FALSE(rasterLaden(*db, a(), zweite, {}, kDeutsch)[0].abgerechnet);
    // A link to a position that no longer exists does not lock the day.
    db->exec(t("UPDATE \"auftragdetail\" SET \"row_deleted\" = %1").arg(db->trueLiteral()));
    EXPECT_FALSE(rasterLaden(*db, a(), personId, {}, kDeutsch)[0].abgerechnet);
}

TEST_P(StundenrasterTest, FormMarksEditsSavesOnSwitchingAndIsReachedFromTheOrder) {
    frame::appContext().tenant.database = db.get();
    const qint64 zweite = person("Aigner", 0);
    insert("auftragdetail2", "adt_nid", {{t("adt_naufid"), auftragId}, {t("adt_nperid"), zweite}});
    forms::StundenrasterForm f(setup("zeiterfassung"), auftragId);
    ASSERT_TRUE(f.geoeffnet());
    f.show();
    EXPECT_EQ(f.raster->columnCount(), 5);
    EXPECT_EQ(f.raster->item(1, 0)->text(), t("Arbeitsbeginn"));
    EXPECT_EQ(f.mitarbeiter->currentText(), t("Aigner"));
    const int c = f.spalteVon(kFreitag);
    f.raster->item(1, c)->setText(t("730"));
    EXPECT_EQ(f.raster->item(1, c)->text(), t("07:30"));
    EXPECT_TRUE(f.raster->item(0, c)->text().startsWith(t("*")));
    f.raster->item(2, c)->setText(t("2400"));
    EXPECT_TRUE(messages.shownTexts().contains(t(kUngueltigeStundenangabe)));
    f.raster->item(2, c)->setText(t("1600"));
    f.raster->item(3, c)->setText(t("8"));
    f.mitarbeiter->setCurrentIndex(1);  // the edits are saved for Aigner first
    EXPECT_EQ(anzahl("istzeit", t("\"ist_nperid\" = ?"), {zweite}), 3);
    EXPECT_FALSE(f.markiert(c));
    EXPECT_TRUE(f.raster->item(1, c)->text().isEmpty());
    // Cancel with a marked day asks first; "No" keeps the form and the entry.
    f.raster->item(3, c)->setText(t("5"));
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(f.abbrechen());
    EXPECT_TRUE(f.markiert(c));
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(f.abbrechen());
    EXPECT_EQ(anzahl("istzeit", t("\"ist_nperid\" = ?"), {personId}), 0);

    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* g = qobject_cast<forms::StundenrasterForm*>(w); g && g->isVisible()) {
                gesehen = true;
                g->cancelClick();
            }
    });
    EXPECT_TRUE(nav::openEntryForm({t("zeiterfassung"), {auftragId}, true}));
    EXPECT_TRUE(gesehen);
    EXPECT_FALSE(nav::openEntryForm({t("zeiterfassung"), {auftrag("AUE-9", 11)}, true}));
    EXPECT_TRUE(messages.shownTexts().contains(t(kKeinArbeitsbeginn)));
}

TEST_P(StundenrasterTest, PictureOfTheGrid) {
    const QString ordner = qEnvironmentVariable("MIVO_ZEIT_SHOTS");
    if (ordner.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    feiertag(kFreitag.addDays(3));
    speichern({{kFreitag, t("07:00"), t("15:30"), t("8"), {{nacht, t("1,5")}}}, {kFreitag.addDays(1), t("22:00"), t("06:00"), t("6"), {}}});
    forms::StundenrasterForm f(setup("zeiterfassung"), auftragId);
    ASSERT_TRUE(f.geoeffnet());
    f.move(0, 0);
    f.show();
    f.raster->item(3, f.spalteVon(kFreitag.addDays(3)))->setText(t("7,5"));
    test::bildschirmfoto(QDir(ordner).filePath(t("zeiterfassung.png")));
    f.cancelClick();
}

INSTANTIATE_TEST_SUITE_P(Engines, StundenrasterTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
