#include "output/ReportRun.h"
#include "sales/print/Abschlagsabzuege.h"
#include "sales/print/Belegtexte.h"
#include "tests/sales/print/TexteTenant.h"

#include <QFile>

namespace mivo {
namespace {

using namespace sales::print;
using test::s;

// The documents of the fixture printed through the report runner after the run's text steps.
class BelegDruck : public test::TexteBelegTenant {
protected:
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
        letzteDatei = args.coutfile;
        return test::pdfText(args.coutfile);
    }

    QString letzteDatei;  // the PDF printed last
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
        const QString flach = flachText(pdf);
        for (const char* erwartet : {"Muster Metall GmbH", "Kunde AG", "Postfach 99", "50668 Köln", "Sehr geehrter Herr Kunde,",
                                     "Antriebswelle", "Kugellager", "BLZ 123 456 78", "Seite 1 von 2", "Seite 2 von 2"})
            EXPECT_TRUE(flach.contains(s(erwartet))) << erwartet;
        EXPECT_TRUE(flach.contains(s(f.titel)));
        // The letterhead: the firm's name in bold, below it the rest of its postal block, the
        // name not a second time; the sender line and the footer of each of the two pages name it.
        EXPECT_EQ(flach.count(s("Muster Metall GmbH")), 4) << flach.left(400).toStdString();
        EXPECT_LT(pdf.indexOf(s("Hauptstr. 1")), pdf.indexOf(s("Kunde AG")));
        EXPECT_FALSE(flach.contains(s("Stornierter Flansch")));
        EXPECT_FALSE(flach.contains(s("Interne Prüfung")));
        EXPECT_EQ(flach.contains(s("1.000,00")) && flach.contains(s("190,00")) && flach.contains(s("1.190,00")), f.preise);
        // On the invoice the net days become a date; elsewhere the text stays as entered.
        EXPECT_EQ(flach.contains(s("Zahlbar bis zum 14.02.2024 netto")), f.art == 13);
        EXPECT_EQ(flach.contains(s("Zahlbar innerhalb 30 Tagen netto")), f.art != 13 && f.preise);
        // The sub-position stands indented under its parent.
        EXPECT_GT(links(letzteDatei, "Kugellager"), links(letzteDatei, "Antriebswelle") + 5);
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
    const QString flach = flachText(drucken(id, 13, "rechnung", false));
    for (const char* erwartet : {"Schlussrechnung SR-1", "Abzüglich Abschlagsrechnungen", "1.AR(bezahlt)", "400,00", "76,00", "476,00",
                                 "Zahlbetrag", "600,00", "114,00", "714,00"})
        EXPECT_TRUE(flach.contains(s(erwartet))) << erwartet;
}

// A document discount: the positions' sum, the discount and the net sum stand one below the
// other and add up, on every layout that sums its positions; without a discount no such lines.
TEST_P(BelegDruck, TheDocumentDiscountIsPrintedAndTheSumsAddUp) {
    struct Fall {
        int art;
        const char* layout;
    };
    for (const Fall& f : {Fall{10, "angebot"}, Fall{11, "auftragsbestaetigung"}, Fall{13, "rechnung"}}) {
        SCOPED_TRACE(f.layout);
        const qint64 auf = beleg(f.art, {{s("auf_cfaufnr"), s("RB-1")}, {s("auf_nadrid"), kunde}, {s("auf_deing"), QDate(2024, 1, 15)},
                                        {s("auf_nwert"), s("11.12")}, {s("auf_nrab2"), 10}, {s("auf_mzahltxt"), s("Zahlbar sofort")}});
        for (int i = 1; i <= 8; ++i)
            position(auf, "1.00", "1", {{s("adt_npos"), QString::number(i)}, {s("adt_cprodukt"), s("Teil %1").arg(i)}});
        position(auf, "4.35", "1", {{s("adt_npos"), s("9")}, {s("adt_cprodukt"), s("Teil 9")}});
        const QString flach = flachText(drucken(auf, f.art, f.layout, false));
        EXPECT_TRUE(flach.contains(s("Summe Positionen 12,35 abzüglich Rabatt -1,23 Summe netto 11,12"))) << flach.toStdString();
        EXPECT_TRUE(flach.contains(s("zzgl. 19 % MwSt. 2,11 Gesamtbetrag 13,23"))) << flach.toStdString();
        const QString ohne = flachText(drucken(dokument(f.art, "OR-1"), f.art, f.layout, false));
        EXPECT_FALSE(ohne.contains(s("Rabatt")));
        EXPECT_FALSE(ohne.contains(s("Summe Positionen")));
    }
}

// A fixed price stands as entered: positions summing above it print no discount line, whether
// or not the document also carries a separate discount (a fixed price takes none).
TEST_P(BelegDruck, AFixedPriceBelowItsPositionsPrintsNoDiscountLine) {
    struct Fall {
        int art;
        const char* layout;
        int nrab2;
    };
    for (const Fall& f : {Fall{10, "angebot", 0}, Fall{11, "auftragsbestaetigung", 10}, Fall{13, "rechnung", 0},
                          Fall{13, "rechnung", 10}}) {
        SCOPED_TRACE(std::string(f.layout) + " " + std::to_string(f.nrab2));
        const qint64 auf = beleg(f.art, {{s("auf_cfaufnr"), s("FP-1")}, {s("auf_nadrid"), kunde}, {s("auf_deing"), QDate(2024, 1, 15)},
                                        {s("auf_lfestpreis"), true}, {s("auf_nwert"), 900}, {s("auf_nrab2"), f.nrab2},
                                        {s("auf_mzahltxt"), s("Zahlbar sofort")}});
        position(auf, "600", "1", {{s("adt_npos"), s("1")}, {s("adt_cprodukt"), s("Gestell")}});
        position(auf, "400", "1", {{s("adt_npos"), s("2")}, {s("adt_cprodukt"), s("Blende")}});
        const QString flach = flachText(drucken(auf, f.art, f.layout, false));
        EXPECT_TRUE(flach.contains(s("Summe netto 900,00"))) << flach.toStdString();
        EXPECT_FALSE(flach.contains(s("abzüglich Rabatt"))) << flach.toStdString();
        EXPECT_FALSE(flach.contains(s("Summe Positionen")));
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, BelegDruck, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
