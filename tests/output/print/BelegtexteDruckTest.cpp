#include "output/ReportRun.h"
#include "output/print/Abschlagsabzuege.h"
#include "output/print/Belegtexte.h"
#include "platform/report/Rows.h"
#include "tests/output/print/TexteTenant.h"
#include "tests/platform/report/ReportTestSupport.h"

#include <QFile>
#include <QRegularExpression>

namespace mivo {
namespace {

using namespace output::print;
using test::s;

// A firm with a bank row, a customer with an invoice block and a salutation, and one document of
// each kind with a sub-position, an internal and a cancelled position, printed to PDF through
// the shipped layouts and read back as text.
class BelegDruck : public test::TexteTenant {
protected:
    void SetUp() override {
        TexteTenant::SetUp();
        registerBelegpositionen();
        const qint64 firma = eigeneFirma("Metall GmbH", 0,
                                         {{s("adr_cvname"), s("Muster")}, {s("adr_cstrasse"), s("Hauptstr. 1")},
                                          {s("adr_cplz"), s("12345")}, {s("adr_cort"), s("Berlin")}, {s("adr_ctel1"), s("030 123")}});
        bank(firma, "Sparkasse Berlin", 12345678, "4711");
        kunde = adresse({{s("adr_cname"), s("Kunde AG")}});
        db->exec(s("UPDATE \"anschrift\" SET \"ans_mans\" = ? WHERE \"ans_nadrid\" = ?"),
                 {s("Muster Metall GmbH\r\nHauptstr. 1\r\n12345 Berlin"), firma});
        anschrift(kunde, "Kunde AG\r\nIndustriestr. 5\r\n50667 Köln", "Sehr geehrter Herr Kunde,");
        anschrift(kunde, "Kunde AG\r\nBuchhaltung\r\nPostfach 99\r\n50668 Köln", "", 1);
    }
    void TearDown() override {
        report::unregisterRowSource(kBelegpositionen);
        TexteTenant::TearDown();
    }

    qint64 dokument(int art, const char* nummer) {
        QString langtext;
        for (int i = 1; i <= 45; ++i)
            langtext += s("Fertigung nach Zeichnung, Arbeitsgang %1\r\n").arg(i);
        const qint64 auf = beleg(art, {{s("auf_cfaufnr"), s(nummer)}, {s("auf_nadrid"), kunde}, {s("auf_deing"), QDate(2024, 1, 15)},
                                      {s("auf_nwert"), 1000}, {s("auf_nnetto"), 30}, {s("auf_mzahltxt"), s("Zahlbar innerhalb 30 Tagen netto")},
                                      {s("auf_mans"), s("Kunde AG\r\nBuchhaltung\r\nPostfach 99\r\n50668 Köln")}});
        position(auf, "100", "6", {{s("adt_npos"), s("1")}, {s("adt_cprodukt"), s("Antriebswelle")}, {s("adt_mpos"), langtext}});
        position(auf, "100", "4", {{s("adt_npos"), s("1.1")}, {s("adt_cprodukt"), s("Kugellager")}});
        position(auf, "50", "1", {{s("adt_npos"), s("2")}, {s("adt_cprodukt"), s("Interne Prüfung")}, {s("adt_lintpos"), true}});
        position(auf, "70", "1", {{s("adt_npos"), s("3")}, {s("adt_cprodukt"), s("Stornierter Flansch")}, {s("adt_lstorno"), true}});
        return auf;
    }

    // The run's steps for one record, then the layout over the positions the condition names.
    QString drucken(qint64 auf, int art, const char* layout, bool internePositionen) {
        DruckKontext k;
        k.print.globalSetting = [this](const QString& key) { return globals.value(key, s("0")); };
        k.nuserlogin = kUser;
        k.print.programFolder = s(MIVO_PROGRAM_FOLDER);
        k.print.lkopf = k.print.lfuss = true;
        k.nadrid = k.nadrid3 = kunde;
        k.naufid = auf;
        auto ses = session();
        benutzertexte(*ses, k);
        eigeneAdresse(*ses, k);
        briefanrede(*ses, k);
        inhaltsverzeichnis(*ses, k, auf);
        positionsmerkmale(*ses, k, auf);
        EXPECT_TRUE(zahlungsbedingungen(*ses, k, auf));
        if (art == 13) {
            EXPECT_TRUE(abschlagsabzuege(*ses, k, auf));
        }
        output::ReportData data;
        data.database = db.get();
        data.source = kBelegpositionen;
        output::ReportArgs args;
        args.creport = s(layout);
        args.cfor = s("adt_naufid=%1 AND !adt_lstorno AND !adt_labzugpos").arg(auf) +
                    (internePositionen ? QString() : s(" AND !adt_lintpos"));
        args.nformat = 1;
        args.noutput = 4;
        args.coutfile = folder.filePath(s(layout) + s("-%1.pdf").arg(auf));
        output::prg_report(k.print, data, args);
        EXPECT_TRUE(QFile::exists(args.coutfile)) << messages.shownTexts().join(s("\n")).toStdString();
        letzteDatei[s(layout)] = args.coutfile;
        return test::pdfText(args.coutfile);
    }

    // Where a word begins on its page, in points (pdftotext's word boxes).
    double links(const char* layout, const char* wort) {
        const auto html = test::runTool(s("pdftotext"), {s("-bbox"), letzteDatei.value(s(layout)), s("-")});
        const QRegularExpression box(s("<word xMin=\"([0-9.]+)\"[^>]*>%1</word>").arg(s(wort)));
        const auto m = box.match(html ? QString::fromUtf8(*html) : QString());
        return m.hasMatch() ? m.captured(1).toDouble() : -1;
    }

    qint64 kunde = 0;
    QMap<QString, QString> letzteDatei;  // layout -> the PDF printed last
};

TEST_P(BelegDruck, TheFourDocumentsPrintTheirTexts) {
    struct Fall {
        int art;
        const char* layout;
        const char* titel;
        bool preise;
    };
    const Fall faelle[] = {{10, "angebot", "Angebot AN-17/3", true},
                           {11, "auftragsbestaetigung", "Auftragsbestätigung AN-17/3", true},
                           {14, "lieferschein", "Lieferschein AN-17/3", false},
                           {13, "rechnung", "Rechnung AN-17/3", true},
                           {51, "rechnung", "Gutschrift AN-17/3", true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.layout);
        const QString pdf = drucken(dokument(f.art, "AN-17/3"), f.art, f.layout, false);
        const QString flach = QString(pdf).replace(QRegularExpression(s("\\s+")), s(" "));
        for (const char* erwartet : {"Muster Metall GmbH", "Kunde AG", "Postfach 99", "50668 Köln", "Sehr geehrter Herr Kunde,",
                                     "Antriebswelle", "Kugellager", "BLZ 123 456 78", "Seite 1 von 2", "Seite 2 von 2"})
            EXPECT_TRUE(flach.contains(s(erwartet))) << erwartet;
        EXPECT_TRUE(flach.contains(s(f.titel)));
        EXPECT_FALSE(flach.contains(s("Stornierter Flansch")));
        EXPECT_FALSE(flach.contains(s("Interne Prüfung")));
        EXPECT_EQ(flach.contains(s("1.000,00")) && flach.contains(s("190,00")) && flach.contains(s("1.190,00")), f.preise);
        // On the invoice the net days become a date; elsewhere the text stays as entered.
        EXPECT_EQ(flach.contains(s("Zahlbar bis zum 14.02.2024 netto")), f.art == 13);
        EXPECT_EQ(flach.contains(s("Zahlbar innerhalb 30 Tagen netto")), f.art != 13 && f.preise);
        // The sub-position stands indented under its parent.
        EXPECT_GT(links(f.layout, "Kugellager"), links(f.layout, "Antriebswelle") + 5);
    }
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(s("\n")).toStdString();
}

TEST_P(BelegDruck, InternalPositionsOnlyWithTheirTick) {
    const QString pdf = drucken(dokument(13, "AN-17/3"), 13, "rechnung", true);
    EXPECT_TRUE(pdf.contains(s("Interne Prüfung")));
    EXPECT_FALSE(pdf.contains(s("Stornierter Flansch")));
}

TEST_P(BelegDruck, FinalInvoiceShowsItsDeductions) {
    const qint64 auftrag = beleg(11);
    const qint64 ar = beleg(13, {{s("auf_nrgtyp"), 3}, {s("auf_narnr"), 1}, {s("auf_ndach"), auftrag}, {s("auf_nwert"), 400},
                                 {s("auf_deing"), QDate(2024, 1, 2)}});
    insert("buchungen", "buc_nid", {{s("buc_naufid"), ar}, {s("buc_nbetragbrutto"), 476}, {s("buc_ddatum"), QDate(2024, 1, 10)}});
    const qint64 id = dokument(13, "SR-1");
    db->exec(s("UPDATE \"auftrag\" SET \"auf_nrgtyp\" = 2, \"auf_ndach\" = ? WHERE \"auf_nid\" = ?"), {auftrag, id});
    const QString flach = drucken(id, 13, "rechnung", false).replace(QRegularExpression(s("\\s+")), s(" "));
    for (const char* erwartet : {"Schlussrechnung SR-1", "Abzüglich Abschlagsrechnungen", "1.AR(bezahlt)", "400,00", "76,00", "476,00",
                                 "Zahlbetrag", "600,00", "114,00", "714,00"})
        EXPECT_TRUE(flach.contains(s(erwartet))) << erwartet;
}

INSTANTIATE_TEST_SUITE_P(Engines, BelegDruck, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
