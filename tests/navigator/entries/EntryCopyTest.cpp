/*
 * Checks copying of entries against a database: a test inserts source rows, queues the dialog
 * answers, runs the copy and reads the new rows back. Answers must be queued in the order the
 * questions come, since they are given one after the other. A test either picks the target folder
 * as a user would or sets lnoabfrage and gives key and folder in the request. The thickness parser
 * and the lists of fields not copied are tested as plain functions, without a database.
 */
#include "CopyTenant.h"

#include "frame/dialogs/MessageService.h"
#include "schema/Registry.h"
#include "navigator/entries/CopyRules.h"

#include <QDate>

using namespace mivo;
using mivo::test::CopyTenant;

namespace {

// The literals hold umlauts, even in table names such as "stundenzuschläge", so they must be read
// as UTF-8.
QString t(const char* s) { return QString::fromUtf8(s); }

class EntryCopy : public CopyTenant {
protected:
    // The base SetUp comes first: the order tables and both folders need its database.
    void SetUp() override {
        CopyTenant::SetUp();
        createOrderBoms();
        angebote = folder(t("AUF"), t("AUF0"), t("Angebote"), 10);
        zweiter = folder(t("AUF2"), t("AUF0"), t("Archiv"), 10);
    }
    qint64 order(const QString& number, QVariantMap more = {}) {
        more.insert(t("auf_cfaufnr"), number);
        more.insert(t("auf_nstatus"), 10);
        return insert(t("auftrag"), t("auf_nid"), more);
    }
    // Group and parent 0 mean none. The delivered quantity starts at 5 so that a copy which fails
    // to reset it is noticed.
    qint64 position(qint64 doc, const QString& pos, qint64 group = 0, qint64 parent = 0) {
        return insert(t("auftragdetail"), t("adt_nid"),
                      {{t("adt_naufid"), doc}, {t("adt_cposlv"), pos}, {t("adt_npogid"), group}, {t("adt_nadtid"), parent}, {t("adt_ngeliefert"), 5}});
    }
    navigator::entries::CopyRequest orders(std::vector<qint64> ids, QStringList weitere = {}) {
        return request(10, t("auftrag"), t("auf_nid"), std::move(ids), std::move(weitere));
    }
    qint64 angebote = 0, zweiter = 0;
};

// A labour-leasing order's worker rows come with their surcharges per wage type, each pointing
// at its copied worker row; they are no sales positions, so no position copy runs for them.
TEST_P(EntryCopy, ALabourLeasingOrderBringsItsWorkersSurcharges) {
    test::createSchemaTables(*db, {"auftragdetail2", "stundenzuschläge"});
    const qint64 source = order(t("AÜ-1"), {{t("auf_nstatus"), 3011}});
    const qint64 w1 = insert(t("auftragdetail2"), t("adt_nid"), {{t("adt_naufid"), source}, {t("adt_nperid"), 7}, {t("adt_npreis"), 40}});
    const qint64 w2 = insert(t("auftragdetail2"), t("adt_nid"), {{t("adt_naufid"), source}, {t("adt_nperid"), 8}, {t("adt_npreis"), 45}});
    const QString zuschlag = t("stundenzuschläge");
    // The first worker has two surcharges given as rates, the second one given as an amount; the
    // value left out reads back as 0.
    insert(zuschlag, t("std_nid"), {{t("std_nadtid"), w1}, {t("std_nlohid"), 5}, {t("std_nsatz"), 25}});
    insert(zuschlag, t("std_nid"), {{t("std_nadtid"), w1}, {t("std_nlohid"), 6}, {t("std_nsatz"), 50}});
    insert(zuschlag, t("std_nid"), {{t("std_nadtid"), w2}, {t("std_nlohid"), 5}, {t("std_nbetrag"), 3}});
    messages.answerMessage(frame::ResultYes);  // "Wollen Sie wirklich 1 Eintrag kopieren?"
    pick(angebote, t("AUF"));
    // The dependent line names the worker table and the field that links it to the order. The
    // surcharges are not named, so they have to come along with their workers.
    const navigator::entries::CopyOutcome out = copy(request(3011, t("auftrag"), t("auf_nid"), {source}, {t("auftragdetail2,adt_naufid")}));
    ASSERT_EQ(out.copies.size(), 1u) << messages.shownTexts().join(u'|').toStdString();
    const qint64 c = out.copies.front();
    // Lists worker and surcharge pairs of one order. A copied surcharge still pointing at the old
    // worker would be missing under the copy and show up as an extra line under the source.
    const auto zeilen = [&](qint64 beleg) {
        QStringList out;
        QSqlQuery q = db->exec(t("SELECT w.adt_nid, w.adt_nperid, w.adt_npreis, z.std_nlohid, z.std_nsatz, z.std_nbetrag FROM auftragdetail2 w "
                                 "JOIN \"stundenzuschläge\" z ON z.std_nadtid = w.adt_nid AND z.row_deleted = ? "
                                 "WHERE w.adt_naufid = ? AND w.row_deleted = ? ORDER BY w.adt_nperid, z.std_nlohid"),
                               {false, beleg, false});
        while (q.next())
            out << t("%1|%2|%3|%4|%5").arg(q.value(1).toInt()).arg(q.value(2).toDouble()).arg(q.value(3).toInt()).arg(q.value(4).toDouble())
                       .arg(q.value(5).toDouble());
        return out;
    };
    // Worker, price, wage type, rate, amount: "7|40|5|25|0" is worker 7 at 40 with 25 for wage
    // type 5 and no amount.
    const QStringList erwartet{t("7|40|5|25|0"), t("7|40|6|50|0"), t("8|45|5|0|3")};
    EXPECT_EQ(zeilen(c), erwartet);
    EXPECT_EQ(zeilen(source), erwartet) << "the source keeps its own";
    // Rules out that the source's worker rows were merely hung under the copy.
    EXPECT_EQ(rows(t("auftragdetail2"), t("adt_naufid = ? AND adt_nid IN (?, ?)"), {c, w1, w2}), 0) << "the copies are rows of their own";
    EXPECT_TRUE(positionCopies.isEmpty()) << "worker rows are no sales positions";
}

// The default copy of an order: a fresh number of the chosen folder's range, today's dates,
// no done, printed, lock or revision marks, no predecessor, filed in the chosen folder only; its
// positions 1, 1.1 and 2 of one group become new positions of the copy in a new group.
TEST_P(EntryCopy, AnOrderWithItsGroupedPositions) {
    // The internal address is what makes the copy come out with both check marks set further down.
    const qint64 address = insert(t("adresse"), t("adr_nid"), {{t("adr_lintern"), true}});
    // The fields to be blanked start with real values, since an empty source could not show that
    // the copy clears them.
    const qint64 source = order(t("A0007"), {{t("auf_nadrid"), address}, {t("auf_dldate"), QDate(2026, 3, 1)}, {t("auf_lber"), true},
                                             {t("auf_lrev"), true}, {t("auf_nrev"), 2}, {t("auf_ndach"), 99}, {t("auf_deing"), QDate(2020, 1, 1)},
                                             {t("auf_ckonr"), t("Gestell")}, {t("auf_lsperre"), true}, {t("auf_lsperre2"), true}});
    // Filed in the other folder, so that a filing carried over from the source would be seen
    // beside the chosen one.
    file(source, zweiter, 10);
    const qint64 group = insert(t("posgruppen"), t("pog_nid"), {{t("pog_naufid"), source}});
    const qint64 p1 = position(source, t("1"), group);
    const qint64 p11 = position(source, t("1.1"), group, p1);
    const qint64 p2 = position(source, t("2"), group);
    messages.answerMessage(frame::ResultYes);  // "Wollen Sie wirklich 1 Eintrag kopieren?"
    messages.answerMessage(frame::ResultNo);   // "Kalkulation kopieren"
    pick(angebote, t("AUF"));
    // Each dependent line is a table and the field that points to the document. The groups are
    // named as well as the positions, because the copied positions need a new group to point to.
    const navigator::entries::CopyOutcome out = copy(orders({source}, {t("posgruppen,pog_naufid"), t("auftragdetail,adt_naufid")}));
    ASSERT_EQ(out.copies.size(), 1u) << messages.shownTexts().join(u'|').toStdString();
    const qint64 c = out.copies.front();
    // A single copy is reported as the form to open; with several copies this is 0 and the list is
    // refreshed instead.
    EXPECT_EQ(out.openForm, c);
    EXPECT_EQ(value(t("auftrag"), t("auf_cfaufnr"), c).toString(), t("A0001"));
    EXPECT_EQ(value(t("auftrag"), t("auf_ckonr"), c).toString(), t("Gestell"));
    EXPECT_EQ(value(t("auftrag"), t("auf_deing"), c).toDate(), QDate::currentDate());
    EXPECT_EQ(value(t("auftrag"), t("auf_dbudat"), c).toDate(), QDate::currentDate());
    // The blank delivery date is stored as 1 January of year 1, not as null.
    EXPECT_EQ(value(t("auftrag"), t("auf_dldate"), c).toDate(), QDate(1, 1, 1));
    EXPECT_EQ(value(t("auftrag"), t("auf_nbearb"), c).toInt(), kUser);
    // toInt gives 0 for false, for zero and for null, so one check covers marks and numbers alike.
    for (const char* blank : {"auf_lber", "auf_lrev", "auf_nrev", "auf_ndach", "auf_lsperre", "auf_lsperre2"})
        EXPECT_EQ(value(t("auftrag"), t(blank), c).toInt(), 0) << blank;
    for (const char* checked : {"auf_lpruefk", "auf_lprueft"})  // internal address
        EXPECT_TRUE(value(t("auftrag"), t(checked), c).toBool()) << checked;
    EXPECT_EQ(filings(c), QList<qint64>{angebote});
    EXPECT_TRUE(calculations.isEmpty());

    // adt_ncpyid holds the id of the position copied from, so sorting by it gives the order in
    // which the source positions were inserted.
    QSqlQuery q = db->exec(t("SELECT adt_nid, adt_ncpyid, adt_npogid, adt_nadtid, adt_ngeliefert FROM auftragdetail WHERE adt_naufid = ? ORDER BY adt_ncpyid"), {c});
    QList<qint64> copiedFrom;
    QSet<qint64> groups;
    while (q.next()) {
        copiedFrom << q.value(1).toLongLong();
        groups << q.value(2).toLongLong();
        // Holds for the copy of 1.1 too, although its source points to position 1 as its parent.
        EXPECT_EQ(q.value(3).toLongLong(), 0);
        EXPECT_EQ(q.value(4).toDouble(), 0.0);
    }
    EXPECT_EQ(copiedFrom, (QList<qint64>{p1, p11, p2}));
    // One value in the set means that all three copies share a group. It has to be an ASSERT,
    // because the set's first element is read next.
    ASSERT_EQ(groups.size(), 1);
    const qint64 newGroup = *groups.begin();
    EXPECT_NE(newGroup, group);
    EXPECT_EQ(rows(t("posgruppen"), t("pog_nid = ? AND pog_naufid = ?"), {newGroup, c}), 1);
    // The position-copy service was called once per position, in the order of the source.
    EXPECT_EQ(positionCopies, (QList<qint64>{p1, p11, p2}));
    EXPECT_EQ(rows(t("auftragdetail"), t("adt_naufid = ?"), {source}), 3) << "the source keeps its positions";
    const QStringList log = logLines();
    ASSERT_EQ(log.size(), 1);
    // Only the start of the line is compared: table, new id, new number, user id and user name.
    EXPECT_TRUE(log.first().startsWith(QStringLiteral("auftrag>%1>A0001>%2>anna ").arg(c).arg(kUser))) << log.first().toStdString();
}

// Each document's answer to "Kalkulation kopieren" holds for that document alone: a No
// after a Yes copies no calculation.
TEST_P(EntryCopy, EachCalculationAnswerHoldsForItsDocument) {
    struct Case {
        const char* name;
        int first, second;
        QList<int> copied;  // indexes of the documents whose calculation was copied
    };
    const Case cases[] = {
        {"Yes then No", frame::ResultYes, frame::ResultNo, {0}},
        {"No then Yes", frame::ResultNo, frame::ResultYes, {1}},
        {"Yes twice", frame::ResultYes, frame::ResultYes, {0, 1}},
    };
    for (const Case& k : cases) {
        // The cases share one database and one recorded list, so the list is emptied and new
        // orders are made each time.
        calculations.clear();
        const qint64 a = order(t("X1")), b = order(t("X2"));
        // The first Yes confirms the copying as a whole; the two after it answer the calculation
        // question for a and then for b.
        messages.answerMessage(frame::ResultYes);
        messages.answerMessage(k.first);
        messages.answerMessage(k.second);
        pick(angebote, t("AUF"));
        const navigator::entries::CopyOutcome out = copy(orders({a, b}));
        EXPECT_EQ(out.copies.size(), 2u) << k.name;
        EXPECT_TRUE(out.refreshList) << k.name;
        EXPECT_EQ(out.openForm, 0) << k.name;
        QList<qint64> expected;
        // Turns an index into that round's id: {1} in "No then Yes" expects b alone.
        for (int i : k.copied)
            expected << (i == 0 ? a : b);
        EXPECT_EQ(calculations, expected) << k.name;
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'|').toStdString();
}

// Numbers: one already in the table is passed over; sub-copies count /001, /002; person
// names get the next free sequence number; with no range the copy keeps an empty number.
TEST_P(EntryCopy, NumbersOfTheCopies) {
    order(t("A0001"));  // imported with the range's next number
    const qint64 source = order(t("A-100"));
    navigator::entries::CopyRequest r = orders({source});
    // Without the confirmation no folder is picked, so the key and, where it matters, the folder
    // are set in the request. The calculation question still comes and needs its answer.
    r.lnoabfrage = true;
    r.currentKey = t("AUF");
    r.currentFolder = angebote;
    messages.answerMessage(frame::ResultNo);
    // The range would give A0001, which the imported order already has, so the copy gets A0002.
    EXPECT_EQ(value(t("auftrag"), t("auf_cfaufnr"), copy(r).copies.at(0)).toString(), t("A0002"));
    // The same request now numbers from the source: A-100/001, and as that one is then in the
    // table, A-100/002 in the second round.
    r.labruf = true;
    for (const char* expected : {"A-100/001", "A-100/002"}) {
        messages.answerMessage(frame::ResultNo);
        EXPECT_EQ(value(t("auftrag"), t("auf_cfaufnr"), copy(r).copies.at(0)).toString(), t(expected));
    }

    const qint64 mueller = insert(t("person"), t("per_nid"), {{t("per_cname"), t("Müller")}, {t("per_cnummer"), t("P0009")}});
    navigator::entries::CopyRequest p = request(8, t("person"), t("per_nid"), {mueller});
    p.lnoabfrage = true;
    p.currentKey = t("PER");
    // The source counts as the first of its name, so the first copy is Müller2 and the next,
    // finding that taken, Müller3.
    for (const char* expected : {"Müller2", "Müller3"})
        EXPECT_EQ(value(t("person"), t("per_cname"), copy(p).copies.at(0)).toString(), t(expected));

    navigator::entries::CopyRequest none = p;
    // No number range belongs to this key. The copy is made all the same and a notice is shown.
    none.currentKey = t("OHNE");
    const qint64 c = copy(none).copies.at(0);
    EXPECT_EQ(value(t("person"), t("per_cnummer"), c).toString(), QString());
    EXPECT_TRUE(messages.shownTexts().contains(t("Hinweis - kein Nummernkreis vorhanden")));
}

// Folders: with folder 0 the copy sits in every folder of the list's type the source sits in;
// with a chosen folder in that one only.
TEST_P(EntryCopy, FoldersOfTheCopy) {
    // A folder of another type: the source sits in it, but neither case expects the copy there.
    const qint64 other = folder(t("X"), t("X0"), t("Anderer Typ"), 11);
    const qint64 source = insert(t("zeichnungen"), t("zei_nid"), {{t("zei_cnr"), t("Z1")}});
    for (qint64 f : {angebote, zweiter})
        file(source, f, 1235);
    file(source, other, 11);
    // The fixture made both folders for orders; they must have the drawings' type, or folder 0
    // would find none of the list's type.
    db->exec(t("UPDATE kategorien SET kat_ntyp = 1235 WHERE kat_nid IN (?, ?)"), {angebote, zweiter});
    struct Case {
        qint64 target;
        QList<qint64> expected;
    };
    // The first case takes over both folders of the source, the second files into the one named.
    for (const Case& k : {Case{0, {angebote, zweiter}}, Case{zweiter, {zweiter}}}) {
        navigator::entries::CopyRequest r = request(1235, t("zeichnungen"), t("zei_nid"), {source});
        r.lnoabfrage = true;
        r.currentKey = t("ZEI");
        r.currentFolder = k.target;
        const qint64 c = copy(r).copies.at(0);
        EXPECT_EQ(filings(c), k.expected) << k.target;
    }
}

// Sheet thicknesses: "2,3" gives two articles; a bad value is named and nothing is copied.
TEST_P(EntryCopy, ThicknessVariants) {
    // "##" marks where the thickness goes in both texts. The revision "3" is there to show that
    // the copies leave it blank.
    const qint64 sheet = insert(t("artikel"), t("art_nid"), {{t("art_ckbez"), t("Blech ## mm")}, {t("art_cname"), t("Blech ##")}, {t("art_crev"), t("3")}});
    pick(angebote, t("ART"));
    // One good value, an empty one and a bad one: the message must name the x, and the good 2 must
    // not be copied on its own.
    messages.answerInput(t("2,,x"));
    EXPECT_FALSE(copy(request(2, t("artikel"), t("art_nid"), {sheet})).result);
    EXPECT_TRUE(messages.shownTexts().last().contains(t("„x“"))) << messages.shownTexts().last().toStdString();
    EXPECT_EQ(rows(t("artikel")), 1);

    // The comma stands beside a blank, so it separates two values and no question about a decimal
    // comes up.
    messages.answerInput(t("2, 3"));
    const navigator::entries::CopyOutcome out = copy(request(2, t("artikel"), t("art_nid"), {sheet}));
    ASSERT_EQ(out.copies.size(), 2u);
    // The thickness is written with three decimals, and only this text gets the suffix " - Kopie";
    // the name below it goes without.
    const char* texts[] = {"Blech 2.000 mm - Kopie", "Blech 3.000 mm - Kopie"};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(value(t("artikel"), t("art_ckbez"), out.copies[i]).toString(), t(texts[i]));
        EXPECT_EQ(value(t("artikel"), t("art_cname"), out.copies[i]).toString(), QStringLiteral("Blech %1.000").arg(i + 2));
        // The copies follow the order of the input: index 0 is 2 mm, index 1 is 3 mm.
        EXPECT_DOUBLE_EQ(value(t("artikel"), t("art_ndick"), out.copies[i]).toDouble(), i + 2.0);
        EXPECT_EQ(value(t("artikel"), t("art_crev"), out.copies[i]).toString(), QString());
    }

    // "2,5" asks whether it is one thickness: Yes copies one article of 2.5.
    messages.answerInput(t("2,5"));
    messages.answerMessage(frame::ResultYes);
    const navigator::entries::CopyOutcome eine = copy(request(2, t("artikel"), t("art_nid"), {sheet}));
    ASSERT_EQ(eine.copies.size(), 1u);
    EXPECT_DOUBLE_EQ(value(t("artikel"), t("art_ndick"), eine.copies[0]).toDouble(), 2.5);
    EXPECT_EQ(value(t("artikel"), t("art_ckbez"), eine.copies[0]).toString(), t("Blech 2.500 mm - Kopie"));
}

// The typed thicknesses: lists by ";", by a comma beside a blank or by commas alone; German and
// dot decimals; the one comma of "2,5" read as decimal only when the user said so.
TEST(ThicknessInput, ListsAndDecimals) {
    // With a semicolon or a comma beside a blank in the text, the other commas are decimals: "1,5
    // , 2,25" is 1.5 and 2.25. With commas alone they separate, so "2,3" is two values. The flag
    // matters only for a single comma: "2,3,4" stays three values with it set.
    const struct {
        const char* input;
        bool oneDecimal;
        std::vector<double> values;
    } cases[] = {
        {"2,3", false, {2, 3}},          {"2,5", true, {2.5}},          {"2.5", false, {2.5}},
        {"2,5; 3", false, {2.5, 3}},     {"2,5, 3", false, {2.5, 3}},   {"1,5 , 2,25", false, {1.5, 2.25}},
        {"2,3,4", false, {2, 3, 4}},     {"2,3,4", true, {2, 3, 4}},    {"1.5;2", false, {1.5, 2}},
    };
    for (const auto& c : cases) {
        QString bad;
        const auto values = navigator::entries::parseThicknesses(t(c.input), bad, c.oneDecimal);
        // The result is empty when a value cannot be read, and `bad` then names it; the ASSERT
        // keeps the next line from reading an empty result.
        ASSERT_TRUE(values) << c.input << ": " << bad.toStdString();
        // Comparing doubles exactly works here, because values such as 2.5 and 2.25 have an exact
        // binary form.
        EXPECT_EQ(*values, c.values) << c.input;
    }
    // Blanks around the whole input do not count; only one beside the comma settles its meaning.
    EXPECT_TRUE(navigator::entries::thicknessCommaAmbiguous(t(" 2,5 ")));
    // None of these needs the question: two commas make a list, a dot is a decimal, and a blank or
    // a semicolon shows what separates.
    for (const char* klar : {"2,3,4", "2.5", "2, 5", "2,5; 3"})
        EXPECT_FALSE(navigator::entries::thicknessCommaAmbiguous(t(klar))) << klar;
}

// Every field the copy leaves blank or numbers anew is a field of its table: a name the table
// lacks would leave its value copied unnoticed.
TEST(CopyRules, NameOnlyFieldsOfTheirTables) {
    const schema::Registry& registry = schema::Registry::instance();
    const QStringList headers{t("auftrag"), t("bestell"), t("person")};
    const QStringList dependents{t("auftragdetail"), t("bestelldetails"), t("stueckliste")};
    const QStringList numbered{t("auftrag"), t("artikel"), t("zeichnungen"), t("person"), t("anfragen"),
                               t("bestell"),  t("adresse"), t("ticket")};
    // False for a table the registry lacks, for a field the table lacks and for a field marked for
    // removal.
    auto known = [&](const QString& table, const QString& field) {
        const schema::TableSpec* spec = registry.spec(table);
        const schema::FieldSpec* f = spec ? spec->field(field) : nullptr;
        return f && !f->remove;
    };
    // The lists depend on the settings, so both states are tried. The date setting runs opposite
    // to the other two: the first round has it on and them off.
    for (const bool switches : {false, true}) {
        navigator::entries::CopySettings settings;
        settings.datumsfelderLeer = !switches;
        settings.aenderungenFuerOrdner = switches;
        settings.aktivinureigene = switches;
        // The entry "pk" is passed over in both loops and not looked up as a field.
        for (const QString& table : headers)
            for (const QString& field : navigator::entries::headerFieldsNotCopied(table, 0, settings))
                if (field != u"pk") {
                    EXPECT_TRUE(known(table, field)) << table.toStdString() << "." << field.toStdString();
                }
        for (const QString& table : dependents)
            for (const QString& field : navigator::entries::dependentFieldsNotCopied(table, settings))
                if (field != u"pk") {
                    EXPECT_TRUE(known(table, field)) << table.toStdString() << "." << field.toStdString();
                }
    }
    for (const QString& table : numbered) {
        // An empty name means that the table has no number field, so there is nothing to look up.
        const QString field = navigator::entries::numberFieldOf(table);
        if (!field.isEmpty()) {
            EXPECT_TRUE(known(table, field)) << table.toStdString() << "." << field.toStdString();
        }
    }
}

// A dependent line naming an unknown table or field, or a missing position copy: refused with
// the message, nothing written.
TEST_P(EntryCopy, RefusedBeforeAnythingIsWritten) {
    const qint64 source = order(t("A1"));
    position(source, t("1"));
    struct Case {
        const char* name;
        QStringList weitere;
        bool positionCopy;
        const char* message;
    };
    // In the first case a valid line stands before the unknown one: the whole request must be
    // refused, not just the part from the bad line on. The other cases break the link field, the
    // optional third part with a number field, and the position-copy service.
    const Case cases[] = {
        {"unknown table", {t("auftragdetail,adt_naufid"), t("gibtsnicht,x_nid")}, true, "„gibtsnicht,x_nid“"},
        {"unknown field", {t("auftragdetail,adt_nfehlt")}, true, "„auftragdetail,adt_nfehlt“"},
        {"unknown number field", {t("auftragdetail,adt_naufid,adt_cnix")}, true, "„auftragdetail,adt_naufid,adt_cnix“"},
        {"no position copy", {t("auftragdetail,adt_naufid")}, false, "Das Kopieren der Position ist nicht verfügbar."},
    };
    for (const Case& k : cases) {
        // Starts from the services now in force and changes only the one. The case without a
        // position copy has to stay last, since a round after it would start without that service.
        navigator::entries::CopyServices services = navigator::entries::copyServices();
        if (!k.positionCopy)
            services.posKopieren = nullptr;
        navigator::entries::setCopyServices(services);
        pick(angebote, t("AUF"));
        EXPECT_FALSE(copy(orders({source}, k.weitere)).result) << k.name;
        EXPECT_TRUE(messages.shownTexts().last().contains(t(k.message))) << k.name << ": " << messages.shownTexts().last().toStdString();
        // The one order and the one position are the source's own rows.
        EXPECT_EQ(rows(t("auftrag")), 1) << k.name;
        EXPECT_EQ(rows(t("auftragdetail")), 1) << k.name;
        EXPECT_EQ(rows(t("katzuordnung")), 0) << k.name;
    }
    EXPECT_TRUE(logLines().isEmpty());
}

// A purchase position follows its article's replacement chain to the current revision with
// that revision's supplier number; a chain in a circle stops at the first article repeated.
TEST_P(EntryCopy, PurchasePositionsFollowTheReplacementChain) {
    const qint64 supplier = insert(t("adresse"), t("adr_nid"), {});
    auto article = [&](const char* nr) { return insert(t("artikel"), t("art_nid"), {{t("art_nnr"), t(nr)}}); };
    const qint64 a = article("A"), b = article("B"), c = article("C"), x = article("X"), y = article("Y");
    // Marks an article as done and names its successor; both are needed to form a link of the
    // chain.
    auto retire = [&](qint64 from, qint64 to) {
        db->exec(t("UPDATE artikel SET art_lerledigt = %1, art_nersatz = ? WHERE art_nid = ?").arg(db->trueLiteral()), {to, from});
    };
    retire(a, b);
    retire(b, c);
    retire(x, y);
    retire(y, x);
    // Only C has a supplier number, so finding "L-C" on the copy shows that it was looked up for
    // the end of the chain and not for A or B.
    insert(t("artlief"), t("arl_nid"), {{t("arl_nartid"), c}, {t("arl_nadrid"), supplier}, {t("arl_cartnr"), t("L-C")}, {t("arl_ckbez"), t("Cee")}});
    struct Case {
        const char* name;
        qint64 start, expected;
        const char* number;
    };
    // From X the chain goes to Y and back to X, the first article repeated, so the position keeps
    // X. No supplier number exists for it and the field stays empty.
    const Case cases[] = {{"chain A to C", a, c, "L-C"}, {"circle X, Y", x, y, ""}};
    for (const Case& k : cases) {
        const qint64 doc = insert(t("bestell"), t("bes_nid"), {{t("bes_nadrid"), supplier}});
        // The parts-list line already holds one position id, 5, so the test can see that the new
        // one is added and the old one kept.
        const qint64 line = insert(t("stueckliste"), t("stu_nid"), {{t("stu_manfragen"), t("5")}});
        const qint64 pos = insert(t("bestelldetails"), t("bdt_nid"), {{t("bdt_nbesid"), doc}, {t("bdt_nartid"), k.start}, {t("bdt_nstuid"), line}});
        // Links the purchase position to sales position 77. The copy must get a link of its own,
        // with new position and new document but the same 77.
        insert(t("auftragbestell"), t("aub_nid"), {{t("aub_nbdtid"), pos}, {t("aub_nbesid"), doc}, {t("aub_nadtid"), 77}});
        navigator::entries::CopyRequest r = request(12, t("bestell"), t("bes_nid"), {doc}, {t("bestelldetails,bdt_nbesid")});
        r.lnoabfrage = true;
        r.currentKey = t("BES");
        const navigator::entries::CopyOutcome out = copy(r);
        ASSERT_EQ(out.copies.size(), 1u) << k.name;
        EXPECT_EQ(value(t("bestell"), t("bes_nbearb"), out.copies[0]).toInt(), kUser) << k.name;
        EXPECT_EQ(value(t("bestell"), t("bes_dbdate"), out.copies[0]).toDate(), QDate::currentDate()) << k.name;
        // Read by the copy's id, so the row found is the new position and its id can be used in
        // the checks below.
        QSqlQuery q = db->exec(t("SELECT bdt_nid, bdt_nartid, bdt_cartnr, bdt_cprodukt FROM bestelldetails WHERE bdt_nbesid = ?"), {out.copies[0]});
        ASSERT_TRUE(q.next()) << k.name;
        const qint64 newPos = q.value(0).toLongLong();
        EXPECT_EQ(q.value(1).toLongLong(), k.expected) << k.name;
        EXPECT_EQ(q.value(2).toString(), t(k.number)) << k.name;
        EXPECT_EQ(rows(t("auftragbestell"), t("aub_nbdtid = ? AND aub_nbesid = ? AND aub_nadtid = 77"), {newPos, out.copies[0]}), 1) << k.name;
        // The ids are joined by a single backslash, doubled here for C++: with a new position 12
        // the field reads 5\12.
        EXPECT_EQ(value(t("stueckliste"), t("stu_manfragen"), line).toString(), QStringLiteral("5\\%1").arg(newPos)) << k.name;
    }
}

// An address with two contacts: two new contacts with their phone rows; a user with denied
// rights: the same rows under the copy, the source's untouched.
TEST_P(EntryCopy, ContactsAndDeniedRights) {
    const qint64 firm = insert(t("adresse"), t("adr_nid"), {{t("adr_ckdnr"), t("K0100")}});
    // Contacts are rows of the address table itself that point to their firm, and the phone rows
    // hang on the contact.
    for (const char* phone : {"111", "222"}) {
        const qint64 contact = insert(t("adresse"), t("adr_nid"), {{t("adr_nadrid"), firm}});
        insert(t("kommunikation"), t("kom_nid"), {{t("kom_nadrid"), contact}, {t("kom_cwert"), t(phone)}});
    }
    // The dependent line therefore names the address table again, with the field pointing to the
    // firm. The phone rows are not named and have to follow their contacts.
    navigator::entries::CopyRequest r = request(1, t("adresse"), t("adr_nid"), {firm}, {t("adresse,adr_nadrid")});
    r.lnoabfrage = true;
    r.currentKey = t("ADR");
    const qint64 c = copy(r).copies.at(0);
    EXPECT_EQ(value(t("adresse"), t("adr_ckdnr"), c).toString(), t("K0001"));
    // Goes from the copied firm through its contacts to the phones, so a phone is found only if
    // the new contact has a row of its own.
    QSqlQuery q = db->exec(t("SELECT k.kom_cwert FROM adresse a JOIN kommunikation k ON k.kom_nadrid = a.adr_nid WHERE a.adr_nadrid = ? ORDER BY 1"), {c});
    QStringList phones;
    while (q.next())
        phones << q.value(0).toString();
    EXPECT_EQ(phones, (QStringList{t("111"), t("222")}));
    // The source still has its two contacts, so they were copied and not moved.
    EXPECT_EQ(rows(t("adresse"), t("adr_nadrid = ?"), {firm}), 2);

    const qint64 user = insert(t("person"), t("per_nid"), {{t("per_cname"), t("Lena")}});
    for (int right : {12, 24})
        insert(t("berechtigungen"), t("ber_nid"), {{t("ber_nuser"), user}, {t("ber_nrecht"), right}});
    navigator::entries::CopyRequest u = request(8, t("person"), t("per_nid"), {user}, {t("berechtigungen,ber_nuser")});
    u.lnoabfrage = true;
    u.currentKey = t("PER");
    const qint64 cu = copy(u).copies.at(0);
    // Two rows under each user: the copy gained its own and the source lost none.
    EXPECT_EQ(rows(t("berechtigungen"), t("ber_nuser = ?"), {cu}), 2);
    EXPECT_EQ(rows(t("berechtigungen"), t("ber_nuser = ?"), {user}), 2);
}

// A stop request before the second of three addresses: one copy with its number, the others
// not copied, and the run says it was stopped.
TEST_P(EntryCopy, AStopRequestEndsTheCopiesBeforeTheNextEntry) {
    std::vector<qint64> ids;
    for (int i = 0; i < 3; ++i)
        ids.push_back(insert(t("adresse"), t("adr_nid"), {{t("adr_ckdnr"), QStringLiteral("K01%1").arg(i)}}));
    navigator::entries::CopyRequest r = request(1, t("adresse"), t("adr_nid"), ids);
    r.lnoabfrage = true;
    r.currentKey = t("ADR");
    // Returning false asks for the stop. With 0 entries done the copying goes on, with 1 done it
    // ends; a total other than 3 would stop it before the first entry and fail the test.
    r.progress = [](int done, int total) { return total == 3 && done < 1; };
    const navigator::entries::CopyOutcome out = copy(r);
    EXPECT_TRUE(out.stopped);
    ASSERT_EQ(out.copies.size(), 1u);
    EXPECT_EQ(value(t("adresse"), t("adr_ckdnr"), out.copies.front()).toString(), t("K0001"));
    // Three sources and the one copy made before the stop, which is kept.
    EXPECT_EQ(rows(t("adresse")), 4);
}

// Covers the EntryCopy tests alone; the two plain test groups need no database and run once.
INSTANTIATE_TEST_SUITE_P(Engines, EntryCopy, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
