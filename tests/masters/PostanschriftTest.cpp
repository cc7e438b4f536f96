/*
 * Checks the postal address block and the letter greeting built from an address, byte for byte.
 * The first half feeds the builder with plain structs, a salutation list and a country file, so it
 * needs no database and runs once. The second half stores addresses and goes through a session on
 * each engine, down to the routine that adds missing blocks to the anschrift table. Every line of
 * a block ends in a carriage return, the last one included, and the % in a greeting phrase stands
 * for the title and last name.
 */
#include "MastersTenant.h"

#include "masters/FehlendeAnschriften.h"
#include "masters/Postanschrift.h"
#include "platform/db/Cursor.h"

#include <vector>

using namespace mivo;
using masters::Anrede;
using masters::HauptadressNamen;
using masters::PostanschriftAdresse;
using masters::PostanschriftEinstellungen;

namespace {

// Salutations and countries every case of the table shares.
const std::vector<Anrede> kAnreden = {{1, QStringLiteral("Firma"), QStringLiteral("Sehr geehrte Damen und Herren,")},
                                      {2, QStringLiteral("Herrn"), QStringLiteral("Sehr geehrter Herr %,")},
                                      {3, QStringLiteral("Frau"), QStringLiteral("Sehr geehrte Frau %,")}};

// The base address that the cases vary: a firm with one name line, street, postcode and city.
// Every other field stays empty, so a case shows exactly the effect of what it changes.
PostanschriftAdresse firma() {
    PostanschriftAdresse a;
    a.canrede = QStringLiteral("Firma");
    a.cvname = QStringLiteral("Muster GmbH");
    a.cstrasse = QStringLiteral("Hauptstr. 1");
    a.cplz = QStringLiteral("12345");
    a.cort = QStringLiteral("Berlin");
    return a;
}

// A non-zero nadrid makes the address a contact. The first name is empty on purpose: the name line
// then starts with the salutation ("Herrn Dr." and the last name), while a contact with a first
// name is written without it.
PostanschriftAdresse ansprechpartner() {
    PostanschriftAdresse a = firma();
    a.nadrid = 1;
    a.canrede = QStringLiteral("Herrn");
    a.cvname = QString();
    a.cname = QStringLiteral("Becker");
    a.ctitel = QStringLiteral("Dr.");
    return a;
}

// One row of the table: the input address, whether the main address's names are passed along, the
// settings, and the two expected texts.
struct Fall {
    const char* name;
    PostanschriftAdresse adresse;
    bool mitHauptadresse = false;  // contacts: the main address "Muster GmbH" / "" / "Werk Süd"
    PostanschriftEinstellungen einstellungen;
    QString anschrift;
    QString anrede;
};

// Names the three switches in order: salutation line, empty line before the city, country code
// before the postcode. {} in a row turns all three off.
PostanschriftEinstellungen mit(bool anrede, bool leerzeile, bool kuerzel) { return {anrede, leerzeile, kuerzel}; }

// Works on a copy and returns it, so a row can state its difference from a base address inside the
// initialiser list.
template <class F>
PostanschriftAdresse geaendert(PostanschriftAdresse a, F f) {
    f(a);
    return a;
}

class PostanschriftTabelle : public ::testing::Test {
protected:
    void SetUp() override {
        // The third record is flagged as deleted. A lookup of "F" must therefore find nothing,
        // which the row "code the table lacks" relies on.
        ASSERT_TRUE(test::writeDbf(dir.filePath(QStringLiteral("laender.dbf")), {{"LAN_LKZ", 'C', 10}, {"LAN_CLAND", 'C', 35}},
                                   {{false, {"DE", "Deutschland"}}, {false, {"NL", "Niederlande"}}, {true, {"F", "Gelöscht"}}}));
        laender = masters::Laendertabelle::aus(dir.filePath(QStringLiteral("laender.dbf")));
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // loaded table.
        ASSERT_NE(laender, nullptr);
    }
    QTemporaryDir dir;
    std::shared_ptr<const masters::Laendertabelle> laender;
};

// The country rows follow one order. A country name wins over the code, and without a name the
// code is looked up trimmed and in upper case, so " nl" gives "Niederlande". The name "DEUTSCHLAND
// " and the code "D" add no line, but "DE" is found in the table and does print "Deutschland".
TEST_F(PostanschriftTabelle, EdgeCasesGiveTheseBytes) {
    // The greeting expected wherever the firm phrase applies. It contains no %, so no name is
    // filled in.
    const QString firmaGruss = QStringLiteral("Sehr geehrte Damen und Herren,");
    const std::vector<Fall> faelle = {
        {"firm with name lines 1 and 3", geaendert(firma(), [](auto& a) { a.czus1 = QStringLiteral("Werk Süd"); }), false,
         {}, QStringLiteral("Muster GmbH\rWerk Süd\rHauptstr. 1\r12345 Berlin\r"), firmaGruss},
        {"person with degree and title",
         geaendert(firma(),
                   [](auto& a) {
                       // Shows which parts go where: the block's name line has degree, title,
                       // first and last name, while the greeting takes just title and last name.
                       // The salutation "Frau" selects the phrase and is not printed in the block.
                       a.canrede = QStringLiteral("Frau");
                       a.cakgr = QStringLiteral("Dipl. Ing.");
                       a.ctitel = QStringLiteral("Dr.");
                       a.cvname = QStringLiteral("Anna");
                       a.cname = QStringLiteral("Schmidt");
                   }),
         false, {}, QStringLiteral("Dipl. Ing. Dr. Anna Schmidt\rHauptstr. 1\r12345 Berlin\r"),
         QStringLiteral("Sehr geehrte Frau Dr. Schmidt,")},
        {"person without degree and title",
         geaendert(firma(),
                   [](auto& a) {
                       // Empty degree and title must leave no stray blanks, neither at the start
                       // of the name line nor in the greeting.
                       a.canrede = QStringLiteral("Herrn");
                       a.cvname = QStringLiteral("Hans");
                       a.cname = QStringLiteral("Meier");
                   }),
         false, {}, QStringLiteral("Hans Meier\rHauptstr. 1\r12345 Berlin\r"), QStringLiteral("Sehr geehrter Herr Meier,")},
        {"contact without first name", ansprechpartner(), true, {},
         QStringLiteral("Muster GmbH\rWerk Süd\rHerrn Dr. Becker\rHauptstr. 1\r12345 Berlin\r"),
         QStringLiteral("Sehr geehrter Herr Dr. Becker,")},
        {"contact whose main address is gone",
         geaendert(ansprechpartner(),
                   [](auto& a) {
                       // nadrid is still set but no main names are passed, so the block begins
                       // with the contact's own name line. As a first name is present, "Frau" is
                       // left out of it.
                       a.canrede = QStringLiteral("Frau");
                       a.ctitel = QString();
                       a.cvname = QStringLiteral("Eva");
                       a.cname = QStringLiteral("Lang");
                   }),
         false, {}, QStringLiteral("Eva Lang\rHauptstr. 1\r12345 Berlin\r"), QStringLiteral("Sehr geehrte Frau Lang,")},
        {"PO box instead of the street",
         geaendert(firma(),
                   [](auto& a) {
                       // The PO box brings its own postcode: 12001 replaces the street postcode
                       // 12345, while the city stays.
                       a.cstrasse = QString();
                       a.cpostf = QStringLiteral("1234");
                       a.cpplz = QStringLiteral("12001");
                   }),
         false, {}, QStringLiteral("Muster GmbH\rPostfach 1234\r12001 Berlin\r"), firmaGruss},
        {"PO box postcode without number",
         geaendert(firma(),
                   [](auto& a) {
                       // The PO box postcode alone is enough for the "Postfach" line, which then
                       // ends without a number or trailing blank.
                       a.cstrasse = QString();
                       a.cpplz = QStringLiteral("12001");
                   }),
         false, {}, QStringLiteral("Muster GmbH\rPostfach\r12001 Berlin\r"), firmaGruss},
        {"empty line between street and city", firma(), false, mit(false, true, false),
         QStringLiteral("Muster GmbH\rHauptstr. 1\r\r12345 Berlin\r"), firmaGruss},
        {"empty line also without a street", geaendert(firma(), [](auto& a) { a.cstrasse = QString(); }), false,
         mit(false, true, false), QStringLiteral("Muster GmbH\r\r12345 Berlin\r"), firmaGruss},
        {"country code before postcode and city",
         geaendert(firma(),
                   [](auto& a) {
                       // With the code switched on, "D" is printed as stored in front of the
                       // postcode, and the country name "Frankreich" no longer gets a line of its
                       // own.
                       a.cland = QStringLiteral("D");
                       a.clandlang = QStringLiteral("Frankreich");
                   }),
         false, mit(false, false, true), QStringLiteral("Muster GmbH\rHauptstr. 1\rD - 12345 Berlin\r"), firmaGruss},
        {"country name Deutschland", geaendert(firma(), [](auto& a) { a.clandlang = QStringLiteral("DEUTSCHLAND "); }),
         false, {}, QStringLiteral("Muster GmbH\rHauptstr. 1\r12345 Berlin\r"), firmaGruss},
        {"code D without name", geaendert(firma(), [](auto& a) { a.cland = QStringLiteral("D"); }), false, {},
         QStringLiteral("Muster GmbH\rHauptstr. 1\r12345 Berlin\r"), firmaGruss},
        {"code DE looked up", geaendert(firma(), [](auto& a) { a.cland = QStringLiteral("DE"); }), false, {},
         QStringLiteral("Muster GmbH\rHauptstr. 1\r12345 Berlin\rDeutschland\r"), firmaGruss},
        {"lower-case code looked up in upper case", geaendert(firma(), [](auto& a) { a.cland = QStringLiteral(" nl"); }),
         false, {}, QStringLiteral("Muster GmbH\rHauptstr. 1\r12345 Berlin\rNiederlande\r"), firmaGruss},
        {"code the table lacks", geaendert(firma(), [](auto& a) { a.cland = QStringLiteral("F"); }), false, {},
         QStringLiteral("Muster GmbH\rHauptstr. 1\r12345 Berlin\r"), firmaGruss},
        {"country name wins over the code",
         geaendert(firma(),
                   [](auto& a) {
                       // "NL" would be found as "Niederlande", yet the name given in the address
                       // is used, with its leading blank removed.
                       a.cland = QStringLiteral("NL");
                       a.clandlang = QStringLiteral(" Holland");
                   }),
         false, {}, QStringLiteral("Muster GmbH\rHauptstr. 1\r12345 Berlin\rHolland\r"), firmaGruss},
        {"salutation line of a main address", firma(), false, mit(true, false, false),
         QStringLiteral("Firma\rMuster GmbH\rHauptstr. 1\r12345 Berlin\r"), firmaGruss},
        {"no salutation line for a contact", ansprechpartner(), true, mit(true, false, false),
         QStringLiteral("Muster GmbH\rWerk Süd\rHerrn Dr. Becker\rHauptstr. 1\r12345 Berlin\r"),
         QStringLiteral("Sehr geehrter Herr Dr. Becker,")},
        {"three blanks become two", geaendert(firma(), [](auto& a) { a.cvname = QStringLiteral("Muster   GmbH  "); }), false,
         {}, QStringLiteral("Muster  GmbH\rHauptstr. 1\r12345 Berlin\r"), firmaGruss},
        {"unknown salutation of a main address", geaendert(firma(), [](auto& a) { a.canrede = QStringLiteral("Herr"); }),
         false, {}, QStringLiteral("Muster GmbH\rHauptstr. 1\r12345 Berlin\r"), firmaGruss},
    };
    // The middle name line is empty, and the expected blocks go straight from the first to the
    // third line with no gap.
    const HauptadressNamen haupt{QStringLiteral("Muster GmbH"), QString(), QStringLiteral("Werk Süd")};
    for (const Fall& f : faelle) {
        // Built anew for each row because the settings go into the constructor, while the
        // salutations and the country table are the same throughout.
        const masters::Postanschriften bauer(kAnreden, laender, f.einstellungen);
        // A null pointer stands for "no main address known", which covers both main addresses and
        // contacts whose main address is gone.
        const masters::PostanschriftErgebnis r = bauer.bauen(f.adresse, f.mitHauptadresse ? &haupt : nullptr);
        // Whole strings are compared, so blanks count too: three blanks inside a name shrink to
        // two, not to one, and trailing ones vanish.
        EXPECT_EQ(r.anschrift, f.anschrift) << f.name;
        EXPECT_EQ(r.anrede, f.anrede) << f.name;
    }
}

// With an empty salutation list "Frau" cannot be recognised as a person. The two name fields then
// become separate lines, as for a firm, instead of one joined name, and the greeting is empty
// because there is no phrase to take.
TEST_F(PostanschriftTabelle, WithoutSalutationsAMainAddressTakesTheFirmLayout) {
    PostanschriftAdresse a = firma();
    a.canrede = QStringLiteral("Frau");
    a.cname = QStringLiteral("Schmidt");
    const masters::PostanschriftErgebnis r = masters::Postanschriften({}, nullptr, {}).bauen(a, nullptr);
    EXPECT_EQ(r.anschrift, QStringLiteral("Muster GmbH\rSchmidt\rHauptstr. 1\r12345 Berlin\r"));
    EXPECT_EQ(r.anrede, QString());
}

// A file that cannot be found gives a null table, not an error, and the builder has to accept that
// null. The code "NL" then adds no line, although the same code does with the table loaded.
TEST_F(PostanschriftTabelle, AMissingCountryFileGivesNoCountryLine) {
    EXPECT_EQ(masters::Laendertabelle::aus(dir.filePath(QStringLiteral("fehlt.dbf"))), nullptr);
    PostanschriftAdresse a = firma();
    a.cland = QStringLiteral("NL");
    EXPECT_EQ(masters::Postanschriften(kAnreden, nullptr, {}).bauen(a, nullptr).anschrift,
              QStringLiteral("Muster GmbH\rHauptstr. 1\r12345 Berlin\r"));
}

// The routine over a session and over stored ids, on both engines.
class PostanschriftSitzung : public test::MastersTenant {
protected:
    // The base SetUp creates the database and the shipped-data folder, so it has to run before the
    // rows and the country file are written. The main address must be inserted before the contact,
    // which stores its id.
    void SetUp() override {
        MastersTenant::SetUp();
        salutation(QStringLiteral("Firma"), QStringLiteral("Sehr geehrte Damen und Herren,"));
        // The id is kept so that a test can check which salutation row the routine stopped on.
        herrn = salutation(QStringLiteral("Herrn"), QStringLiteral("Sehr geehrter Herr %,"));
        shipCountries({{"NL", "Niederlande"}});
        haupt = address({{QStringLiteral("adr_cvname"), QStringLiteral("Muster GmbH")},
                         {QStringLiteral("adr_canrede"), QStringLiteral("Firma")},
                         {QStringLiteral("adr_cstrasse"), QStringLiteral("Hauptstr. 1")},
                         {QStringLiteral("adr_cplz"), QStringLiteral("12345")},
                         {QStringLiteral("adr_cort"), QStringLiteral("Berlin")},
                         {QStringLiteral("adr_cland"), QStringLiteral("NL")}});
        // The contact has no country code of its own. Its block is expected without a country line
        // although its main address has "NL", so the country is not inherited.
        kontakt = address({{QStringLiteral("adr_nadrid"), haupt},
                           {QStringLiteral("adr_canrede"), QStringLiteral("Herrn")},
                           {QStringLiteral("adr_cvname"), QStringLiteral("Jan")},
                           {QStringLiteral("adr_cname"), QStringLiteral("de Vries")},
                           {QStringLiteral("adr_cstrasse"), QStringLiteral("Hauptstr. 1")},
                           {QStringLiteral("adr_cplz"), QStringLiteral("12345")},
                           {QStringLiteral("adr_cort"), QStringLiteral("Berlin")}});
    }
    qint64 herrn = 0, haupt = 0, kontakt = 0;
};

// Both ids go through one session and the same two output strings, so the second call must replace
// the first block completely. The contact's block is headed by the main address's name line, which
// the routine has to fetch through adr_nadrid.
TEST_P(PostanschriftSitzung, StoredIdsBuildTheirBlocks) {
    auto s = session();
    QString anschrift, anrede;
    masters::postanschrift(*s, anschrift, anrede, haupt);
    EXPECT_EQ(anschrift, QStringLiteral("Muster GmbH\rHauptstr. 1\r12345 Berlin\rNiederlande\r"));
    EXPECT_EQ(anrede, QStringLiteral("Sehr geehrte Damen und Herren,"));

    masters::postanschrift(*s, anschrift, anrede, kontakt);
    EXPECT_EQ(anschrift, QStringLiteral("Muster GmbH\rJan de Vries\rHauptstr. 1\r12345 Berlin\r"));
    EXPECT_EQ(anrede, QStringLiteral("Sehr geehrter Herr de Vries,"));
    // The test never opens this cursor itself, so finding it shows a side effect on the caller's
    // session. It must stand on "Herrn", the salutation of the last address built.
    const db::Cursor* anreden = s->cursor(QStringLiteral("anrede"));
    ASSERT_NE(anreden, nullptr) << "the salutations are opened in the caller's session";
    EXPECT_EQ(anreden->id(), herrn) << "and left on the salutation used";
}

// Without an id the routine works on the current row of the session's open adresse cursor and has
// to read the values in the buffer, not those in the database.
TEST_P(PostanschriftSitzung, TheBufferedRowCountsWithItsUnsavedEdits) {
    auto s = session();
    db::Cursor& c = s->openTable(QStringLiteral("adresse"), QStringLiteral("adresse"),
                                 db::OpenSpec::byKey(QStringLiteral("adr_nid"), kontakt));
    // The cursor has to stand on the row before setValue() can change it.
    ASSERT_TRUE(c.first());
    // Emptying the first name switches the name line to the form with the salutation, and the
    // added title appears in both texts. Neither edit is saved, so a block built from the stored
    // row would still show the first name.
    c.setValue(QStringLiteral("adr_cvname"), QString());
    c.setValue(QStringLiteral("adr_ctitel"), QStringLiteral("Dr."));
    QString anschrift, anrede;
    masters::postanschrift(*s, anschrift, anrede);
    EXPECT_EQ(anschrift, QStringLiteral("Muster GmbH\rHerrn Dr. de Vries\rHauptstr. 1\r12345 Berlin\r"));
    EXPECT_EQ(anrede, QStringLiteral("Sehr geehrter Herr Dr. de Vries,"));

    // The main address deleted: its name lines go, the contact's own lines stay.
    db->exec(QStringLiteral("UPDATE adresse SET row_deleted = ? WHERE adr_nid = ?"), {true, haupt});
    // The same session is used again after the main address was marked deleted behind its back.
    // The expected block has lost the main address's name line, so its state must be read anew,
    // while the unsaved edits of the contact still count.
    masters::postanschrift(*s, anschrift, anrede);
    EXPECT_EQ(anschrift, QStringLiteral("Herrn Dr. de Vries\rHauptstr. 1\r12345 Berlin\r"));
}

// Both strings start as "alt", so the test sees that each is really assigned: the block becomes
// empty and the greeting falls back to the firm phrase. An id that does not exist brings up no
// message and stores nothing.
TEST_P(PostanschriftSitzung, AnUnknownIdGivesAnEmptyBlockAndTheFirmPhrase) {
    auto s = session();
    QString anschrift = QStringLiteral("alt"), anrede = QStringLiteral("alt");
    masters::postanschrift(*s, anschrift, anrede, 4711);
    EXPECT_EQ(anschrift, QString());
    EXPECT_EQ(anrede, QStringLiteral("Sehr geehrte Damen und Herren,"));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM anschrift")), 0);
}

// Runs the routine three times on the same data: refused, accepted, and accepted with nothing left
// to do. The return value is the number of blocks added.
TEST_P(PostanschriftSitzung, MissingBlocksAreBuiltOnlyAfterYes) {
    // A block with ans_nstans 2 for the main address. The later queries look for postal blocks
    // under ans_nstans 0, so this row must not make the address count as complete.
    insert(QStringLiteral("anschrift"), QStringLiteral("ans_nid"),
           {{QStringLiteral("ans_nadrid"), haupt}, {QStringLiteral("ans_nstans"), 2}, {QStringLiteral("ans_mans"), QStringLiteral("Lager")}});
    // The scripted answer has to be in place before the call, because the routine asks its
    // question while it runs.
    messages.answerMessage(frame::ResultNo);
    EXPECT_EQ(masters::fehlendeAnschriftenErgaenzen(*db), 0);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front().text, QStringLiteral("Möchten Sie die Anschriften aktualisieren"));
    // The one row left is the delivery block inserted above.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM anschrift")), 1) << "No writes nothing";

    messages.answerMessage(frame::ResultYes);
    // Two addresses lack a postal block, the main address and the contact, so the result is 2. If
    // the delivery block counted, it would be 1.
    EXPECT_EQ(masters::fehlendeAnschriftenErgaenzen(*db), 2) << "a delivery block is no postal block";
    // The stored text must equal what the session routine builds for the same contact, carriage
    // returns included.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ans_mans FROM anschrift WHERE ans_nadrid = ? AND ans_nstans = 0"), {kontakt}).toString(),
              QStringLiteral("Muster GmbH\rJan de Vries\rHauptstr. 1\r12345 Berlin\r"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ans_cbranrede FROM anschrift WHERE ans_nadrid = ? AND ans_nstans = 0"), {kontakt})
                  .toString(),
              QStringLiteral("Sehr geehrter Herr de Vries,"));
    // Counts the new blocks by their flag as well: both carry ans_lsbrief set to true.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM anschrift WHERE ans_nstans = 0 AND ans_lsbrief = ?"), {true}), 2);

    messages.answerMessage(frame::ResultYes);
    // The answer is Yes again, so 0 comes from the search finding no gap and not from a refusal. A
    // repeated run adds no duplicates.
    EXPECT_EQ(masters::fehlendeAnschriftenErgaenzen(*db), 0) << "every address has its block now";
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(QStringLiteral(" | ")).toStdString();
}

// Just the session tests are repeated for each engine. The table tests use TEST_F and touch no
// database.
INSTANTIATE_TEST_SUITE_P(Engines, PostanschriftSitzung, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
