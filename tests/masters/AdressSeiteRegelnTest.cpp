/*
 * Checks the rules behind the address page without a window or database: which captions and blocks
 * a salutation brings, how the search term is composed, how web addresses and country codes are
 * normalised, and how the list of sub-addresses is sorted. Most cases are tables of inputs with
 * expected results, and each function is called on its own. The sort test is the exception: its
 * steps work on one object and depend on their order.
 */
#include "masters/AdressSeiteRegeln.h"
#include "masters/SubadressenRegeln.h"

#include <gtest/gtest.h>

using namespace mivo::masters;

namespace {

// Two questions are kept apart. The "%" in the letter phrase decides the captions; the block also
// needs a salutation. "Sehr geehrte Frau %," with an empty salutation therefore gives the caption
// "Vorname" but no block. For employees the block shows even with a firm's phrase, while the
// captions stay "Name 1" and so on.
TEST(AdressSeiteRegeln, LayoutFollowsThePercentOfTheLetterPhrase) {
    struct Fall {
        const char* floskel;
        const char* anrede;
        bool personal;
        const char* name1;
        bool block;
    } faelle[] = {
        {"Sehr geehrte Frau %,", "Frau", false, "Vorname", true},
        {"Sehr geehrte Frau %,", "", false, "Vorname", false},  // person captions, no block
        {"Sehr geehrte Damen und Herren,", "Firma", false, "Name 1", false},
        {"Sehr geehrte Damen und Herren,", "Firma", true, "Name 1", true},  // employees always
    };
    for (const Fall& f : faelle) {
        const bool p = personenLayout(QString::fromUtf8(f.floskel));
        EXPECT_EQ(namenBeschriftung(p).name1, QString::fromUtf8(f.name1)) << f.floskel;
        EXPECT_EQ(personenBlockSichtbar(p, QString::fromUtf8(f.anrede), f.personal), f.block) << f.floskel << "/" << f.anrede;
    }
    EXPECT_EQ(namenBeschriftung(true).name2, QStringLiteral("Nachname"));
    EXPECT_EQ(namenBeschriftung(false).name3, QStringLiteral("Name 3"));
    EXPECT_EQ(personenBlockEtikett(true, false), QStringLiteral("Ansprechpartner"));
    EXPECT_EQ(personenBlockEtikett(false, true), QStringLiteral("Personal"));
    EXPECT_EQ(personenBlockEtikett(false, false), QString());
}

// For a person the term is "last, first" from trimmed parts, and the comma appears when both are
// filled: "Eva " and " Lang" give "Lang, Eva", but " Eva" alone gives "Eva". For a firm the first
// box is the term, and typing in the second must not touch it.
TEST(AdressSeiteRegeln, SearchTermWhileTyping) {
    struct Fall {
        bool person;
        bool imVornamen;  // typed in the first box, else in the second
        const char* vorname;
        const char* nachname;
        const char* erwartet;  // nullptr: left alone
    } faelle[] = {
        {true, true, "Eva ", " Lang", "Lang, Eva"},
        {true, true, " Eva", "", "Eva"},
        {true, false, "", "Lang ", "Lang"},
        {true, false, "Eva", "Lang", "Lang, Eva"},
        {false, true, "Muster GmbH", "Werk 2", "Muster GmbH"},
        {false, false, "Muster GmbH", "Werk 2", nullptr},
    };
    for (const Fall& f : faelle) {
        const QString v = QString::fromUtf8(f.vorname), n = QString::fromUtf8(f.nachname);
        const auto s = f.imVornamen ? suchbegriffBeiVorname(f.person, v, n) : suchbegriffBeiNachname(f.person, v, n);
        if (!f.erwartet)
            EXPECT_FALSE(s.has_value()) << f.vorname << "/" << f.nachname;
        else
            EXPECT_EQ(s.value_or(QStringLiteral("<nichts>")), QString::fromUtf8(f.erwartet)) << f.vorname << "/" << f.nachname;
    }
}

TEST(AdressSeiteRegeln, WebAddressGetsHttpOnlyWithoutScheme) {
    const std::pair<const char*, const char*> faelle[] = {
        {"www.beispiel.de", "http://www.beispiel.de"},
        {" https://beispiel.de/a ", "https://beispiel.de/a"},
        {"HTTP://BEISPIEL.DE", "HTTP://BEISPIEL.DE"},
        {"ftp://dateien.beispiel.de", "ftp://dateien.beispiel.de"},
        {"beispiel.de/https://x", "http://beispiel.de/https://x"},
        {"  ", ""},
    };
    for (const auto& [ein, aus] : faelle)
        EXPECT_EQ(webAdresse(QString::fromUtf8(ein)), QString::fromUtf8(aus)) << ein;
}

TEST(AdressSeiteRegeln, CountryCodesAndPoBoxDigits) {
    // Trimmed and regardless of case, DE and AT become the short codes D and A that the postcode
    // rows use. CH passes through unchanged.
    EXPECT_EQ(plzLandKuerzel(QStringLiteral(" DE ")), QStringLiteral("D"));
    EXPECT_EQ(plzLandKuerzel(QStringLiteral("at")), QStringLiteral("A"));
    EXPECT_EQ(plzLandKuerzel(QStringLiteral("CH")), QStringLiteral("CH"));
    EXPECT_TRUE(nurZiffern(QStringLiteral("70173")));
    // An empty entry passes, so a PO box postcode can be left blank. A blank between digits is
    // refused.
    EXPECT_TRUE(nurZiffern(QString()));
    EXPECT_FALSE(nurZiffern(QStringLiteral("7017a")));
    EXPECT_FALSE(nurZiffern(QStringLiteral("70 173")));
}

// A new object has column 1 and an empty direction, so the first click gives ASC and not DESC. A
// second click on the column turns it to DESC, and a click while descending leads back to ASC,
// also on a new column.
TEST(SubadressenRegeln, SortOrderAcrossClicksAndRebuilds) {
    SubadressenSortierung s;
    struct Schritt {
        int spalte;
        bool keineAenderung;
        int feld;
        const char* richtung;
    } schritte[] = {
        {0, true, 1, ""},       // a new form: column 1, ascending
        {1, false, 1, "ASC"},   // "Name" clicked twice: ascending, then descending
        {1, false, 1, "DESC"},
        {1, false, 1, "ASC"},   // any column while descending
        {1, false, 1, "DESC"},
        {2, false, 2, "ASC"},   // "Telefon" next
        {0, true, 2, "ASC"},    // rebuilt on activation: kept
        {2, false, 2, "DESC"},
        {0, true, 2, "DESC"},
        {3, false, 3, "ASC"},
    };
    // Column 0 with keineAenderung set stands for a rebuild, which must leave both field and
    // direction as they were.
    for (const Schritt& x : schritte) {
        s.anwenden(x.spalte, x.keineAenderung);
        EXPECT_EQ(s.norderfield, x.feld) << x.spalte;
        EXPECT_EQ(s.norder, QString::fromUtf8(x.richtung)) << x.spalte;
    }
}

}  // namespace
