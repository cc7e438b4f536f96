/*
 * Drives the complete print run, sales::print::drucken, and judges it by the text extracted from
 * the PDF it writes. The fixture's own drucken creates a document, fills in the dialog state and
 * the print definition, starts the run and remembers the path of the file. The print checks are
 * registered after the tenant is set up and cleared before it is torn down.
 */
#include "sales/print/Drucklauf.h"
#include "tests/output/RecordingServices.h"
#include "tests/sales/print/Druckpruefungen.h"
#include "tests/sales/print/TexteTenant.h"

#include <QDir>
#include <QFile>

namespace mivo {
namespace {

using namespace sales::print;
using test::s;

// The fixture's documents printed to PDF by the print run itself, through the shipped
// definitions' commands and the layouts of reports/.
class BelegDrucklauf : public test::TexteBelegTenant {
protected:
    // The base class comes first, because the registration needs the open database behind db.
    void SetUp() override {
        TexteBelegTenant::SetUp();
        test::druckpruefungenRegistrieren(*db);
    }
    // druckpruefungen() refers to state outside the fixture, so it is emptied here, before the
    // base class tears the tenant down.
    void TearDown() override {
        druckpruefungen() = {};
        TexteBelegTenant::TearDown();
    }

    // Prints one document as the dialog would with the given definition; the PDF's text.
    QString drucken(int art, const char* nummer, const char* layout, int status2, bool internePositionen) {
        const qint64 auf = dokument(art, nummer);
        DruckDialogStand dialog;
        dialog.nstatus = art;
        dialog.nid = auf;
        dialog.kopfFuss = true;
        dialog.unterpos = internePositionen;
        Druckeintrag e;
        e.text = s("Druck");
        // The command is the text of a print definition, for example REPORT FORM reports\rechnung.
        // The record isn't named by number but through m.nid, which has to match dialog.nid.
        e.befehl = s("REPORT FORM reports\\%1 FOR adt_naufid=m.nid TO PRINTER").arg(s(layout));
        e.status = art;
        e.status2 = status2;
        dialog.gewaehlt = e;
        DruckKontext k;
        k.print.programFolder = s(MIVO_PROGRAM_FOLDER);
        k.print.globalSetting = [this](const QString& key) { return globals.value(key, s("0")); };
        k.nuserlogin = kUser;
        auto caller = session();
        // Passed by pointer and changed by the run: the caller suggests Beleg.pdf, but the file
        // ends up named after the document number. Read the path only after the call.
        QString datei = QDir(folder.path()).filePath(s("Beleg.pdf"));
        // The qualified name is needed because the member function of the same name hides the free
        // one.
        EXPECT_TRUE(sales::print::drucken(*caller, dialog, k, 1, 4, &datei)) << messages.shownTexts().join(s("\n")).toStdString();
        letzteDatei = datei;
        return test::pdfText(datei);
    }

    QString letzteDatei;
    test::RecordingOutputs outputs;
};

TEST_P(BelegDrucklauf, TheFourDocumentsThroughThePrintRun) {
    struct Fall {
        int art;
        const char* layout;
        int status2;
        const char* titel;
        bool preise;
    };
    // All four kinds share one number, so title, prices and payment text must differ by kind
    // alone.
    const Fall faelle[] = {{10, "angebot", 0, "Angebot AN-17/3", true},
                           {11, "auftragsbestaetigung", 0, "Auftragsbestätigung AN-17/3", true},
                           {14, "lieferschein", 0, "Lieferschein AN-17/3", false},
                           {13, "rechnung", 1, "Rechnung AN-17/3", true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.layout);
        const QString flach = flachText(drucken(f.art, "AN-17/3", f.layout, f.status2, false));
        // The hyphen and the slash of AN-17/3 are dropped in the file name.
        EXPECT_TRUE(letzteDatei.endsWith(s("AN173.pdf"))) << letzteDatei.toStdString();
        for (const char* erwartet : {"Muster Metall GmbH", "Postfach 99", "Sehr geehrter Herr Kunde,", "Antriebswelle", "Kugellager",
                                     "BLZ 123 456 78", "Seite 1 von 2"})
            EXPECT_TRUE(flach.contains(s(erwartet))) << erwartet;
        EXPECT_TRUE(flach.contains(s(f.titel)));
        EXPECT_EQ(flach.count(s("Kugellager")), 1) << "a long text like the short text is printed once";
        EXPECT_FALSE(flach.contains(s("Stornierter Flansch")));
        EXPECT_FALSE(flach.contains(s("Interne Prüfung")));
        EXPECT_EQ(flach.contains(s("1.000,00")) && flach.contains(s("190,00")) && flach.contains(s("1.190,00")), f.preise);
        // Only the invoice turns the 30 days into a date. The offer and the confirmation keep the
        // wording, and the delivery note prints neither.
        EXPECT_EQ(flach.contains(s("Zahlbar bis zum 14.02.2024 netto")), f.art == 13);
        EXPECT_EQ(flach.contains(s("Zahlbar innerhalb 30 Tagen netto")), f.art == 10 || f.art == 11);
        // The next case writes to the same file name, so a leftover PDF could be mistaken for its
        // result.
        QFile::remove(letzteDatei);
    }
}

TEST_P(BelegDrucklauf, InternalPositionsWithTheirTick) {
    // The answer has to be queued before the run, which asks while it prints.
    messages.answerMessage(1);  // the note on subtotals, shown once
    const QString flach = flachText(drucken(13, "RE-1", "rechnung", 1, true));
    EXPECT_TRUE(flach.contains(s("Interne Prüfung")));
    EXPECT_FALSE(flach.contains(s("Stornierter Flansch")));
}

INSTANTIATE_TEST_SUITE_P(Engines, BelegDrucklauf, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
