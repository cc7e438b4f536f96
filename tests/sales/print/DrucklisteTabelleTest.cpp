/*
 * Checks the table of standard print definitions and the splitting of its command texts without a
 * database or a print run. Faulty CSV text goes into the parser, which has to reject it with a
 * message pointing at the line. The shipped table is then loaded and each row's command is passed
 * through zerlegeDruckbefehl, so a row fails here if its command does not split into the parts
 * expected for its document type. The last test pins down that splitting itself with hand-written
 * commands. The tests share only the helper and the header line and can run in any order.
 */
#include "sales/print/DruckdefinitionText.h"
#include "output/Druckdefinitionen.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>
#include <stdexcept>

namespace mivo::test {
namespace {

using namespace sales::print;

// Decodes as UTF-8 because the expected messages contain umlauts, as in "größer".
QString u(const char* t) { return QString::fromUtf8(t); }

const char* const kHead = "nid;status;text;befehl;pos;status2;status3;crep;csystem;nart;lnowerid\n";

TEST(DrucklisteTabelle, ABadLineIsNamedWithFileAndLine) {
    const struct {
        const char* lines;
        const char* message;
    } cases[] = {
        {"x;10;A;DO a;1;0;0;;1111;0;0\n", "Drucktabelle ausdrucke.csv, Zeile 2: \"x\" in Spalte \"nid\" ist keine ganze Zahl"},
        {"1;10;A;DO a;1;0;0;;1111;0;0\n1;11;B;DO b;1;0;0;;1111;0;0\n", "Zeile 3: die Nummer 1 steht schon"},
        {"# note\n1;10;A;DO a;1;0;0;;11x1;0;0\n", "Zeile 3: csystem \"11x1\" darf nur 0 und 1 enthalten"},
        {"1;10;\"A;DO a;1;0;0;;1111;0;0\n", "Zeile 2:"},
        {"0;10;A;DO a;1;0;0;;1111;0;0\n", "Zeile 2: die Nummer (nid) muss größer als 0 sein"},
        {"1;10;A;;1;0;0;;1111;0;0\n", "Zeile 2: Text und Befehl dürfen nicht leer sein"},
        {"1;zehn;A;DO a;1;0;0;;1111;0;0\n", "Zeile 2: \"zehn\" in Spalte \"status\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        try {
            output::parseStandarddefinitionen(u(kHead) + u(c.lines), u("ausdrucke.csv"));
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u(c.message))) << e.what();
        }
    }
    try {
        // There are no data rows here, so the error has to come from the header alone.
        output::parseStandarddefinitionen(u("nid;status;text\n"), u("ausdrucke.csv"));
        ADD_FAILURE() << "accepted without columns";
    } catch (const std::runtime_error& e) {
        EXPECT_TRUE(QString::fromUtf8(e.what()).contains(u("Zeile 1"))) << e.what();
    }
}

TEST(DrucklisteTabelle, TheShippedTableNamesTheDocumentReports) {
    const auto rows = output::ladeStandarddefinitionen(u(MIVO_SHIPPED_AUSDRUCKE));
    // The type codes of the supplier documents, each with a print of its own.
    const QSet<int> einkauf{12, 19, 2012, 3012, 4012, 5012, 1214, 112, 119};
    QSet<int> typen;
    QSet<int> rechnungsarten;
    for (const output::Standarddefinition& d : rows) {
        typen.insert(d.status);
        // For the other types status2 is not collected; the set is compared as a whole at the end,
        // so an additional value fails as well as a missing one.
        if (d.status == 13)
            rechnungsarten.insert(d.status2);
        const Druckbefehlsteile t = zerlegeDruckbefehl(d.befehl);
        EXPECT_TRUE(d.inEdition(0) && d.inEdition(3));
        // Either a document's report over its positions, or a routine or form of the list's
        // subsystem (the dunning, the supplier reminder, the bill export, the costing prints).
        if (!t.reportForm) {
            // The comparison is case-sensitive: a row starting with "do " would fail here,
            // although the splitter accepts lower case.
            EXPECT_TRUE(d.befehl.startsWith(u("DO "))) << d.befehl.toStdString();
            continue;
        }
        EXPECT_TRUE(t.mitNid) << d.befehl.toStdString();
        // A supplier document prints its purchase positions.
        EXPECT_EQ(t.bedingung, einkauf.contains(d.status) ? u("bdt_nbesid=m.nid") : u("adt_naufid=m.nid")) << d.text.toStdString();
    }
    // Only presence is required, so the table may gain further types without breaking this.
    for (int typ : {10, 11, 13, 14, 51, -66, 9500})
        EXPECT_TRUE(typen.contains(typ)) << typ;
    for (int typ : einkauf)
        EXPECT_TRUE(typen.contains(typ)) << typ;
    EXPECT_EQ(rechnungsarten, (QSet<int>{1, 2, 3}));
}

TEST(DrucklisteTabelle, CommandTextsAreTakenApartOnce) {
    // Keywords match in any case but only as whole words: "forty" and "total_to" do not split. A
    // condition is returned only if a TO clause follows it, so "FOR total_to=1" alone gives an
    // empty one, and with " TO PRINTER" it gives "total_to=1".
    const struct {
        const char* befehl;
        bool report, nid, filter;
        const char* name;
        const char* bedingung;
        const char* ziel;
    } cases[] = {
        {"REPORT FORM reports\\rechnung FOR adt_naufid=m.nid TO PRINTER", true, true, false, "reports\\rechnung", "adt_naufid=m.nid", "PRINTER"},
        {"report form reports\\liste for akt_cfilter", true, false, true, "reports\\liste", "", ""},
        {"REPORT FORM x FOR ctext = 'to be' AND nid=M.NID TO PRINTER PROMPT", true, true, false, "x", "ctext = 'to be' AND nid=M.NID",
         "PRINTER PROMPT"},
        {"REPORT FORM x FOR [a for b] $ cname TO FILE y", true, false, false, "x", "[a for b] $ cname", "FILE y"},
        {"REPORT FORM tourplan TO PRINTER", true, false, false, "tourplan", "", "PRINTER"},
        {"REPORT FORM forty FOR total_to=1", true, false, false, "forty", "", ""},
        {"REPORT FORM forty FOR total_to=1 TO PRINTER", true, false, false, "forty", "total_to=1", "PRINTER"},
        {"DO liste WITH 3 FOR nid=m.nid TO PRINTER", false, true, false, "", "nid=m.nid", "PRINTER"},
        {"do fertigliste2 with m.nid,4", false, true, false, "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.befehl);
        const Druckbefehlsteile t = zerlegeDruckbefehl(u(c.befehl));
        EXPECT_EQ(t.reportForm, c.report);
        EXPECT_EQ(t.mitNid, c.nid);
        EXPECT_EQ(t.aktFilter, c.filter);
        EXPECT_EQ(t.reportName, u(c.name));
        EXPECT_EQ(t.bedingung, u(c.bedingung));
        EXPECT_EQ(t.ziel, u(c.ziel));
    }
    // The name may stand in the second argument when the command ends after REPORT FORM; it is cut
    // off before FOR. A command that is no report yields an empty name.
    EXPECT_EQ(reportNameVon(u("REPORT FORM"), u("reports\\x FOR a=1")), u("reports\\x"));
    EXPECT_EQ(reportNameVon(u("REPORT FORM reports\\y"), QString()), u("reports\\y"));
    EXPECT_EQ(reportNameVon(u("DO x"), QString()), QString());
}

}  // namespace
}  // namespace mivo::test
