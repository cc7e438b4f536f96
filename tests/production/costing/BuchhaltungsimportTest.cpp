/*
 * Tests the bookkeeping import on two levels: amount parsing, file reading and key filling on data
 * in memory, then whole costing runs with import files in place. The fixture writes import1.csv
 * after the base set-up; a test may add a second file or overwrite the first, and has to adjust
 * basis before rechnen(), whose sums and list lines it then compares.
 */
#include "production/costing/KostenquellenImport.h"
#include "tests/production/costing/KostenquellenTenant.h"

namespace mivo::test {
namespace {

using production::costing::quellen::Importzeile;

// Dots are dropped and the comma becomes the decimal point. Blanks around the number are accepted,
// but not between sign and digits, and an empty text is 0 rather than a failure.
TEST(Importbetrag, DezimalkommaUndTausenderpunkte) {
    struct Fall {
        const char* text;
        const char* erwartet;  // nullptr: not a number
    };
    for (const Fall& f : {Fall{"1.234,56", "1234.56"}, Fall{" -12,5 ", "-12.5"}, Fall{"1.000.000", "1000000"}, Fall{"", "0"},
                          Fall{",75", "0.75"}, Fall{"12a", nullptr}, Fall{"1,2,3", nullptr}, Fall{"1E3", nullptr}, Fall{"- 5", nullptr}}) {
        SCOPED_TRACE(f.text);
        const auto b = production::costing::quellen::importBetrag(s(f.text));
        if (f.erwartet)
            EXPECT_EQ(b, dz(f.erwartet));
        else
            EXPECT_FALSE(b);
    }
}

TEST(Importdatei, FelderInAnfuehrungszeichenUndCp1252) {
    std::vector<Importzeile> zeilen;
    QString fehler;
    // Doubled quotes stand for one quote, a semicolon inside quotes does not split the field, and
    // the byte fc is the Cp1252 ü.
    ASSERT_TRUE(production::costing::quellen::importLesen(
        QByteArray("\"R4711\";\"Stahl; gebogen \"\"U\"\"\";;A3400;Material;;;;;;1.234,56;EUR;;;;;;;;\r\n\r\n;Gr\xfc" "n;;A3100\r\n"), zeilen, fehler))
        << fehler.toStdString();
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0].text, s("Stahl; gebogen \"U\""));
    EXPECT_EQ(zeilen[0].betrag, s("1.234,56"));
    // The blank second line yields no row but is still counted, so messages can name the line as
    // it stands in the file.
    EXPECT_EQ(zeilen[1].zeile, 3);
    EXPECT_EQ(zeilen[1].text, s("Grün"));
    EXPECT_EQ(zeilen[1].konto, s("A3100"));
    EXPECT_TRUE(zeilen[1].betrag.isEmpty());

    // The first text leaves a quote open in its second line, the second has 19 filled fields. The
    // readable line before the open quote is not kept either: z stays empty.
    for (const char* kaputt : {"R1;ok\n\"R2;offen\n", "R1;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;18\n"}) {
        SCOPED_TRACE(kaputt);
        std::vector<Importzeile> z;
        EXPECT_FALSE(production::costing::quellen::importLesen(QByteArray(kaputt), z, fehler));
        EXPECT_TRUE(z.empty());
        EXPECT_TRUE(fehler.startsWith(s("Zeile "))) << fehler.toStdString();
    }
}

// The first row has no key above it and stays blank. X9 keeps its own key but is not handed down,
// so the last row gets R4711 again.
TEST(Importdatei, AuftragsschluesselWirdNachUntenAufgefuellt) {
    std::vector<Importzeile> z(5);
    const char* schluessel[] = {"", "R4711", "", "X9", ""};
    for (int i = 0; i < 5; ++i)
        z[std::size_t(i)].auftrag = s(schluessel[i]);
    production::costing::quellen::auftragAuffuellen(z);
    const char* erwartet[] = {"", "R4711", "R4711", "X9", "R4711"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(z[std::size_t(i)].auftrag, s(erwartet[i])) << i;
}

class Buchhaltungsimport : public KostenquellenTenant {
public:
    void SetUp() override {
        KostenquellenTenant::SetUp();
        // The two rows without a key belong to R4711. R47111 would slip in if keys were compared
        // by their beginning only, and the unreadable amount under R4712 must not disturb the
        // costing of R4711.
        importdatei("import1.csv",
                    "R4711;Blech;;A3400;Material;;;;;;1.234,56;EUR\r\n"
                    ";Verzinken;;A3100;Fremdleistung;;;;;;100,00;EUR\r\n"
                    ";Porto;;B100;Sonstiges;;;;;;50;EUR\r\n"
                    "R47111;Anderer Auftrag;;A3400;Material;;;;;;999,00;EUR\r\n"
                    "R4712;Anderer Auftrag;;A3400;Material;;;;;;kaputt;EUR\r\n");
    }
};

// The rows of the order count by account; the import replaces the order's own sources, and
// what it discards (the stock postings) leaves the list.
TEST_P(Buchhaltungsimport, ZeilenDesAuftragsNachKonto) {
    global("ablager", "1");
    global("besbuchen", "1");
    const qint64 pos = kostenposition("1", "1");
    insert("lagerbewegungen", "lag_nid",
           {{s("lag_nartid"), artikel("Blech")}, {s("lag_nadtid"), pos}, {s("lag_nmenge"), -1}, {s("lag_nek"), 10}, {s("lag_dldate"), QDate(2026, 3, 2)}});
    // The second file continues the first: its leading row still belongs to the last key, R4712.
    importdatei("import2.csv", ";Nachtrag;;A3400;Material;;;;;;0,44\r\nR4711;Fracht;;B200;;;;;;;5,00\r\n");

    const Lauf l = rechnen();
    EXPECT_TRUE(l.summen.limport);
    // Three rows come from the first file and one, Fracht, from the second.
    EXPECT_EQ(l.anzahl("Import"), 4);
    EXPECT_EQ(l.anzahl("Lagerabbuchung"), 0);
    // The sum of the stock postings stays at 1 × 10.00 although their line has left the list.
    EXPECT_EQ(l.summen.nlager, dz("10.00"));
    // With the 0,44 of Nachtrag counted by mistake this would be 1235.00.
    EXPECT_EQ(l.summen.nistmat, dz("1234.56"));
    EXPECT_EQ(l.summen.nistfremd, dz("100.00"));
    // Both B accounts end up here: 50 from Porto and 5,00 from Fracht, which has no group text.
    EXPECT_EQ(l.summen.nistsonst, dz("55.00"));
    EXPECT_EQ(l.summen.nistmat_netto, dz("0"));
    EXPECT_EQ(l.istGesamt(), l.listenGesamt());
    EXPECT_EQ(l.details[0].gruppe, s("Material"));
    EXPECT_EQ(l.details[0].art, 5);

    // With this flag set the same files are left out of the run.
    basis.aufruf.limport2 = true;
    EXPECT_FALSE(rechnen().summen.limport);
}

// A document the files do not hold is costed from its own data.
TEST_P(Buchhaltungsimport, GiltNurFuerDieEnthaltenenAuftraege) {
    // The call's key and the family both have to name the new document, or the run would mix two
    // orders.
    basis.aufruf.nid = beleg(11, {{s("auf_cfaufnr"), s("4713")}});
    basis.familie = {{basis.aufruf.nid, 11, 1}};
    kostenzeile({{s("maf_naufid"), basis.aufruf.nid}, {s("maf_nmenge"), 1}, {s("maf_npreis"), s("80.00")}});
    const Lauf l = rechnen();
    EXPECT_FALSE(l.summen.limport);
    EXPECT_EQ(l.summen.nistmat, dz("80.00"));
    // An order that is absent from the files is no error, so nothing is told.
    EXPECT_TRUE(messages.shownTexts().isEmpty());
}

// A broken amount of the order or a broken line keeps the import out, told in German; so does a
// document that does not exist.
TEST_P(Buchhaltungsimport, FehlerhafteDateiZaehltNicht) {
    // In the first case the order's own amount is unreadable; in the second its rows are fine, but
    // a broken line elsewhere spoils the file; in the third no document has the key.
    struct Fall {
        const char* name;
        const char* nummer;
        QByteArray zusatz;
        const char* meldung;
    };
    for (const Fall& f : {Fall{"Betrag", "4712", {}, "Betrag „kaputt“ (Zeile 5)"},
                          Fall{"Zeile", "4711", "\"R4711;offen\r\n", "Zeile 6: ein Anführungszeichen ist nicht geschlossen"},
                          Fall{"Auftrag", nullptr, {}, "Auftrag nicht gefunden"}}) {
        SCOPED_TRACE(f.name);
        importdatei("import1.csv",
                    QByteArray("R4711;Blech;;A3400;Material;;;;;;1.234,56\r\n;x;;A3400;;;;;;;1\r\n;y;;A3400;;;;;;;1\r\n;z;;A3400;;;;;;;1\r\n"
                               "R4712;Anderer Auftrag;;A3400;Material;;;;;;kaputt\r\n") +
                        f.zusatz);
        // The new constant already hides the method of the same name here, hence this->.
        const qint64 beleg = f.nummer ? this->beleg(11, {{s("auf_cfaufnr"), s(f.nummer)}}) : 987654;
        basis.aufruf.nid = beleg;
        basis.familie = {{beleg, 11, 1}};
        kostenzeile({{s("maf_naufid"), beleg}, {s("maf_nmenge"), 1}, {s("maf_npreis"), s("80.00")}});
        // Messages pile up over the loop, so the count before the run shows that exactly one was
        // added.
        const auto vorher = messages.shownTexts().size();
        const Lauf l = rechnen();
        EXPECT_FALSE(l.summen.limport);
        EXPECT_EQ(l.anzahl("Import"), 0);
        // Without the import the order's own cost line counts, 1 × 80.00.
        EXPECT_EQ(l.summen.nistmat, dz("80.00"));
        ASSERT_EQ(messages.shownTexts().size(), vorher + 1);
        EXPECT_TRUE(messages.shownTexts().last().contains(s(f.meldung))) << messages.shownTexts().last().toStdString();
    }
}

// Repeats the fixture's tests for each engine; the plain TEST cases above run once.
INSTANTIATE_TEST_SUITE_P(Engines, Buchhaltungsimport, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
