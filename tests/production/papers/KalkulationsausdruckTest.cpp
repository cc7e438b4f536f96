// The calculation print on both engines: the costed article's own lines flat (a line with
// sub-lines gives way to them), an assembly opened per unit with sort order 3, the sum raised by
// the article's first three surcharges, the refusal of "im Hundert" at 100 %, the choice of
// `kalkulation_2` over `kalkulation`, the header-only list and the shipped layout read back by
// pdftotext.
#include "output/PrintContext.h"
#include "output/ReportRun.h"
#include "platform/report/Rows.h"
#include "production/papers/Kalkulationsdruck.h"
#include "tests/output/RecordingServices.h"
#include "tests/production/papers/FertigungslisteTenant.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace mivo {
namespace {

using namespace production::papers;
using test::FertigungslisteTenant;
using test::RecordingOutputs;

// A position whose calculation article holds a plain line (sheet), a line with two sub-lines
// (frame: post and rail) and an assembly line (door, quantity 3) whose component has a bill of
// material of its own (hinge 2, handle 1), and one work step of its own.
class Kalkulationsausdruck : public FertigungslisteTenant {
protected:
    void SetUp() override {
        FertigungslisteTenant::SetUp();
        test::createSchemaTables(*db, {"kalkpara"});
        kalk = artikel("KALK");
        pos = position("1", 2);
        db->exec(t("UPDATE artikel SET art_nadtid = ? WHERE art_nid = ?"), {pos, kalk});
        zeile(kalk, artikel("BLECH"), "1", 1, {{t("stu_npreis"), 40}, {t("stu_nkalk1"), 1}});
        const qint64 rahmen = zeile(kalk, artikel("RAHMEN"), "2", 1, {{t("stu_npreis"), 500}, {t("stu_nkalk1"), 1}});
        zeile(kalk, artikel("PFOSTEN"), "2", 2, {{t("stu_nstuid2"), rahmen}, {t("stu_npreis"), 5}, {t("stu_nkalk1"), 1}});
        zeile(kalk, artikel("RIEGEL"), "2", 1, {{t("stu_nstuid2"), rahmen}, {t("stu_npreis"), 10}, {t("stu_nkalk1"), 1}});
        const qint64 tuer = artikel("TUER");
        zeile(kalk, tuer, "3", 3, {{t("stu_npreis"), 15}, {t("stu_nkalk1"), 1}});
        zeile(tuer, artikel("BAND"), "1", 2, {{t("stu_npreis"), 4}, {t("stu_ngew"), 0.5}, {t("stu_nkalk1"), 1.5}});
        zeile(tuer, artikel("GRIFF"), "2", 1, {{t("stu_npreis"), 7}});
        zeit(kalk, 0, 30, 0, 60);  // 30.00 of labour
    }
    std::optional<Fertigliste> kalkulation() {
        FertiglisteAufruf a;
        a.adtid = pos;
        a.kalkulation = true;
        a.artid = kalk;
        lauf = {};
        return fertiglisteBauen(*sitzung, a, lauf);
    }
    void zuschlaege(double p1, int art1, double p2, int art2) {
        insert("kalkpara", "kal_nid",
               {{t("kal_nartid"), kalk}, {t("kal_cpara1"), t("Gemeinkosten")}, {t("kal_npara1"), p1}, {t("kal_npar11"), art1},
                {t("kal_cpara2"), t("Gewinn")}, {t("kal_npara2"), p2}, {t("kal_npar12"), art2}});
    }
    static expr::Value variable(const Fertigliste& l, const char* name) {
        for (const auto& [n, v] : l.variablen)
            if (n == t(name))
                return v;
        return {};
    }
    qint64 kalk = 0, pos = 0;
};

TEST_P(Kalkulationsausdruck, OwnLinesFlatAndAssembliesOpenedPerUnit) {
    struct Fall {
        int sortierung;
        QStringList artikel, mengen, kategorien;
    } faelle[] = {
        // Sub-lines in place of their line; the assembly stays one line, nothing exploded.
        {1, {t("BLECH"), t("PFOSTEN"), t("RIEGEL"), t("TUER"), t("")}, {t("1"), t("2"), t("1"), t("3"), t("0")},
         {t("sonstiges"), t("sonstiges"), t("sonstiges"), t("sonstiges"), t("Vorgabezeiten")}},
        // Order 3 opens the door into its own lines, per one door, filed under it.
        {3, {t("BLECH"), t("PFOSTEN"), t("RIEGEL"), t("BAND"), t("GRIFF"), t("")}, {t("1"), t("2"), t("1"), t("2"), t("1"), t("0")},
         {t("sonstiges"), t("sonstiges"), t("sonstiges"), t("TUER"), t("TUER"), t("Vorgabezeiten")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.sortierung);
        sortierung = f.sortierung;
        const auto l = kalkulation();
        ASSERT_TRUE(l) << messages.shownTexts().join(t(" | ")).toStdString();
        const auto k = kalkulationstabelle(*sitzung, *l, kalk);
        ASSERT_TRUE(k);
        EXPECT_EQ(spalte(*k, "art_ckbez"), f.artikel);
        EXPECT_EQ(spalte(*k, "stu_nmenge"), f.mengen);
        EXPECT_EQ(spalte(*k, "kategorie"), f.kategorien);
        EXPECT_EQ(spalte(*k, "stufe").first(), t("0"));
    }
    // The opened door's hinge: 4 x 2 = 8 purchase, x 1.5 = 12 sales, weight 0.5 x 2 = 1; it keeps
    // the door's sort number.
    const auto k = kalkulationstabelle(*sitzung, *kalkulation(), kalk);
    EXPECT_EQ(k->wert(3, t("ekpreis")).asDecimal(), db::Decimal(8));
    EXPECT_EQ(k->wert(3, t("vkpreis")).asDecimal(), db::Decimal(12));
    EXPECT_EQ(k->wert(3, t("gewicht")).asDecimal(), db::Decimal(1));
    EXPECT_EQ(k->wert(3, t("stu_nsort")).asDecimal(), db::Decimal(3));
    EXPECT_EQ(k->wert(5, t("pos")).asDecimal(), db::Decimal(99999999));  // the time row without number
}

TEST_P(Kalkulationsausdruck, TheSumRaisedByTheSurchargesInTurn) {
    // 40 + 2 x 5 + 10 + 3 x 15 = 105 of material, 30 of labour: 135.
    struct Fall {
        double p1;
        int art1;
        double p2;
        int art2;
        const char *a1, *a2, *vk;
    } faelle[] = {
        {10, 1, 10, 2, "13.50", "16.50", "165.00"},  // 135 -> 148.50 -> 148.50 / 0.9 = 165.00
        {0, 2, 0, 7, "0", "0", "135"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.vk);
        db->exec(t("DELETE FROM kalkpara"));
        zuschlaege(f.p1, f.art1, f.p2, f.art2);
        const auto k = kalkulationstabelle(*sitzung, *kalkulation(), kalk);
        ASSERT_TRUE(k);
        EXPECT_EQ(variable(*k, "sum_gesamt").asDecimal(), db::Decimal(135));
        EXPECT_EQ(variable(*k, "p1").asDecimal(), *db::Decimal::parse(t(f.a1)));
        EXPECT_EQ(variable(*k, "p2").asDecimal(), *db::Decimal::parse(t(f.a2)));
        EXPECT_EQ(variable(*k, "sum_vk").asDecimal(), *db::Decimal::parse(t(f.vk)));
        EXPECT_EQ(variable(*k, "cp2").asText(), t("Gewinn"));
    }
    // "im Hundert" at 100 % has no price: refused, nothing printed.
    db->exec(t("DELETE FROM kalkpara"));
    zuschlaege(10, 1, 100, 2);
    RecordingOutputs outputs;
    output::PrintContext druck;
    druck.programFolder = t(MIVO_SOURCE_DIR);
    FertiglisteAufruf a;
    a.adtid = pos;
    a.kalkulation = true;
    a.artid = kalk;
    EXPECT_FALSE(kalkulationsdruck(*sitzung, *kalkulation(), a, druck));
    EXPECT_TRUE(outputs.previews.empty());
    EXPECT_EQ(messages.shownTexts().last(), t("Zuschlag muss unter 100 % liegen"));
}

TEST_P(Kalkulationsausdruck, TheSecondLayoutWinsWhenPresentAndThePdfReadsBack) {
    zuschlaege(10, 1, 10, 2);
    QTemporaryDir programm;
    QDir().mkpath(programm.filePath(t("reports")));
    QFile::copy(t(MIVO_SOURCE_DIR "/reports/kalkulation.report.json"), programm.filePath(t("reports/kalkulation.report.json")));
    QFile::copy(t(MIVO_SOURCE_DIR "/reports/fertigung_o.report.json"), programm.filePath(t("reports/fertigung_o.report.json")));
    RecordingOutputs outputs;
    output::PrintContext druck;
    druck.programFolder = programm.path();
    FertiglisteAufruf a;
    a.adtid = pos;
    a.kalkulation = true;
    a.artid = kalk;
    ASSERT_TRUE(kalkulationsdruck(*sitzung, *kalkulation(), a, druck)) << messages.shownTexts().join(t(" | ")).toStdString();
    QFile vorlage(programm.filePath(t("reports/kalkulation.report.json")));
    ASSERT_TRUE(vorlage.open(QIODevice::ReadOnly));
    QByteArray zweite = vorlage.readAll();
    zweite.replace("\"Kalkulation\"", "\"Kalkulation Variante 2\"");
    QFile ziel(programm.filePath(t("reports/kalkulation_2.report.json")));
    ASSERT_TRUE(ziel.open(QIODevice::WriteOnly));
    ziel.write(zweite);
    ziel.close();
    ASSERT_TRUE(kalkulationsdruck(*sitzung, *kalkulation(), a, druck));
    ASSERT_EQ(outputs.previews.size(), 2u);
    EXPECT_FALSE(outputs.previews[0].contains(t("Variante 2")));
    EXPECT_TRUE(outputs.previews[1].contains(t("Variante 2")));

    // A position without any data prints the header-only list.
    const qint64 leer = position("2", 1);
    FertiglisteAufruf b;
    b.adtid = leer;
    b.kalkulation = true;
    lauf = {};
    const auto kopf = fertiglisteBauen(*sitzung, b, lauf);
    ASSERT_TRUE(kopf);
    EXPECT_EQ(kopf->art, Fertigliste::Art::Kopf);
    EXPECT_TRUE(kalkulationsdruck(*sitzung, *kopf, b, druck));
    EXPECT_EQ(outputs.previews.size(), 3u);

    // The shipped layout as a PDF.
    const auto k = kalkulationstabelle(*sitzung, *kalkulation(), kalk);
    ASSERT_TRUE(k);
    output::PrintContext pdf;
    pdf.programFolder = t(MIVO_SOURCE_DIR);
    berichtswerte(*k, pdf);
    const report::Rows rows = berichtszeilen(*k);
    output::ReportData data;
    data.rows = &rows;
    output::ReportArgs args;
    args.creport = t("reports\\kalkulation");
    args.nformat = 1;
    args.noutput = 4;
    args.coutfile = programm.filePath(t("kalkulation.pdf"));
    ASSERT_TRUE(output::prg_report(pdf, data, args)) << messages.shownTexts().join(t(" | ")).toStdString();
    QProcess p;
    p.start(t("pdftotext"), {t("-layout"), args.coutfile, t("-")});
    ASSERT_TRUE(p.waitForFinished(20000));
    const QString gedruckt = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    for (const char* teil : {"Kalkulation", "PFOSTEN", "RIEGEL", "Gemeinkosten 10,00 %", "13,50", "16,50", "165,00"})
        EXPECT_TRUE(gedruckt.contains(t(teil))) << teil << "\n" << gedruckt.toStdString();
    EXPECT_FALSE(gedruckt.contains(t("RAHMEN")));
}

INSTANTIATE_TEST_SUITE_P(Engines, Kalkulationsausdruck, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
