/*
 * Checks how entries move between the folders of the tree: through the folder picker, by a drop,
 * and from two connections at once. The fixture files entries, sends a request to
 * eintragVerschieben and reads back the filings and the messages shown. A drop takes two steps:
 * dropDecision works out the target from the node's tag, and runDrop carries the decision out. The
 * picker and the session setup are registered globally, so they have to be withdrawn after use.
 * The last two tests need no database and check only what is read from a tag and how weeks are
 * counted.
 */
#include "TreeTenant.h"

#include "platform/db/CommitPipeline.h"
#include "platform/db/DbError.h"
#include "navigator/services/EntryMove.h"
#include "frame/nav/Subsystems.h"
#include "navigator/services/TreeDrop.h"
#include "navigator/services/WeekStep.h"

using namespace mivo;
using mivo::navigator::MoveRequest;
using mivo::test::TreeTenant;

namespace {

// Gives each test three folders of type 1: entries start in a, b is the usual target, and c is
// where a second workstation moves to.
class EntryMove : public TreeTenant {
protected:
    void SetUp() override {
        TreeTenant::SetUp();
        a = folder(QStringLiteral("A"), QStringLiteral("ADR1"), QStringLiteral("Alt"), 1);
        b = folder(QStringLiteral("B"), QStringLiteral("ADR1"), QStringLiteral("Neu"), 1);
        c = folder(QStringLiteral("C"), QStringLiteral("ADR1"), QStringLiteral("Dritter"), 1);
    }
    void TearDown() override {
        // An empty handler withdraws the picker, so an answer set in one test cannot serve the
        // next; one test below relies on there being no picker.
        nav::registerSubsystem(QStringLiteral("ordner"), {});
        TreeTenant::TearDown();
    }
    // The folder picker answering as the user would.
    void pickerAnswers(qint64 target, bool lkopie, bool lansprech = false, const QString& key = {}) {
        // Captures by value because the handler runs later, during the move, when the arguments of
        // pickerAnswers are gone. A target of 0 together with a key stands for a node of the
        // registry instead of a folder.
        nav::registerSubsystem(QStringLiteral("ordner"), [=](const QVariantMap&, QVariantMap& answer) {
            answer = {{QStringLiteral("nwohin"), target}, {QStringLiteral("ckey"), key}, {QStringLiteral("lkopie"), lkopie},
                      {QStringLiteral("lansprech"), lansprech}, {QStringLiteral("lnuransprech"), false}};
            return true;
        });
    }
    // With target 0 the folder comes from the picker; any other value is used directly. A second
    // connection can be passed in "on", and "between" becomes beforeWrite, which lets a test slip
    // another move in before this one writes.
    navigator::MoveOutcome move(int type, qint64 shown, std::vector<navigator::MoveEntry> entries, qint64 target = 0, db::Database* on = nullptr,
                          std::function<void()> between = {}) {
        MoveRequest r;
        r.listType = type;
        r.shownFolder = shown;
        r.entries = std::move(entries);
        r.target = target;
        r.beforeWrite = std::move(between);
        return navigator::eintragVerschieben(on ? *on : *db, registry, r, kUser);
    }
    int kindOf(qint64 article) { return db->scalar(QStringLiteral("SELECT art_nfert FROM artikel WHERE art_nid = ?"), {article}).toInt(); }
    // The one registry row lets the key "ART63" lead to type 63, which the article test needs for
    // its drop on a root node.
    std::vector<nav::MenuBaumRow> registry{mivo::test::registryRow(QStringLiteral("ART63"), QStringLiteral("ART"), QStringLiteral("Baugruppen"), 63)};
    qint64 a = 0, b = 0, c = 0;
};

// Nothing ticked and no current row: it says so in German and opens no folder picker.
TEST_P(EntryMove, WithoutAnEntryItSaysSoAndOpensNoPicker) {
    // Set by the handler, so the test can tell a picker that stayed closed from one that opened
    // and gave no target.
    bool gefragt = false;
    nav::registerSubsystem(QStringLiteral("ordner"), [&gefragt](const QVariantMap&, QVariantMap&) {
        gefragt = true;
        return true;
    });
    // No target is given, so with an entry in the list this call would have gone to the picker.
    const navigator::MoveOutcome out = move(1, a, {});
    EXPECT_FALSE(gefragt) << "the folder picker stays closed";
    EXPECT_FALSE(out.result);
    EXPECT_EQ(out.moved, 0);
    // Calling back() on an empty container is undefined, so the test has to stop here if nothing
    // was shown.
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("Bitte wählen Sie die Einträge aus, die verschoben werden sollen!"));
    EXPECT_EQ(messages.shown().back().title, QStringLiteral("Verschieben"));
}

// Each case files an entry, moves it once and compares all its filings afterwards, so a filing
// left behind or doubled fails as well as a missing one.
TEST_P(EntryMove, FilingsOfTheMoveCases) {
    // Folders are given as small indexes because their real ids exist only after SetUp.
    struct Case {
        const char* name;
        QList<int> before;  // 0 = A, 1 = B
        qint64 shown;       // 0 = root, 1 = A
        bool viaPicker;     // picker with "zusätzlich im bisherigen Ordner belassen"
        int target;         // 0 = A, 1 = B
        QList<int> after;
    };
    // In the first case the entry lies in A and B and moves from A to B: the filing in A goes and
    // the one in B stays single. At the root there is no shown folder to take the entry out of, so
    // {0} with target 1 becomes {0, 1}. Moving into the folder already shown must not remove the
    // entry from it.
    const Case cases[] = {
        {"already filed in the target", {0, 1}, 1, false, 1, {1}},
        {"kept in the old folder too", {0}, 1, true, 1, {0, 1}},
        {"at the root only adds", {0}, 0, false, 1, {0, 1}},
        {"into the shown folder", {0}, 1, false, 0, {0}},
    };
    const qint64 folders[] = {a, b};
    qint64 entry = 100;
    for (const Case& k : cases) {
        // A fresh entry for each case, 101 to 104, keeps the filings of one case out of the next.
        ++entry;
        for (int f : k.before)
            file(entry, folders[f], 1);
        if (k.viaPicker)
            pickerAnswers(folders[k.target], true);
        // The picker case passes 0 so that the picker is asked. Its answer stays registered for
        // the later cases, which name their target themselves.
        const navigator::MoveOutcome out = move(1, k.shown ? a : 0, {{entry, 0}}, k.viaPicker ? 0 : folders[k.target]);
        EXPECT_TRUE(out.ok) << k.name;
        QList<qint64> expected;
        for (int f : k.after)
            expected << folders[f];
        // The list from filings() is compared in ascending order of folder id, so the expected ids
        // are sorted the same way.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(filings(entry), expected) << k.name;
    }
}

// The kind in art_nfert follows the type of the target: from 0 under type 2 to 1 under type 62 and
// 2 under type 63. The three moves build on each other, each starting from where the last one left
// the article.
TEST_P(EntryMove, ArticlesChangeTheirKindWithTheTargetType) {
    const qint64 material = folder(QStringLiteral("M"), QStringLiteral("ART2"), QStringLiteral("Bleche"), 2);
    const qint64 product = folder(QStringLiteral("P"), QStringLiteral("ART62"), QStringLiteral("Produkte"), 62);
    const qint64 art = insert(QStringLiteral("artikel"), QStringLiteral("art_nid"), {{QStringLiteral("art_nfert"), 0}});
    file(art, material, 2);

    // Box ticked: refused, nothing changes.
    pickerAnswers(product, true);
    // A copy would leave one article in folders of two types although it has a single kind, so the
    // whole move has to be refused and kind and filing stay as they were.
    EXPECT_FALSE(move(2, material, {{art, 0}}).ok);
    EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("Kopie ist hier nicht zulässig"));
    EXPECT_EQ(kindOf(art), 0);
    EXPECT_EQ(filings(art), QList<qint64>{material});

    // Box unticked: product, only in the new folder.
    pickerAnswers(product, false);
    EXPECT_TRUE(move(2, material, {{art, 0}}).ok);
    EXPECT_EQ(kindOf(art), 1);
    EXPECT_EQ(filings(art), QList<qint64>{product});

    // Onto the root node of the assembly type: kind 2, filings unchanged.
    pickerAnswers(0, false, false, QStringLiteral("ART63"));
    // The article now lies in the product folder, hence list type 62. The picker returns no folder
    // id, only the key, so the kind changes while there is no folder to file into.
    EXPECT_TRUE(move(62, product, {{art, 0}}).ok);
    EXPECT_EQ(kindOf(art), 2);
    EXPECT_EQ(filings(art), QList<qint64>{product});
}

// The contacts point to the main address through adr_nadrid. Only the main address is in the
// request; the contacts must follow because the picker's answer has lansprech set.
TEST_P(EntryMove, AnAddressTakesItsContactsAlong) {
    const qint64 main = insert(QStringLiteral("adresse"), QStringLiteral("adr_nid"), {});
    const qint64 c1 = insert(QStringLiteral("adresse"), QStringLiteral("adr_nid"), {{QStringLiteral("adr_nadrid"), main}});
    const qint64 c2 = insert(QStringLiteral("adresse"), QStringLiteral("adr_nid"), {{QStringLiteral("adr_nadrid"), main}});
    // All three start in A, as the test expects the contacts to leave the old folder too and not
    // just to be added to the new one.
    for (qint64 id : {main, c1, c2})
        file(id, a, 1);
    pickerAnswers(b, false, true);
    EXPECT_TRUE(move(1, a, {{main, 0}}).ok);
    for (qint64 id : {main, c1, c2})
        EXPECT_EQ(filings(id), QList<qint64>{b}) << id;
}

TEST_P(EntryMove, WithoutTheFolderPickerNothingIsWritten) {
    file(100, a, 1);
    // Neither a target nor a picker is there, so the move must end with a message and leave the
    // filing alone.
    const navigator::MoveOutcome out = move(1, a, {{100, 0}});
    EXPECT_FALSE(out.result);
    EXPECT_EQ(messages.shownTexts().last(), nav::notAvailableText(QStringLiteral("ordner")));
    EXPECT_EQ(filings(100), QList<qint64>{a});
    // Day plans go to "tagcopy", which is not there either.
    EXPECT_FALSE(move(41, 0, {{100, 0}}, b).result);
    // A target was given this time, so the refusal comes from the absent "tagcopy" and not from an
    // unknown folder.
    EXPECT_EQ(messages.shownTexts().last(), nav::notAvailableText(QStringLiteral("tagcopy")));
    EXPECT_EQ(filings(100), QList<qint64>{a});
}

// The inner move runs in beforeWrite of the outer one and is finished before the outer one writes,
// which gives the same overlap on every run without threads or waiting.
TEST_P(EntryMove, TwoWorkstationsMoveOneEntryAtOnce) {
    // Both list the entry in A; the second moves it to C while the first moves it to B.
    file(100, a, 1);
    // A connection of its own, so the second move works in a separate session, as another
    // workstation would.
    auto second = connect();
    const navigator::MoveOutcome first = move(1, a, {{100, 0}}, b, nullptr, [&] { EXPECT_TRUE(move(1, a, {{100, 0}}, c, second.get()).ok); });
    EXPECT_TRUE(first.ok);
    // The entry has already left A when the first move writes. Both targets are kept: neither move
    // may undo the other, and the vanished filing may not make the first one fail.
    EXPECT_EQ(filings(100), (QList<qint64>{b, c}));
    // Both into the same folder at once: filed there once.
    file(200, a, 1);
    // The inner move has already filed entry 200 in B when the outer one writes, so the outer one
    // must cope with that and not add a second filing.
    move(1, a, {{200, 0}}, b, nullptr, [&] { move(1, a, {{200, 0}}, b, second.get()); });
    EXPECT_EQ(filings(200), QList<qint64>{b});
}

// Fails the commit of one entry's filing, as a broken connection or a refused row would.
class FailOnEntry : public db::CommitHook {
public:
    explicit FailOnEntry(qint64 entry) : entry_(entry) {}
    void beforeWrite(db::RowChange& change, db::CommitContext&) override {
        // Changes to rows without this column give a negative index and pass through, so only the
        // filing of the chosen entry is hit. The check also has to come before the index is cast
        // to an unsigned type.
        const int at = change.fieldIndex(QStringLiteral("akt_nzuord"));
        if (at >= 0 && change.newValues[std::size_t(at)].toInt() == entry_)
            throw db::DbError(db::DbErrorKind::Constraint, QStringLiteral("Testfehler beim Speichern"));
    }

private:
    qint64 entry_;
};

// Covers first which drops are accepted, then what a failure halfway does to entries already
// handled, and last the same drop without the failure.
TEST_P(EntryMove, ADropMovesAllOrNothing) {
    for (qint64 e : {100, 101, 102})
        file(e, a, 1);
    // dropDecision gets the folder type through this function, so it can refuse a folder of
    // another type without having a database of its own.
    auto folderType = [&](qint64 id) { return navigator::folderTypeOf(*db, id); };
    // The parts between semicolons are table, folder id, type and key column. In the tag of a
    // registry node the second part is blank, which is why that drop has no folder to go to.
    const QString tagB = QStringLiteral("adresse ;%1;1;adr_nid").arg(b);

    // No folder, a registry node, a folder of another type: nothing moves.
    const qint64 foreign = folder(QStringLiteral("F"), QStringLiteral("ART2"), QStringLiteral("Artikel"), 2);
    struct Case { bool hasNode; QString tag; navigator::DropDecision::Kind kind; };
    for (const Case& k : {Case{false, tagB, navigator::DropDecision::Nothing}, Case{true, QStringLiteral("adresse; ;1;adr_nid; "), navigator::DropDecision::Refuse},
                          Case{true, QStringLiteral("artikel ;%1;2;art_nid").arg(foreign), navigator::DropDecision::Refuse},
                          Case{true, tagB, navigator::DropDecision::Move}}) {
        const navigator::DropDecision d = navigator::dropDecision(1, k.hasNode, k.tag, folderType);
        EXPECT_EQ(d.kind, k.kind) << k.tag.toStdString();
        // A refused decision is still passed to runDrop, which must show the message and write
        // nothing.
        if (d.kind == navigator::DropDecision::Refuse) {
            EXPECT_FALSE(navigator::runDrop(*db, registry, d, 1, a, {{100, 0}}, kUser));
            EXPECT_EQ(messages.shownTexts().last(), QStringLiteral("Hierhin verschieben nicht möglich"));
        }
    }
    EXPECT_EQ(filings(100), QList<qint64>{a});

    // The second entry's commit fails: none of the three moved, the reason is shown.
    FailOnEntry fail(101);
    // The hook is added to sessions as they are set up, so this has to stand before runDrop. Only
    // a pointer to the local object is handed over, so the setup is cleared again before the test
    // ends.
    db::DataSession::setSessionSetup([&](db::DataSession& s) { s.pipeline().add(&fail); });
    const navigator::DropDecision d = navigator::dropDecision(1, true, tagB, folderType);
    EXPECT_FALSE(navigator::runDrop(*db, registry, d, 1, a, {{100, 0}, {101, 0}, {102, 0}}, kUser));
    db::DataSession::setSessionSetup({});
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, QStringLiteral("Hierhin verschieben nicht möglich"));
    // The user sees the general sentence, while the cause from the database error goes into the
    // detail.
    EXPECT_TRUE(messages.shown().back().detail.contains(QLatin1String("Testfehler"))) << messages.shown().back().detail.toStdString();
    // Entry 101 is the middle one: 100 comes before it and 102 after, so unchanged filings show
    // that earlier work was taken back and nothing later was written.
    for (qint64 e : {100, 101, 102})
        EXPECT_EQ(filings(e), QList<qint64>{a}) << e;

    // Without the failure all three move, without a question.
    const int shownBefore = int(messages.shown().size());
    // The same decision is run again, so the only difference from the failed attempt is the
    // removed hook.
    EXPECT_TRUE(navigator::runDrop(*db, registry, d, 1, a, {{100, 0}, {101, 0}, {102, 0}}, kUser));
    EXPECT_EQ(int(messages.shown().size()), shownBefore);
    for (qint64 e : {100, 101, 102})
        EXPECT_EQ(filings(e), QList<qint64>{b}) << e;
}

INSTANTIATE_TEST_SUITE_P(Engines, EntryMove, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

// Week, year and group are read from the condition at the end of the tag: pla_nfgrid=3, pla_nkw=12
// and pla_njahr=2025 give group 3, week 12, year 2025. What the condition lacks stays 0, and a tag
// without a condition gives 0 for all three. Types 9777 and -9777 both lead to Grobplan.
TEST(TreeDropTest, PlanningDropsReadWeekYearAndGroupFromTheTag) {
    struct Case { int type; QString tag; navigator::DropDecision::Kind kind; int week, year, group; };
    const Case cases[] = {
        {40, QStringLiteral("planung ;11;40;pla_nid; ;pla_nfgrid=3 and pla_nkw=12 and pla_njahr=2025"), navigator::DropDecision::Plan, 12, 2025, 3},
        {40, QStringLiteral("planung ;12;40;pla_nid; ;pla_nkw=12 and pla_njahr=2025"), navigator::DropDecision::Plan, 12, 2025, 0},
        {-9777, QStringLiteral("kapares; ;-9777;krs_nid; ;krs_nkw=9 and krs_njahr=2026"), navigator::DropDecision::Grobplan, 9, 2026, 0},
        {9777, QStringLiteral("kapares; ;-9777;krs_nid; "), navigator::DropDecision::Grobplan, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // No function for the folder type is passed, so these decisions have to come from the tag
        // alone.
        const navigator::DropDecision d = navigator::dropDecision(c.type, true, c.tag, {});
        EXPECT_EQ(d.kind, c.kind);
        EXPECT_EQ(std::make_tuple(d.week, d.year, d.group), std::make_tuple(c.week, c.year, c.group)) << c.tag.toStdString();
    }
}

TEST(WeekStepTest, StepsAcrossTheYearEnd) {
    // 2024: 31 December lies in week 1 of 2025, so the last week is 52. 2020 has 53 weeks.
    struct Case { int box; QDate aktDatum; int week; int year; QDate date; };
    // The date is the Monday of the week, with one exception: week 1 of 2025 starts on 30 December
    // 2024, so 1 January 2025 is given and the date stays in the new year. Whether 53 overflows
    // depends on the year: from 23 December 2024 it becomes week 1 of 2025, from 21 December 2020
    // it is a real week, and only 54 goes on to 2021. A 0 steps back to the last week of the year
    // before.
    const Case cases[] = {
        {53, QDate(2024, 12, 23), 1, 2025, QDate(2025, 1, 1)},
        {52, QDate(2024, 12, 23), 52, 2024, QDate(2024, 12, 23)},
        {53, QDate(2020, 12, 21), 53, 2020, QDate(2020, 12, 28)},
        {54, QDate(2020, 12, 28), 1, 2021, QDate(2021, 1, 4)},
        {0, QDate(2025, 1, 1), 52, 2024, QDate(2024, 12, 23)},
        {12, QDate(2025, 5, 5), 12, 2025, QDate(2025, 3, 17)},
        // 1 January 2027 lies in week 53 of 2026, 30 December 2024 in week 1 of 2025: a step
        // by the arrows stays beside the date, a week typed in means the nearer year.
        {54, QDate(2027, 1, 1), 1, 2027, QDate(2027, 1, 4)},
        {52, QDate(2027, 1, 1), 52, 2026, QDate(2026, 12, 21)},
        {10, QDate(2027, 1, 1), 10, 2027, QDate(2027, 3, 8)},
        {2, QDate(2024, 12, 30), 2, 2025, QDate(2025, 1, 6)},
        {50, QDate(2024, 12, 30), 50, 2024, QDate(2024, 12, 9)},
    };
    for (const Case& c : cases) {
        const navigator::WeekStepResult r = navigator::weekStep(c.box, c.aktDatum);
        // Week, year and date are compared as one tuple, and the typed week and starting date are
        // printed because the cases have no names.
        EXPECT_EQ(std::make_tuple(r.week, r.year, r.date), std::make_tuple(c.week, c.year, c.date)) << c.box << " " << c.aktDatum.toString().toStdString();
    }
}

}  // namespace
