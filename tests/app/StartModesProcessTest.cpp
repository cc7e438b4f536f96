// The start modes of the built program: sqlimport copies a SQLite tenant into a fresh
// PostgreSQL database (every table reads back equal, the copy logs in and draws keys above
// every key the source gave out); bad calls end with a German message, an exit code of their
// own and nothing written.
#include "tests/app/Installation.h"
#include "tests/support/TestDatabases.h"

#include "platform/db/Database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace mivo;
using namespace mivo::test;


// A value as text the same way for both engines: logicals 0/1, dates and times in ISO form,
// numbers by their value.
QString normalised(const QVariant& v) {
    // Logicals are caught first because QVariant turns them into "true" or "false", while an
    // engine that stores them as integers yields 1 or 0. Both forms end as "1" or "0".
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    // A date that an engine returns as plain text, such as "2024-02-29", falls through to the last
    // line unchanged and so matches this form.
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(Qt::ISODate);
    // Whole seconds are compared; a fraction of a second is dropped.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(v.toByteArray().toHex());
    // What is left is compared by value if it reads as a number: the integer 8, the double 8.0 and
    // the text "8.00" all become "8". A NULL without one of the types above gives an empty text,
    // the same as an empty string.
    const QString text = v.toString();
    bool number = false;
    const double d = text.toDouble(&number);
    // Fifteen significant digits hide differences in the last bits of a double:
    // 0.30000000000000004 and 0.3 both print as "0.3".
    return number ? QString::number(d, 'g', 15) : text;
}

// Gives one string per row, sorted, so that two databases can be compared with a plain list
// comparison. Duplicate rows stay in the list, so a row copied twice or lost shows as a
// difference. Rows marked deleted are read as well, as the query has no filter.
QStringList rowsOf(db::Database& database, const QString& table, const QStringList& columns) {
    // Table and column names cannot be bound as parameters; they go into the statement text and
    // are therefore quoted.
    QStringList quoted;
    for (const QString& c : columns)
        quoted << db::Database::quote(c);
    QSqlQuery q = database.exec(QStringLiteral("SELECT %1 FROM %2").arg(quoted.join(QStringLiteral(", ")), db::Database::quote(table)));
    QStringList rows;
    while (q.next()) {
        QStringList values;
        for (int i = 0; i < columns.size(); ++i)
            values << normalised(q.value(i));
        // A control character separates the values, so that "a" and "bc" do not give the same row
        // as "ab" and "c".
        rows << values.join(QChar(0x1f));
    }
    // The query sets no order, and two engines may return or collate rows differently. Sorting the
    // finished strings here gives both sides the same order.
    rows.sort();
    return rows;
}

// GoogleTest builds a new fixture object for each test, so each one gets its own scratch folder
// and a newly created source tenant.
class ModesProcess : public ::testing::Test {
public:
    void SetUp() override {
        ASSERT_TRUE(at.setUp());
        // The source lies beside the program folder, not in it, which leaves `programm/daten` free
        // to be the target of the copy.
        source = at.scratch(QStringLiteral("quelle"));
        const Outcome created = at.run({QStringLiteral("--neuer-mandant"), source});
        ASSERT_EQ(created.code, 0) << created.errors.toStdString();
        sourceFile = QDir(source).filePath(QStringLiteral("daten/mivo.db"));
    }
    bool postgres() const { return postgresExpected(); }

    Installation at;
    QString source, sourceFile;
};

TEST_F(ModesProcess, SqlimportCopiesTheTenantWhichThenLogsInAndDrawsKeysAboveEveryKey) {
    if (!postgres())
        GTEST_SKIP() << "PostgreSQL-Fälle laufen mit MIVO_TEST_PG=1";
    // Declared outside the block because the key check near the end needs it, after the source has
    // been copied.
    qint64 reserved = 0;
    {
        // Rows of our own, one marked deleted, and a key handed out but never stored.
        auto db = db::Database::open(db::ConnectionInfo::sqlite(sourceFile));
        // The order of the three draws matters: the first two keys are stored and the last is not.
        // MAX(adr_nid) in the source is therefore below `reserved`, and a copy that set its
        // counter from the stored rows alone could give `reserved` out again.
        const qint64 first = db->nextId(QStringLiteral("adresse"), QStringLiteral("adr_nid"));
        const qint64 second = db->nextId(QStringLiteral("adresse"), QStringLiteral("adr_nid"));
        reserved = db->nextId(QStringLiteral("adresse"), QStringLiteral("adr_nid"));
        // The umlaut and the leap day check that text encoding and dates survive the change of
        // engine.
        db->exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cname, adr_dgeb) VALUES (?, ?, ?)"),
                 {first, QStringLiteral("Müller & Söhne"), QStringLiteral("2024-02-29")});
        db->exec(QStringLiteral("INSERT INTO adresse (adr_nid, adr_cname, row_deleted, row_version) VALUES (?, ?, 1, 3)"),
                 {second, QStringLiteral("Gelöscht")});
    }
    ScratchDatabase target(db::Engine::PostgreSQL);
    // The target is the tenant folder inside the program folder, so that the start without
    // arguments further down works on the copied tenant.
    const QString targetFolder = at.programFolder().filePath(QStringLiteral("daten"));
    writeServerConfig(targetFolder, target.info());

    // The target folder comes first, the source folder second.
    const Outcome copied = at.run({QStringLiteral("sqlimport"), targetFolder, QDir(source).filePath(QStringLiteral("daten"))});
    ASSERT_EQ(copied.code, 0) << copied.errors.toStdString();
    EXPECT_TRUE(copied.errors.contains(QStringLiteral("stimmt überein"))) << copied.errors.toStdString();

    // Every table of the source reads back equal on the server (the schema engine's own
    // stamps and journal are written by the server's own update run).
    auto from = db::Database::openReadOnly(db::ConnectionInfo::sqlite(sourceFile));
    auto to = target.connect();
    // Tables with the prefix sqlite_ belong to SQLite itself and have no counterpart on the
    // server.
    QSqlQuery tables = from->exec(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"));
    int compared = 0;
    while (tables.next()) {
        const QString table = tables.value(0).toString();
        if (table.startsWith(QLatin1String("sys_")))
            continue;
        // Stops the test here, because reading a missing table in the comparison below would fail
        // for a less clear reason.
        ASSERT_TRUE(to->tableExists(table)) << table.toStdString();
        QStringList columns;
        // The column list comes from the source and is used for both sides. It also fixes the
        // order of the values, so a different column order on the server does no harm.
        QSqlQuery cols = from->exec(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
        while (cols.next())
            columns << cols.value(0).toString();
        EXPECT_EQ(rowsOf(*from, table, columns), rowsOf(*to, table, columns)) << table.toStdString();
        ++compared;
    }
    // Guards against a loop that passes because it found few tables or none.
    EXPECT_GT(compared, 200);
    EXPECT_EQ(to->scalar(QStringLiteral("SELECT adr_cname FROM adresse WHERE adr_dgeb = '2024-02-29'")).toString(),
              QStringLiteral("Müller & Söhne"));

    // The copied tenant works through the normal login (the workstation's administrator).
    const Outcome login = at.run();
    // The start comes after the table comparison, because a login may write to the server and the
    // two sides would then differ.
    EXPECT_EQ(login.code, 0) << login.errors.toStdString();
    EXPECT_GT(to->scalar(QStringLiteral("SELECT COUNT(*) FROM person")).toInt(), 0);

    // New keys lie above every key the source holds or handed out.
    EXPECT_GT(to->nextId(QStringLiteral("adresse"), QStringLiteral("adr_nid")), reserved);
    QSqlQuery keyed = from->exec(QStringLiteral("SELECT m.name, p.name FROM sqlite_schema m, pragma_table_info(m.name) p "
                                                "WHERE m.type = 'table' AND p.pk = 1 AND p.name LIKE '%nid'"));
    int drawn = 0;
    while (keyed.next()) {
        const QString table = keyed.value(0).toString(), key = keyed.value(1).toString();
        // COALESCE turns the NULL that MAX gives for an empty table into 0, and the next step
        // skips such a table.
        const qint64 highest = from->scalar(QStringLiteral("SELECT COALESCE(MAX(%1), 0) FROM %2").arg(key, table)).toLongLong();
        if (highest == 0)
            continue;
        // This draw uses up a key on the server, one more reason to do it after the comparison.
        EXPECT_GT(to->nextId(table, key), highest) << table.toStdString();
        ++drawn;
    }
    EXPECT_GT(drawn, 5);
}

TEST_F(ModesProcess, SqlimportRefusesAnUnreachableOrFilledTargetAndWritesNothing) {
    const QString sourceData = QDir(source).filePath(QStringLiteral("daten"));
    // Takes name and SHA-256 of the source's files. Comparing two such maps finds changed content
    // as well as files added or removed, for instance a journal left behind.
    const auto before = [&] {
        QMap<QString, QByteArray> sums;
        for (const QString& name : QDir(sourceData).entryList(QDir::Files)) {
            QFile f(QDir(sourceData).filePath(name));
            QCryptographicHash h(QCryptographicHash::Sha256);
            if (f.open(QIODevice::ReadOnly) && h.addData(&f))
                sums.insert(name, h.result().toHex());
        }
        return sums;
    };
    const auto sums = before();

    const QString unreachable = at.scratch(QStringLiteral("ziel-weg"));
    // Port 1 on the local machine stands for a server that does not answer, so this part runs
    // without PostgreSQL.
    writeServerConfig(unreachable, db::ConnectionInfo::postgres(QStringLiteral("127.0.0.1"), 1, QStringLiteral("mivo_weg"),
                                                                QStringLiteral("mivo"), QString()));
    const Outcome away = at.run({QStringLiteral("sqlimport"), unreachable, sourceData});
    EXPECT_EQ(away.code, 1);
    EXPECT_TRUE(away.errors.contains(QStringLiteral("nicht erreichbar"))) << away.errors.toStdString();
    EXPECT_TRUE(hasGermanMessage(away.errors));
    EXPECT_EQ(before(), sums);

    if (postgres()) {
        ScratchDatabase target(db::Engine::PostgreSQL);
        // One foreign table is enough to make the target count as filled, even though it is none
        // of the program's own.
        target.connect()->exec(QStringLiteral("CREATE TABLE fremd (x integer)"));
        const QString filled = at.scratch(QStringLiteral("ziel-voll"));
        writeServerConfig(filled, target.info());
        const Outcome full = at.run({QStringLiteral("sqlimport"), filled, sourceData});
        EXPECT_EQ(full.code, 1);
        EXPECT_TRUE(full.errors.contains(QStringLiteral("nicht leer"))) << full.errors.toStdString();
        auto check = target.connect();
        // The count is still 1, so `fremd` is the sole table and the refused copy created nothing.
        EXPECT_EQ(check->scalar(QStringLiteral("SELECT COUNT(*) FROM pg_tables WHERE schemaname = current_schema()")).toInt(), 1);
    }
    EXPECT_EQ(before(), sums);
}

// `says` is a piece of the expected message in UTF-8, not the whole text.
struct BadCall {
    QStringList values;
    int code;
    const char* says;
};

TEST_F(ModesProcess, BadCallsEndWithAGermanMessageAndTheirOwnExitCode) {
    const QString sourceData = QDir(source).filePath(QStringLiteral("daten"));
    // Code 2 goes with calls that are wrong in themselves, code 4 with modes that are not
    // available. In the second case the mode name is the first value and the folder the second, so
    // the message asks for the third.
    const BadCall cases[] = {
        {{"--gibtsnicht"}, 2, "Unbekannte Angabe"},
        {{"sqlimport", sourceData}, 2, "3. Wert"},
        {{"emailarchiv", "1", sourceData}, 4, "nicht verfügbar"},
        {{"planungX"}, 4, "nicht verfügbar"},
    };
    // The cases share one installation, so anything a call sets up in the home folder also fails
    // the cases after it.
    for (const BadCall& c : cases) {
        const Outcome run = at.run(c.values);
        EXPECT_TRUE(run.finished) << c.values.join(' ').toStdString();
        EXPECT_EQ(run.code, c.code) << c.values.join(' ').toStdString() << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.says))) << run.errors.toStdString();
        EXPECT_TRUE(hasGermanMessage(run.errors)) << run.errors.toStdString();
        // Nothing of the workstation was set up.
        EXPECT_FALSE(QFileInfo::exists(at.home().filePath(QStringLiteral(".local/share/Tessavorn"))));
    }
    // sqlsync has nothing to copy: it says so and ends normally.
    ASSERT_EQ(at.run({QStringLiteral("--neuer-mandant"), at.programFolder().path()}).code, 0);
    // The tenant created just before lies in the program folder, so this start finds one and can
    // end with code 0.
    const Outcome sync = at.run({QStringLiteral("sqlsync"), QStringLiteral("mivo")});
    EXPECT_EQ(sync.code, 0) << sync.errors.toStdString();
    EXPECT_TRUE(sync.errors.contains(QStringLiteral("nichts zu")));
}

}  // namespace
