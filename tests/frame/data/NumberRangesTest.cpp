/*
 * Draws numbers against real scratch databases, once per engine. The helpers store ranges,
 * folders, invoices and counters in the tables, while the type-code registry is a hash in the
 * fixture that the frame code reaches through two installed functions. A draw goes from the key to
 * the range that holds the mask, from there to a counter, and back as a formatted number. The
 * tests therefore compare the returned text with the counter left in the database, and where a
 * message is due, with what a scripted message service recorded.
 */
#include "frame/data/CounterStore.h"
#include "frame/data/NumberRanges.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "tests/frame/data/FrameDataTables.h"
#include "tests/support/TestDatabases.h"

#include <QHash>
#include <QProcess>
#include <QSet>

#include <gtest/gtest.h>

namespace mivo::frame {
namespace {

class NumberRanges : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        scratch_ = std::make_unique<test::ScratchDatabase>(GetParam());
        db_ = scratch_->connect();
        // The tables are created in an empty database, which is why a new scratch database is made
        // for each test.
        testing::createFrameDataTables(*db_);
        // The first function gives the parent of a key. An unknown key gives no value, which
        // differs from a known key with an empty parent such as ANG in the table test. The second
        // gives the keys registered for a table.
        setTypRegister({[this](const QString& key) -> std::optional<QString> {
                            const auto it = registry_.find(key);
                            return it == registry_.end() ? std::nullopt : std::optional<QString>(it->first);
                        },
                        [this](const QString& table) {
                            QStringList keys;
                            // QHash has no fixed order, so a test must not rely on the order of
                            // these keys.
                            for (auto it = registry_.begin(); it != registry_.end(); ++it)
                                if (it->second == table)
                                    keys << it.key();
                            return keys;
                        }});
    }
    // The installed functions capture this fixture, so they have to be replaced before it is
    // destroyed; a later call would use a dangling pointer.
    void TearDown() override { setTypRegister({}); }

    // von and bis are the first and last number allowed, typ is the restart kind and mask2 the
    // mask for cancellation numbers. A left-out mask2 is a null QString and is turned into an
    // empty text before it is bound.
    void addRange(const QString& key, const QString& mask, qint64 von, qint64 bis, int typ,
                  const QString& mask2 = {}) {
        db_->exec(QStringLiteral("INSERT INTO \"nummern\" (\"num_nid\", \"num_ckey\", \"num_cmaske\", "
                                 "\"num_nvon\", \"num_nbis\", \"num_ntyp\", \"num_cmaske2\") "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {db_->nextId("nummern", "num_nid"), key, mask, von, bis, typ,
                   mask2.isNull() ? QStringLiteral("") : mask2});
    }
    // Stores the value whatever the counter held before. It is the last number drawn, so setting
    // 41 makes the next draw 42.
    void setCounter(const QString& key, qint64 value) {
        withLockedCounter(*db_, key, [value](qint64) { return std::optional<qint64>(value); });
    }
    // The parent may be another folder or the key of a range, so a chain such as F2, F1, PA ends
    // at a range.
    void addFolder(const QString& key, const QString& parent, int werk = 0) {
        db_->exec(QStringLiteral("INSERT INTO \"kategorien\" (\"kat_nid\", \"kat_ckey\", \"kat_cparent\", "
                                 "\"kat_nwerid\") VALUES (?, ?, ?, ?)"),
                  {db_->nextId("kategorien", "kat_nid"), key, parent, werk});
    }
    // The type-code registry: key -> (parent, table).
    void addRegistry(const QString& key, const QString& parent, const QString& table = {}) {
        registry_.insert(key, {parent, table});
    }
    // The number goes into auf_cfaufnr, where the search for a free cancellation number finds it
    // as taken.
    void addInvoice(const QString& number) {
        db_->exec(QStringLiteral("INSERT INTO \"auftrag\" (\"auf_nid\", \"auf_cfaufnr\", \"auf_nstatus\") "
                                 "VALUES (?, ?, 13)"),
                  {db_->nextId("auftrag", "auf_nid"), number});
    }
    // With final set the drawn number is stored in the counter; without it the call is only a
    // preview. A refused draw returns an empty text.
    QString draw(const QString& key, bool final, QDate date = QDate(2024, 3, 15)) {
        NeueNummer args;
        args.ckey = key;
        args.ddatum = date;
        args.lentguelt = final;
        return neue_nummer(*db_, args);
    }

    // Members are destroyed in reverse order, so the connection goes before the scratch database
    // it belongs to. Keep this order.
    std::unique_ptr<test::ScratchDatabase> scratch_;
    std::unique_ptr<db::Database> db_;
    QHash<QString, std::pair<QString, QString>> registry_;
};

struct DrawStep {
    const char* what;
    const char* key;
    QDate date;
    bool final;
    QVariant zentrale;
    // Returns the last drawn number and leaves the counter alone: with 1000 stored the result is
    // V1000.
    bool noinc;
    bool decr;
    const char* expected;
    // The full counter key including its period or branch part, since the same range has one
    // counter for March and another for April.
    const char* counterKey;
    // The stored value, which can differ from the number returned: the preview shows V1001 while
    // the counter stays at 1000.
    qint64 counterAfter;
    int icon;  // message box icon shown, 0 = none
};

// The steps run in order on one database: several of them continue a counter of an
// earlier step.
TEST_P(NumberRanges, DrawsFromMasksCountersAndFallbacks) {
    addRange("AB", "AB-YYMM-####", 1, 9999, 2);
    // This is the counter of March 2024 only. The first step continues it with 42, while the April
    // step finds none and starts at 1.
    setCounter("$AB202403", 41);
    addRange("PA", "P-####", 1, 9999, 1);
    setCounter("$PA", 5);
    addFolder("F1", "PA");
    // F2 leads over F1 to PA, so a draw for F2 takes the mask and the counter of PA: 5 becomes 6
    // and the text P-0006.
    addFolder("F2", "F1");
    addRange("PB", "B###", 1, 999, 1);
    addRange("PC", "C##", 1, 99, 1);
    addRegistry("MN", "PC");
    // With no counter yet, the first draw gives the lower limit 1000 and not 1.
    addRange("VON", "V#", 1000, 9999, 1);
    addRange("END", "E#", 1, 3, 1);
    // One number below the upper limit 3. The next draw gives E3 with a warning; the one after is
    // refused and leaves the counter at 3.
    setCounter("$END", 2);
    addRange("BR", "ZZZ-##", 1, 99, 4);
    addRange("JA", "J####", 1, 9999, 1);
    setCounter("$JA", 10);
    // A mask without # has no place for a counter, so the draw gives nothing and shows no message,
    // unlike the upper limit 0 below.
    addRange("NOHASH", "FEST", 1, 9, 1);
    addRange("ZERO", "O#", 1, 0, 1);

    const QDate march(2024, 3, 15);
    const DrawStep steps[] = {
        {"worked example", "AB", march, true, {}, false, false, "AB-2403-0042", "$AB202403", 42, 0},
        {"next month starts again", "AB", QDate(2024, 4, 2), true, {}, false, false, "AB-2404-0001",
         "$AB202404", 1, 0},
        {"folder uses ancestor's range and counter", "F2", march, true, {}, false, false, "P-0006", "$PA", 6, 0},
        {"tree-node key uses the part before $", "PB$17", march, true, {}, false, false, "B001", "$PB", 1, 0},
        {"registry parent", "MN", march, true, {}, false, false, "C01", "$PC", 1, 0},
        {"lower limit", "VON", march, true, {}, false, false, "V1000", "$VON", 1000, 0},
        {"preview does not store", "VON", march, false, {}, false, false, "V1001", "$VON", 1000, 0},
        {"last drawn", "VON", march, false, {}, true, false, "V1000", "$VON", 1000, 0},
        {"give back by flags", "VON", march, true, {}, true, true, "V1000", "$VON", 1000, 0},
        {"upper limit reached warns and is used", "END", march, true, {}, false, false, "E3", "$END", 3, 48},
        {"past the upper limit is refused", "END", march, true, {}, false, false, "", "$END", 3, 16},
        {"upper limit 0 refuses", "ZERO", march, true, {}, false, false, "", "$ZERO", 0, 16},
        {"branch run", "BR", march, true, 7, false, false, "007-01", "$BR7", 1, 0},
        {"kind 1 does not restart at the new year", "JA", QDate(2025, 1, 2), true, {}, false, false, "J0011",
         "$JA", 11, 0},
        {"no range", "NIX", march, true, {}, false, false, "", "$NIX", 0, 0},
        {"mask without #", "NOHASH", march, true, {}, false, false, "", "$NOHASH", 0, 0},
    };
    for (const DrawStep& s : steps) {
        SCOPED_TRACE(s.what);
        // A new service for each step, so that the messages counted below belong to this step
        // alone.
        ScriptedMessageService messages;
        // The message comes up inside the draw, so its answer has to be queued beforehand.
        if (s.icon != 0)
            messages.answerMessage(ResultOk);
        NeueNummer args;
        args.ckey = QString::fromUtf8(s.key);
        args.ddatum = s.date;
        args.lentguelt = s.final;
        args.nzentrale = s.zentrale;
        args.lnoinc = s.noinc;
        args.ldecr = s.decr;
        EXPECT_EQ(neue_nummer(*db_, args), QString::fromUtf8(s.expected));
        // A counter that was never drawn from reads as 0, as with $NIX.
        EXPECT_EQ(counterValue(*db_, QString::fromUtf8(s.counterKey)), s.counterAfter);
        if (s.icon == 0) {
            EXPECT_TRUE(messages.shown().empty());
        } else {
            // This ends the whole test on failure, because the lines below read element 0.
            ASSERT_EQ(messages.shown().size(), 1u);
            EXPECT_EQ(messages.shown()[0].type, s.icon);
            EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Nummernbereich"));
            EXPECT_TRUE(messages.shown()[0].text.startsWith(
                s.icon == 48 ? QStringLiteral("Nummernbereichsende wurde erreicht")
                             : QStringLiteral("Nummernbereichsende wurde überschritten")));
        }
    }
}

// The key is passed by reference. When a mask is found it is changed to the key of the range
// holding it, which a caller needs to reach the right counter; when none is found it stays as it
// was.
TEST_P(NumberRanges, MaskLookupLeavesTheHoldingKey) {
    addRange("PA", "P-####", 1, 9999, 1, "S####");
    addFolder("F1", "PA");
    addFolder("F2", "F1");
    // Two folders that are each other's parent: the lookup has to notice the circle and end
    // without a mask.
    addFolder("LOOP1", "LOOP2");
    addFolder("LOOP2", "LOOP1");
    // A range with an empty mask counts as no mask, so F3 below finds nothing and keeps its key.
    addRange("EMPTYPARENT", "", 1, 9, 1);
    addFolder("F3", "EMPTYPARENT");

    QString key = QStringLiteral(" F2 ");
    EXPECT_EQ(get_maske(*db_, key), QStringLiteral("P-####"));
    EXPECT_EQ(key, QStringLiteral("PA"));
    key = QStringLiteral("F2");
    // The third argument asks for the second mask, which is found along the same folder chain.
    EXPECT_EQ(get_maske(*db_, key, true), QStringLiteral("S####"));
    EXPECT_EQ(key, QStringLiteral("PA"));
    key = QStringLiteral("LOOP1");
    EXPECT_EQ(get_maske(*db_, key), QString());
    EXPECT_EQ(key, QStringLiteral("LOOP1"));
    key = QStringLiteral("F3");
    EXPECT_EQ(get_maske(*db_, key), QString());
    EXPECT_EQ(key, QStringLiteral("F3"));
}

// The suffix counts up until no invoice has the number: with N/01 stored the next is N/02. RE has
// no second mask and just gets the suffix. RS first turns RE0042 into ST0042, and the ZZ after the
// slash gives way to 01.
TEST_P(NumberRanges, CancellationNumbersSkipExistingInvoices) {
    addRange("RE", "RE####", 1, 9999, 1);
    addRange("RS", "RE####", 1, 9999, 1, "ST####/ZZ");
    EXPECT_EQ(storno_nummer(*db_, "RE", "N"), QStringLiteral("N/01"));
    addInvoice("N/01");
    EXPECT_EQ(storno_nummer(*db_, "RE", "N"), QStringLiteral("N/02"));
    EXPECT_EQ(storno_nummer(*db_, "RS", "RE0042"), QStringLiteral("ST0042/01"));
}

TEST_P(NumberRanges, ProjectIsAskedForAndKeptForTheCaller) {
    addRange("PR", "PPPP-##", 1, 99, 1);
    // Takes the place of the user's project search. The trailing blank in the project is
    // deliberate: below it must be gone from the number, the arguments and the counter key.
    setProjektSuche([] { return std::optional<ProjektAuswahl>(ProjektAuswahl{QStringLiteral("A-7 "), 77}); });
    NeueNummer args;
    args.ckey = QStringLiteral("PR");
    args.lentguelt = true;
    const QString first = neue_nummer(*db_, args);
    // Removed before the checks, so the second draw has no search to fall back on and must use the
    // project kept in args.
    setProjektSuche({});
    EXPECT_EQ(first, QStringLiteral("A-7-01"));
    EXPECT_EQ(args.cprojekt, QStringLiteral("A-7"));
    EXPECT_EQ(args.naufnr, 77);
    EXPECT_EQ(neue_nummer(*db_, args), QStringLiteral("A-7-02"));
    EXPECT_EQ(counterValue(*db_, QStringLiteral("$PR!A-7")), 2);

    // A project too long for the counter key would share a counter once cut: refused.
    ScriptedMessageService messages;
    messages.answerMessage(ResultOk);
    args.cprojekt = QString(80, QLatin1Char('P'));
    EXPECT_EQ(neue_nummer(*db_, args), QString());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].type, IconStop);
}

// The way goes from the table to its registered key ANG, then to the folders below it in the given
// unit. Unit 3 has none and unit 2 later has two, so both calls return nothing, and the counter
// still at 1 shows that they drew nothing.
TEST_P(NumberRanges, DrawForTableNeedsExactlyOneFolderOfTheUnit) {
    addRange("ANG", "A###", 1, 999, 1);
    addRegistry("ANG", "", "angebot");
    addFolder("ANG1", "ANG", 2);
    EXPECT_EQ(neue_nummer2(*db_, "angebot", 2), QStringLiteral("A001"));
    EXPECT_EQ(neue_nummer2(*db_, "angebot", 3), QString());
    addFolder("ANG2", "ANG", 2);
    EXPECT_EQ(neue_nummer2(*db_, "angebot", 2), QString());
    EXPECT_EQ(counterValue(*db_, QStringLiteral("$ANG")), 1);
}

// Giving back G1 is refused because G2 was drawn after it. Giving back G2 sets the counter to 1
// again, so the next draw yields G2 once more.
TEST_P(NumberRanges, GiveBackOnlyTheLastNumber) {
    addRange("G", "G#", 1, 99, 1);
    EXPECT_EQ(draw("G", true), QStringLiteral("G1"));
    EXPECT_EQ(draw("G", true), QStringLiteral("G2"));
    NeueNummer args;
    args.ckey = QStringLiteral("G");
    EXPECT_FALSE(nummer_zurueckgeben(*db_, args, QStringLiteral("G1")));
    EXPECT_TRUE(nummer_zurueckgeben(*db_, args, QStringLiteral("G2")));
    EXPECT_EQ(draw("G", true), QStringLiteral("G2"));
}

// A counter held by another workstation beyond the lock timeout: no number, the user is told,
// and nothing is drawn behind the lock's back.
TEST_P(NumberRanges, LockedCounterGivesNoNumber) {
    addRange("L", "L#", 1, 99, 1);
    // This draw also creates the counter row. The other connection's UPDATE needs an existing row
    // to lock.
    EXPECT_EQ(draw("L", true), QStringLiteral("L1"));
    // Shortens the wait of this connection only, so the blocked draw gives up after a tenth of a
    // second.
    db_->exec(GetParam() == db::Engine::SQLite ? QStringLiteral("PRAGMA busy_timeout = 100")
                                               : QStringLiteral("SET lock_timeout = '100ms'"));
    {
        auto other = scratch_->connect();
        // Immediate takes SQLite's write lock at the start of the transaction; in PostgreSQL the
        // UPDATE below locks the row. The transaction is never committed, so the 50 is gone once
        // the block ends.
        db::Transaction hold(*other, db::Database::TxMode::Immediate);
        other->exec(QStringLiteral("UPDATE \"ntabelle\" SET \"nta_nwert\" = 50 WHERE \"nta_ctabelle\" = '$L'"));
        ScriptedMessageService messages;
        messages.answerMessage(ResultOk);
        EXPECT_EQ(draw("L", true), QString());
        ASSERT_EQ(messages.shown().size(), 1u);
        EXPECT_EQ(messages.shown()[0].type, IconStop);
    }
    // Still 1: neither the 50 of the other connection nor the refused draw was stored.
    EXPECT_EQ(counterValue(*db_, QStringLiteral("$L")), 1);
    EXPECT_EQ(draw("L", true), QStringLiteral("L2"));
}

// Two workstations drawing from one counter at the same time never get the same number.
TEST_P(NumberRanges, TwoProcessesDrawUniqueNumbers) {
    addRange("CC", "C######", 1, 999999, 1);
    db_.reset();  // the workers are the only writers
    const db::ConnectionInfo& info = scratch_->info();
    const QStringList target =
        GetParam() == db::Engine::SQLite ? QStringList{"sqlite", info.path} : QStringList{"postgres", info.database};
    constexpr int perProcess = 1000;
    std::vector<std::unique_ptr<QProcess>> workers;
    // Both processes are started before either is waited for, otherwise they would draw one after
    // the other and never compete.
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_unique<QProcess>();
        p->start(QStringLiteral(MIVO_NUMBER_DRAW_WORKER), target + QStringList{"CC", QString::number(perProcess)});
        ASSERT_TRUE(p->waitForStarted());
        workers.push_back(std::move(p));
    }
    QSet<QString> seen;
    QStringList duplicates;
    for (auto& p : workers) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        const QStringList numbers =
            QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        EXPECT_EQ(numbers.size(), perProcess);
        // The set is shared by both workers, so it finds a number repeated within one process as
        // well as between the two.
        for (const QString& n : numbers) {
            if (n.isEmpty() || seen.contains(n))
                duplicates << n;
            seen.insert(n);
        }
    }
    EXPECT_TRUE(duplicates.isEmpty()) << duplicates.size() << " repeated, e.g. "
                                      << duplicates.mid(0, 5).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(seen.size(), 2 * perProcess);
    db_ = scratch_->connect();
    // Distinct numbers alone would allow gaps. A counter at exactly 2000 shows that no draw was
    // skipped or counted twice.
    EXPECT_EQ(counterValue(*db_, QStringLiteral("$CC")), 2 * perProcess);
}

INSTANTIATE_TEST_SUITE_P(Engines, NumberRanges, ::testing::ValuesIn(mivo::test::engines()),
                         mivo::test::EngineParamName());

}  // namespace
}  // namespace mivo::frame
