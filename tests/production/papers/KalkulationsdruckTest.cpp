// Job tickets on both engines: one per line with work steps and one for the article's own
// steps, each with the position's production order; the picture rule; a set time's date;
// several production orders.
#include "output/PrintContext.h"
#include "output/ReportRun.h"
#include "platform/report/Rows.h"
#include "production/papers/Kalkulationsdruck.h"
#include "tests/production/papers/FertigungslisteTenant.h"

#include <QProcess>

namespace mivo {
namespace {

using namespace production::papers;
using test::FertigungslisteTenant;

// A position whose costed article has two lines with work steps (plate, bar), one without
// (screw) and one step of its own; its master article has an extension record.
class Lohnscheine : public FertigungslisteTenant {
protected:
    void SetUp() override {
        FertigungslisteTenant::SetUp();
        test::createSchemaTables(*db, {"fertauftrag", "artzusatz"});
        setzen("Lohnschein verwenden", "1");
        meister = artikel("MEISTER");
        kalk = artikel("KALK");
        pos = position("1", 2, {{t("adt_nartid2"), meister}, {t("adt_mdatei"), t("C:\\cad\\p1.dwg")}});
        db->exec(t("UPDATE artikel SET art_nadtid = ? WHERE art_nid = ?"), {pos, kalk});
        zeilePlatte = zeile(kalk, artikel("PLATTE"), "1", 2);
        zeileStange = zeile(kalk, artikel("STANGE"), "2", 3);
        zeile(kalk, artikel("SCHRAUBE"), "3", 8);
        zeitPlatte = zeit(kalk, zeilePlatte, 10, 0, 60, {{t("sol_dfert"), QDate(2027, 3, 5)}});
        const qint64 bohren = insert("arbeitsschritte", "arb_nid", {{t("arb_ckbez"), t("Bohren")}});
        zeitStange1 = zeit(kalk, zeileStange, 5, 0, 60, {{t("sol_narbid"), bohren}});
        zeitStange2 = zeit(kalk, zeileStange, 7, 0, 60);
        zeitEigen = zeit(kalk, 0, 20, 0, 60);
        insert("artzusatz", "arz_nid", {{t("arz_nartid"), meister}, {t("arz_lnopic"), false}});
    }
    void auftrag(const char* nummer) { insert("fertauftrag", "far_nid", {{t("far_nadtid"), pos}, {t("far_nextid"), t(nummer)}}); }
    std::vector<Fertigliste> scheine() {
        lauf = {};
        const auto l = bauen(pos);
        EXPECT_TRUE(l) << messages.shownTexts().join(t(" | ")).toStdString();
        return l ? lohnscheine(*sitzung, *l, pos) : std::vector<Fertigliste>{};
    }
    // Per ticket: "line id: set-time ids" as the rows stand.
    static QString inhalt(const Fertigliste& s) {
        QStringList sol;
        for (std::size_t r = 0; r < s.zeilen.size(); ++r)
            sol << s.wert(r, "sol_nid").asDecimal().shortest();
        return s.wert(0, "stu_nid").asDecimal().shortest() + t(": ") + sol.join(t(","));
    }
    qint64 meister = 0, kalk = 0, pos = 0, zeilePlatte = 0, zeileStange = 0, zeitPlatte = 0, zeitStange1 = 0, zeitStange2 = 0, zeitEigen = 0;
};

TEST_P(Lohnscheine, TwoLinesWithStepsAndOwnStepsGiveThreeTicketsWithTheOrderNumber) {
    auftrag("  FA-77 ");
    const std::vector<Fertigliste> s = scheine();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(inhalt(s[0]), QString::number(zeilePlatte) + t(": ") + QString::number(zeitPlatte));
    EXPECT_EQ(inhalt(s[1]), QString::number(zeileStange) + t(": ") + QString::number(zeitStange1) + t(",") + QString::number(zeitStange2));
    // The article's own steps take the columns of the line with the lowest id.
    EXPECT_EQ(inhalt(s[2]), QString::number(zeilePlatte) + t(": ") + QString::number(zeitEigen));
    for (const Fertigliste& f : s) {
        EXPECT_EQ(f.bericht, t("fertigung2_morvik"));
        EXPECT_EQ(spalte(f, "far_nextid"), QStringList(f.zeilen.size(), t("FA-77")));
        // Time rows stay time rows with their own step values, beside the line's material.
        EXPECT_EQ(spalte(f, "typ"), QStringList(f.zeilen.size(), t("2")));
    }
    EXPECT_EQ(spalte(s[1], "te"), (QStringList{t("5"), t("7")}));
    EXPECT_EQ(spalte(s[1], "stu_nmenge"), (QStringList{t("3"), t("3")}));
    EXPECT_EQ(spalte(s[1], "art_ckbez"), (QStringList{t("STANGE"), t("STANGE")}));
    // The completion date of the set time, empty where there is none.
    EXPECT_EQ(s[0].wert(0, "sol_dfert").asDate(), QDate(2027, 3, 5));
    EXPECT_TRUE(s[1].wert(0, "sol_dfert").isDate());
    EXPECT_FALSE(s[1].wert(0, "sol_dfert").asDate().isValid());
    EXPECT_EQ(spalte(s[0], "adt_mdatei"), QStringList{t("C:\\cad\\p1.dwg")});

    // The bar's ticket as printed, read back by pdftotext.
    QTemporaryDir ordner;
    output::PrintContext druck;
    druck.programFolder = t(MIVO_SOURCE_DIR);
    berichtswerte(s[1], druck);
    const report::Rows rows = berichtszeilen(s[1]);
    output::ReportData data;
    data.rows = &rows;
    output::ReportArgs args;
    args.creport = t("reports\\") + s[1].bericht;
    args.nformat = 1;
    args.noutput = 4;
    args.coutfile = ordner.filePath(t("schein.pdf"));
    ASSERT_TRUE(output::prg_report(druck, data, args)) << messages.shownTexts().join(t(" | ")).toStdString();
    QProcess p;
    p.start(t("pdftotext"), {t("-layout"), args.coutfile, t("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString gedruckt = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const char* teil : {"Fertigungsauftrag FA-77", "Auftrag 4711", "Pos. 1", "Bohren", "5.00", "7.00"})
        EXPECT_TRUE(gedruckt.contains(t(teil))) << teil << "\n" << gedruckt.toStdString();
}

// Without a production order the number is 40 blanks; with two, every ticket comes once per
// order; "Kein Bild notwendig" empties the drawing on the line tickets only.
TEST_P(Lohnscheine, OrdersAndThePictureRule) {
    std::vector<Fertigliste> s = scheine();
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].wert(0, "far_nextid").asText(), QString(40, QLatin1Char(' ')));
    auftrag("A1");
    auftrag("A2");
    db->exec(t("UPDATE artzusatz SET arz_lnopic = ?"), {true});
    s = scheine();
    ASSERT_EQ(s.size(), 6u);
    QStringList nummern, dateien;
    for (const Fertigliste& f : s) {
        nummern << spalte(f, "far_nextid").first();
        dateien << spalte(f, "adt_mdatei").first();
    }
    EXPECT_EQ(nummern, (QStringList{t("A1"), t("A1"), t("A1"), t("A2"), t("A2"), t("A2")}));
    EXPECT_EQ(dateien, (QStringList{t(""), t(""), t("C:\\cad\\p1.dwg"), t(""), t(""), t("C:\\cad\\p1.dwg")}));
}

// No work steps: no ticket and no message.
TEST_P(Lohnscheine, WithoutStepsNothingIsPrinted) {
    db->exec(t("DELETE FROM sollzeit"));
    EXPECT_TRUE(scheine().empty());
    output::PrintContext druck;
    lauf = {};
    const auto l = bauen(pos);
    ASSERT_TRUE(l);
    FertiglisteAufruf a;
    a.adtid = pos;
    EXPECT_TRUE(kalkulationsdruck(*sitzung, *l, a, druck));
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << messages.shownTexts().join(t(" | ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, Lohnscheine, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
