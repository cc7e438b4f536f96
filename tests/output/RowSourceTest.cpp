/*
 * Prints a report whose rows are read from a registered database source instead of being handed
 * over by the caller, once per engine. SetUp fills the table adresse and registers it under the
 * name adressen; run() then passes a condition through ReportRun and returns the text of the
 * preview. The tests search this text for names and sums. The registration goes by name and
 * outside the fixture, so TearDown has to take it back.
 */
#include "frame/dialogs/ScriptedMessageService.h"
#include "output/ReportRun.h"
#include "platform/report/Rows.h"
#include "tests/output/RecordingServices.h"
#include "tests/platform/db/FixtureDbTest.h"

#include <gtest/gtest.h>

using namespace mivo;

namespace {

class RegisteredSource : public test::FixtureDbTest {
protected:
    void SetUp() override {
        test::FixtureDbTest::SetUp();
        // O'Neil is stored last but expected before Zeta, so the output must follow the sort by
        // adr_cname given at registration and not the order of insertion.
        const struct { const char* name; double amount; } sample[] = {{"Abel", 5}, {"Müller", 12.5}, {"Zeta", 30}, {"O'Neil", 12.5}};
        for (const auto& s : sample)
            db->exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cname, adr_nbetrag) VALUES (?, ?, ?)"),
                     {db->nextId(QStringLiteral("adresse"), QStringLiteral("adr_nid")), QString::fromUtf8(s.name), s.amount});
        report::registerRowSource(QStringLiteral("adressen"),
                                  {QStringLiteral("adresse"), {QStringLiteral("adr_cname"), QStringLiteral("adr_nbetrag")}, {QStringLiteral("adr_cname")}});
        context.programFolder = QStringLiteral(MIVO_OUTPUT_PROGRAM);
        // A plain pointer; the fixture keeps ownership of the connection.
        data.database = db.get();
        data.source = QStringLiteral("adressen");
    }
    void TearDown() override { report::unregisterRowSource(QStringLiteral("adressen")); }

    // Returns an empty text when no preview came. Older previews are dropped first, so a failed
    // run cannot return the dump of an earlier one.
    QString run(const QString& cfor) {
        outputs.previews.clear();
        output::ReportArgs a;
        a.creport = QStringLiteral("adressen");
        a.cfor = cfor;
        output::ReportRun(context, data, a);
        return outputs.previews.empty() ? QString() : outputs.previews.front();
    }

    frame::ScriptedMessageService messages;
    test::RecordingOutputs outputs;
    output::PrintContext context;
    output::ReportData data;
};

}  // namespace

// The condition becomes bound SQL: the same rows on both engines, a value with a quote stays a value.
TEST_P(RegisteredSource, ConditionSelectsTheSameRowsOnBothEngines) {
    context.values.set(QStringLiteral("cname"), expr::Value("O'Neil"));
    struct Case { const char* cfor; QStringList names; const char* sum; };
    // A single = compares only as far as the right side reaches, so 'M' finds Müller, while ==
    // needs the whole value, here taken from the context. The sums follow: 12.5 + 12.5 + 30 = 55,
    // and with Abel's 5 it is 60.
    const Case cases[] = {
        {"adr_nbetrag > 10", {QStringLiteral("Müller"), QStringLiteral("O'Neil"), QStringLiteral("Zeta")}, "55,00"},
        {"adressen.adr_nbetrag = 12.5 .AND. adr_cname = 'M'", {QStringLiteral("Müller")}, "12,50"},
        {"adr_cname == cname", {QStringLiteral("O'Neil")}, "12,50"},
        {"0", {QStringLiteral("Abel"), QStringLiteral("Müller"), QStringLiteral("O'Neil"), QStringLiteral("Zeta")}, "60,00"},
    };
    for (const Case& c : cases) {
        const QString dump = run(QString::fromUtf8(c.cfor));
        QStringList shown;
        // Names are collected in the order of the lines, so the comparison checks the sorting as
        // well as the selection.
        for (const QString& line : dump.split(QLatin1Char('\n')))
            for (const QString& n : {QStringLiteral("Abel"), QStringLiteral("Müller"), QStringLiteral("O'Neil"), QStringLiteral("Zeta")})
                if (line.endsWith(QLatin1Char('"') + n + QLatin1Char('"')))
                    shown << n;
        EXPECT_EQ(shown, c.names) << c.cfor;
        EXPECT_TRUE(dump.contains(QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.sum)))) << c.cfor;
    }
    EXPECT_TRUE(messages.shown().empty());
}

TEST_P(RegisteredSource, AConditionThatIsNotAnExpressionPrintsNothing) {
    // The text after the quoted value is no part of an expression, so the condition is refused as
    // a whole and the table must still exist.
    EXPECT_TRUE(run(QStringLiteral("adr_cname = 'x'; DROP TABLE adresse")).isEmpty());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shown()[0].text.startsWith(QStringLiteral("Die Bedingung")));
    EXPECT_TRUE(db->tableExists(QStringLiteral("adresse")));
    // An unknown source also prints nothing, but its message names the source instead of the
    // condition.
    data.source = QStringLiteral("unbekannt");
    EXPECT_TRUE(run({}).isEmpty());
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("Die Datenquelle „unbekannt“ des Berichts ist nicht vorhanden."));
}

INSTANTIATE_TEST_SUITE_P(Engines, RegisteredSource, ::testing::ValuesIn(test::engines()), test::EngineParamName());
