// The declaration file reader: what it accepts, and that every mistake names its file and line.
#include "schema/gen/Emitter.h"
#include "schema/gen/Parser.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace mivo::schemagen;
using ::testing::HasSubstr;

namespace {

// Feeds small declaration texts to the parser in memory and checks what it builds and what it
// reports. parse() reads a text under the file name x.tbl, so expected messages start with that
// name and a line number, and it calls finish() before handing the parser back. Errors are
// collected rather than thrown, so a test reads errors() and schema() from the same object. The
// parsed schema also goes through the emitters and the registry hash. Only the check-mode test
// writes real files and runs the generator as a separate process.
Parser parse(const std::string& text) {
    Parser p;
    p.parseText("x.tbl", text);
    p.finish();
    return p;
}

}  // namespace

TEST(SchemaGenerator, ReadsTablesFieldsIndexesSeedsAndMigrations) {
    // One table packs the awkward spellings together: a byte order mark, a line ending in CR LF
    // among others ending in LF, a mixed-case name, quotes doubled inside a text, a dotted date
    // and a comment behind a declaration.
    const Parser p = parse(
        "\xEF\xBB\xBF# comment, after the UTF-8 mark an editor may write\r\n"
        "table prioritäten prefix pri_ \"Prioritäten\"   # trailing comment\n"
        "  field pri_cBez C(30) \"=\" default=\"A \"\"B\"\"\" index=cbez\n"
        "  field pri_nwert N(10,2) \"Wert\" change fill=pri_fill_wert\n"
        "  field pri_dab D default={31.12.2024}\n"
        "  field pri_lalt L remove\n"
        "  index l_1 lower(pri_cbez),pri_nwert unique\n"
        "  index nkw isoweek(pri_dab)\n"
        "  seed ensurekeys\n"
        "    row pri_nid=0 pri_cbez=\"Keine\" pri_nwert=1.5\n"
        "  migration pri_once once \"Einmalig\"\n"
        "end\n");
    ASSERT_THAT(p.errors(), ::testing::IsEmpty());
    // The sizes are asserted, not just expected, because the lines after them index into the
    // lists.
    ASSERT_EQ(p.schema().tables.size(), 1u);
    const Table& t = p.schema().tables[0];
    EXPECT_EQ(t.name, "prioritäten");
    // No key is declared, so it is derived from the prefix: pri_ and nid give pri_nid.
    EXPECT_EQ(t.key, "pri_nid");
    // Four declared fields and the implicit key make five, which moves the declared ones up by
    // one: pri_cbez is 1, pri_nwert 2, pri_dab 3 and pri_lalt 4.
    ASSERT_EQ(t.fields.size(), 5u);
    EXPECT_TRUE(t.fields[0].implicitKey);  // the key comes first even when not declared
    // Declared as pri_cBez but stored in lower case, so the index and the seed row can name it
    // pri_cbez.
    EXPECT_EQ(t.fields[1].name, "pri_cbez");
    EXPECT_EQ(t.fields[1].caption, "pri_cbez");  // "=" stores the name
    EXPECT_EQ(t.fields[1].defaultValue.text, "A \"B\"");
    // A date in braces is read as day, month, year and kept as ISO text.
    EXPECT_EQ(t.fields[3].defaultValue.text, "2024-12-31");
    EXPECT_TRUE(t.fields[4].remove);
    // Two index lines and the index=cbez option make three. The option's index comes last,
    // although its field stands before both lines.
    ASSERT_EQ(t.indexes.size(), 3u);
    EXPECT_EQ(t.indexes[0].expression, "lower(pri_cbez),pri_nwert");
    EXPECT_TRUE(t.indexes[0].unique);
    EXPECT_EQ(t.indexes[2].tag, "cbez");  // tag on the field
    // fill=pri_fill_wert counts as a migration with the trigger onadd, tied to its field. With the
    // declared pri_once that makes two, the fill first.
    ASSERT_EQ(t.migrations.size(), 2u);
    EXPECT_EQ(t.migrations[0].trigger, "onadd");
    EXPECT_EQ(t.migrations[0].field, "pri_nwert");
    ASSERT_EQ(t.seeds.size(), 1u);
    // The row's key counts as a value like the others, hence three. at(0) throws if the seed has
    // no row instead of reading past the end.
    EXPECT_EQ(t.seeds[0].rows.at(0).size(), 3u);

    const std::string header = emitFieldsHeader(p.schema());
    // The namespace needs a plain C++ name, so ä becomes ae here, while t.name above keeps the
    // umlaut.
    EXPECT_THAT(header, HasSubstr("namespace mivo::fields::prioritaeten {"));
    EXPECT_THAT(header, HasSubstr("inline constexpr const char pri_cbez[] = \"pri_cbez\";"));
    EXPECT_THAT(header, ::testing::Not(HasSubstr("pri_lalt")));  // removed fields get no constant
    EXPECT_THAT(emitRegistrySource(p.schema()), HasSubstr("void mivo_migration_pri_fill_wert(::mivo::schema::MigrationContext&);"));
}

TEST(SchemaGenerator, ReportsEachMistakeWithFileAndLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"field a_x I\n", "x.tbl:1: 'field' outside a table"},
        {"table a prefix a_\n  field a_x Q\nend\n", "x.tbl:2: invalid type 'Q'"},
        {"table a prefix a_\n  field a_x C(0)\nend\n", "x.tbl:2: width of C(n)"},
        {"table a prefix a_\n  field a_x N(5,5)\nend\n", "x.tbl:2: invalid N(p,s)"},
        {"table a prefix a_\n  field a_x C(3) default=\"abcd\"\nend\n", "x.tbl:2: default of 'a_x': text longer than 3"},
        {"table a prefix a_\n  field a_x N(5,2) default=1000\nend\n", "x.tbl:2: default of 'a_x': does not fit N(5,2)"},
        {"table a prefix a_\n  field a_x L default=1\nend\n", "x.tbl:2: default of 'a_x': a logical field takes .T. or .F."},
        {"table a prefix a_\n  field a_x D default={31.02.2024}\nend\n", "x.tbl:2: invalid date"},
        {"table a prefix a_\n  field a_x I\n  field a_x I\nend\n", "x.tbl:3: field 'a_x' declared twice"},
        {"table a prefix a_\n  index t lower(a_y)\nend\n", "x.tbl:2: index 't' names unknown field 'a_y'"},
        {"table a prefix a_\n  field a_y I\n  index t lower(a_y)\nend\n", "x.tbl:3: index 't': lower() needs a text field"},
        {"table a prefix a_\n  field a_y I remove\n  index t a_y\nend\n", "x.tbl:3: index 't' names removed field 'a_y'"},
        {"table a prefix a_\n  index t a_nid\n  index t a_nid\nend\n", "index tag 't' declared twice"},
        {"table a prefix a_\n  index t a_nid, a_nid\nend\n", "x.tbl:2: unexpected 'a_nid'"},
        {"table a prefix a_\n  index t week(a_nid)\nend\n", "unknown index function 'week'"},
        {"table a prefix a_\n  row a_nid=1\nend\n", "x.tbl:2: 'row' without 'seed'"},
        {"table a prefix a_\n  seed sometimes\nend\n", "x.tbl:2: unknown seed policy"},
        {"table a prefix a_\n  seed ensurekeys\n    row a_cx=1\nend\n", "names unknown field 'a_cx'"},
        {"table a prefix a_\n  migration m onadd(a_zz)\nend\n", "migration 'm' names unknown field 'a_zz'"},
        {"table a prefix a_\n  migration m daily\nend\n", "x.tbl:2: unknown migration trigger 'daily'"},
        {"table a prefix a_\n  migration m once\n  migration m once\nend\n", "x.tbl:3: migration id 'm' already used at x.tbl:2"},
        {"table a prefix a_\nend\ntable a prefix b_\nend\n", "x.tbl:3: table 'a' already declared at x.tbl:1"},
        {"table a prefix a_\n  field a_x C(10) \"unclosed\nend\n", "x.tbl:2: text without closing quote"},
        {"table a prefix \"\"\nend\n", "needs 'key <field>' or 'nokey'"},
        {"table a prefix a_\n  field row_deleted L\nend\n", "cannot be declared"},
        {"table a prefix a_\n  field a_x I\n", "x.tbl:1: table 'a' has no 'end'"},
        {"table a prefix a_\n  field a_x I colour=red\nend\n", "x.tbl:2: unknown field option 'colour=red'"},
        {"table a prefix a_\n  field a_ü I\n  field a_ue I\nend\n", "same C++ name"},
        {"table a prefix a_\n  migration größe once\nend\n", "x.tbl:2: invalid migration id 'größe'"},
    };
    for (const Case& c : cases) {
        const Parser p = parse(c.text);
        // Contains allows further errors beside the expected one. The declaration is printed
        // because all cases fail on this same line.
        EXPECT_THAT(p.errors(), ::testing::Contains(HasSubstr(c.error))) << c.text;
    }
}

TEST(SchemaGenerator, CppNamesAvoidUmlautsAndKeywords) {
    EXPECT_EQ(cppName("stundenzuschläge"), "stundenzuschlaege");
    EXPECT_EQ(cppName("aül"), "auel");
    EXPECT_EQ(cppName("sch_nstärke"), "sch_nstaerke");
    EXPECT_EQ(cppName("straße"), "strasse");
    EXPECT_EQ(cppName("text"), "text");
    // A C++ keyword gets an underscore at the end; text is no keyword and stays as it is.
    EXPECT_EQ(cppName("default"), "default_");
    EXPECT_EQ(lowerName("zah_nDatevid"), "zah_ndatevid");
    // In UTF-8 each of these letters takes two bytes, so lowering only A to Z would leave them
    // unchanged.
    EXPECT_EQ(lowerName("ÄÖÜ"), "äöü");
}

TEST(SchemaGenerator, CheckModeValidatesFilesFromTheCommandLine) {
    // The path is relative to the test program, so the generator has to be built in the same build
    // tree. The assertion below prints the path if it is not there.
    const QString gen = QCoreApplication::applicationDirPath() + QStringLiteral("/../../schema/gen/mivo_schema_gen");
    ASSERT_TRUE(QFile::exists(gen)) << gen.toStdString();
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("01-a.tbl")), bad = dir.filePath(QStringLiteral("02-b.tbl"));
    for (const auto& [path, text] : {std::pair{good, QByteArray("table a prefix a_\n  field a_c C(10)\nend\n")},
                                     std::pair{bad, QByteArray("table b prefix b_\n  field b_c X\nend\n")}}) {
        // f closes at the end of each pass, which writes the text out before the generator reads
        // it.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    QProcess p;
    p.start(gen, {QStringLiteral("--check"), good});
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(p.exitCode(), 0);
    // The process object can be started again because the first run has finished. One bad file
    // beside a good one is enough for exit code 1, and the message carries the path as it was
    // given.
    p.start(gen, {QStringLiteral("--check"), good, bad});
    ASSERT_TRUE(p.waitForFinished());
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_THAT(p.readAllStandardError().toStdString(), HasSubstr((bad + QStringLiteral(":2: invalid type 'X'")).toStdString()));
}

TEST(SchemaGenerator, HashFollowsTheDeclarationsNotTheirLayout) {
    // The parser is a temporary that lives until the full expression ends, long enough for
    // registryHash to read its schema.
    const auto hash = [](const std::string& text) { return registryHash(parse(text).schema()); };
    const std::string base = "table a prefix a_\n  field a_c C(10) \"Name\"\nend\n";
    EXPECT_EQ(hash(base), hash("# new comment\ntable a   prefix a_\n\tfield a_c  C(10)  \"Name\"  # same\nend\n"));
    // Each text differs from the base in one declared thing: the width, the caption, an index, the
    // nohistory option or a default. Each must change the hash.
    for (const char* other : {"table a prefix a_\n  field a_c C(12) \"Name\"\nend\n",
                              "table a prefix a_\n  field a_c C(10) \"Namen\"\nend\n",
                              "table a prefix a_\n  field a_c C(10) \"Name\" index=c\nend\n",
                              "table a prefix a_ nohistory\n  field a_c C(10) \"Name\"\nend\n",
                              "table a prefix a_\n  field a_c C(10) \"Name\" default=\"x\"\nend\n"})
        EXPECT_NE(hash(base), hash(other)) << other;
}
