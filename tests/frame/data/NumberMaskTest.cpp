/*
 * Checks the text side of number making without a database. A mask plus values gives a number, a
 * range key plus restart kind gives the key of a counter, and a finished number plus a
 * cancellation mask gives the cancellation number. The first two run as parameterized suites over
 * a fixed date, with the case name as test name; the third loops over its cases in one test.
 */
#include "frame/data/NumberMask.h"

#include <gtest/gtest.h>

namespace mivo::frame {
namespace {

// The name becomes part of the test name, so it must be unique in the suite and hold only letters,
// digits and underscores.
struct MaskCase {
    const char* name;
    const char* mask;
    // Numbers and texts are treated differently: under ZZZ the number 7 is filled to 007, while
    // the text K12345 is cut to K12. An empty QVariant means no branch and counts as zero.
    QVariant zentrale;
    const char* projekt;
    const char* kennung;
    const char* sparte;
    qint64 counter;
    const char* expected;
};

// Without this overload gtest would print a failing case as raw bytes. It must stay in the
// namespace of the struct to be found.
void PrintTo(const MaskCase& c, std::ostream* os) { *os << c.name; }

class FormatNumber : public ::testing::TestWithParam<MaskCase> {};

TEST_P(FormatNumber, ReplacesTokens) {
    const MaskCase& c = GetParam();
    MaskValues v;
    // YY in the masks therefore gives 24, YYYY 2024 and MM 03.
    v.date = QDate(2024, 3, 15);
    v.zentrale = c.zentrale;
    v.projekt = QString::fromUtf8(c.projekt);
    v.kennung = QString::fromUtf8(c.kennung);
    v.sparte = QString::fromUtf8(c.sparte);
    EXPECT_EQ(formatNumber(QString::fromUtf8(c.mask), v, c.counter), QString::fromUtf8(c.expected));
}

// Traced example: ZZYYMM# with branch 4 and counter 7 becomes 04, 24, 03 and 7, so 0424037. A run
// of # sets a minimum width only: 1234 under ## stays 1234.
INSTANTIATE_TEST_SUITE_P(
    Masks, FormatNumber,
    ::testing::Values(
        MaskCase{"PeriodAndRun", "AB-YYMM-####", {}, "", "", "", 42, "AB-2403-0042"},
        MaskCase{"FullYear", "YYYY/MM/###", {}, "", "", "", 7, "2024/03/007"},
        MaskCase{"SingleHashNoZeros", "R#", {}, "", "", "", 42, "R42"},
        MaskCase{"ValueWiderThanRunIsNotCut", "##", {}, "", "", "", 1234, "1234"},
        MaskCase{"BranchNumberZeroFilled", "ZZZ-####", 7, "", "", "", 1, "007-0001"},
        MaskCase{"CustomerTextCut", "ZZZ-##", QStringLiteral("K12345"), "", "", "", 3, "K12-03"},
        MaskCase{"ShortCustomerDigitsFilled", "ZZZZ-#", QStringLiteral("42"), "", "", "", 3, "0042-3"},
        MaskCase{"SingleZStays", "Z-#", 7, "", "", "", 3, "Z-3"},
        MaskCase{"NoBranchIsZero", "ZZ#", {}, "", "", "", 5, "005"},
        MaskCase{"ProjectAndCode", "PPPP-RRRR-##", {}, " P100 ", "AB", "", 1, "P100-AB-01"},
        MaskCase{"ProjectEmptyVanishes", "PPPP-##", {}, "", "", "", 1, "-01"},
        MaskCase{"Division", "xYY###", {}, "", "", "M", 9, "M24009"},
        // Inserted texts are never scanned again: different projects give different numbers.
        MaskCase{"InsertedCodeKeepsTokenLetters", "RRRR-#", {}, "", "YY", "", 1, "YY-1"},
        MaskCase{"ProjectWithDivisionLetter", "PPPP/###", {}, "x1", "", "", 1, "x1/001"},
        MaskCase{"ProjectPlainNumber", "PPPP/###", {}, "1", "", "", 1, "1/001"},
        MaskCase{"ProjectWithMonthLetters", "PPPP/###", {}, "MM-7", "", "", 1, "MM-7/001"},
        MaskCase{"ProjectWithDigits", "PPPP/###", {}, "12-7", "", "", 1, "12-7/001"},
        MaskCase{"ProjectWithHash", "PPPP/###", {}, "A#B", "", "", 1, "A#B/001"},
        MaskCase{"CustomerTextWithTokens", "ZZZZ-##", QStringLiteral("PPPP"), "P1", "", "", 2, "PPPP-02"},
        // Letters running on into a word are text: only tokens at a word's start or end count.
        MaskCase{"WordKeepsItsLetters", "RECHNUNGSNUMMER-YY-####", {}, "", "", "", 7, "RECHNUNGSNUMMER-24-0007"},
        MaskCase{"PrefixBeforeTokens", "REYYMM####", {}, "", "", "", 7, "RE24030007"},
        MaskCase{"TokensBeforeSuffix", "MMRE##", {}, "", "", "", 7, "03RE07"},
        MaskCase{"BranchThenTokens", "ZZYYMM#", 4, "", "", "", 7, "0424037"},
        MaskCase{"DivisionAtAWordsEnd", "Box-###", {}, "", "", "M", 7, "BoM-007"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SuffixCase {
    const char* name;
    const char* mask;
    // The restart rule: 1 never, 2 monthly, 3 yearly, 4 per branch, 5 yearly and per branch.
    int kind;
    QVariant zentrale;
    const char* projekt;
    const char* expected;
};

void PrintTo(const SuffixCase& c, std::ostream* os) { *os << c.name; }

class CounterKey : public ::testing::TestWithParam<SuffixCase> {};

TEST_P(CounterKey, FollowsRestartKind) {
    const SuffixCase& c = GetParam();
    MaskValues v;
    v.date = QDate(2024, 3, 15);
    v.zentrale = c.zentrale;
    v.projekt = QString::fromUtf8(c.projekt);
    // The key goes in with blanks around it, and the expected texts show that they are trimmed.
    EXPECT_EQ(counterKey(QStringLiteral(" AB "), QString::fromUtf8(c.mask), c.kind, v),
              QString::fromUtf8(c.expected));
}

// The branch loses its leading zeros, so 007 gives $AB7. A PPPP mask overrides the kind: kind 2
// would add 202403, but the key becomes $AB!P1, and the ! stays even when the project is empty.
INSTANTIATE_TEST_SUITE_P(
    Kinds, CounterKey,
    ::testing::Values(SuffixCase{"NeverRestarts", "####", 1, {}, "", "$AB"},
                      SuffixCase{"Monthly", "####", 2, {}, "", "$AB202403"},
                      SuffixCase{"Yearly", "####", 3, {}, "", "$AB2024"},
                      SuffixCase{"PerBranchNoLeadingZeros", "####", 4, QStringLiteral("007"), "", "$AB7"},
                      SuffixCase{"PerBranchWithoutBranch", "####", 4, {}, "", "$AB"},
                      SuffixCase{"YearlyPerBranch", "####", 5, 12, "", "$AB202412"},
                      SuffixCase{"ProjectWinsOverKind", "PPPP-##", 2, {}, "P1", "$AB!P1"},
                      SuffixCase{"CancelledProjectSearch", "PPPP-##", 1, {}, "", "$AB!"}),
    [](const auto& info) { return std::string(info.param.name); });

// Number and mask are walked in step: # keeps the number's character and a literal replaces it.
// What is left of the longer one is kept, so ST on RE-2403-0042 changes two characters, and ##S on
// R1 appends the S.
TEST(CancellationMask, LiteralsReplaceHashesKeep) {
    const struct {
        const char* number;
        const char* mask;
        const char* expected;
    } cases[] = {
        {"RE-2403-0042", "ST", "ST-2403-0042"},
        {"RE-2403-0042", "##-####-####/ZZ", "RE-2403-0042/ZZ"},
        {"R1", "##S", "R1S"},
        {"RE0042", "G#####", "GE0042"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(applyCancellationMask(QString::fromUtf8(c.number), QString::fromUtf8(c.mask)),
                  QString::fromUtf8(c.expected))
            << c.number << " " << c.mask;
}

}  // namespace
}  // namespace mivo::frame
