/*
 * Checks the blocks below the days of a monthly sheet (overtime, leave and sick days, shift
 * hours), the booking sheet, and the carry-over record saved for the month. A hand-made
 * Monatskonto replaces the calculation of the days, so the expected figures follow from a few
 * constants. The first test calls the registered services in sequence on one sheet and hands the
 * same row variable from block to block. It does so twice for the same month, and the second pass
 * has to update what the first one stored. The second test calls the calculation directly to check
 * the night bonus.
 */
#include "tests/time/ZeitTenant.h"

#include "tests/time/accounts/Mappenleser.h"
#include "time/Modellabfrage.h"

#include "output/Tabellenmappe.h"
#include "time/accounts/Kontobausteine.h"

#include <QJsonObject>
#include <iostream>

using namespace mivo;
using namespace mivo::time::accounts;
using mivo::test::t;

namespace {

class Kontobausteine : public test::ZeitTenant {
protected:
    // March with 170 hours against 160: 10 overtime, 5 of them in the contract.
    Monatskonto maerz(qint64 p) {
        Monatskonto k;
        k.person = p;
        k.zeitraum = {QDate(2025, 3, 1), QDate(2025, 3, 31), 3, 2025};
        k.tage.resize(31);
        k.istMonat = 170;
        k.sollMonat = 160;
        return k;
    }
    QString text(const output::Tabellenblatt& b, int zeile, int spalte) {
        const auto* z = b.zelle(zeile, spalte);
        return z ? z->text : QString();
    }
    // The -999 keeps a missing cell apart from one that holds 0.
    double zahl(const output::Tabellenblatt& b, int zeile, int spalte) {
        const auto* z = b.zelle(zeile, spalte);
        return z ? z->wert : -999;
    }
    // Reads one column of the March 2025 record. The column name is put into the text because SQL
    // cannot bind names as parameters, so pass only fixed names here.
    double gespeichert(const char* feld, qint64 p) {
        return scalar(t("SELECT \"%1\" FROM \"zeitübertrag\" WHERE ztu_nperid = ? AND ztu_nmonat = 3 AND ztu_njahr = 2025").arg(t(feld)),
                      {p})
            .toDouble();
    }
};

TEST_P(Kontobausteine, BlocksBelowTheDaysAndTheRecordOfTheMonth) {
    const qint64 p = insert("person", "per_nid",
                            {{t("per_cname"), t("Huber")}, {t("per_nstueber"), 5}, {t("per_nuezusch"), 25}, {t("per_njurlaub"), 30},
                             {t("per_lsammel"), true}, {t("per_lsammel2"), false}});
    // February leaves 10 hours of overtime, the opening balance for March in both passes.
    insert("zeitübertrag", "ztu_nid",
           {{t("ztu_nperid"), p}, {t("ztu_nmonat"), 2}, {t("ztu_njahr"), 2025}, {t("ztu_nueber"), 10}});
    // The March record exists before the first pass, with 1 hour and 2 days already entered.
    // Saving must keep these values and update the row instead of adding another.
    insert("zeitübertrag", "ztu_nid",
           {{t("ztu_nperid"), p}, {t("ztu_nmonat"), 3}, {t("ztu_njahr"), 2025}, {t("ztu_nueberakt"), 1}, {t("ztu_nverfall"), 2}});
    for (int art : {4, 5, 11, 12, 2})
        insert("kostst", "kos_nid", {{t("kos_ntyp"), art}});
    Monatsbausteine bausteine;
    // The callback answers 0.5 for any cost centre and period, so the sick days depend only on how
    // many centres are counted.
    registerTimeAccountServices(bausteine, [](db::Database&, qint64, qint64, const QDate&, const QDate&) { return 0.5; });
    test::createSchemaTables(*db, {"arbeitsschritte"});
    // The second run of the month: printed no longer, and a booking of time off since.
    const qint64 frei = insert("kostst", "kos_nid", {{t("kos_ntyp"), 3}, {t("kos_lubstd"), true}});
    // Pass one prints the overtime block. Pass two leaves it out and runs on the record that pass
    // one saved, so it must start from the 10 of February again and not from the 14 just stored
    // for March.
    for (bool drucken : {true, false}) {
        if (!drucken) {
            const qint64 tag = arbeitstag(p, QDate(2025, 3, 12), "08:00", "10:00");
            // Two hours of time off reduce the credited overtime from 5 to 3.
            const qint64 b = abwesenheit(p, QDate(2025, 3, 12), 9, 2, frei);
            db->exec(t("UPDATE \"istzeit\" SET \"ist_naziid\" = ? WHERE \"ist_nid\" = ?"), {tag, b});
        }
        Optionen o;
        o.ueberstundenDrucken = drucken;
        o.kostenstellenBlatt = true;
        const Monatskonto k = maerz(p);
        output::Tabellenmappe mappe;
        output::Tabellenblatt& blatt = mappe.blattVorne(t("Übersicht_Huber"));
        // This is one row past the place where the overtime block begins. Printed, that block
        // starts at unten; left out, row unten stays blank and the next block starts at this row.
        int zeile = kErsteTageszeile + 31 + 1;  // as the run passes it
        bausteine.ueberstunden(*db, k, o, blatt, zeile);
        bausteine.urlaub(*db, k, o, blatt, zeile);
        // An empty string means that the record was saved without an error.
        EXPECT_EQ(bausteine.uebertragSpeichern(*db, k), QString());
        bausteine.schichtstunden(*db, k, o, blatt, zeile);
        bausteine.buchungsblatt(*db, k, mappe);

        const int unten = kErsteTageszeile + 31;
        if (drucken) {
            EXPECT_EQ(text(blatt, unten, 1), t("Geleistete Stunden (IST)/Zu leistende Stunden (Soll)"));
            EXPECT_EQ(text(blatt, unten + 10, 1), t("Übertrag in Folgemonat"));
            // 10 from February, plus 5 credited (170 - 160 hours less the 5 in the contract), less
            // the 1 already entered for March.
            EXPECT_DOUBLE_EQ(zahl(blatt, unten + 10, 8), 10 + 5 - 1);
            ASSERT_NE(blatt.zelle(unten, 0), nullptr);
            EXPECT_EQ(blatt.zelle(unten, 0)->format.fuellung, 0xFFFF80u);
            EXPECT_EQ(text(blatt, unten + 11, 1), t("Kranktage"));  // directly below the carry-over row
        } else {
            EXPECT_EQ(blatt.zelle(unten, 1), nullptr);
            EXPECT_EQ(text(blatt, unten + 1, 1), t("Kranktage"));  // the second row below the days
        }
        const int krank = drucken ? unten + 11 : unten + 1;
        EXPECT_DOUBLE_EQ(zahl(blatt, krank, 8), 2);  // half a day on each of the four sick centres
        EXPECT_EQ(text(blatt, krank + 5, 1), t("verfallener Urlaub "));
        EXPECT_EQ(text(blatt, krank + 6, 1), t("Resturlaub"));
        EXPECT_EQ(text(blatt, krank + 7, 0), t("Schichtstunden"));
        // Credited overtime reaches the account whether or not the block is printed.
        EXPECT_DOUBLE_EQ(gespeichert("ztu_nueber", p), drucken ? 10 + 5 - 1 : 10 + 3 - 1);
        // 30 days of yearly leave less the 2 that expired. The expired days themselves must come
        // through the saving unchanged.
        EXPECT_DOUBLE_EQ(gespeichert("ztu_nresturl", p), 30 - 2);
        EXPECT_DOUBLE_EQ(gespeichert("ztu_nverfall", p), 2);
        ASSERT_EQ(mappe.blattanzahl(), 2);
        // The booking sheet is put in front of the monthly one.
        EXPECT_EQ(mappe.blatt(0).name(), t("Eingabe_Huber"));
        EXPECT_EQ(text(mappe.blatt(0), 0, 7), t("Verrechnungssatz intern"));
        if (!drucken)
            continue;
        // As a spreadsheet program reads the file.
        QString fehler, fehlt;
        const QString datei = folder.filePath(t("liste.xlsx"));
        ASSERT_TRUE(mappe.schreiben(datei, fehler)) << fehler.toStdString();
        const QJsonObject gelesen = test::mappeLesen(datei, fehlt);
        if (!fehlt.isEmpty()) {
            std::cout << "workbook not read back: " << fehlt.toStdString() << std::endl;
            // Goes on with the loop instead of skipping the test, so the second pass is still
            // checked where workbooks cannot be read back.
            continue;
        }
        const QJsonObject uebersicht = test::zellen(gelesen, t("Übersicht_Huber"));
        // Rows count from 0 in memory and from 1 in the file, so the carry-over at row unten + 10,
        // column 8 is read from column I, row unten + 11.
        const QJsonObject uebertrag = uebersicht.value(t("I%1").arg(unten + 11)).toObject();
        EXPECT_EQ(uebertrag.value(t("v")).toDouble(), 14);
        EXPECT_TRUE(uebertrag.value(t("b")).toBool());
        EXPECT_EQ(uebertrag.value(t("f")).toString(), t("FFC080"));
        EXPECT_EQ(uebertrag.value(t("n")).toString(), t("0.00"));
        EXPECT_EQ(uebersicht.value(t("B%1").arg(unten + 12)).toObject().value(t("f")).toString(), t("FFC0C0"));
        const QJsonObject eingabe = test::zellen(gelesen, t("Eingabe_Huber"));
        EXPECT_EQ(eingabe.value(t("A1")).toObject().value(t("f")).toString(), t("FF0000"));
        EXPECT_EQ(eingabe.value(t("E2")).toObject().value(t("s")).toDouble(), 16);
        EXPECT_EQ(eingabe.value(t("E2")).toObject().value(t("u")).toString(), t("thin"));
    }
    // One record for February and one for March, even after two passes.
    EXPECT_EQ(scalar(t("SELECT COUNT(*) FROM \"zeitübertrag\" WHERE ztu_nperid = ?"), {p}).toInt(), 2);
}

TEST_P(Kontobausteine, NightBandInTheOvertimeBlockAndTheShiftHours) {
    const qint64 p = person("Huber", modell("Nacht", {{8, "22:00", "06:00", 8}}));
    // Sets up one bonus band from 22:00 to 06:00 at 25 percent, the same hours as the model of the
    // person.
    frame::saveglobsetting(t("von1"), t("22:00"), t("Zuschlag"));
    frame::saveglobsetting(t("bis1"), t("06:00"), t("Zuschlag"));
    frame::saveglobsetting(t("zuschlag1"), t("25"), t("Zuschlag"));
    Monatskonto k = maerz(p);
    for (int tag : {3, 4}) {
        const QDate d(2025, 3, tag);
        // Both shifts run past midnight, so their end is a smaller clock time than their start and
        // each has to count as 8 hours.
        k.arbeitstage.push_back({arbeitstag(p, d, "22:00", "06:00"), {}, d, t("22:00"), t("06:00")});
    }
    Optionen o;
    frame::saveglobsetting(t("anz_zusch"), t("0"));
    // The band is set up, but with anz_zusch at 0 none may be reported. The settings are read anew
    // for each calculation, so the change to 1 below takes effect.
    EXPECT_TRUE(monatsabschlussRechnen(*db, k, o, Kontoeinstellungen::lesen(), {}).ueberstunden.baender.empty());
    frame::saveglobsetting(t("anz_zusch"), t("1"));
    const Monatsabschluss a = monatsabschlussRechnen(*db, k, o, Kontoeinstellungen::lesen(), {});
    ASSERT_EQ(a.ueberstunden.baender.size(), 1u);
    const Bandzuschlag& band = a.ueberstunden.baender[0];
    EXPECT_EQ(band.zeile.nzeit, 16);
    // 2 nights x 8 hours = 16 hours, and 25 percent of that is 4. This bonus is added on top of
    // the month's overtime total.
    EXPECT_DOUBLE_EQ(band.betrag, 4);
    EXPECT_DOUBLE_EQ(a.ueberstunden.gesamt, a.ueberstunden.monatGesamt + 4);

    time::Modellabfrage abfrage(*db);
    const Block b = schichtstunden(*db, abfrage, k);
    EXPECT_EQ(b.zeilen[0].zelle(0)->wert.toString(), t("Schichtstunden"));
    ASSERT_GE(b.zeilenzahl(), 4);
    EXPECT_EQ(b.zeilen[3].zelle(0)->wert.toString(), t("in der Zeit von 22:00-06:00 Uhr"));  // three rows below the title
    EXPECT_DOUBLE_EQ(b.zeilen[3].zelle(8)->wert.toDouble(), 16);
    EXPECT_EQ(b.flaechen[0].bisZeile, 4);
}

INSTANTIATE_TEST_SUITE_P(Engines, Kontobausteine, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
