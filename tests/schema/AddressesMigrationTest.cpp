// Fills of new address fields, the customer states and the search copy of the match codes.
#include "schema/UpdateRun.h"
#include "tests/schema/AreaMigrationFixture.h"

#include <QDate>
#include <QStringList>
#include <vector>

namespace mivo::test {
namespace {

// The tests share one path: enter rows in an older state, run a fill by its table and name or a
// whole schema::UpdateRun, then read the fields back by id. Only adresse is created for all of
// them; a test creates the further tables its fill reads, in full or with just the columns needed.
class AddressesMigrationTest : public AreaMigrationTest {
protected:
    void SetUp() override {
        AreaMigrationTest::SetUp();
        // Comes after the base SetUp(), which prepares what createTable() works on.
        createTable(QStringLiteral("adresse"));
    }

    // Returns the raw value; the caller converts it, because engines may hand back booleans and
    // dates in different types.
    QVariant address(qint64 id, const char* field) {
        return valueOf(QStringLiteral("adresse"), QString::fromUtf8(field), QStringLiteral("adr_nid"), id);
    }

    // A date may arrive as a QDate or as text, depending on the engine. Text is cut to its first
    // ten characters, so "0001-01-01T00:00:00" and a real date both compare as "0001-01-01".
    static QString dateText(const QVariant& v) {
        return v.typeId() == QMetaType::QDate ? v.toDate().toString(Qt::ISODate) : v.toString().left(10);
    }
};

TEST_P(AddressesMigrationTest, CustomerStatesAreSeededOnlyWhenTheTableIsCreated) {
    // The registry holds this one table, so the run creates it and nothing else has a part in the
    // seeding.
    const schema::Registry one({spec(QStringLiteral("kundenstati"))}, QStringLiteral("kundenstati"));
    ASSERT_TRUE(schema::UpdateRun(db(), one).run().ok());
    for (qint64 id = 1; id <= 6; ++id)
        EXPECT_EQ(valueOf(QStringLiteral("kundenstati"), QStringLiteral("kds_cbez"), QStringLiteral("kds_nid"), id).toString(),
                  QStringLiteral("Status %1").arg(id));

    // Now the table exists but is empty, which separates "just created" from "has no rows".
    db().exec(QStringLiteral("DELETE FROM \"kundenstati\""));
    // Run under a different version string, so this is not the same update repeated. The states a
    // user has deleted must stay deleted.
    ASSERT_TRUE(schema::UpdateRun(db(), schema::Registry({spec(QStringLiteral("kundenstati"))}, QStringLiteral("other"))).run().ok());
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM \"kundenstati\"")).toLongLong(), 0);
}

TEST_P(AddressesMigrationTest, FederalStatesAreTheSixteenGermanStatesInAlphabeticalOrder) {
    ASSERT_TRUE(schema::UpdateRun(db(), schema::Registry({spec(QStringLiteral("bundesland"))}, QStringLiteral("b"))).run().ok());
    // The count together with the first and the last id pins the order: with 16 rows, id 1 is the
    // first state and id 16 the last.
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM \"bundesland\"")).toLongLong(), 16);
    EXPECT_EQ(valueOf(QStringLiteral("bundesland"), QStringLiteral("bun_cland"), QStringLiteral("bun_nid"), 1).toString(),
              QStringLiteral("Baden-Württemberg"));
    // Checks the short code as well, in another column than the name above.
    EXPECT_EQ(valueOf(QStringLiteral("bundesland"), QStringLiteral("bun_ckurz"), QStringLiteral("bun_nid"), 16).toString(), QStringLiteral("TH"));
}

TEST_P(AddressesMigrationTest, VatKindFollowsTheCountryCode) {
    struct Case {
        const char* country;
        int kind;
    };
    // Kind 1 is for Germany, also when the country is empty, 3 for other EU countries and 4 for
    // the rest. Blanks and case are ignored (" DE ", "est"), but the whole code must match: "DEU"
    // begins like "DE" and still gets 4.
    const std::vector<Case> cases = {
        {"", 1}, {"D", 1}, {"de", 1}, {" DE ", 1}, {"NL", 3}, {"est", 3}, {"CY", 3}, {"CH", 4}, {"US", 4}, {"DEU", 4},
    };
    // Ids start at 1 and follow the list, so case i is read back below as address i + 1.
    for (std::size_t i = 0; i < cases.size(); ++i)
        insert(QStringLiteral("adresse"), {{"adr_nid", qint64(i + 1)}, {"adr_cland", cases[i].country}});

    // Runs this single fill, so the result does not depend on other steps of the update.
    run(QStringLiteral("adresse"), QStringLiteral("adresse_fill_adr_numsart"));

    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(address(i + 1, "adr_numsart").toInt(), cases[i].kind) << "country '" << cases[i].country << "'";
}

TEST_P(AddressesMigrationTest, GermanAddressesTakeTheirFederalStateFromThePostcodeTable) {
    // Only the key, the postcode and the state are created, which is what these cases need. The
    // postcode column has the same name as its table.
    createStandIn(QStringLiteral("plz"), QStringLiteral("plz_nid"),
                  {QStringLiteral("plz TEXT NOT NULL DEFAULT ''"), QStringLiteral("bland TEXT NOT NULL DEFAULT ''")});
    insert(QStringLiteral("plz"), {{"plz_nid", 1}, {"plz", "45127"}, {"bland", "Nordrhein-Westfalen"}});
    insert(QStringLiteral("plz"), {{"plz_nid", 2}, {"plz", "80331"}, {"bland", "Bayern"}});
    struct Case {
        const char* country;
        const char* postcode;
        const char* preset;
        const char* expected;
    };
    // Blanks, case and an empty country are treated as in the VAT test. The fourth case shows that
    // a German address loses its old value when the postcode is unknown. The last one has a
    // postcode that is in the table, so only the country can be what protects "Tirol".
    const std::vector<Case> cases = {
        {"D", "45127", "", "Nordrhein-Westfalen"},
        {"de ", "80331", "", "Bayern"},
        {"", "80331", "", "Bayern"},
        {"D", "99999", "alt", ""},       // not found: emptied
        {"A", "45127", "Tirol", "Tirol"}, // other countries keep theirs
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        insert(QStringLiteral("adresse"), {{"adr_nid", qint64(i + 1)}, {"adr_cland", cases[i].country},
                                           {"adr_cplz", cases[i].postcode}, {"adr_cbland", cases[i].preset}});

    // The postcode rows must be in place before this, since the fill looks them up.
    run(QStringLiteral("adresse"), QStringLiteral("adresse_fill_adr_cbland"));

    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(address(i + 1, "adr_cbland").toString(), QString::fromUtf8(cases[i].expected)) << "address " << i + 1;
}

TEST_P(AddressesMigrationTest, CopiedTermsAndEmployeeFlag) {
    createTable(QStringLiteral("person"));
    // Three different values, so a term copied into the wrong field would show.
    insert(QStringLiteral("adresse"), {{"adr_nid", 1}, {"adr_nvsdid", 3}, {"adr_nskoid1", 4}, {"adr_nlbdid", 5}});
    insert(QStringLiteral("adresse"), {{"adr_nid", 2}});
    // Links a person to address 2 only; address 1 serves as the counterexample for the employee
    // flag.
    insert(QStringLiteral("person"), {{"per_nid", 1}, {"per_nadrid", 2}});

    // Four fills for five checked fields: none is named after adr_nskoid2, so its value has to be
    // written by one of these.
    for (const char* fill : {"adresse_fill_adr_nvsdid2", "adresse_fill_adr_nlbdid2", "adresse_fill_adr_lpersonal", "adresse_fill_adr_lmahn"})
        run(QStringLiteral("adresse"), QString::fromUtf8(fill));

    EXPECT_EQ(address(1, "adr_nvsdid2").toInt(), 3);
    EXPECT_EQ(address(1, "adr_nskoid2").toInt(), 4);
    EXPECT_EQ(address(1, "adr_nlbdid2").toInt(), 5);
    EXPECT_FALSE(address(1, "adr_lpersonal").toBool());
    EXPECT_TRUE(address(2, "adr_lpersonal").toBool());
    // The flag is set for both addresses, whatever else is filled in on them.
    EXPECT_TRUE(address(1, "adr_lmahn").toBool() && address(2, "adr_lmahn").toBool());
}

TEST_P(AddressesMigrationTest, PhoneCopiesTakeTheStandardRowAndMailTheBulkMailRow) {
    createTable(QStringLiteral("kommunikation"));
    insert(QStringLiteral("adresse"), {{"adr_nid", 1}});
    insert(QStringLiteral("adresse"), {{"adr_nid", 2}});
    // deleted stands last with a default, so that rows in use can leave it out.
    struct Comm {
        qint64 address;
        int kind;
        int standard;
        bool bulk;
        const char* value;
        bool deleted = false;
    };
    // The kind decides the target: 1 goes to adr_ctel1, 3 to adr_cfax, 4 to adr_ctel3 and 5 to
    // adr_cmail. The first row has the lower id but no standard mark, so taking simply the first
    // one found would give "0201 111".
    const std::vector<Comm> rows = {
        {1, 1, 0, false, "0201 111"},
        {1, 1, 1, false, "0201 222"},
        {1, 3, 1, false, "0201 333", true},  // deleted: no fax copy
        {1, 5, 1, false, "standard@example.org"},
        {1, 5, 0, true, "bulk@example.org"},
        {2, 4, 1, false, "0171 123456789012345678"},  // longer than the 20 of the copy
    };
    // Counted up on insert and used again right after to mark that same row as deleted.
    qint64 id = 0;
    for (const Comm& r : rows) {
        insert(QStringLiteral("kommunikation"), {{"kom_nid", ++id}, {"kom_nadrid", r.address}, {"kom_nart", r.kind},
                                                 {"kom_nstan", r.standard}, {"kom_lsemail", r.bulk}, {"kom_cwert", r.value}});
        if (r.deleted)
            markDeleted(QStringLiteral("kommunikation"), QStringLiteral("kom_nid"), id);
    }
    for (const char* fill : {"adresse_fill_adr_ctel1", "adresse_fill_adr_ctel2", "adresse_fill_adr_cfax",
                             "adresse_fill_adr_ctel3", "adresse_fill_adr_cmail"})
        run(QStringLiteral("adresse"), QString::fromUtf8(fill));

    // The standard row wins over the one entered before it.
    EXPECT_EQ(address(1, "adr_ctel1").toString(), QStringLiteral("0201 222"));
    // There is no row for this number, and the field reads as empty. Comparing with QString()
    // accepts both a null and an empty text, as Qt treats them as equal.
    EXPECT_EQ(address(1, "adr_ctel2").toString(), QString());
    EXPECT_EQ(address(1, "adr_cfax").toString(), QString());
    // Bulk mail comes first, although that row is not the standard one and the other is.
    EXPECT_EQ(address(1, "adr_cmail").toString(), QStringLiteral("bulk@example.org"));
    // The value has 23 characters. The first 20 are kept, and a longer number is cut instead of
    // making the fill fail.
    EXPECT_EQ(address(2, "adr_ctel3").toString(), QStringLiteral("0171 123456789012345"));
    EXPECT_EQ(address(2, "adr_cmail").toString(), QString());
}

TEST_P(AddressesMigrationTest, FirmNameIsTheFullNameOfTheMainAddress) {
    struct Case {
        qint64 id;
        qint64 main;
        const char* name1;
        const char* name2;
        const char* expected;
    };
    // A main of 0 means the address is a main address itself. Both name parts are trimmed and
    // joined by one blank, which is dropped when a part is empty: " Muster " and "GmbH" give
    // "Muster GmbH", "" and "Solo" give "Solo". With main address 99 missing, the contact does not
    // fall back on its own name.
    const std::vector<Case> cases = {
        {1, 0, " Muster ", "GmbH", "Muster GmbH"},
        {2, 1, "Hans", "Meier", "Muster GmbH"},  // a contact takes its main address's name
        {3, 0, "", "Solo", "Solo"},
        {4, 99, "Lost", "Contact", ""},  // main address missing
    };
    // All addresses are in place before the fill, because a contact's name is taken from another
    // row.
    for (const Case& c : cases)
        insert(QStringLiteral("adresse"),
               {{"adr_nid", c.id}, {"adr_nadrid", c.main}, {"adr_cvname", c.name1}, {"adr_cname", c.name2}});

    run(QStringLiteral("adresse"), QStringLiteral("adresse_fill_adr_cfirma"));

    for (const Case& c : cases)
        EXPECT_EQ(address(c.id, "adr_cfirma").toString(), QString::fromUtf8(c.expected)) << "address " << c.id;
}

TEST_P(AddressesMigrationTest, DocumentFlagsFollowTheLiveDocumentsOfEachKind) {
    // The done flag gets a real boolean column on PostgreSQL, which does not compare booleans with
    // integers by itself; the other engines store it as a number.
    createStandIn(QStringLiteral("auftrag"), QStringLiteral("auf_nid"),
                  {QStringLiteral("auf_nadrid INTEGER"), QStringLiteral("auf_nstatus INTEGER"),
                   engine() == db::Engine::PostgreSQL ? QStringLiteral("auf_lber boolean") : QStringLiteral("auf_lber INTEGER")});
    struct Doc {
        qint64 address;
        int kind;
        bool done;
        bool deleted = false;
    };
    // Kind 9 is an inquiry, 10 an offer and 11 an order. Each address has exactly one document, so
    // a flag can be traced back to a single row.
    const std::vector<Doc> docs = {
        {1, 9, true},         // an inquiry counts even when done
        {2, 11, false},
        {3, 11, true},        // a done order does not count
        {4, 10, false},
        {5, 10, false, true}, // deleted
    };
    for (qint64 a = 1; a <= 5; ++a)
        insert(QStringLiteral("adresse"), {{"adr_nid", a}});
    qint64 id = 0;
    for (const Doc& d : docs) {
        insert(QStringLiteral("auftrag"), {{"auf_nid", ++id}, {"auf_nadrid", d.address}, {"auf_nstatus", d.kind}, {"auf_lber", d.done}});
        // Marked rather than removed: the row is still in the table and the fill has to skip it.
        if (d.deleted)
            markDeleted(QStringLiteral("auftrag"), QStringLiteral("auf_nid"), id);
    }
    // One fill per flag; they are run together so that each address can also be checked for flags
    // it must not get.
    for (const char* fill : {"adresse_fill_adr_lanfrage", "adresse_fill_adr_lauftrag", "adresse_fill_adr_langebot"})
        run(QStringLiteral("adresse"), QString::fromUtf8(fill));

    struct Expect {
        bool inquiry, order, offer;
    };
    // One entry per address, in the order of the ids and therefore read as a - 1. Addresses 3 and
    // 5 get no flag: one has a done order, the other a deleted offer.
    const std::vector<Expect> expected = {{true, false, false}, {false, true, false}, {false, false, false},
                                          {false, false, true}, {false, false, false}};
    for (qint64 a = 1; a <= 5; ++a) {
        // Adds the address id to a failure message, as the three checks look alike.
        SCOPED_TRACE(a);
        EXPECT_EQ(address(a, "adr_lanfrage").toBool(), expected[a - 1].inquiry);
        EXPECT_EQ(address(a, "adr_lauftrag").toBool(), expected[a - 1].order);
        EXPECT_EQ(address(a, "adr_langebot").toBool(), expected[a - 1].offer);
    }
}

TEST_P(AddressesMigrationTest, NextAppointmentOfAContactIsReplacedByOneOfItsMainAddress) {
    createTable(QStringLiteral("aufgaben"));
    // Dates are relative to today because the fill separates past from coming ones. They lie some
    // days off, so a change of day during the test does not alter the result.
    const QString past = QDate::currentDate().addDays(-3).toString(Qt::ISODate);
    const QString soon = QDate::currentDate().addDays(5).toString(Qt::ISODate);
    const QString later = QDate::currentDate().addDays(9).toString(Qt::ISODate);
    // Two pairs: 2 is a contact of 1, and 4 is a contact of 3.
    insert(QStringLiteral("adresse"), {{"adr_nid", 1}, {"adr_nadrid", 0}});
    insert(QStringLiteral("adresse"), {{"adr_nid", 2}, {"adr_nadrid", 1}});
    insert(QStringLiteral("adresse"), {{"adr_nid", 3}, {"adr_nadrid", 0}});
    insert(QStringLiteral("adresse"), {{"adr_nid", 4}, {"adr_nadrid", 3}});
    struct Task {
        qint64 address;
        int kind;
        QString date;
    };
    // Kind 1 feeds adr_dtermin and kind 101 feeds adr_dwvl. Address 4 has both, with the kind 101
    // date earlier, so mixing the kinds would put the wrong date into adr_dtermin.
    const std::vector<Task> tasks = {
        {1, 1, soon}, {2, 1, later},  // the contact's own date gives way to its main address's
        {3, 1, past},                 // past: no date
        {4, 1, later}, {4, 101, soon},
    };
    qint64 id = 0;
    for (const Task& t : tasks)
        insert(QStringLiteral("aufgaben"), {{"auf_nid", ++id}, {"auf_nadrid", t.address}, {"auf_ntyp", t.kind}, {"auf_ddate", t.date}});

    run(QStringLiteral("adresse"), QStringLiteral("adresse_fill_adr_dtermin"));
    run(QStringLiteral("adresse"), QStringLiteral("adresse_fill_adr_dwvl"));

    EXPECT_EQ(dateText(address(1, "adr_dtermin")), soon);
    // The contact's own date was the later one; it is replaced by the date of address 1.
    EXPECT_EQ(dateText(address(2, "adr_dtermin")), soon);
    // 0001-01-01 is how an empty date is stored; a past appointment leaves the field in that
    // state.
    EXPECT_EQ(dateText(address(3, "adr_dtermin")), QStringLiteral("0001-01-01"));
    // Main address 3 has only a past date and so nothing to hand down; the contact keeps its own.
    EXPECT_EQ(dateText(address(4, "adr_dtermin")), later);
    EXPECT_EQ(dateText(address(4, "adr_dwvl")), soon);
    // Address 1 has a task of kind 1 only, which must not reach this field.
    EXPECT_EQ(dateText(address(1, "adr_dwvl")), QStringLiteral("0001-01-01"));
}

TEST_P(AddressesMigrationTest, SearchCopyIsRebuiltOnlyWhenTheRowCountsDiffer) {
    createTable(QStringLiteral("adrmatch"));
    insert(QStringLiteral("adresse"), {{"adr_nid", 1}, {"adr_cmatch", "MUSTER"}});
    insert(QStringLiteral("adresse"), {{"adr_nid", 2}, {"adr_cmatch", "MEIER"}});
    // The deleted address still counts. Both tables hold two rows, and if it were left out the
    // first run would see 1 against 2 and rebuild.
    markDeleted(QStringLiteral("adresse"), QStringLiteral("adr_nid"), 2);
    // Wrong on purpose: a text that is still "STALE" afterwards proves that the copy was not
    // touched.
    insert(QStringLiteral("adrmatch"), {{"adr_nid", 1}, {"adr_cmatch", "STALE"}});
    insert(QStringLiteral("adrmatch"), {{"adr_nid", 2}, {"adr_cmatch", "STALE"}});

    // Counts are equal, so nothing happens, even though the contents differ.
    run(QStringLiteral("adrmatch"), QStringLiteral("adrmatch_rebuild"));
    EXPECT_EQ(valueOf(QStringLiteral("adrmatch"), QStringLiteral("adr_cmatch"), QStringLiteral("adr_nid"), 1).toString(),
              QStringLiteral("STALE"));

    // Three addresses against two copies now set off the rebuild.
    insert(QStringLiteral("adresse"), {{"adr_nid", 3}, {"adr_cmatch", "NEU"}});
    run(QStringLiteral("adrmatch"), QStringLiteral("adrmatch_rebuild"));
    EXPECT_EQ(db().scalar(QStringLiteral("SELECT COUNT(*) FROM \"adrmatch\"")).toLongLong(), 3);
    // The old rows are renewed as well; adding only the missing third one would have left "STALE"
    // here.
    EXPECT_EQ(valueOf(QStringLiteral("adrmatch"), QStringLiteral("adr_cmatch"), QStringLiteral("adr_nid"), 1).toString(),
              QStringLiteral("MUSTER"));
    EXPECT_EQ(valueOf(QStringLiteral("adrmatch"), QStringLiteral("adr_cmatch"), QStringLiteral("adr_nid"), 2).toString(),
              QStringLiteral("MEIER"));  // deleted addresses are in the copy too
}

TEST_P(AddressesMigrationTest, OwnFirmAddressTakesThePlantOfItsFirstAddressFolder) {
    // Reduced to the columns the lookup follows: from the address (akt_nzuord) to its folder
    // (akt_nkatid), and from there to the plant (kat_nwerid).
    createStandIn(QStringLiteral("katzuordnung"), QStringLiteral("akt_nid"),
                  {QStringLiteral("akt_nzuord INTEGER"), QStringLiteral("akt_nkatid INTEGER"), QStringLiteral("akt_nstatus INTEGER")});
    createStandIn(QStringLiteral("kategorien"), QStringLiteral("kat_nid"), {QStringLiteral("kat_nwerid INTEGER")});
    // Different plants, 3 and 4, so the result tells which folder was chosen.
    insert(QStringLiteral("kategorien"), {{"kat_nid", 10}, {"kat_nwerid", 3}});
    insert(QStringLiteral("kategorien"), {{"kat_nid", 11}, {"kat_nwerid", 4}});
    insert(QStringLiteral("adresse"), {{"adr_nid", 1}, {"adr_leigen", true}});
    insert(QStringLiteral("adresse"), {{"adr_nid", 2}, {"adr_leigen", false}});
    insert(QStringLiteral("adresse"), {{"adr_nid", 3}, {"adr_leigen", true}});
    insert(QStringLiteral("katzuordnung"), {{"akt_nid", 1}, {"akt_nzuord", 1}, {"akt_nkatid", 11}, {"akt_nstatus", 2}});  // no address folder
    // The first assignment with akt_nstatus 1, by id. The row before it has a lower id but status
    // 2, and the one after it would give plant 4.
    insert(QStringLiteral("katzuordnung"), {{"akt_nid", 2}, {"akt_nzuord", 1}, {"akt_nkatid", 10}, {"akt_nstatus", 1}});
    insert(QStringLiteral("katzuordnung"), {{"akt_nid", 3}, {"akt_nzuord", 1}, {"akt_nkatid", 11}, {"akt_nstatus", 1}});
    // Filed like an own-firm address would be, so only adr_leigen = false keeps address 2 at 0.
    insert(QStringLiteral("katzuordnung"), {{"akt_nid", 4}, {"akt_nzuord", 2}, {"akt_nkatid", 10}, {"akt_nstatus", 1}});

    run(QStringLiteral("adresse"), QStringLiteral("adresse_fill_adr_nwerid"));

    // Assignment 2 leads to folder 10 and from there to plant 3.
    EXPECT_EQ(address(1, "adr_nwerid").toInt(), 3);
    EXPECT_EQ(address(2, "adr_nwerid").toInt(), 0);  // not an own-firm address
    EXPECT_EQ(address(3, "adr_nwerid").toInt(), 0);  // filed nowhere
}

// A narrower firm name from an older program holds cut names; widening rewrites them once.
TEST_P(AddressesMigrationTest, WideningTheFirmNameRewritesTheNamesOnce) {
    // GTEST_SKIP() also leaves the test, so the PostgreSQL statement below does not reach the
    // other engines.
    if (engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "only PostgreSQL columns carry a width";
    // Narrows the column while the table is still empty, so no stored name stands in the way.
    // "Maschinenb" below is exactly the ten characters that fit.
    db().exec(QStringLiteral("ALTER TABLE \"adresse\" ALTER COLUMN \"adr_cfirma\" TYPE varchar(10)"));
    insert(QStringLiteral("adresse"), {{"adr_nid", 1}, {"adr_cvname", "Maschinenbau"}, {"adr_cname", "Muster GmbH"},
                                       {"adr_cfirma", "Maschinenb"}});
    // A full update instead of a single fill: the rewrite hangs on the change of width, which only
    // the update notices.
    const schema::Registry one({spec(QStringLiteral("adresse"))}, QStringLiteral("a"));
    ASSERT_TRUE(schema::UpdateRun(db(), one).run().ok());
    // The name is built again from its two parts, as the characters cut off cannot be recovered
    // from the old value.
    EXPECT_EQ(address(1, "adr_cfirma").toString(), QStringLiteral("Maschinenbau Muster GmbH"));

    // Already wide: a later run leaves a name typed by hand alone.
    db().exec(QStringLiteral("UPDATE \"adresse\" SET \"adr_cfirma\" = ? WHERE \"adr_nid\" = 1"), {QStringLiteral("Von Hand")});
    // The different version string makes this a further update. The column has its full width by
    // now, so there is no reason to rewrite.
    ASSERT_TRUE(schema::UpdateRun(db(), schema::Registry({spec(QStringLiteral("adresse"))}, QStringLiteral("b"))).run().ok());
    EXPECT_EQ(address(1, "adr_cfirma").toString(), QStringLiteral("Von Hand"));
}

// The update that adds the main address to the material dispatches fills it once; a row
// written afterwards without it (as the mail merge writes them) keeps 0 in later runs.
TEST_P(AddressesMigrationTest, MaterialDispatchesTakeTheMainAddressWhenTheUpdateAddsIt) {
    insert(QStringLiteral("adresse"), {{"adr_nid", 1}, {"adr_nadrid", 0}});  // main address
    insert(QStringLiteral("adresse"), {{"adr_nid", 2}, {"adr_nadrid", 1}});  // its contact
    // Built without mzu_nadrid2, as before the update; a table created in full would already have
    // the field and the fill would not start.
    createStandIn(QStringLiteral("matzuordnung"), QStringLiteral("mzu_nid"),
                  {QStringLiteral("mzu_nadrid INTEGER NOT NULL DEFAULT 0"), QStringLiteral("mzu_nmenge INTEGER NOT NULL DEFAULT 0")});
    struct Case {
        qint64 row;
        qint64 address;
        qint64 expected;
    };
    // The value is the adr_nadrid of the address that received the dispatch. It is 0 for a main
    // address and also where the address no longer exists.
    const std::vector<Case> cases = {
        {1, 2, 1},   // a contact's dispatch: its main address
        {2, 1, 0},   // a main address's dispatch: none
        {3, 99, 0},  // address gone: left empty
    };
    for (const Case& c : cases)
        insert(QStringLiteral("matzuordnung"), {{"mzu_nid", c.row}, {"mzu_nadrid", c.address}, {"mzu_nmenge", 5}});
    // Runs an update of this one table under the given version. A failed ASSERT leaves only the
    // lambda, and its text gives the first failing step, or the general message if no step is
    // listed.
    auto update = [&](const char* version) {
        const schema::UpdateResult r =
            schema::UpdateRun(db(), schema::Registry({spec(QStringLiteral("matzuordnung"))}, QString::fromLatin1(version))).run();
        ASSERT_TRUE(r.ok()) << (r.failures.empty() ? r.message : r.failures.front().message).toStdString();
    };
    update("a");

    // A null would also read as 0 here, so the helper does not tell null from a stored 0.
    auto mainOf = [&](qint64 row) {
        return valueOf(QStringLiteral("matzuordnung"), QStringLiteral("mzu_nadrid2"), QStringLiteral("mzu_nid"), row).toLongLong();
    };
    for (const Case& c : cases)
        EXPECT_EQ(mainOf(c.row), c.expected) << "row " << c.row;
    // Adding the field must leave the other columns of existing rows alone.
    EXPECT_EQ(valueOf(QStringLiteral("matzuordnung"), QStringLiteral("mzu_nmenge"), QStringLiteral("mzu_nid"), 1).toInt(), 5);

    // Address 2 is a contact, so a fill running again would give this row 1. That is what makes
    // the 0 below conclusive.
    insert(QStringLiteral("matzuordnung"), {{"mzu_nid", 4}, {"mzu_nadrid", 2}});
    update("b");
    EXPECT_EQ(mainOf(4), 0) << "the field is filled only when it is added";
    // The value from the first update is still there after the second.
    EXPECT_EQ(mainOf(1), 1);
}

// Creates one run of each test per engine; without it the TEST_P bodies would not be executed.
INSTANTIATE_TEST_SUITE_P(Engines, AddressesMigrationTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
