/*
 * Checks which bookings reach the booking sheet of a person and at which wage and rates they are
 * valued. The test stores wage periods, a cost centre, a work step and six bookings, reads March
 * with buchungsblattLesen and compares rows and totals. It then reads a month without bookings and
 * passes it to buchungsblattSchreiben, to show that a sheet with titles and totals still comes out
 * and can be saved. The test runs once for each database engine.
 */
#include "tests/time/ZeitTenant.h"

#include "output/Tabellenmappe.h"
#include "time/accounts/Kontobausteine.h"

using namespace mivo;
using namespace mivo::time::accounts;
using mivo::test::t;

namespace {

class Buchungsblaetter : public test::ZeitTenant {
protected:
    void SetUp() override {
        ZeitTenant::SetUp();
        test::createSchemaTables(*db, {"arbeitsschritte"});
    }
    // Links a booking to its person, working day, cost centre and work step by id. The tests pass
    // 0 to leave one of these links open.
    qint64 buchung(qint64 p, qint64 tag, const QDateTime& wann, double stunden, qint64 kos, qint64 schritt,
                   const char* bemerkung = "") {
        return insert("istzeit", "ist_nid",
                      {{t("ist_nperid"), p}, {t("ist_naziid"), tag}, {t("ist_nart"), 2}, {t("ist_ddatum"), time::stempel(wann)},
                       {t("ist_nte"), stunden}, {t("ist_nkosid"), kos}, {t("ist_narbid"), schritt}, {t("ist_mbem"), t(bemerkung)}});
    }
};

TEST_P(Buchungsblaetter, EachBookingOnceWithTheWageOfItsDate) {
    const qint64 p = insert("person", "per_nid",
                            {{t("per_cname"), t("Huber-Mittermaier-Schmid")}, {t("per_nkalk"), 40}, {t("per_nstlohn"), 20}});
    // From 1 to 10 March these rates replace the 40 and 20 of the person record, which apply again
    // once no period covers the date.
    insert("perlohn", "pel_nid",
           {{t("pel_nperid"), p}, {t("pel_dvon"), QDate(2025, 3, 1)}, {t("pel_dbis"), QDate(2025, 3, 10)}, {t("pel_nkalk"), 30},
            {t("pel_nstlohn"), 15}});
    // A second period touching the first on the 10th (refused on entry, here stored anyway).
    insert("perlohn", "pel_nid",
           {{t("pel_nperid"), p}, {t("pel_dvon"), QDate(2025, 3, 10)}, {t("pel_dbis"), QDate(2025, 3, 20)}, {t("pel_nkalk"), 99},
            {t("pel_nstlohn"), 99}});
    const qint64 kos = insert("kostst", "kos_nid", {{t("kos_nr"), t("4711")}});
    const qint64 schritt = insert("arbeitsschritte", "arb_nid",
                                  {{t("arb_cbez"), t(" Fräsen ")}, {t("arb_nstdsatz"), 60}, {t("arb_nstdsatz2"), 50}});
    const qint64 tag1 = arbeitstag(p, QDate(2025, 3, 10), "08:00", "16:00");
    const qint64 tag2 = arbeitstag(p, QDate(2025, 3, 25), "08:00", "16:00");
    // Stored before the bookings of the 10th, although it is later, so the row order checked below
    // has to come from sorting by time and not from the order of entry.
    buchung(p, tag2, QDateTime(QDate(2025, 3, 25), QTime(12, 0)), 1.333, kos, schritt, "erste\r\nzweite");
    buchung(p, tag1, QDateTime(QDate(2025, 3, 10), QTime(12, 0)), 2.5, kos, schritt);
    buchung(p, tag1, QDateTime(QDate(2025, 3, 10), QTime(13, 0)), 1, 0, schritt);      // no cost centre
    buchung(p, tag1, QDateTime(QDate(2025, 3, 10), QTime(14, 0)), 1, kos, 0);          // no work step
    buchung(p, 0, QDateTime(QDate(2025, 3, 10), QTime(15, 0)), 1, kos, schritt);       // no working day
    buchung(p, tag1, QDateTime(QDate(2025, 4, 1), QTime(0, 0)), 1, kos, schritt);      // after the period

    // Only the first two of the six bookings qualify. The last one, at midnight on 1 April, lies
    // beyond the end date, while bookings during the closing day would still belong to the period.
    const Buchungsblatt b = buchungsblattLesen(*db, p, QDate(2025, 3, 1), QDate(2025, 3, 31));
    // The person's name is cut to 20 characters, which with the prefix gives 28 and stays within
    // the 31 allowed for a sheet name.
    EXPECT_EQ(b.name, t("Eingabe_Huber-Mittermaier-Sc"));
    ASSERT_EQ(b.zeilen.size(), 2u);
    const Buchungszeile& erste = b.zeilen[0];
    EXPECT_EQ(erste.zeitpunkt.date(), QDate(2025, 3, 10));
    EXPECT_EQ(erste.kostenstelle, t("4711"));
    EXPECT_EQ(erste.arbeitsschritt, t("Fräsen"));
    // 2.5 hours x 30. The overlapping period would give 247.5, and matching both would list the
    // booking twice.
    EXPECT_DOUBLE_EQ(erste.kalkLohn, 75);  // the first period covering the 10th, once
    EXPECT_DOUBLE_EQ(erste.stundenlohn, 37.5);
    const Buchungszeile& zweite = b.zeilen[1];
    EXPECT_DOUBLE_EQ(zweite.kalkLohn, 53.32);  // 1.333 x 40, the person's wage
    // 1.333 x 60 from the work step; the internal rate is 1.333 x 50.
    EXPECT_DOUBLE_EQ(zweite.satz, 79.98);
    EXPECT_DOUBLE_EQ(zweite.satzIntern, 66.65);
    EXPECT_EQ(zweite.bemerkung, t("erste\nzweite"));
    // 2.5 + 1.333 = 3.833, rounded to two places.
    EXPECT_DOUBLE_EQ(b.summe.stunden, 3.83);
    EXPECT_DOUBLE_EQ(b.summe.kalkLohn, 128.32);
    EXPECT_DOUBLE_EQ(b.summe.satz, 150 + 79.98);

    const Buchungsblatt leer = buchungsblattLesen(*db, p, QDate(2025, 5, 1), QDate(2025, 5, 31));
    EXPECT_TRUE(leer.zeilen.empty());
    EXPECT_DOUBLE_EQ(leer.summe.kalkLohn, 0);
    output::Tabellenmappe mappe;
    output::Tabellenblatt& blatt = mappe.blattVorne(leer.name);
    // With no rows the totals move up to row 1, right under the titles, and must show 0 rather
    // than be left out.
    buchungsblattSchreiben(blatt, leer);
    ASSERT_NE(blatt.zelle(1, 4), nullptr);  // the total row directly below the titles
    EXPECT_EQ(blatt.zelle(1, 4)->wert, 0);
    EXPECT_EQ(blatt.zelle(1, 4)->format.fuellung, 0xFFFF00u);
    EXPECT_EQ(blatt.zelle(1, 8)->format.fuellung, 0x008080u);
    EXPECT_EQ(blatt.zelle(0, 0)->format.fuellung, 0xFF0000u);
    EXPECT_TRUE(blatt.zelle(1, 4)->format.fett);
    QString fehler;
    EXPECT_TRUE(mappe.schreiben(folder.filePath(t("leer.xlsx")), fehler)) << fehler.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, Buchungsblaetter, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
