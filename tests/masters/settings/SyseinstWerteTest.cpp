// The value rules of the system settings pages: digit boxes, the week count, number texts and
// the protected digit code of the terminal modes.
#include "tests/masters/settings/SettingsTenant.h"

#include "frame/login/PasswordHash.h"
#include "masters/settings/FibuEinstellungen.h"
#include "masters/settings/SyseinstWerte.h"

using namespace mivo;
using namespace mivo::masters::settings;
using mivo::test::s;

namespace {

// An empty message means the text is accepted. Blanks are allowed only at the ends, so "1 2"
// fails, as do a sign and a decimal comma, while an empty box passes.
TEST(SyseinstWerte, DigitBoxesTakeDigitsWithBlanksAroundThemOnly) {
    const struct {
        const char* text;
        bool gut;
    } faelle[] = {{"", true}, {" 12", true}, {"12 ", true}, {"0350", true}, {"12a", false}, {"1 2", false}, {"-1", false}, {"1,5", false}};
    for (const auto& f : faelle)
        EXPECT_EQ(nurZiffernMeldung(s(f.text)).isEmpty(), f.gut) << f.text;
    EXPECT_EQ(nurZiffernMeldung(s("12a")), s("Es dürfen nur Zahlen verwendet werden!"));
}

// Values outside the range are moved to the nearest limit and reported: 0 and -5 become 1, 999
// becomes 998. The limits themselves pass without a message.
TEST(SyseinstWerte, TheWeekCountStaysWithinOneTo998) {
    const struct {
        int wert, ergebnis;
        const char* meldung;
    } faelle[] = {{0, 1, "Der Wert darf nicht kleiner als 1 sein!"}, {-5, 1, "Der Wert darf nicht kleiner als 1 sein!"}, {1, 1, ""},
                  {998, 998, ""}, {999, 998, "Der Wert darf nicht größer als 998 sein!"}};
    for (const auto& f : faelle) {
        // A new string for each case keeps a message from an earlier one from being taken for this
        // one's.
        QString m;
        EXPECT_EQ(kalenderwochenBegrenzen(f.wert, &m), f.ergebnis) << f.wert;
        EXPECT_EQ(m, s(f.meldung)) << f.wert;
    }
    EXPECT_EQ(kalenderwochenText(12), s("12"));
}

// Output has a decimal comma and two places, while reading accepts comma or point and ignores
// leading blanks. Unreadable or empty text reads as 0, which the caller cannot tell from a stored
// zero.
TEST(SyseinstWerte, PlainNumbersReadBackWhateverTheSeparator) {
    EXPECT_EQ(plainZahl(3), s("3,00"));
    EXPECT_EQ(plainZahl(0), s("0,00"));
    EXPECT_EQ(zahlWert(s(" 3,5 ")), 3.5);
    EXPECT_EQ(zahlWert(s("2.25")), 2.25);
    EXPECT_EQ(zahlWert(s("         7")), 7.0);
    EXPECT_EQ(zahlWert(s("x")), 0.0);
    EXPECT_EQ(zahlWert(s("")), 0.0);
}

// The number is rounded and then padded on the left: 35.5 becomes 36 behind eight blanks. zahlWert
// reads such padded text back, as the case with 7 above shows.
TEST(SyseinstWerte, WholeNumbersAreRightAlignedInTenCharacters) {
    EXPECT_EQ(ganzeZahl(1), s("         1"));
    EXPECT_EQ(ganzeZahl(35.5), s("        36"));
    EXPECT_EQ(ganzeZahl(0), s("         0"));
}

// Option 1 shows the file rows but leaves them inactive, and option 3 replaces them with the GDI
// rows. Only 2, 3 and 5 bring file names.
TEST(SyseinstWerte, EachAccountingPackageShowsItsRowsAndBringsItsFileNames) {
    const struct {
        int option;
        bool sichtbar, aktiv, gdi;
        const char* namen;  // customer|supplier|booking file brought by a pick, "" = keeps them
    } faelle[] = {
        {1, true, false, false, ""},
        {2, true, true, false, "OPDEBIT.DIF|OPCREDIT.DIF|EXPORT.DIF"},
        {3, false, false, true, "GDIFIBU2.STD|GDIFIBU2.STD|GDIFIBU2.STD"},
        {4, true, true, false, ""},
        {5, true, true, false, "OPDEBIT.SCS|OPCREDIT.SCS|EXPORT.SCS"},
        {6, true, true, false, ""},
    };
    for (const auto& f : faelle) {
        const FibuAnzeige a = fibuAnzeige(f.option);
        EXPECT_EQ(a.dateienSichtbar, f.sichtbar) << f.option;
        EXPECT_EQ(a.dateienAktiv, f.aktiv) << f.option;
        EXPECT_EQ(a.gdiSichtbar, f.gdi) << f.option;
        const auto n = fibuDateinamen(f.option);
        // Three names joined always contain the separator, so an empty string can only mean that
        // the option brings none.
        const QString namen = n ? QStringList{(*n)[0], (*n)[1], (*n)[2]}.join(u'|') : QString();
        EXPECT_EQ(namen, s(f.namen)) << f.option;
    }
    // Option numbers start at 1 and list positions at 0, hence the subtraction.
    EXPECT_EQ(fibuOptionen()[kFibuVarial - 1], s("Varial"));
}

class SyseinstWerteDatei : public test::SettingsTenant {
protected:
    // The base has to build the tenant first. The low iteration count keeps hashing quick in the
    // tests that protect a code.
    void SetUp() override {
        SettingsTenant::SetUp();
        frame::setPasswordHashIterations(10);
    }
};

// Unreadable and out-of-range values are treated differently: "abc" falls back to 12 like a
// missing key, while 5000 is limited to 998.
TEST_P(SyseinstWerteDatei, AMissingOrBrokenWeekCountReadsAsTheNavigatorsTwelve) {
    EXPECT_EQ(kalenderwochenLaden(), 12);
    setGlobal("Anzahl Kalenderwochen", "abc");
    EXPECT_EQ(kalenderwochenLaden(), 12);
    setGlobal("Anzahl Kalenderwochen", " 40");
    EXPECT_EQ(kalenderwochenLaden(), 40);
    setGlobal("Anzahl Kalenderwochen", "5000");
    EXPECT_EQ(kalenderwochenLaden(), 998);
}

// Entered codes are trimmed and compared as text, so 815 does not match a stored 0815. An empty
// entry is refused, and protecting an empty code yields an empty value, not a hash.
TEST_P(SyseinstWerteDatei, TheDigitCodeIsTestedAgainstItsHashOrAnOldClearValue) {
    EXPECT_FALSE(zahlencodeStimmt(s("")));
    EXPECT_FALSE(zahlencodeStimmt(s("1")));  // no code stored: nothing ends the terminal mode by a guess
    EXPECT_TRUE(zahlencodeSchuetzen(s("")).isEmpty());
    const QString h = zahlencodeSchuetzen(s("4711"));
    EXPECT_TRUE(frame::isPasswordHash(h));
    EXPECT_EQ(zahlencodeSchuetzen(h), h);  // already protected: kept as it is
    // The temporary byte array lives until the end of the full statement, so the pointer stays
    // valid throughout the call.
    setGlobal("Zahlencode für Zeiterfassung", h.toUtf8().constData());
    EXPECT_TRUE(zahlencodeStimmt(s("4711")));
    EXPECT_TRUE(zahlencodeStimmt(s(" 4711 ")));
    EXPECT_FALSE(zahlencodeStimmt(s("4712")));
    setGlobal("Zahlencode für Zeiterfassung", "0815");
    EXPECT_TRUE(zahlencodeStimmt(s("0815")));
    EXPECT_FALSE(zahlencodeStimmt(s("815")));
}

// The TEST_P cases above run once for each engine that test::engines() returns.
INSTANTIATE_TEST_SUITE_P(Engines, SyseinstWerteDatei, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
