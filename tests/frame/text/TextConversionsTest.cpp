#include "frame/text/DialNumber.h"
#include "frame/text/FieldCaption.h"
#include "frame/text/LongDate.h"
#include "frame/text/NumberWords.h"
#include "frame/text/PersonName.h"
#include "frame/text/SpreadsheetColumn.h"
#include "frame/text/Transliteration.h"

#include <gtest/gtest.h>

#include <QHash>

using namespace mivo::frame;

namespace {

struct WordsCase {
    double amount;
    const char* words;
};

TEST(NumberWords, WritesAmountsAcrossTheWholeRange) {
    const WordsCase cases[] = {
        {0, "null"},
        {0.4, "null"},
        {-0.4, "null"},
        {1, "eins"},
        {7, "sieben"},
        {10, "zehn"},
        {11, "elf"},
        {17, "siebzehn"},
        {21, "einundzwanzig"},
        {30, "dreißig"},
        {45, "fünfundvierzig"},
        {66, "sechsundsechzig"},
        {77, "siebenundsiebzig"},
        {99, "neunundneunzig"},
        {100, "einhundert"},
        {101, "einhunderteins"},
        {125, "einhundertfünfundzwanzig"},
        {200, "zweihundert"},
        {999, "neunhundertneunundneunzig"},
        {1000, "tausend"},
        {999.6, "eintausend"},
        {1000.4, "eintausend"},
        {1001, "eintausendeins"},
        {2.5, "drei"},
        {12345, "zwölftausenddreihundertfünfundvierzig"},
        {21000, "einundzwanzigtausend"},
        {25000, "fünfundzwanzigtausend"},
        {101000, "einhunderteintausend"},
        {1000000, "einemillion"},
        {1001001, "einemillioneintausendeins"},
        {2000000, "zweimillionen"},
        {101000000, "einhunderteinmillionen"},
        {1000000000, "einemilliarde"},
        {1000001000, "einemilliardeeintausend"},
        {9999999999, "neunmilliardenneunhundertneunundneunzigmillionen"
                     "neunhundertneunundneunzigtausendneunhundertneunundneunzig"},
        {-21, "minuseinundzwanzig"},
        {1e13, ""},
    };
    for (const WordsCase& c : cases)
        EXPECT_EQ(Zahlen_in_Worte(c.amount), QString::fromUtf8(c.words)) << c.amount;
}

TEST(NumberWords, SpellsDigitsWithHyphens) {
    const WordsCase cases[] = {
        {405, "vier-null-fünf"},
        {7, "sieben"},
        {12.9, "eins-zwei"},
        {-405.7, "-vier-null-fünf"},
        {-0.5, "null"},
        {1000000, "eins-null-null-null-null-null-null"},
    };
    for (const WordsCase& c : cases)
        EXPECT_EQ(Zahlen_mit_Bindestrich(c.amount), QString::fromUtf8(c.words)) << c.amount;
}

struct TextCase {
    const char* input;
    const char* field;
    const char* expected;
};

TEST(Transliteration, SpellsOutGermanTextAndAddressFields) {
    const TextCase cases[] = {
        {"Jäger-Müller", "", "Jaeger Mueller"},
        {"Hauptstr. 5", "", "Hauptstrasse 5"},
        {"Str. des 17. Juni", "", "Strasse des 17. Juni"},
        {"Äpfel Öfen Übel Straße", "", "Aepfel Oefen Uebel Strasse"},
        {"a/b\\c", "", "abc"},
        {"  viel    Platz   hier  ", "", "viel Platz hier"},
        {"Deutschland", "country", "GM"},
        {"D", "country", "GM"},
        {"", "country", "GM"},
        {"Dänemark", "country", ""},
        {"Österreich", "country", ""},
        {"Herrn", "gender", "M"},
        {"Frau Dr.", "gender", "F"},
        {"Firma", "gender", ""},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(amerikanisch(QString::fromUtf8(c.input), QString::fromUtf8(c.field)),
                  QString::fromUtf8(c.expected))
            << c.input << " / " << c.field;
}

TEST(Transliteration, DatesBecomeNumbers) {
    EXPECT_EQ(amerikanisch(QDate(2025, 3, 7)), 20250307);
    EXPECT_EQ(amerikanisch(QDateTime(QDate(1999, 12, 31), QTime(23, 59))), 19991231);
    EXPECT_EQ(amerikanisch(QDate()), 0);
}

TEST(Transliteration, ComparisonKeys) {
    EXPECT_EQ(vergleich(QStringLiteral("Jäger-Müller GmbH")), QStringLiteral("JAEGERMUELLERGMBH"));
    EXPECT_EQ(vergleich2(QStringLiteral("Dr. Müller")), QStringLiteral("MUELLER"));
    EXPECT_EQ(vergleich2(QStringLiteral("Prof. Dr. med. Weiß")), QStringLiteral("WEISS"));
    EXPECT_EQ(vergleich(QStringLiteral("Dr. Müller")), QStringLiteral("DR.MUELLER"));
}

TEST(DialNumber, KeepsDiallingDigitsPaddedTo40) {
    const TextCase cases[] = {
        {"+49 (0) 7121/123-45", "", "+490712112345"},
        {"*31#", "", "*31"},
        {"Tel.: 0 30 - 12 34", "", "0301234"},
    };
    for (const TextCase& c : cases) {
        const QString result = ctrim(QString::fromUtf8(c.input));
        EXPECT_EQ(result.size(), dialNumberWidth);
        EXPECT_EQ(result.trimmed(), QString::fromUtf8(c.expected)) << c.input;
    }
    EXPECT_EQ(ctrim(QString(50, QLatin1Char('1'))), QString(40, QLatin1Char('1')));
    EXPECT_EQ(ctrim(QStringLiteral("   ")), QStringLiteral("   "));
    EXPECT_EQ(ctrim(QString()), QStringLiteral(""));
}

class FakeCaptions : public FieldCaptionProvider {
public:
    QHash<QString, QString> captions;
    QString caption(const QString& fieldName) const override { return captions.value(fieldName); }
};

TEST(FieldCaption, FixedSuffixesStoredCaptionsAndComputedColumns) {
    FakeCaptions fake;
    fake.captions = {{QStringLiteral("art_cnr"), QStringLiteral("Artikelnummer")},
                     {QStringLiteral("auf_nid"), QStringLiteral("Auftrag (nie gezeigt)")},
                     {QStringLiteral("_summe"), QString()}};
    setFieldCaptionProvider(&fake);
    const TextCase cases[] = {
        {"auf_nid", "", "ID"},
        {"AUF_NID", "", "ID"},
        {"art_cbez", "", "Bezeichnung"},
        {"art_npreis", "", "Preis"},
        {"art_ckbez", "", "Kurzbezeichnung"},
        {"art_nvpe", "", "VPE"},
        {"x_adr_ckdnr2", "", "Adress-Nr."},
        {"ART_CNR", "", "Artikelnummer"},
        {"art_cfrei", "", "art_cfrei"},
        {"_summe", "", "Summe"},
        {"_netto summe", "", "Netto Summe"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(feldname(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
    setFieldCaptionProvider(nullptr);
    EXPECT_EQ(feldname(QStringLiteral("art_cnr")), QStringLiteral("art_cnr"));
}

TEST(SpreadsheetColumn, LettersCountFromOne) {
    const std::pair<int, const char*> cases[] = {{1, "A"},   {26, "Z"},   {27, "AA"},
                                                 {52, "AZ"}, {53, "BA"},  {702, "ZZ"},
                                                 {703, "AAA"}, {0, ""}, {-3, ""}};
    for (const auto& [n, letters] : cases)
        EXPECT_EQ(xlbereich(n), QString::fromLatin1(letters)) << n;
}

TEST(LongDate, DayMonthNameYear) {
    EXPECT_EQ(datumlang(QDate(2025, 3, 5)), QStringLiteral("5. März 2025"));
    EXPECT_EQ(datumlang(QDate(2024, 12, 24)), QStringLiteral("24. Dezember 2024"));
    EXPECT_EQ(datumlang(QDate(2026, 1, 1)), QStringLiteral("1. Januar 2026"));
    EXPECT_FALSE(datumlang().isEmpty());
}

TEST(PersonName, SurnameCommaFirstNameOrTheSurnameAlone) {
    EXPECT_EQ(nachnameVorname(QStringLiteral(" Berg "), QStringLiteral("Anna ")), QStringLiteral("Berg, Anna"));
    EXPECT_EQ(nachnameVorname(QStringLiteral("Presse 1"), QStringLiteral("  ")), QStringLiteral("Presse 1"));
}

// What a user reads over a column: German words with blanks.
TEST(ColumnHeader, ColumnNamesReadAsGermanWords) {
    FakeCaptions fake;
    fake.captions = {{QStringLiteral("adr_ctel2"), QStringLiteral("Telefon_privat")},
                     {QStringLiteral("pog_nbesid"), QStringLiteral("pog_nbesid")},
                     {QStringLiteral("ums_nsatz"), QStringLiteral("Satz %")}};
    setFieldCaptionProvider(&fake);
    const struct {
        const char* name;
        bool restKlein;
        const char* kopf;
    } cases[] = {
        {"kunde", true, "Kunde"},
        {"betreff", true, "Betreff"},
        {"bereits_gezahlt", true, "Bereits gezahlt"},
        {"gew_skonto", true, "Gewährter Skonto"},
        {"fälliger_betrag", true, "Fälliger Betrag"},
        {"Skonto1_bis", true, "Skonto1 bis"},
        {"Betrag_mit_skonto1", true, "Betrag mit Skonto1"},
        {"betrag_mit_skonto2", true, "Betrag mit Skonto2"},
        {"sonstigerabzug", true, "Sonstiger Abzug"},
        {"Telefon_privat", true, "Telefon privat"},
        {"Preisänderung_am", true, "Preisänderung am"},
        {"poslv", true, "Pos. lt. LV"},
        {"erhalten_am", true, "Erhalten am"},
        {"tats_Liefertermin", true, "Tats. Liefertermin"},
        {"Artikelnr_Lieferant", true, "Artikelnr. Lieferant"},
        {"EP_vormonat", true, "EP Vormonat"},
        {"einheit2", true, "Einheit 2"},
        {"EK", true, "Ek"},
        {"ums_nsatz", true, "Satz %"},       // a field: its stored caption
        {"adr_ctel2", true, "Telefon privat"},  // a stored caption with "_" reads with a blank
        {"EP_vormonat", false, "EP Vormonat"},
        {"Preisänderung_am", false, "Preisänderung am"},
        {"cnummer", false, "Cnummer"},
        {"Tats_Liefertermin", false, "Tats. Liefertermin"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(spaltenkopf(QString::fromUtf8(c.name), c.restKlein), QString::fromUtf8(c.kopf)) << c.name;
    // A caption that is the field's own name still says "no caption": the name stays.
    EXPECT_EQ(feldname(QStringLiteral("pog_nbesid")), QStringLiteral("pog_nbesid"));
    EXPECT_EQ(feldname(QStringLiteral("adr_ctel2")), QStringLiteral("Telefon privat"));
    setFieldCaptionProvider(nullptr);
}

}  // namespace
