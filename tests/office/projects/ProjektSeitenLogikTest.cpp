// The rules behind the project's pages and header: purchase orders by their three links with
// the two flags, sub-project numbers and copies, the discount into the positions on a change,
// the user's follow-up, and header buttons that stop after a failed save; on both engines.
#include "tests/office/projects/ProjektTenant.h"

#include "frame/nav/EntryForms.h"
#include "office/projects/ProjektBestellungen.h"
#include "office/projects/ProjektDaten.h"
#include "office/projects/ProjektKopfbefehle.h"
#include "office/projects/ProjektRabatt.h"
#include "office/projects/ProjektSpeichern.h"
#include "office/projects/ProjektUnterprojekte.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/DbError.h"
#include "platform/db/LiveRows.h"
#include "sales/documents/editor/Druckbefehle.h"

namespace mivo {
namespace {

using test::s;
namespace pj = office::projects;

// Adds tables and row helpers for orders, positions and reminders to the project fixture. The
// helpers insert directly into the database, so a case can set up links and states without using
// the project functions it checks. The suite runs on more than one engine, so identifiers in the
// raw SQL are quoted and values are bound.
class ProjektSeitenLogik : public test::ProjektTenant {
protected:
    // The base goes first because the next call already needs db.
    void SetUp() override {
        ProjektTenant::SetUp();
        test::createSchemaTables(*db, {"bestell", "bestelldetails", "auftragbestell", "adrmatch", "auferinner", "aufuser"});
    }
    // The dialog is installed through a free function and outlives the test object. The follow-up
    // case installs a lambda that captures its locals by reference, so clearing it here also
    // covers a case that an ASSERT ends early.
    void TearDown() override {
        pj::setProjektWiedervorlageDialog({});
        ProjektTenant::TearDown();
    }

public:
    // Status 0 is filled in unless v brings its own, so a row counts as an order by default and a
    // price request is made by passing status 1. The number always replaces a bes_nextid in v.
    qint64 bestellung(const char* nummer, QVariantMap v) {
        v.insert(s("bes_nextid"), s(nummer));
        v.insert(s("bes_nstatus"), v.value(s("bes_nstatus"), 0));
        return insert("bestell", "bes_nid", v);
    }
    // The project id is inserted last and replaces any adt_naufid already in v.
    qint64 position(qint64 projekt, QVariantMap v = {}) {
        v.insert(s("adt_naufid"), projekt);
        return insert("auftragdetail", "adt_nid", v);
    }
    // The stored empty date reads as 0001-01-01 in plain SQL.
    static bool leerDatum(const QVariant& v) { return !v.toDate().isValid() || v.toDate().year() <= 1; }
    // Table and key names go into the text through arg() because identifiers cannot be bound; only
    // the id is a parameter. The appended live-row condition can make the result lower than the
    // number of stored rows with that key.
    int lebend(const char* table, const char* key, qint64 id) {
        return count(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE \"%2\" = ? AND ").arg(s(table), s(key)) + db::liveRows(*db), {id});
    }
    // Keeps the order of the list, so comparing the result checks the sorting as well as the
    // contents.
    static QStringList nummern(const std::vector<pj::ProjektBestellung>& liste) {
        QStringList r;
        for (const auto& b : liste)
            r << b.nummer;
        return r;
    }
};

// An order belongs to a project through bes_naufid, through a row in auftragbestell, or through a
// bestelldetails row that names one of the project's positions. Five orders are set up and only
// B-1 and B-2 may come back.
TEST_P(ProjektSeitenLogik, PurchaseOrdersByAnyLinkListedOnceWithLateOnesAndTheFlags) {
    // Read once, so that yesterday and today mean the same days in the rows and in the checks even
    // if midnight passes in between.
    const QDate heute = QDate::currentDate();
    const qint64 id = projekt("2024-017", {{s("auf_cbetreff"), s("Halle")}});
    const qint64 lieferant = kunde("70001", "Stahl AG");
    // The row takes the address's own id as its key, so that bes_nadrid of B-1 leads to this name.
    insert("adrmatch", "adr_nid", {{s("adr_nid"), lieferant}, {s("adr_cmatch"), s("Stahl AG")}});
    const qint64 pos = position(id);
    // Made for the project and linked by hand as well: once.
    const qint64 beide = bestellung("B-1", {{s("bes_naufid"), id}, {s("bes_nadrid"), lieferant}, {s("bes_dldate"), heute.addDays(-1)},
                                            {s("bes_lbestellt"), true}});
    insert("auftragbestell", "aub_nid", {{s("aub_naufid"), id}, {s("aub_nbesid"), beide}});
    // Ordered for one of its positions, goods received: not late though due yesterday.
    const qint64 ueberPosition = bestellung("B-2", {{s("bes_dldate"), heute.addDays(-1)}, {s("bes_lerledigt"), true}});
    // Two detail rows name the same position. A plain join would return B-2 twice, while the list
    // has to hold it once.
    insert("bestelldetails", "bdt_nid", {{s("bdt_nbesid"), ueberPosition}, {s("bdt_nadtid"), pos}});
    insert("bestelldetails", "bdt_nid", {{s("bdt_nbesid"), ueberPosition}, {s("bdt_nadtid"), pos}});
    // Neither a price request nor an order that cannot be delivered is listed.
    bestellung("P-1", {{s("bes_naufid"), id}, {s("bes_nstatus"), 1}});
    bestellung("B-3", {{s("bes_naufid"), id}, {s("bes_lohne"), true}});
    // This order points to a different project id and has no other link, so it has to stay out.
    bestellung("B-9", {{s("bes_naufid"), id + 100}});

    auto p = oeffnen(id);
    ASSERT_TRUE(p);
    // Both flags start as true in the buffer, so the false values found further down can only come
    // from projektBestellungen.
    p->auftrag().setValue(s("auf_lbestellt"), true);
    p->auftrag().setValue(s("auf_lkomplett"), true);
    const std::vector<pj::ProjektBestellung> liste = pj::projektBestellungen(*p);
    EXPECT_EQ(nummern(liste), (QStringList{s("B-1"), s("B-2")}));
    // An ASSERT, because the lines below index both entries.
    ASSERT_EQ(liste.size(), 2u);
    EXPECT_EQ(liste[0].lieferant, s("Stahl AG"));
    EXPECT_TRUE(pj::bestellungVerspaetet(liste[0], heute)) << "due yesterday, nothing received: red";
    EXPECT_FALSE(pj::bestellungVerspaetet(liste[1], heute)) << "received: black";
    // The reference day is a parameter. With yesterday passed in, it equals the due date of B-1,
    // so only a due date strictly before the reference day counts as late.
    EXPECT_FALSE(pj::bestellungVerspaetet(liste[0], heute.addDays(-1))) << "due today: not yet late";
    // One of the two is not ordered, one not received: both flags cleared, in the buffer only.
    EXPECT_FALSE(p->auftrag().value(s("auf_lbestellt")).toBool());
    EXPECT_FALSE(p->auftrag().value(s("auf_lkomplett")).toBool());
    EXPECT_FALSE(feld(id, "auf_lbestellt").toBool());
    // The update has no WHERE and changes all the orders, directly in the database. The next call
    // has to read them again: now B-1 and B-2 are both ordered and received, so both flags turn
    // true.
    db->exec(s("UPDATE \"bestell\" SET \"bes_lbestellt\" = ?, \"bes_lerledigt\" = ?"), {true, true});
    pj::projektBestellungen(*p);
    EXPECT_TRUE(p->auftrag().value(s("auf_lbestellt")).toBool());
    EXPECT_TRUE(p->auftrag().value(s("auf_lkomplett")).toBool());
    ASSERT_TRUE(pj::projektSpeichern(*p));
    EXPECT_TRUE(feld(id, "auf_lbestellt").toBool()) << "the flags are saved with the project";

    // A project without listed orders keeps its flags as they were.
    const qint64 leer = projekt("2024-018", {{s("auf_lbestellt"), true}});
    // One flag is stored as true and the other is left unset, so both directions are covered. Over
    // an empty list "all are received" would hold trivially, and a flag derived from that would
    // wrongly turn auf_lkomplett true.
    auto q = oeffnen(leer);
    ASSERT_TRUE(q);
    EXPECT_TRUE(pj::projektBestellungen(*q).empty());
    EXPECT_TRUE(q->auftrag().value(s("auf_lbestellt")).toBool());
    EXPECT_FALSE(q->auftrag().value(s("auf_lkomplett")).toBool());
}

// The result tells whether a link row was added, so a repeat and the id 0 both give false. B-5
// carries no project id and has no details, which means it can appear in the list only through the
// manual link.
TEST_P(ProjektSeitenLogik, LinkingAnOrderByHandAddsOneLinkOnly) {
    const qint64 id = projekt("2024-017");
    const qint64 b = bestellung("B-5", {});
    auto p = oeffnen(id);
    ASSERT_TRUE(p);
    EXPECT_TRUE(pj::bestellungVerknuepfen(*p, b));
    EXPECT_FALSE(pj::bestellungVerknuepfen(*p, b)) << "already linked";
    EXPECT_FALSE(pj::bestellungVerknuepfen(*p, 0)) << "nothing picked";
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragbestell\" WHERE \"aub_naufid\" = ? AND \"aub_nbesid\" = ?"), {id, b}), 1);
    EXPECT_EQ(nummern(pj::projektBestellungen(*p)), QStringList{s("B-5")});
}

// The next letter follows the highest one in use and does not fill gaps: a and c give d. The main
// number is trimmed first. Only the main number plus a hyphen and a single letter counts, in
// either case: in the third row 2024-017-A counts as a, while 2024-0170-b, 2024-017-ab and
// 2024-018-e are ignored, so the answer is b. After z the result is empty.
TEST_P(ProjektSeitenLogik, SubProjectNumbersFollowTheHighestLetterEverUsed) {
    const struct {
        const char* haupt;
        QStringList vorhanden;
        const char* erwartet;  // nullptr: no further sub-project
    } faelle[] = {
        {"2024-017", {}, "2024-017-a"},
        {" 2024-017 ", {s("2024-017-a"), s("2024-017-c")}, "2024-017-d"},
        {"2024-017", {s("2024-017-A"), s("2024-0170-b"), s("2024-017-ab"), s("2024-018-e")}, "2024-017-b"},
        {"2024-017", {s("2024-017-y")}, "2024-017-z"},
        {"2024-017", {s("2024-017-z")}, nullptr},
    };
    for (const auto& f : faelle) {
        // Names the row by its existing numbers when a check fails.
        SCOPED_TRACE(f.vorhanden.join(s(",")).toStdString());
        const std::optional<QString> n = pj::naechsteUnterprojektNummer(s(f.haupt), f.vorhanden);
        // An empty result is turned into a hyphen for the comparison, so a missing number shows up
        // as a plain mismatch and no empty optional is read.
        if (f.erwartet)
            EXPECT_EQ(n.value_or(s("-")), s(f.erwartet));
        else
            EXPECT_FALSE(n);
    }
}

// Creates a, b and c, deletes b and creates one more. The highest letter is still c, so the new
// one becomes d and the gap at b stays open.
TEST_P(ProjektSeitenLogik, SubProjectsAreCopiesAndADeletedLetterIsNotGivenAgain) {
    // A fixed day in the past, so that dates copied from the project can be told from the current
    // date that the sub-project gets as auf_deing.
    const QDate auftrag(2024, 3, 4);
    const qint64 k = kunde("10001");
    const qint64 id = projekt("2024-017", {{s("auf_cbetreff"), s("Halle")}, {s("auf_nadrid"), k}, {s("auf_deing"), auftrag},
                                           {s("auf_dadatum"), auftrag}, {s("auf_lber"), true}, {s("auf_mvort"), s("Vor")},
                                           {s("auf_cdoc"), s("Beschreibung")}, {s("auf_nsko"), 3}, {s("auf_nbearb"), kUser}});
    auto p = oeffnen(id);
    ASSERT_TRUE(p);
    // Category 0 means that none was chosen. The call has to stop with a message before it writes,
    // which the count of zero confirms.
    EXPECT_FALSE(pj::unterprojektAnlegen(*p, 0));
    EXPECT_NE(gezeigt().indexOf(s("Sie haben keine Kategorie gewählt")), -1) << gezeigt().toStdString();
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftrag\" WHERE \"auf_nprojekt\" = ?"), {id}), 0);

    const std::optional<qint64> a = pj::unterprojektAnlegen(*p, 5);
    ASSERT_TRUE(a);
    // The new number goes into both number fields, and both auf_nprojekt and auf_ndach point to
    // the main project. Address, user and auf_nsko are carried over unchanged.
    EXPECT_EQ(text(*a, "auf_cfaufnr"), s("2024-017-a"));
    EXPECT_EQ(text(*a, "auf_crnr"), s("2024-017-a"));
    EXPECT_EQ(feld(*a, "auf_nstatus").toInt(), pj::kProjekt);
    EXPECT_EQ(feld(*a, "auf_nprojekt").toLongLong(), id);
    EXPECT_EQ(feld(*a, "auf_ndach").toLongLong(), id);
    EXPECT_EQ(feld(*a, "auf_nadrid").toLongLong(), k);
    EXPECT_EQ(feld(*a, "auf_nbearb").toInt(), kUser);
    EXPECT_DOUBLE_EQ(feld(*a, "auf_nsko").toDouble(), 3.0);
    EXPECT_EQ(feld(*a, "auf_deing").toDate(), QDate::currentDate());
    EXPECT_EQ(feld(*a, "auf_drdate").toDate(), auftrag) << "due on the project's order date";
    // The main project was created with text in these three fields, so empty values show that the
    // copy clears them.
    for (const char* leer : {"auf_cbetreff", "auf_mvort", "auf_cdoc"})
        EXPECT_TRUE(text(*a, leer).isEmpty()) << leer;
    EXPECT_TRUE(leerDatum(feld(*a, "auf_dadatum"))) << feld(*a, "auf_dadatum").toString().toStdString();
    EXPECT_FALSE(feld(*a, "auf_lber").toBool());

    const std::optional<qint64> b = pj::unterprojektAnlegen(*p, 5);
    const std::optional<qint64> c = pj::unterprojektAnlegen(*p, 5);
    ASSERT_TRUE(b && c);
    // Gives b a dependent row, so that the deletion below can show what happens to positions.
    position(*b);
    // An answer has to be queued before the call that asks for it. After No the sub-project must
    // still be there, or the second call would have nothing to delete.
    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(pj::unterprojektLoeschen(*p, *b)) << "answered No";
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(pj::unterprojektLoeschen(*p, *b));
    QStringList liste;
    for (const pj::ProjektBeleg& u : pj::unterprojekte(*p))
        liste << u.nummer;
    EXPECT_EQ(liste, (QStringList{s("2024-017-a"), s("2024-017-c")}));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragdetail\" WHERE \"adt_naufid\" = ?"), {*b}), 1) << "its positions stay";
    const std::optional<qint64> d = pj::unterprojektAnlegen(*p, 5);
    ASSERT_TRUE(d);
    EXPECT_EQ(text(*d, "auf_cfaufnr"), s("2024-017-d"));
}

// Follows one position through buffer and database: the discount changes the buffer at once, the
// table keeps its old price until projektSpeichern, and a repeated equal value leaves prices
// alone.
TEST_P(ProjektSeitenLogik, DiscountGoesIntoThePositionsOnAChangeOnlyAndIsSavedByTheForm) {
    const qint64 id = projekt("2024-017", {{s("auf_cbetreff"), s("Halle")}});
    // The price of 110 is made up of 100 and 10. A discount of 5 percent on the whole gives 110 *
    // 0.95 = 104.50, whereas taking it from the 100 alone would give 105.00, so the expected value
    // tells the two apart.
    const qint64 pos = position(id, {{s("adt_nvko"), 100}, {s("adt_ntk"), 10}, {s("adt_nvk"), 110}, {s("adt_nmenge"), 1}});
    auto p = oeffnen(id);
    ASSERT_TRUE(p);
    // This is a reference to the project's own buffered cursor, so changes made by rabattVerlassen
    // show here without a save. It has to stand on the position before its values are read or set.
    db::Cursor& positionen = p->cursor(pj::Projekt::kPositionen);
    ASSERT_TRUE(positionen.locateById(pos));
    EXPECT_TRUE(pj::rabattVerlassen(*p, *db::Decimal::parse(u"5")));
    EXPECT_EQ(positionen.value(s("adt_nvk")).toDecimal().toString(2), s("104.50"));
    EXPECT_EQ(positionen.value(s("adt_nrab")).toDecimal().toString(2), s("5.00"));
    // With a quantity of 1 and a single position, the project's total equals that position's
    // price.
    EXPECT_EQ(p->auftrag().value(s("auf_nwert")).toDecimal().toString(2), s("104.50"));
    EXPECT_DOUBLE_EQ(db->scalar(s("SELECT \"adt_nvk\" FROM \"auftragdetail\" WHERE \"adt_nid\" = ?"), {pos}).toDouble(), 110.0)
        << "nothing is written before the form saves";

    // Leaving the box without a change re-prices nothing.
    positionen.setValue(s("adt_nvk"), db::Value::numeric(*db::Decimal::parse(u"99"), 2));
    // 99 is a marker price that any new calculation would overwrite. The argument 5.00 is written
    // differently from the 5 entered before, so the comparison has to go by value and not by text.
    EXPECT_FALSE(pj::rabattVerlassen(*p, *db::Decimal::parse(u"5.00")));
    EXPECT_EQ(positionen.value(s("adt_nvk")).toDecimal().toString(2), s("99.00"));
    // Puts the calculated price back, because the save writes whatever the buffer holds.
    positionen.setValue(s("adt_nvk"), db::Value::numeric(*db::Decimal::parse(u"104.5"), 2));
    ASSERT_TRUE(pj::projektSpeichern(*p));
    EXPECT_DOUBLE_EQ(db->scalar(s("SELECT \"adt_nvk\" FROM \"auftragdetail\" WHERE \"adt_nid\" = ?"), {pos}).toDouble(), 104.5);
    EXPECT_DOUBLE_EQ(feld(id, "auf_nrab").toDouble(), 5.0);

    // With "rabatte" other than "0" only the project's field takes the discount.
    frame::saveglobsetting(s("rabatte"), s("1"));
    // The call still reports a change, but the position keeps 104.50. Pricing it again with 10
    // percent would have given 110 * 0.90 = 99.00.
    EXPECT_TRUE(pj::rabattVerlassen(*p, *db::Decimal::parse(u"10")));
    EXPECT_EQ(positionen.value(s("adt_nvk")).toDecimal().toString(2), s("104.50"));
    EXPECT_DOUBLE_EQ(p->auftrag().value(s("auf_nrab")).toDouble(), 10.0);
}

// A follow-up is found by project and user together. The steps build on each other: cancel without
// a task, create it, cancel an edit, confirm an edit, and finally call without a dialog.
TEST_P(ProjektSeitenLogik, FollowUpIsTheUsersOwnAndACancelledDialogChangesNothing) {
    const qint64 id = projekt("2024-017", {{s("auf_nadrid"), 42}});
    // Another user's follow-up of the project stays untouched.
    const qint64 fremd = insert("aufgaben", "auf_nid", {{s("auf_naufid"), id}, {s("auf_ntyp"), 101}, {s("auf_nuser"), kUser + 1},
                                                        {s("auf_cbetreff"), s("fremd")}});
    auto p = oeffnen(id);
    ASSERT_TRUE(p);
    // The fixed time of day is what auf_ctime is later compared with, as 14:05. The moment is
    // passed in as an argument, so the test can also act as if a day had gone by.
    const QDateTime jetzt(QDate::currentDate(), QTime(14, 5));
    const QDateTime erinnern = jetzt.addDays(3);
    std::vector<office::WiedervorlageFrage> fragen;
    office::WiedervorlageAntwort antwort;
    // Both locals are captured by reference. A new value in antwort therefore decides the next
    // answer without installing the dialog again, and fragen keeps the questions in the order they
    // were asked.
    pj::setProjektWiedervorlageDialog([&](const office::WiedervorlageFrage& f) {
        fragen.push_back(f);
        return antwort;
    });
    // Limited to kUser, so the other user's task for the same project is not counted and the
    // result starts at 0.
    const auto aufgaben = [&] {
        return count(s("SELECT COUNT(*) FROM \"aufgaben\" WHERE \"auf_naufid\" = ? AND \"auf_nuser\" = ?"), {id, kUser});
    };
    const auto erinnerungen = [&](qint64 task) { return lebend("auferinner", "eri_naufid", task); };

    // Cancelled on a project without a follow-up: nothing is added.
    antwort.labort = true;
    EXPECT_EQ(pj::projektWiedervorlage(*p, jetzt), 0);
    // An ASSERT, because the checks below read the first question. With no task yet, that question
    // carries defaults: a subject built from the project number, the reminder switched on and
    // status 1.
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0].cbetreff, s("Auftrag 2024-017"));
    // A missing value counts as false, so the check passes only if the default was really set.
    EXPECT_TRUE(fragen[0].lnotify.value_or(false));
    EXPECT_EQ(fragen[0].nstatus, 1);
    EXPECT_EQ(aufgaben(), 0);

    // Filled by position: not cancelled, reminder on, the time to remind, then the subject.
    antwort = {false, true, erinnern, s("Rückruf"), 0};
    const qint64 task = pj::projektWiedervorlage(*p, jetzt);
    ASSERT_GT(task, 0);
    // A new task must have been made; taking over the other user's task would return the id in
    // fremd.
    EXPECT_NE(task, fremd);
    EXPECT_EQ(aufgaben(), 1);
    EXPECT_EQ(erinnerungen(task), 1);
    // Reads the table directly, so the checks see what was written and not what a buffer holds.
    // The name hides the wert that takes a project and is used in the customer case.
    const auto wert = [&](const char* f) {
        return db->scalar(QStringLiteral("SELECT \"%1\" FROM \"aufgaben\" WHERE \"auf_nid\" = ?").arg(s(f)), {task});
    };
    EXPECT_EQ(wert("auf_ntyp").toInt(), 101);
    EXPECT_EQ(wert("auf_ctime").toString().trimmed(), s("14:05"));
    EXPECT_EQ(wert("auf_nadrid").toInt(), 42);
    EXPECT_EQ(wert("auf_nprio").toInt(), 2);
    EXPECT_EQ(wert("auf_cbetreff").toString().trimmed(), s("Rückruf"));

    // The second click edits that task; a cancelled dialog leaves it as it was.
    antwort.labort = true;
    EXPECT_EQ(pj::projektWiedervorlage(*p, jetzt.addDays(1)), 0);
    EXPECT_TRUE(fragen.back().lvorhanden);
    EXPECT_EQ(fragen.back().cbetreff, s("Rückruf"));
    // The cancelled call was given the following day. The first day still being stored shows that
    // the task is not touched before the dialog is confirmed.
    EXPECT_EQ(wert("auf_ddate").toDate(), jetzt.date());
    EXPECT_TRUE(wert("auf_lnotify").toBool());
    EXPECT_EQ(erinnerungen(task), 1);

    // Confirmed with the reminder off: the same task, today, no reminder rows.
    antwort = {false, false, erinnern, s("Rückruf"), 0};
    EXPECT_EQ(pj::projektWiedervorlage(*p, jetzt.addDays(1)), task);
    EXPECT_EQ(aufgaben(), 1);
    EXPECT_EQ(wert("auf_ddate").toDate(), jetzt.date().addDays(1));
    EXPECT_FALSE(wert("auf_lnotify").toBool());
    EXPECT_EQ(erinnerungen(task), 0);
    EXPECT_EQ(db->scalar(s("SELECT \"auf_cbetreff\" FROM \"aufgaben\" WHERE \"auf_nid\" = ?"), {fremd}).toString().trimmed(), s("fremd"));

    // Without the dialog the user is told and nothing is written.
    pj::setProjektWiedervorlageDialog({});
    // The result 0 stands for a cancelled dialog as well as for one that is not installed; only
    // the message tells the two apart.
    EXPECT_EQ(pj::projektWiedervorlage(*p, jetzt), 0);
    EXPECT_NE(gezeigt().indexOf(s("nicht verfügbar")), -1);
}

// In the first pass a commit hook makes the save fail, and no button may print or open a form. In
// the second pass the hook is gone and the buttons have to save first and then act.
TEST_P(ProjektSeitenLogik, HeaderButtonsStopAfterAFailedSave) {
    const qint64 id = projekt("2024-017", {{s("auf_cbetreff"), s("Halle")}, {s("auf_nadrid"), 42}});
    auto p = oeffnen(id);
    ASSERT_TRUE(p);
    QStringList geoeffnet;
    // Each form records its call as text, such as materf(12) for project 12, so name, arguments
    // and order can be compared in a single list.
    for (const char* name : {"bestell3", "materf"})
        nav::registerEntryForm(s(name), [&geoeffnet](const nav::EntryFormCall& call) {
            QStringList args;
            for (const QVariant& v : call.args)
                args << v.toString();
            geoeffnet << call.form + u'(' + args.join(u',') + u')';
            return true;
        });
    int gedruckt = 0;
    // Takes the place of the real printing and counts its calls. The checks inside run while
    // projektDrucken is still at work, the moment at which the data for the printout has to be
    // ready.
    sales::setDruckdienste({[&](db::DataSession& session, int typ, const QString&, qint64 nid) {
                                ++gedruckt;
                                EXPECT_EQ(typ, pj::kProjekt);
                                EXPECT_EQ(nid, id);
                                // The result cursor must already exist in the session and carry
                                // the project's address id. ASSERT_TRUE leaves only this callback
                                // when it fails, not the test.
                                db::Cursor* erg = session.cursor(s("curerg"));
                                ASSERT_TRUE(erg);
                                EXPECT_EQ(erg->value(s("interne_adrid")).toInt(), 42);
                            },
                            {}});
    // Throws just before a row of the project's own cursor is written, so the save fails there
    // while other cursors pass.
    struct Fehler : db::CommitHook {
        void beforeWrite(db::RowChange& c, db::CommitContext&) override {
            if (c.alias == s("auftrag"))
                throw db::DbError(db::DbErrorKind::Other, s("Festplatte voll"));
        }
    } fehler;
    // Leaves a pending change in the project row, so that the save has a row to write and the hook
    // is reached.
    p->auftrag().setValue(s("auf_cbetreff"), s("Neu"));
    // The pipeline is given a pointer to a local that is destroyed before p, so the hook has to be
    // removed again before the test ends.
    p->session().pipeline().add(&fehler);
    EXPECT_FALSE(pj::projektDrucken(*p));
    EXPECT_FALSE(pj::projektEinkauf(*p, 0));
    EXPECT_FALSE(pj::projektEinkauf(*p, 1));
    EXPECT_FALSE(pj::projektMaterial(*p));
    p->session().pipeline().remove(&fehler);
    EXPECT_EQ(gedruckt, 0);
    EXPECT_TRUE(geoeffnet.isEmpty()) << geoeffnet.join(s(" ")).toStdString();

    // The failed attempts have kept the changed subject in the buffer. This call now saves it and
    // then prints, as the stored value shows at the end.
    EXPECT_TRUE(pj::projektDrucken(*p));
    EXPECT_TRUE(pj::projektEinkauf(*p, 1));
    EXPECT_TRUE(pj::projektMaterial(*p));
    EXPECT_EQ(gedruckt, 1);
    EXPECT_EQ(geoeffnet, (QStringList{QStringLiteral("bestell3(%1,1,0)").arg(id), QStringLiteral("materf(%1)").arg(id)}));
    EXPECT_EQ(text(id, "auf_cbetreff"), s("Neu")) << "saved before acting";
    // The print services and registered forms outlive the test, while their lambdas refer to its
    // locals, so they are taken out again here.
    sales::setDruckdienste({});
    nav::unregisterEntryForm(s("bestell3"));
    nav::unregisterEntryForm(s("materf"));
}

// The project's payment text decides whether the user is asked about the terms. If it is empty,
// the customer's terms are taken at once; if it holds text such as bar, the answer decides. Price
// group and representative follow the same decision, while the address changes in every row.
TEST_P(ProjektSeitenLogik, CustomerChangeAsksAndTakesTheCustomersTermsOnlyWhenAllowed) {
    test::createSchemaTables(*db, {"skonto"});
    const qint64 skonto = insert("skonto", "sko_nid", {{s("sko_nsko1"), 3}, {s("sko_ntag1"), 10}, {s("sko_nsko2"), 2}, {s("sko_ntag2"), 20},
                                                       {s("sko_ntag"), 30}, {s("sko_mbem"), s("3 % in 10 Tagen")}});
    // One customer carries everything the change reacts to: terms, price group, representative,
    // the internal mark and a block with its reason.
    const qint64 neu = kunde("20002", "NEU", {{s("adr_nskoid1"), skonto}, {s("adr_npgpid"), 4}, {s("adr_nvtrid1"), 9}, {s("adr_nprv1"), 2.5},
                                              {s("adr_lintern"), true}, {s("adr_lsperre"), true}, {s("adr_msperre"), s("Mahnstufe 3")}});
    const qint64 alt = kunde("10001");
    const struct {
        const char* zahltext;   // the project's payment text before
        int ueberschreiben;     // the answer to the terms question, 0 when none is asked
        bool genommen;          // the customer's terms, price group and representatives taken
    } faelle[] = {{"", 0, true}, {"bar", frame::ResultYes, true}, {"bar", frame::ResultNo, false}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ueberschreiben);
        // The three numbers start at 1, so a kept value can be told both from the customer's 3, 4
        // and 9 and from an empty 0.
        const qint64 id = projekt("2024-017", {{s("auf_nadrid"), alt}, {s("auf_mzahltxt"), s(f.zahltext)}, {s("auf_nsko"), 1},
                                               {s("auf_npgpid"), 1}, {s("auf_nvtrid1"), 1}});
        auto p = oeffnen(id);
        ASSERT_TRUE(p);
        // The log of messages keeps growing through the loop, so the number shown is checked as a
        // difference.
        const int vorher = int(messages.shown().size());
        // The answers are queued in the order of the questions: the number, the terms if asked,
        // then the warning. One too many or too few would shift all that follow.
        messages.answerMessage(frame::ResultNo);  // no new number
        if (f.ueberschreiben)
            messages.answerMessage(f.ueberschreiben);
        messages.answerMessage(frame::ResultOk);  // the blocking warning
        qint64 geprueft = 0;
        // The callback must receive the new address id; geprueft stays 0 if it is not called.
        pj::kundeGewechselt(*p, neu, [&](qint64 adrid) { geprueft = adrid; });
        EXPECT_EQ(wert(*p, "auf_cfaufnr"), s("2024-017")) << "answered No: the number stays";
        EXPECT_EQ(wert(*p, "auf_nadrid"), QString::number(neu));
        EXPECT_DOUBLE_EQ(p->auftrag().value(s("auf_nsko")).toDouble(), f.genommen ? 3.0 : 1.0);
        EXPECT_EQ(p->auftrag().value(s("auf_npgpid")).toInt(), f.genommen ? 4 : 1);
        EXPECT_EQ(p->auftrag().value(s("auf_nvtrid1")).toInt(), f.genommen ? 9 : 1);
        EXPECT_EQ(wert(*p, "auf_mzahltxt"), f.genommen ? s("3 % in 10 Tagen") : s("bar"));
        // The 30 comes from sko_ntag of the term. When the terms are declined the field keeps the
        // 0 of a project created without it.
        EXPECT_EQ(p->auftrag().value(s("auf_nnetto")).toInt(), f.genommen ? 30 : 0);
        EXPECT_TRUE(p->auftrag().value(s("auf_lpruefk")).toBool()) << "an internal customer";
        EXPECT_TRUE(p->auftrag().value(s("auf_lprueft")).toBool());
        EXPECT_EQ(messages.shown().back().text, s("Kunde ist gesperrt\nMahnstufe 3"));
        // The question about the number and the warning make two messages; the question about the
        // terms is the third.
        EXPECT_EQ(int(messages.shown().size()) - vorher, f.ueberschreiben ? 3 : 2);
        EXPECT_EQ(geprueft, neu);
        EXPECT_TRUE(p->limit);
        EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(s(" | ")).toStdString();
        EXPECT_EQ(feld(id, "auf_nadrid").toLongLong(), alt) << "all of it in the buffer";
    }
    // A term that no longer exists gives empty values.
    auto p = oeffnen(projekt("2024-018", {{s("auf_nsko"), 5}, {s("auf_mzahltxt"), s("alt")}}));
    ASSERT_TRUE(p);
    // The id lies beyond the only term inserted, so nothing is found. The project starts with 5
    // and a text, which shows that old values are cleared and not kept.
    pj::zahlungsbedingungUebernehmen(*p, skonto + 50);
    EXPECT_DOUBLE_EQ(p->auftrag().value(s("auf_nsko")).toDouble(), 0.0);
    EXPECT_TRUE(wert(*p, "auf_mzahltxt").isEmpty());
}

// Runs every case above once for each engine that test::engines() returns.
INSTANTIATE_TEST_SUITE_P(Engines, ProjektSeitenLogik, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
