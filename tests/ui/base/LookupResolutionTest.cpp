/*
 * Exercises the look-up logic without a form: text or a setting goes in, and a row key, a list or
 * a decision to open comes out. Settings are first turned into a configuration, which then serves
 * a search (type-ahead, resolving typed text, positioning a cursor) or the decision which form
 * opens. The article chooser is called directly on the database. Tests share the six articles made
 * in SetUp, so an article added to a test can change what its later list checks must expect.
 * Expected messages are scripted before the call that shows them.
 */
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/db/ListCursor.h"
#include "tests/ui/base/LookupFixture.h"
#include "ui/base/ArticleChoice.h"
#include "ui/base/LookupOpen.h"
#include "ui/base/LookupSearch.h"

#include <algorithm>

using namespace mivo;
using namespace mivo::test;

namespace {

class LookupResolutionTest : public LookupTenant {
protected:
    // Beside two plain articles, each of the others differs in one property that the searches look
    // at: oldAngle is no longer used, calculation has kind 4, forPosition belongs to position 55,
    // and product has kind 1. The numbers 1001 and 1002 and both names starting with "Schraube"
    // are chosen so that short beginnings match two rows.
    void SetUp() override {
        LookupTenant::SetUp();
        screw = article(QStringLiteral("1001"), QStringLiteral("Schraube M8"));
        nut = article(QStringLiteral("1002"), QStringLiteral("Schraubenmutter"));
        oldAngle = article(QStringLiteral("2001"), QStringLiteral("Alter Winkel"), 0, true);
        calculation = article(QStringLiteral("3001"), QStringLiteral("Kalkulation Tor"), 4);
        forPosition = article(QStringLiteral("4001"), QStringLiteral("Blech zur Position"), 0, false, 55);
        product = article(QStringLiteral("5001"), QStringLiteral("Tor komplett"), 1);
    }
    // The configuration is worked out here and handed to the search, so a test that alters the
    // registry does it before calling this.
    ui::LookupSearch articles(int ntype = 2) {
        ui::LookupSettings s;
        s.ntype = ntype;
        s.canzeigefeld = QStringLiteral("art_ckbez");
        s.cnummerfeld = QStringLiteral("art_nnr");
        return ui::LookupSearch(*db, ui::configureLookup(*db, s));
    }
    // Keeps the order of the list, so tests can check the ranking. Where only the set of rows
    // matters, the caller sorts the result.
    static std::vector<qint64> ids(const db::ListCursor& list) {
        std::vector<qint64> out;
        for (int i = 0; i < list.rowCount(); ++i)
            out.push_back(list.key(i));
        return out;
    }
    qint64 screw = 0, nut = 0, oldAngle = 0, calculation = 0, forPosition = 0, product = 0;
};

// Which row the case expects: by name, so that the table reads without keys.
enum class Expect { None, Screw, Nut, OldAngle, Current, New };

// Each case is resolved with screw as the current entry. This is why Expect::Current stands for
// screw, and why "Schraube M8" comes back as Unchanged while the padded number " 1001 " is looked
// up and Found.
TEST_P(LookupResolutionTest, TypedTextResolvesWithTheBoxMessagesAndLeavesTheRowCurrent) {
    struct Case {
        const char* name;
        const char* typed;
        bool pflichtfeld;
        bool lautoanlegen;
        int answer;  // to the creation question
        ui::LookupOutcome outcome;
        Expect row;
        const char* message;  // "" = none
        const char* title;
    };
    using O = ui::LookupOutcome;
    // "schraube" begins both "Schraube M8" and "Schraubenmutter" and gives the first, while
    // "SCHRAUBENM" fits only the second. The two cases with "Haken verzinkt" depend on no such
    // article being there when they start.
    const Case cases[] = {
        {"exact number", "1002", false, false, 0, O::Found, Expect::Nut, "", ""},
        {"number before the shown field", " 1001 ", false, false, 0, O::Found, Expect::Screw, "", ""},
        {"prefix of the shown field, case folded", "schraube", false, false, 0, O::Found, Expect::Screw, "", ""},
        {"longer prefix", "SCHRAUBENM", false, false, 0, O::Found, Expect::Nut, "", ""},
        {"no match", "Dübel", false, false, 0, O::NoMatch, Expect::None, "ungültige Eingabe", "mivo"},
        {"a calculation is not offered", "3001", false, false, 0, O::NoMatch, Expect::None, "ungültige Eingabe", "mivo"},
        {"an article made for a position is not offered", "Blech", false, false, 0, O::NoMatch, Expect::None,
         "ungültige Eingabe", "mivo"},
        {"a product is not offered under 2", "5001", false, false, 0, O::NoMatch, Expect::None, "ungültige Eingabe", "mivo"},
        {"mandatory field emptied", "", true, false, 0, O::Refused, Expect::Current,
         "Pflichtfelder müssen ausgefüllt werden", "mivo"},
        {"optional field emptied", "  ", false, false, 0, O::Cleared, Expect::None, "", ""},
        {"no longer used article", "2001", false, false, 0, O::Found, Expect::OldAngle,
         "Dieser Artikel soll nicht mehr verwendet werden!", "Nicht mehr verwenden"},
        {"the current entry's own text", "Schraube M8", false, false, 0, O::Unchanged, Expect::Current, "", ""},
        {"automatic creation, Yes", "Haken verzinkt", false, true, frame::ResultYes, O::Created, Expect::New,
         "Möchten Sie diesen Artikel neu anlegen", "Anlegen"},
        {"automatic creation, No", "Haken verzinkt", false, true, frame::ResultNo, O::NoMatch, Expect::None,
         "Möchten Sie diesen Artikel neu anlegen", "Anlegen"},
        {"automatic creation does not hide a match", "1002", false, true, 0, O::Found, Expect::Nut, "", ""},
    };
    // One search serves all the cases, so resolving one text must leave nothing behind that
    // affects the next.
    const ui::LookupSearch search = articles();
    ASSERT_TRUE(search.config().valid()) << search.config().error.toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new service for each case starts with no shown messages, so the count of exactly one
        // below belongs to this case alone.
        frame::ScriptedMessageService scripted;
        // An answer of 0 in the table stands for ResultOk. Only cases that expect a message get an
        // answer queued, and the check on problems() covers the script afterwards.
        if (*c.message)
            scripted.answerMessage(c.answer ? c.answer : frame::ResultOk);
        // Counted before resolving, so that a row created by mistake is noticed in the other cases
        // too, for example when the answer was No.
        const qint64 before = count(QStringLiteral("SELECT COUNT(*) FROM artikel"));
        ui::LookupRules rules;
        rules.pflichtfeld = c.pflichtfeld;
        rules.lautoanlegen = c.lautoanlegen;
        rules.user = kUser;
        const ui::LookupResolution r = search.resolve(QString::fromUtf8(c.typed), screw, rules);
        EXPECT_EQ(r.outcome, c.outcome);
        if (*c.message) {
            ASSERT_EQ(scripted.shown().size(), 1u);
            EXPECT_EQ(scripted.shown()[0].text, QString::fromUtf8(c.message));
            EXPECT_EQ(scripted.shown()[0].title, QString::fromUtf8(c.title));
        } else {
            EXPECT_TRUE(scripted.shown().empty()) << scripted.shownTexts().join(QStringLiteral(" | ")).toStdString();
        }
        EXPECT_TRUE(scripted.problems().isEmpty());
        const qint64 created = count(QStringLiteral("SELECT COUNT(*) FROM artikel")) - before;
        EXPECT_EQ(created, c.row == Expect::New ? 1 : 0);
        qint64 expected = 0;
        // Translates the symbolic row into a key. Expect::None leaves expected at 0, the id
        // returned for a cleared, unmatched or declined entry.
        switch (c.row) {
        case Expect::Screw:
        case Expect::Current: expected = screw; break;
        case Expect::Nut: expected = nut; break;
        case Expect::OldAngle: expected = oldAngle; break;
        case Expect::New:
            // The test has no key for the new row, so it takes the highest one in the table. The
            // comparison with r.id further down then proves that resolve returned the row it
            // created.
            expected = count(QStringLiteral("SELECT MAX(art_nid) FROM artikel"));
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT art_ckbez FROM artikel WHERE art_nid = ?"), {expected}).toString(),
                      QStringLiteral("Haken verzinkt"));
            EXPECT_EQ(db->scalar(QStringLiteral("SELECT art_cname FROM artikel WHERE art_nid = ?"), {expected}).toString(),
                      QStringLiteral("Haken verzinkt"));
            // Both unit fields must hold the first unit of kind 4 from the fixture, "Stück", and
            // not "m", which was inserted before it.
            EXPECT_EQ(count(QStringLiteral("SELECT art_neinid FROM artikel WHERE art_nid = ?"), {expected}), unitPiece);
            EXPECT_EQ(count(QStringLiteral("SELECT art_neinid2 FROM artikel WHERE art_nid = ?"), {expected}), unitPiece);
            EXPECT_EQ(count(QStringLiteral("SELECT art_ngewart FROM artikel WHERE art_nid = ?"), {expected}), 1);
            EXPECT_EQ(count(QStringLiteral("SELECT art_nerstuser FROM artikel WHERE art_nid = ?"), {expected}), kUser);
            // Without this the next case, which answers No to the same text, would find the
            // article just created and get Found instead of the question.
            db->exec(QStringLiteral("DELETE FROM artikel WHERE art_nid = ?"), {expected});
            break;
        case Expect::None: break;
        }
        EXPECT_EQ(r.id, expected);

        // The looked-up row is the current row of the looked-up table afterwards, in a fresh
        // session and in one that holds the table open on other rows.
        db::DataSession fresh(*db);
        db::Cursor* c1 = search.position(fresh, r.id);
        ASSERT_NE(c1, nullptr);
        db::DataSession busy(*db);
        // Puts the second session's cursor on a row beforehand. An id of 0 must therefore move it
        // away to the end, and not merely leave an unopened table empty.
        busy.openTable(QStringLiteral("artikel")).first();
        db::Cursor* c2 = search.position(busy, r.id);
        for (db::Cursor* cur : {c1, c2}) {
            // The cursor is still required to exist for a created article, but its row is gone by
            // now, so its position is not compared.
            if (c.row == Expect::New) continue;  // deleted above
            if (expected == 0) {
                EXPECT_TRUE(cur->eof());
            } else {
                ASSERT_FALSE(cur->eof());
                EXPECT_EQ(cur->id(), expected);
            }
        }
    }
}

TEST_P(LookupResolutionTest, TypeAheadMatchesTheNumberFirstThenTheShownFieldAndSkipsArticlesNoLongerUsed) {
    const ui::LookupSearch search = articles();
    // The lists are compared unsorted, so their order counts as well: 1001 before 1002 here, and
    // "Schraube M8" before "Schraubenmutter" below.
    EXPECT_EQ(ids(*search.typeAhead(QStringLiteral("100"))), (std::vector<qint64>{screw, nut}));
    EXPECT_EQ(ids(*search.typeAhead(QStringLiteral("schr"))), (std::vector<qint64>{screw, nut}));
    EXPECT_TRUE(ids(*search.typeAhead(QStringLiteral("Alter"))).empty());  // found on leaving, with the warning
    EXPECT_TRUE(ids(*search.typeAhead(QStringLiteral("2001"))).empty());
    // A name that begins with digits: no number begins so, the shown field does.
    const qint64 digits = article(QStringLiteral("A-7"), QStringLiteral("100er Paket"));
    // The single hit is matched through its name, since its own number is A-7 and the numbers 1001
    // and 1002 don't begin with "100er".
    EXPECT_EQ(ids(*search.typeAhead(QStringLiteral("100er"))), (std::vector<qint64>{digits}));
}

// The steps build on each other: the settings objects keep what an earlier step set, and articles,
// folders and addresses pile up. Moving a step changes the expected sets of those after it.
TEST_P(LookupResolutionTest, TypeCodesOfferTheirArticlesAndSubtypesTheirFolders) {
    const qint64 assembly = article(QStringLiteral("6001"), QStringLiteral("Baugruppe mit Schnitt"), 2);
    const qint64 assemblyPlain = article(QStringLiteral("6002"), QStringLiteral("Baugruppe ohne Schnitt"), 2);
    const qint64 assemblyGoneSet = article(QStringLiteral("6003"), QStringLiteral("Baugruppe alter Satz"), 2);
    const qint64 set = db->nextId(QStringLiteral("martikel"), QStringLiteral("ma2_nid"));
    db->exec(QStringLiteral("INSERT INTO martikel (ma2_nid, ma2_cbez) VALUES (?, 'Satz')"), {set});
    db->exec(QStringLiteral("INSERT INTO artschneid (asc_nid, asc_nartid, asc_nma2id) VALUES (?, ?, ?)"),
             {db->nextId(QStringLiteral("artschneid"), QStringLiteral("asc_nid")), assembly, set});
    // Points at a set key that has no row in martikel. Code 6002 must therefore leave this
    // assembly out although it has an artschneid row, just as it leaves out the one without any
    // such row.
    db->exec(QStringLiteral("INSERT INTO artschneid (asc_nid, asc_nartid, asc_nma2id) VALUES (?, ?, ?)"),
             {db->nextId(QStringLiteral("artschneid"), QStringLiteral("asc_nid")), assemblyGoneSet, set + 1000});

    // Configures the box anew on each call, so changed settings take effect at once. Empty text
    // lists everything the box offers, and sorting reduces the comparison to which rows are there.
    auto offered = [&](const ui::LookupSettings& s) {
        const ui::LookupSearch search(*db, ui::configureLookup(*db, s));
        EXPECT_TRUE(search.config().valid()) << search.config().error.toStdString();
        auto list = search.typeAhead(QString(), 100);
        list->fetchAll();
        std::vector<qint64> out = ids(*list);
        std::sort(out.begin(), out.end());
        return out;
    };
    auto sorted = [](std::vector<qint64> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    ui::LookupSettings a;
    a.canzeigefeld = QStringLiteral("art_ckbez");
    a.ntype = 2;
    EXPECT_EQ(offered(a), sorted({screw, nut, assembly, assemblyPlain, assemblyGoneSet}));
    a.ntype = 2002;
    EXPECT_EQ(offered(a), sorted({screw, nut, assembly, assemblyPlain, assemblyGoneSet}));
    a.ntype = 6002;
    EXPECT_EQ(offered(a), sorted({assembly}));
    {
        // The material box of the article search: 6002 with its own kind 0 offers the sheet
        // materials with cutting data, not nothing.
        const qint64 sheet = article(QStringLiteral("6004"), QStringLiteral("Blech mit Schnitt"), 0);
        db->exec(QStringLiteral("INSERT INTO artschneid (asc_nid, asc_nartid, asc_nma2id) VALUES (?, ?, ?)"),
                 {db->nextId(QStringLiteral("artschneid"), QStringLiteral("asc_nid")), sheet, set});
        // Works on a copy so that the condition on kind 0 does not stay in the settings used by
        // the following steps.
        ui::LookupSettings material = a;
        material.filter = QStringLiteral("art_nfert=0");
        EXPECT_EQ(offered(material), sorted({sheet}));
        // The sheet has the same cutting data as the assembly and still exists here, yet without a
        // kind condition of the box's own the code leaves it out.
        EXPECT_EQ(offered(a), sorted({assembly}));
        db->exec(QStringLiteral("DELETE FROM artikel WHERE art_nid = ?"), {sheet});
    }
    a.ntype = 9062;  // products: kinds 1, 2, 5
    EXPECT_EQ(offered(a), sorted({product, assembly, assemblyPlain, assemblyGoneSet}));
    // This condition is added to the kinds of the code and does not replace them: of the four
    // products just listed, only number 6001 remains.
    a.filter2 = QStringLiteral("art_nnr = '6001'");
    EXPECT_EQ(offered(a), sorted({assembly}));

    // Addresses: subtype 2 = folders of kind 2 or visible to all; 1 = kinds 1, 5, 6;
    // 3 = representatives, every address while no representative folder holds one.
    const qint64 supplier = address(QStringLiteral("Lieferant"));
    const qint64 customer = address(QStringLiteral("Kunde"));
    const qint64 everybody = address(QStringLiteral("Allgemein"));
    const qint64 unfiled = address(QStringLiteral("Ohne Ordner"));
    // Three ways of filing are set up: a folder of kind 2, one of kind 5, and one of kind 0 that
    // is visible to all. The fourth address stays in no folder.
    file(supplier, folder(QStringLiteral("L"), 1, 2), 1);
    file(customer, folder(QStringLiteral("K"), 1, 5), 1);
    file(everybody, folder(QStringLiteral("A"), 1, 0, true), 1);
    ui::LookupSettings s;
    s.ntype = 1;
    s.canzeigefeld = QStringLiteral("adr_cmatch");
    s.cnummerfeld = QStringLiteral("adr_cdeb");
    s.subtype = 2;
    // The supplier gets in by its folder's kind and everybody by the visible flag. The customer's
    // kind 5 does not count here, and the unfiled address has no folder to qualify by.
    EXPECT_EQ(offered(s), sorted({supplier, everybody}));
    s.subtype = 1;
    EXPECT_EQ(offered(s), sorted({customer, everybody}));
    s.subtype = 3;
    // No folder of kind 3 holds an address yet, so all four are offered, even the unfiled one.
    // Filing the agent below ends this fallback and leaves only the agent and the address in the
    // visible folder.
    EXPECT_EQ(offered(s), sorted({supplier, customer, everybody, unfiled}));
    const qint64 agent = address(QStringLiteral("Vertreter"));
    file(agent, folder(QStringLiteral("V"), 1, 3), 1);
    EXPECT_EQ(offered(s), sorted({agent, everybody}));
    s.subtype = 0;
    // Subtype 0 applies no folder condition, so the four addresses and the agent make five, the
    // unfiled one included.
    EXPECT_EQ(offered(s).size(), 5u);
    // Contact rows (under a main address) only when the box asks for them.
    const qint64 contact = address(QStringLiteral("Frau Kunde"));
    // Setting adr_nadrid is what turns the new address into a contact of the customer. The count
    // stays at five until lansprech is set, and then becomes six.
    db->exec(QStringLiteral("UPDATE adresse SET adr_nadrid = ? WHERE adr_nid = ?"), {customer, contact});
    EXPECT_EQ(offered(s).size(), 5u);
    s.lansprech = true;
    EXPECT_EQ(offered(s).size(), 6u);
    s.lansprech = false;

    // A condition the engine cannot take is told, and the box offers nothing.
    s.filter = QStringLiteral("adr_cmatch = ");
    EXPECT_FALSE(ui::configureLookup(*db, s).valid());
    // The broken condition is removed first, so that the error text checked next can come only
    // from the unknown field.
    s.filter.clear();
    s.canzeigefeld = QStringLiteral("adr_gibtsnicht");
    EXPECT_EQ(ui::configureLookup(*db, s).error, QStringLiteral("Das Feld adr_gibtsnicht gibt es in der Tabelle adresse nicht."));
}

// The product code keeps its own kinds whatever condition its registry row's list has, and
// leaving a box finds by the beginning of a short text, or by the beginning of a number when
// that names one article, in any letter case.
TEST_P(LookupResolutionTest, ProductBoxesFindAssembliesAndLaserPartsByShortTextOrNumberBeginning) {
    // Must be set before articles(62) builds its configuration. The condition names kind 1 alone,
    // so finding kinds 2 and 5 below shows that it does not narrow the product box.
    registry[62].filter = QStringLiteral("art_nfert = 1");  // the product list's own condition
    const qint64 rahmen = article(QStringLiteral("A-00001"), QStringLiteral("Flachstahlrahmen"), 2);
    const qint64 laser = article(QStringLiteral("A-00002"), QStringLiteral("Lochblech"), 5);
    const qint64 material = article(QStringLiteral("A-00003"), QStringLiteral("Flachstahl 50x5"), 0);
    const ui::LookupSearch search = articles(62);
    ASSERT_TRUE(search.config().valid()) << search.config().error.toStdString();
    auto all = search.typeAhead(QString(), 100);
    all->fetchAll();
    std::vector<qint64> offered = ids(*all);
    std::sort(offered.begin(), offered.end());
    EXPECT_EQ(offered, (std::vector<qint64>{product, rahmen, laser})) << "kinds 1, 2 and 5; material only with \"rohmaterial\"";
    // Both numbers begin with "A-0" and are listed in number order. A-00003 begins so too, but its
    // kind 0 keeps it out.
    EXPECT_EQ(ids(*search.typeAhead(QStringLiteral("a-0"))), (std::vector<qint64>{rahmen, laser}));

    // "Flach" begins two names, "Flachstahlrahmen" and "Flachstahl 50x5", but the second is a
    // material, so one product is left and taken. "a-00002" names a single number, whereas "a-0"
    // fits two and resolves to none, although the type-ahead list shows both.
    struct Case {
        const char* typed;
        qint64 expected;  // 0: "ungültige Eingabe"
    } const cases[] = {
        {"Flach", rahmen},      {"flachstahlr", rahmen}, {"a-00002", laser}, {"A-00001", rahmen},
        {"a-0", 0},             // two numbers begin so: the user chooses in the list
        {"A-00003", 0},         // a material is no product
        {"5001", product},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        frame::ScriptedMessageService scripted;
        if (c.expected == 0)
            scripted.answerMessage(frame::ResultOk);
        // With 0 as the current entry and default rules, no case can end as Unchanged or lead to a
        // creation question.
        const ui::LookupResolution r = search.resolve(QString::fromUtf8(c.typed), 0, {});
        EXPECT_EQ(r.id, c.expected);
        EXPECT_EQ(r.outcome, c.expected ? ui::LookupOutcome::Found : ui::LookupOutcome::NoMatch);
        EXPECT_EQ(scripted.shownTexts(), c.expected ? QStringList{} : QStringList{QStringLiteral("ungültige Eingabe")});
    }
    (void)material;
}

// The same address is resolved three times, and only the rules differ: found without the supplier
// check, refused with it, and kept as plain text when free text is allowed.
TEST_P(LookupResolutionTest, ABlockedSupplierIsRefusedAndFreeTextKeepsNoId) {
    const qint64 blocked = address(QStringLiteral("Gesperrt GmbH"), true, QStringLiteral("Zahlt nicht"));
    ui::LookupSettings s;
    s.ntype = 1;
    s.canzeigefeld = QStringLiteral("adr_cmatch");
    s.cnummerfeld = QStringLiteral("adr_cdeb");
    const ui::LookupSearch search(*db, ui::configureLookup(*db, s));
    ui::LookupRules rules;
    EXPECT_EQ(search.resolve(QStringLiteral("Gesperrt"), 0, rules).id, blocked);  // only suppliers' boxes check
    rules.lchecklieferant = true;
    messages.answerMessage(frame::ResultOk);
    const auto r = search.resolve(QStringLiteral("Gesperrt"), 0, rules);
    EXPECT_EQ(r.outcome, ui::LookupOutcome::Refused);
    // The fixture's service also served the first call, so a count of one proves that the block
    // went unmentioned while the check was off.
    ASSERT_EQ(messages.shown().size(), 1u);
    // The blocking text stored with the address follows the fixed sentence after a carriage
    // return, not a line feed.
    EXPECT_EQ(messages.shown()[0].text, QStringLiteral("Lieferant ist gesperrt\rZahlt nicht"));
    EXPECT_EQ(messages.shown()[0].title, QStringLiteral("Sperre"));
    // Starting again from default rules also switches the supplier check off, so the last call
    // tests free text alone.
    rules = {};
    rules.freeText = true;
    // The text begins an existing address and that address is even passed as the current entry,
    // yet the result has id 0 and carries the text in shown.
    const auto free = search.resolve(QStringLiteral("Gesperrt"), blocked, rules);
    EXPECT_EQ(free.outcome, ui::LookupOutcome::FreeText);
    EXPECT_EQ(free.id, 0);
    EXPECT_EQ(free.shown, QStringLiteral("Gesperrt"));
}

TEST_P(LookupResolutionTest, AnsehenOpensTheRegistryFormByFolderRightsOrTheRegistryKey) {
    // Rights as denials per key; anything not listed is granted.
    QSet<QString> denied;
    // Holds denied by reference, so assigning a new set changes the answers of this same check. An
    // entry is the key, a slash and the number of the right, as in "ART/24".
    const ui::LookupRightsCheck rights = [&](const QString& key, int right) {
        return !denied.contains(key + QLatin1Char('/') + QString::number(right));
    };
    ui::LookupSettings s;
    s.ntype = 2;
    s.canzeigefeld = QStringLiteral("art_ckbez");
    const ui::LookupConfig articlesConfig = ui::configureLookup(*db, s);
    auto decide = [&](const ui::LookupConfig& c, qint64 id) { return ui::decideLookupOpen(*db, c, id, false, rights); };

    auto d = decide(articlesConfig, 0);
    EXPECT_FALSE(d.open);
    EXPECT_EQ(d.message, QStringLiteral("Kein Eintrag zum Anzeigen vorhanden"));

    d = decide(articlesConfig, screw);
    ASSERT_TRUE(d.open);
    EXPECT_EQ(d.call.form, QStringLiteral("artikel"));
    EXPECT_EQ(d.call.typeCode, 2);
    EXPECT_FALSE(d.call.readOnly);

    // The article is in no folder yet, so the registry key ART decides. Without right 2 the form
    // still opens, but read-only; without right 24 it does not open at all.
    denied = {QStringLiteral("ART/2")};
    EXPECT_TRUE(decide(articlesConfig, screw).call.readOnly);
    denied = {QStringLiteral("ART/24")};
    d = decide(articlesConfig, screw);
    EXPECT_FALSE(d.open);
    EXPECT_EQ(d.message, QStringLiteral("Sie haben hierfür keine Berechtigung"));

    // Filed in a product folder (one of the folder types of 2): that folder's key decides,
    // any of several folders suffices.
    file(screw, folder(QStringLiteral("K62"), 62, 0), 62);
    // ART/24 is denied as well, which refused the unfiled article above. That the form now opens
    // shows that the folder's key has taken over, and the missing K62/2 makes it read-only.
    denied = {QStringLiteral("ART/24"), QStringLiteral("K62/2")};
    d = decide(articlesConfig, screw);
    ASSERT_TRUE(d.open);
    EXPECT_TRUE(d.call.readOnly);
    // Nothing is denied for K2, so this second folder grants writing although K62 still does not.
    file(screw, folder(QStringLiteral("K2"), 2, 0), 2);
    EXPECT_FALSE(decide(articlesConfig, screw).call.readOnly);
    // Assigning the set drops the denial for ART, so the registry key would allow opening. It is
    // refused all the same, because neither of the two folders grants right 24.
    denied = {QStringLiteral("K62/24"), QStringLiteral("K2/24")};
    EXPECT_FALSE(decide(articlesConfig, screw).open);

    // Composite codes: 998 opens the document's own kind, -111 without document; 999 with
    // form auftrag; 988 a machine with the row of 908.
    denied.clear();
    const qint64 order = db->nextId(QStringLiteral("auftrag"), QStringLiteral("auf_nid"));
    // Status 11 is what code 998 turns into the type code of the opened form, where the registry
    // has a row for 11.
    db->exec(QStringLiteral("INSERT INTO auftrag (auf_nid, auf_nstatus) VALUES (?, 11)"), {order});
    ui::LookupSettings docs;
    docs.ntype = 998;
    docs.canzeigefeld = QStringLiteral("auf_cfaufnr");
    const ui::LookupConfig docConfig = ui::configureLookup(*db, docs);
    ASSERT_TRUE(docConfig.valid()) << docConfig.error.toStdString();
    d = decide(docConfig, order);
    ASSERT_TRUE(d.open);
    EXPECT_EQ(d.call.typeCode, 11);
    // No document has this key, so there is no status to choose a form by.
    d = decide(docConfig, order + 99);
    EXPECT_FALSE(d.open);
    EXPECT_EQ(d.message, QStringLiteral("nicht verfügbar"));  // no row for -111 here
    // Only the code changes. The same order with status 11 now opens under type code 9, so here
    // the document's own kind does not decide.
    docs.ntype = 999;
    d = decide(ui::configureLookup(*db, docs), order);
    EXPECT_EQ(d.call.form, QStringLiteral("auftrag"));
    EXPECT_EQ(d.call.typeCode, 9);

    const qint64 machine = db->nextId(QStringLiteral("person"), QStringLiteral("per_nid"));
    // The registry has no row for 988 itself. The call has to carry 908, whose row has the filter
    // per_lmaschine that this person meets.
    db->exec(QStringLiteral("INSERT INTO person (per_nid, per_cname, per_lmaschine) VALUES (?, 'Laser', ?)"), {machine, true});
    ui::LookupSettings persons;
    persons.ntype = 988;
    persons.canzeigefeld = QStringLiteral("per_cname");
    d = decide(ui::configureLookup(*db, persons), machine);
    ASSERT_TRUE(d.open);
    EXPECT_EQ(d.call.typeCode, 908);
}

// The revisions are inserted as 01, 03, 02, so neither insertion order nor its reverse can pass
// for newest first. The key of revision 00 is not kept, because as an article no longer used it
// must not turn up among the hits.
TEST_P(LookupResolutionTest, TheArticleChooserTakesOneMatchListsRevisionsAndFallsBackToThePrefix) {
    const qint64 r1 = article(QStringLiteral("7000"), QStringLiteral("Zarge"), 0, false, 0, QStringLiteral("01"));
    const qint64 r3 = article(QStringLiteral("7000"), QStringLiteral("Zarge"), 0, false, 0, QStringLiteral("03"));
    const qint64 r2 = article(QStringLiteral("7000"), QStringLiteral("Zarge"), 0, false, 0, QStringLiteral("02"));
    article(QStringLiteral("7000"), QStringLiteral("Zarge alt"), 0, true, 0, QStringLiteral("00"));
    using AF = ui::ArticleField;
    struct Case {
        const char* name;
        AF field;
        const char* typed;
        std::vector<qint64> hits;
        qint64 chosen;
        bool message;
    };
    // A single hit is chosen at once, several leave chosen at 0 for the user to pick from. "100"
    // is no complete number, so the search goes on to beginnings and finds 1001 and 1002, while
    // "1002" stops at its exact match.
    const Case cases[] = {
        {"one number", AF::Number, "1002", {nut}, nut, false},
        {"revisions newest first, no longer used left out", AF::Number, "7000", {r3, r2, r1}, 0, false},
        {"number prefix", AF::Number, "100", {screw, nut}, 0, false},
        {"name exact, case folded", AF::Name, "schraube m8", {screw}, screw, false},
        {"name prefix", AF::Name, "Schraubenm", {nut}, nut, false},
        {"calculations are never offered", AF::Number, "3001", {}, 0, true},
        {"nothing", AF::Name, "Dübel", {}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        frame::ScriptedMessageService scripted;
        if (c.message)
            scripted.answerMessage(frame::ResultOk);
        const ui::ArticleChoice choice = ui::searchArticleChoice(*db, c.field, QString::fromUtf8(c.typed));
        std::vector<qint64> hits;
        for (const ui::ArticleHit& h : choice.hits)
            hits.push_back(h.id);
        // The order is left open for this case only. The others are compared as returned, which
        // the revisions case needs to check its ranking.
        if (std::string(c.name) == "number prefix")
            std::sort(hits.begin(), hits.end());
        EXPECT_EQ(hits, c.hits);
        EXPECT_EQ(choice.chosen, c.chosen);
        // Comparing the whole list of texts also catches a message shown twice, or one shown
        // although there were hits.
        EXPECT_EQ(scripted.shownTexts(), c.message ? QStringList{QStringLiteral("Kein passender Artikel gefunden")} : QStringList{});
    }
}

// Runs every test of the class once for each engine that engines() returns. The value reaches the
// fixture through GetParam when the scratch database is created.
INSTANTIATE_TEST_SUITE_P(Engines, LookupResolutionTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
