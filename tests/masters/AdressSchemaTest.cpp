// The address tables' update steps: the shipped postcodes, the VAT kinds, the last-turnover
// fill and the offer to build missing postal blocks; a further run changes nothing.
#include "masters/FehlendeAnschriften.h"
#include "schema/PostalBlockFill.h"
#include "schema/Registry.h"
#include "schema/UpdateRun.h"
#include "tests/platform/dbf/DbfFile.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "tests/support/TestDatabases.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <deque>
#include <memory>

using namespace mivo;

namespace {

// Each test gets its own scratch database and its own folder for shipped data. SetUp() creates no
// tables: a test does that with its first update(), so it can put files in place before that call
// and rows after it.
class AdressSchema : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        // The variable belongs to the whole process, so TearDown() has to remove it again, or
        // later suites would look for shipped data in a deleted folder.
        qputenv("MIVO_SHIPPED_DATA_DIR", shipped.path().toUtf8());
        scratch = std::make_unique<test::ScratchDatabase>(GetParam());
        db = scratch->connect();
        // The hook is global too. It works on the database it is handed and captures nothing of
        // the fixture.
        schema::setPostalBlockFill([](db::Database& d) { masters::fehlendeAnschriftenErgaenzen(d); });
    }
    void TearDown() override {
        schema::setPostalBlockFill({});
        // The order is the reverse of SetUp(): the connection goes first, then the scratch
        // database it is connected to.
        db.reset();
        scratch.reset();
        qunsetenv("MIVO_SHIPPED_DATA_DIR");
    }
    // Runs the update over a registry cut down to six tables, so r.statements counts work on these
    // alone. The result of spec() is dereferenced at once, so each name must be registered.
    schema::UpdateResult update() {
        std::deque<schema::TableSpec> specs;
        for (const char* t : {"plz", "steuerart", "adresse", "anschrift", "anrede", "auftrag"})
            specs.push_back(*schema::Registry::instance().spec(QString::fromUtf8(t)));
        return schema::UpdateRun(*db, schema::Registry(std::move(specs), QStringLiteral("adressen"))).run();
    }
    // Turns a result into one text, with "|" between fields and a line feed between records. NULL
    // and an empty text look the same in it, and values are not trimmed.
    QString rows(const QString& sql) {
        QSqlQuery q = db->exec(sql);
        QStringList out;
        while (q.next()) {
            QStringList fields;
            for (int i = 0; i < q.record().count(); ++i)
                fields << q.value(i).toString();
            out << fields.join(QLatin1Char('|'));
        }
        return out.join(QLatin1Char('\n'));
    }
    void exec(const QString& sql, const QVariantList& params = {}) { db->exec(sql, params); }

    QTemporaryDir shipped;
    std::unique_ptr<test::ScratchDatabase> scratch;
    std::unique_ptr<db::Database> db;
    frame::ScriptedMessageService messages;
};

TEST_P(AdressSchema, NewTablesTakeTheShippedPostcodesAndTheVatKinds) {
    // The file has to be there before update(), because the new table is filled during that run.
    // The record flagged true is deleted in the file, and 99999 is accordingly absent from the
    // expected rows.
    ASSERT_TRUE(test::writeDbf(shipped.filePath(QStringLiteral("plz.dbf")),
                               {{"PLZ", 'C', 10}, {"ORT", 'C', 40}, {"VORWAHL", 'C', 10}, {"BLAND", 'C', 30}, {"LAND", 'C', 3}},
                               {{false, {"45127", "Essen", "0201", "Nordrhein-Westfalen", "D"}},
                                {true, {"99999", "Weg", "", "", "D"}},
                                {false, {"1010", "Wien", "01", "Wien", "A"}}}));
    const schema::UpdateResult r = update();
    ASSERT_TRUE(r.ok()) << r.text().toStdString();
    EXPECT_EQ(rows(QStringLiteral("SELECT plz, ort, vorwahl, bland, land FROM plz ORDER BY plz")),
              QStringLiteral("1010|Wien|01|Wien|A\n45127|Essen|0201|Nordrhein-Westfalen|D"));
    EXPECT_EQ(rows(QStringLiteral("SELECT sta_nid, sta_cart FROM steuerart ORDER BY sta_nid")),
              QStringLiteral("1|Inland\n3|EU-Ausland\n4|Drittland"));
}

// An absent file is neither an error nor a reason for a message.
TEST_P(AdressSchema, WithoutAPostcodeFileThePostcodeTableStaysEmpty) {
    const schema::UpdateResult r = update();
    ASSERT_TRUE(r.ok()) << r.text().toStdString();
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM plz")).toInt(), 0);
    EXPECT_TRUE(messages.shown().empty());
}

// Three runs: the first creates the tables, the second fills in values for the rows inserted in
// between, and the third must find nothing left to do.
TEST_P(AdressSchema, FillsRunOnceAndASecondRunChangesNothing) {
    ASSERT_TRUE(update().ok());
    exec(QStringLiteral("INSERT INTO anrede (anr_nid, anr_cbez, anr_cfloskel) VALUES (1, 'Firma', 'Sehr geehrte Damen und Herren,')"));
    for (int id = 1; id <= 3; ++id)
        exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_canrede, adr_cvname, adr_cort) VALUES (?, 'Firma', ?, 'Essen')"),
             {id, QStringLiteral("Firma %1").arg(id)});
    // Address 1 has a live invoice and a later one that is cancelled, and address 2 has just an
    // order. So address 1 alone gets a date, and it is 3 February, not 5 April.
    exec(QStringLiteral("INSERT INTO auftrag (auf_nid, auf_nadrid, auf_nstatus, auf_deing) VALUES (1, 1, 13, '2026-02-03')"));
    // The flag is bound as a parameter, which leaves the engine's way of writing true to the
    // driver.
    exec(QStringLiteral("INSERT INTO auftrag (auf_nid, auf_nadrid, auf_nstatus, auf_deing, auf_lstorno) VALUES (2, 1, 13, '2026-04-05', ?)"),
         {true});
    exec(QStringLiteral("INSERT INTO auftrag (auf_nid, auf_nadrid, auf_nstatus, auf_deing) VALUES (3, 2, 11, '2026-04-05')"));

    // The question comes up inside update(), so its answer has to be queued beforehand.
    messages.answerMessage(frame::ResultYes);
    schema::UpdateResult r = update();
    ASSERT_TRUE(r.ok()) << r.text().toStdString();
    // "1|2026-02-03" is exactly 12 characters long, so a time that a driver adds to the date does
    // not disturb the comparison.
    EXPECT_EQ(rows(QStringLiteral("SELECT adr_nid, adr_dlumsatz FROM adresse WHERE adr_dlumsatz > '0001-01-01' ORDER BY adr_nid"))
                  .left(12),
              QStringLiteral("1|2026-02-03"));
    // Lines within a block end with a carriage return, the last one included. The line feed after
    // it comes from rows() and separates the records, so "\r\n" here is no line ending of the
    // block.
    EXPECT_EQ(rows(QStringLiteral("SELECT ans_nadrid, ans_mans FROM anschrift WHERE ans_nstans = 0 ORDER BY ans_nadrid")),
              QStringLiteral("1|Firma 1\rEssen\r\n2|Firma 2\rEssen\r\n3|Firma 3\rEssen\r"));

    // The row versions are part of the snapshot so that a rewrite with equal values would show as
    // well.
    const QString vorher = rows(QStringLiteral("SELECT adr_nid, row_version, adr_dlumsatz FROM adresse ORDER BY adr_nid")) +
                           rows(QStringLiteral("SELECT ans_nid, row_version FROM anschrift ORDER BY ans_nid")) +
                           rows(QStringLiteral("SELECT sta_nid, row_version FROM steuerart ORDER BY sta_nid"));
    const std::size_t fragen = messages.shown().size();
    r = update();
    ASSERT_TRUE(r.ok()) << r.text().toStdString();
    EXPECT_EQ(r.statements, 0);
    EXPECT_EQ(rows(QStringLiteral("SELECT adr_nid, row_version, adr_dlumsatz FROM adresse ORDER BY adr_nid")) +
                  rows(QStringLiteral("SELECT ans_nid, row_version FROM anschrift ORDER BY ans_nid")) +
                  rows(QStringLiteral("SELECT sta_nid, row_version FROM steuerart ORDER BY sta_nid")),
              vorher);
    EXPECT_EQ(messages.shown().size(), fragen) << "no second question";
}

TEST_P(AdressSchema, NoToTheQuestionWritesNoBlocks) {
    ASSERT_TRUE(update().ok());
    exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cvname) VALUES (1, 'Eins')"));
    messages.answerMessage(frame::ResultNo);
    ASSERT_TRUE(update().ok());
    // The count covers both runs: the first had no address without a block and asked nothing.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front().text, QStringLiteral("Möchten Sie die Anschriften aktualisieren"));
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM anschrift")).toInt(), 0);
}

TEST_P(AdressSchema, WithoutTheAddressSubsystemNoBlockIsWrittenAndNothingAsked) {
    ASSERT_TRUE(update().ok());
    exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cvname) VALUES (1, 'Eins')"));
    // The question belongs to the fill, so clearing the hook removes both. No answer is queued
    // here, since none should be needed.
    schema::setPostalBlockFill({});
    ASSERT_TRUE(update().ok());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(db->scalar(QStringLiteral("SELECT COUNT(*) FROM anschrift")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, AdressSchema, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
