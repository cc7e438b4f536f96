/*
 * Writes workbooks and attendance lists into a temporary folder and reads them back as JSON, so
 * the checks see what a spreadsheet program would see. The fixture prepares a tenant database with
 * a work-week model; its tests book working days, run anwesenheitsliste on an order built by
 * auftrag, and compare the result, the messages shown and the cells. When mappeLesen fills its
 * second argument, the test is skipped from there on, so checks that need no reading stand before
 * it. The last test writes no file and looks at the sheet in memory, where rows and columns count
 * from 0 instead of the A1 style.
 */
#include "frame/core/GlobalSettings.h"
#include "output/Tabellenmappe.h"
#include "tests/time/ZeitTenant.h"
#include "tests/time/accounts/Mappenleser.h"
#include "time/accounts/Anwesenheitsliste.h"

#include <QDir>
#include <QJsonArray>

namespace mivo::test {
namespace {

using time::accounts::Laufauftrag;

// Goes through QVariant so that numbers and booleans can be compared as text too: size 16 becomes
// "16", a set bold flag "true". A missing cell or property gives an empty string, which is how the
// tests check that an edge has no border.
QString s(const QJsonObject& z, const char* zelle, const char* was = "v") {
    return z.value(t(zelle)).toObject().value(t(was)).toVariant().toString();
}
// Gives 0 for a missing cell and for a value that is not a JSON number, so a comparison with 0
// would prove nothing here.
double n(const QJsonObject& z, const char* zelle) { return z.value(t(zelle)).toObject().value(t("v")).toDouble(); }

TEST(Tabellenmappe, LooksSheetsAndPageSetupReadBack) {
    QTemporaryDir dir;
    output::Tabellenmappe m;
    auto& a = m.blattHinten(t("Übersicht_Meyer"));
    // The name is taken, so this sheet becomes "Übersicht_Meyer (2)". The reference a is still
    // written through after two more sheets were added, so adding a sheet must leave existing ones
    // where they are.
    m.blattHinten(t("Übersicht_Meyer"));
    // Sheet names in a workbook may have 31 characters; this one is cut right after the "a" of
    // "als". Being put in front, it is read back as the first sheet.
    m.blattVorne(t("Ein Name, der weit länger ist als einunddreißig Zeichen"));
    a.text(0, 0, t("Titel"));
    a.zahl(1, 1, 2.5);
    a.datum(2, 0, QDate(2015, 3, 2));
    // The 5 is the result stored beside the formula, 2.5 * 2; the reader below returns the formula
    // text for C2.
    a.formel(1, 2, t("B2*2"), 5);
    // Ranges are first row, first column, last row, last column, counted from 0 and inclusive: {1,
    // 0, 2, 1} is A2:B3.
    a.fuellen({1, 0, 2, 1}, 0xFFFF80);
    a.fett({0, 0, 0, 0});
    a.schriftgroesse({0, 0, 0, 0}, 16);
    a.zahlformat({1, 1, 1, 2}, t("0.00"));
    a.rahmen({4, 0, 6, 2}, 1, true);
    a.rahmen({8, 0, 9, 1}, 4);
    a.rahmen({11, 0, 11, 2}, 5);
    a.kopfzeileRechts(t("30.12.2026"));
    a.aufEineSeite();
    a.querformat();
    // One row and no column are frozen, which reads back as A2, the first cell that still scrolls.
    a.fixieren(1, 0);
    const QString datei = dir.filePath(t("m.xlsx"));
    QString fehler;
    ASSERT_TRUE(m.schreiben(datei, fehler)) << fehler.toStdString();
    QString fehlt;
    const QJsonObject r = mappeLesen(datei, fehlt);
    if (!fehlt.isEmpty())
        GTEST_SKIP() << fehlt.toStdString();
    const QJsonArray namen = r.value(t("_sheets")).toArray();
    ASSERT_EQ(namen.size(), 3);
    EXPECT_EQ(namen[0].toString(), t("Ein Name, der weit länger ist a"));
    EXPECT_EQ(namen[1].toString(), t("Übersicht_Meyer"));
    EXPECT_EQ(namen[2].toString(), t("Übersicht_Meyer (2)"));
    const QJsonObject z = zellen(r, t("Übersicht_Meyer"));
    EXPECT_EQ(s(z, "A1"), t("Titel"));
    EXPECT_EQ(s(z, "A1", "b"), t("true"));
    EXPECT_EQ(s(z, "A1", "s"), t("16"));
    EXPECT_EQ(s(z, "A2", "f"), t("FFFF80"));
    EXPECT_EQ(s(z, "B2", "n"), t("0.00"));
    EXPECT_EQ(s(z, "C2"), t("=B2*2"));
    // Only the date part is compared, as the reader may append a time of day.
    EXPECT_EQ(s(z, "A3").left(10), t("2015-03-02"));
    // Frame: only the outer edges; grid: every edge; line: the bottom only.
    EXPECT_EQ(s(z, "A5", "l"), t("medium"));
    EXPECT_EQ(s(z, "A5", "t"), t("medium"));
    // B6 lies in the middle of the framed range A5:C7, so the outer frame must not touch it.
    EXPECT_EQ(s(z, "B6", "l"), t(""));
    EXPECT_EQ(s(z, "C7", "u"), t("medium"));
    EXPECT_EQ(s(z, "B9", "l"), t("thin"));
    EXPECT_EQ(s(z, "A9", "u"), t("thin"));
    EXPECT_EQ(s(z, "B12", "u"), t("thin"));
    EXPECT_EQ(s(z, "B12", "t"), t(""));
    const QJsonObject blatt = r.value(t("Übersicht_Meyer")).toObject();
    EXPECT_EQ(blatt.value(t("freeze")).toString(), t("A2"));
    EXPECT_EQ(blatt.value(t("header")).toString(), t("30.12.2026"));
    EXPECT_TRUE(blatt.value(t("fitToPage")).toBool());
    EXPECT_TRUE(blatt.value(t("landscape")).toBool());
}

TEST(Tabellenmappe, UnwritableFolderLeavesNothing) {
    QTemporaryDir dir;
    output::Tabellenmappe m;
    m.blattHinten(t("A")).text(0, 0, t("x"));
    QString fehler;
    // The subfolder "fehlt" does not exist, so writing has to fail with a message and leave no
    // partial file in the folder above.
    EXPECT_FALSE(m.schreiben(dir.filePath(t("fehlt/m.xlsx")), fehler));
    EXPECT_FALSE(fehler.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    // An older file is replaced by the complete new one.
    const QString datei = dir.filePath(t("m.xlsx"));
    QFile alt(datei);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();
    ASSERT_TRUE(m.schreiben(datei, fehler));
    // The old content was three bytes, so a larger size shows that it was replaced.
    EXPECT_GT(QFileInfo(datei).size(), 3);
    EXPECT_FALSE(QFile::exists(datei + t(".neu")));
}

class Anwesenheitsliste : public ZeitTenant {
protected:
    // The base class must run first, because it provides db, which the next two calls use. The
    // model stored in woche is shared by the employees of a test: 07:00 to 15:00, which the tests
    // expect as 8 target hours a day and 40 a week.
    void SetUp() override {
        ZeitTenant::SetUp();
        createSchemaTables(*db, {"adresse"});
        woche = modell("Normal", {{8, "07:00", "15:00", 8}});
    }
    // The person is created first and then given the names and the personnel number that the sheet
    // header prints. The number is the same for each employee, so tests must tell them apart by
    // name.
    qint64 mitarbeiter(const char* kurz, const char* nach, const char* vor) {
        const qint64 p = person(kurz, woche);
        db->exec(t("UPDATE \"person\" SET \"per_cnachname\" = ?, \"per_cvorname\" = ?, \"per_cnummer\" = '0815' WHERE \"per_nid\" = ?"),
                 {t(nach), t(vor), p});
        return p;
    }
    // Covers the whole of March 2015. The file path does not depend on the persons, so
    // auftrag({}).datei finds the list that an earlier run wrote.
    Laufauftrag auftrag(QList<qint64> personen) {
        Laufauftrag a;
        a.personen = std::move(personen);
        a.von = QDate(2015, 3, 1);
        a.bis = QDate(2015, 3, 31);
        a.monat = QDate(2015, 3, 1);
        a.datei = folder.filePath(t("liste.xlsx"));
        return a;
    }
    qint64 woche = 0;
};

TEST_P(Anwesenheitsliste, TwoPersonsOneWorkbookRecalculated) {
    const qint64 a = mitarbeiter("Meyer", "Meyer", "Hans"), b = mitarbeiter("Schulz", "Schulz", "Eva");
    for (QDate d(2015, 3, 2); d <= QDate(2015, 3, 6); d = d.addDays(1)) {
        // Nine hours less the half-hour break make 8.5 a day and 42.5 for the five days.
        arbeitstag(a, d, "07:00", "16:00", 0.5);
        arbeitstag(b, d, "07:00", "15:00");
    }
    arbeitstag(b, QDate(2015, 3, 6), "16:00", "18:00");  // a second record of the Friday
    // The answer is set before the run, because the question about the doubled Friday comes up
    // while the list is being made.
    messages.answerMessage(frame::ResultOk);
    const auto e = time::accounts::anwesenheitsliste(*db, auftrag({a, b}));
    EXPECT_EQ(e.personen, 2);
    EXPECT_TRUE(e.fehler.isEmpty()) << e.fehler.toStdString();
    ASSERT_EQ(messages.shownTexts(), QStringList{t("Der 06.03.2015 wurde 2 mal erfasst")});
    EXPECT_EQ(messages.shown()[0].title, t("Schulz"));
    EXPECT_TRUE(messages.problems().isEmpty());
    // The overtime, vacation and record blocks are not built in here: said, not faked.
    EXPECT_EQ(e.hinweise, QStringList{t("Überstunden, Urlaub und Monatsübertrag sind nicht verfügbar.")});

    QString fehlt;
    const QJsonObject r = mappeLesen(auftrag({}).datei, fehlt);
    if (!fehlt.isEmpty())
        GTEST_SKIP() << fehlt.toStdString();
    const QJsonArray namen = r.value(t("_sheets")).toArray();
    ASSERT_EQ(namen.size(), 2);
    // The order names Meyer first, yet Schulz stands in front: the sheet of a later person goes
    // before the earlier ones.
    EXPECT_EQ(namen[0].toString(), t("Übersicht_Schulz"));
    EXPECT_EQ(namen[1].toString(), t("Übersicht_Meyer"));
    const QJsonObject z = zellen(r, t("Übersicht_Meyer"));
    EXPECT_EQ(s(z, "A1"), t("Anwesenheitsliste"));
    EXPECT_EQ(s(z, "B3"), t("Zeitraum :"));
    EXPECT_EQ(s(z, "C3"), t("März 2015"));
    EXPECT_EQ(s(z, "G3"), t("Name: Meyer, Hans"));
    EXPECT_EQ(s(z, "G4"), t("Personal-Nr.: 0815"));
    EXPECT_EQ(s(z, "A7"), t("Datum"));
    EXPECT_EQ(s(z, "H7"), t("Soll-Woche"));
    // A day of March stands in row day + 7: Monday the 2nd in row 9, Sunday the 8th in row 15, and
    // the 31st in row 38, whose lower edge closes the frame.
    EXPECT_EQ(s(z, "B9"), t("Montag"));
    EXPECT_EQ(s(z, "C9"), t("07:00 - 16:00   0.50"));
    EXPECT_EQ(s(z, "C9", "f"), t("FFFF80"));
    EXPECT_DOUBLE_EQ(n(z, "D9"), 8.5);
    EXPECT_EQ(s(z, "D9", "n"), t("0.00"));
    // Sunday 8 March closes the week in row 15, with the line below it.
    EXPECT_DOUBLE_EQ(n(z, "G15"), 42.5);
    EXPECT_DOUBLE_EQ(n(z, "H15"), 40);
    EXPECT_EQ(s(z, "I15"), t("=G15-H15"));
    EXPECT_EQ(s(z, "E15", "u"), t("thin"));
    EXPECT_EQ(s(z, "A7", "t"), t("medium"));
    EXPECT_EQ(s(z, "I38", "u"), t("medium"));
    EXPECT_DOUBLE_EQ(n(zellen(r, t("Übersicht_Schulz")), "D13"), 10);  // both Friday records

    QTemporaryDir lo;
    // The stored results come from the program itself, so the file is recalculated by LibreOffice
    // to prove that the formulas work. With true as third argument the reader then gives the
    // value, 42.5 - 40 = 2.5, instead of the formula text.
    const QString neu = neuBerechnet(auftrag({}).datei, lo.path());
    if (neu.isEmpty())
        GTEST_SKIP() << "LibreOffice headless is not available";
    const QJsonObject w = zellen(mappeLesen(neu, fehlt, true), t("Übersicht_Meyer"));
    EXPECT_DOUBLE_EQ(n(w, "I15"), 2.5);
}

TEST_P(Anwesenheitsliste, PersonsWithoutDaysOrRecord) {
    const qint64 leer = mitarbeiter("Leer", "Leer", "Lea");
    // A machine is no person: skipped without a word, its days and all.
    const qint64 presse = mitarbeiter("Presse", "Presse", "");
    db->exec(t("UPDATE \"person\" SET \"per_lmaschine\" = ? WHERE \"per_nid\" = ?"), {true, presse});
    arbeitstag(presse, QDate(2015, 3, 2), "06:00", "14:00");
    messages.answerMessage(frame::ResultOk);
    // Three reasons to yield no sheet: no days booked, no record for 99999, and a machine. Only
    // the first brings up a message.
    auto e = time::accounts::anwesenheitsliste(*db, auftrag({leer, 99999, presse}));
    EXPECT_EQ(e.personen, 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, t("Keine Zeitenbuchungen in diesem Datumsbereich"));
    EXPECT_EQ(messages.shown()[0].title, t("Keine Buchungen Leer"));
    // With no person in the list, no file may be created either.
    EXPECT_FALSE(QFile::exists(auftrag({}).datei));
    Laufauftrag still = auftrag({leer});
    still.keineWarnung = true;
    e = time::accounts::anwesenheitsliste(*db, still);
    // The count covers the whole test, so 1 means that the second run added no message.
    EXPECT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.problems().isEmpty());
}

TEST_P(Anwesenheitsliste, EachPersonTakesHisOwnPeriodWhileTheBoxesHoldTheProposal) {
    // Together the two settings make March run from 21 February to 20 March, as the sheet of Adam
    // shows.
    frame::saveglobsetting(t("letzttag"), t("20"));
    frame::saveglobsetting(t("letztmonat"), t("2"));
    const qint64 a = mitarbeiter("Adam", "Adam", "A"), b = mitarbeiter("Berta", "Berta", "B");
    for (qint64 p : {a, b})
        arbeitstag(p, QDate(2015, 3, 2), "07:00", "15:00");
    // This February record of Berta ends on the 22nd, so her March starts on the 23rd, two days
    // after Adam's.
    insert("zeitübertrag", "ztu_nid", {{t("ztu_nperid"), b}, {t("ztu_nmonat"), 2}, {t("ztu_njahr"), 2015}, {t("ztu_ddatum"), QDate(2015, 2, 22)}});
    Laufauftrag auf = auftrag({a, b});
    // The proposal is worked out for Adam alone and put into the order for both. With
    // eigenerZeitraum set, Berta must still get her own start.
    const auto z = time::accounts::zeitraumVorschlag(*db, auf.monat, a);
    auf.von = z.von;
    auf.bis = z.bis;
    auf.eigenerZeitraum = true;
    messages.answerMessage(frame::ResultOk);
    ASSERT_EQ(time::accounts::anwesenheitsliste(*db, auf).personen, 2);
    QString fehlt;
    const QJsonObject r = mappeLesen(auf.datei, fehlt);
    if (!fehlt.isEmpty())
        GTEST_SKIP() << fehlt.toStdString();
    EXPECT_EQ(s(zellen(r, t("Übersicht_Adam")), "C3"), t("21.02.2015-20.03.2015"));
    EXPECT_EQ(s(zellen(r, t("Übersicht_Berta")), "C3"), t("23.02.2015-20.03.2015"));
}

TEST_P(Anwesenheitsliste, ColumnsOfMonthlyMinimumAndDailyAccounting) {
    struct Fall {
        const char* name;
        const char* feld;
        QVariant wert;
        const char *h7, *i7;
        bool hLeer;  // H of the Sunday row stays empty
        double i15;  // I of the Sunday row
    } faelle[] = {
        {"Woche", "per_nueart", 1, "Soll-Woche", "Differenz", false, 2.5},
        {"Mindest", "per_nminstd", 160.0, "Soll-Monat", "Ist-Summe", true, 42.5},
        {"Taeglich", "per_nueart", 3, "Sollzeit", "Differenz", false, 0},
    };
    for (const Fall& f : faelle) {
        const qint64 p = mitarbeiter(f.name, f.name, "X");
        db->exec(t("UPDATE \"person\" SET \"%1\" = ? WHERE \"per_nid\" = ?").arg(t(f.feld)), {f.wert, p});
        for (QDate d(2015, 3, 2); d <= QDate(2015, 3, 6); d = d.addDays(1))
            arbeitstag(p, d, "07:00", "16:00", 0.5);
        time::accounts::Monatsrechnung r(*db);
        const auto k = r.rechnen(p, QDate(2015, 3, 1), QDate(2015, 3, 31), QDate(2015, 3, 1), {});
        ASSERT_TRUE(k.has_value());
        output::Tabellenblatt b(t("x"));
        time::accounts::tageszeilenSchreiben(b, *k, {});
        const auto text = [&](int z, int sp) { return b.zelle(z, sp) ? b.zelle(z, sp)->text : QString(); };
        EXPECT_EQ(text(6, 7), t(f.h7)) << f.name;
        EXPECT_EQ(text(6, 8), t(f.i7)) << f.name;
        const auto* h = b.zelle(14, 7);
        // A missing cell and a cell of kind Leer both count as empty.
        EXPECT_EQ(!h || h->art == output::Tabellenblatt::Zelle::Art::Leer, f.hLeer) << f.name;
        ASSERT_TRUE(b.zelle(14, 8)) << f.name;
        EXPECT_DOUBLE_EQ(b.zelle(14, 8)->wert, f.i15) << f.name;
        if (std::string(f.name) == "Taeglich") {
            EXPECT_DOUBLE_EQ(b.zelle(8, 8)->wert, 0.5);  // Monday 2 March: 8.5 against 8
            EXPECT_DOUBLE_EQ(b.zelle(8, 7)->wert, 8);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Anwesenheitsliste, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
