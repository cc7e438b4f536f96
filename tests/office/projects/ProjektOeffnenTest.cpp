// Opening a project: the customer picker of a mask with the customer number, a new project's
// defaults, the renumber question, main and sub-projects through open, edit, save and reopen,
// and the refusals; on both engines.
#include "tests/office/projects/ProjektTenant.h"

#include "office/projects/ProjektSpeichern.h"

namespace mivo {
namespace {

using test::s;
namespace pj = office::projects;

// Adds a customer picker that counts its calls and a count of the stored records, so that a test
// can tell who was asked and whether opening wrote anything.
class ProjektOeffnen : public test::ProjektTenant {
public:
    // Runs on through the whole test; picker() does not reset it.
    int picks = 0;
    // Replaces the whole set of registered services by one that holds only the customer picker.
    // The tests use -1 as the answer of a cancelled picker.
    void picker(qint64 antwort) {
        pj::ProjektDienste d;
        d.kundeWaehlen = [this, antwort] {
            ++picks;
            return antwort;
        };
        pj::setProjektDienste(std::move(d));
    }
    // Counts the rows of every kind and state, as the query has no condition; 0 therefore means
    // that nothing at all was written.
    int projekte() { return count(s("SELECT COUNT(*) FROM \"auftrag\"")); }
};

// The mask's customer part cannot be filled without a customer, so the picker has to answer before
// a number is made. Cancelling it is the user's choice and gives no message, unlike the missing
// picker at the end.
TEST_P(ProjektOeffnen, MaskWithCustomerNumberAsksForTheCustomerFirst) {
    bereich("ZZZZZ-###", 0);
    const qint64 k = kunde("10001");
    picker(-1);
    EXPECT_FALSE(oeffnen(0)) << "cancelled picker: nothing opens";
    EXPECT_EQ(picks, 1);
    EXPECT_TRUE(messages.shown().empty()) << gezeigt().toStdString();
    picker(k);
    auto p = oeffnen(0);
    ASSERT_TRUE(p);
    EXPECT_EQ(wert(*p, "auf_nadrid"), QString::number(k));
    EXPECT_EQ(wert(*p, "auf_cfaufnr"), s("10001-001"));
    // A customer given by the caller needs no picker.
    EXPECT_TRUE(oeffnen(0, k));
    // Still 2: one cancelled and one answered call. The opening with a given customer added none.
    EXPECT_EQ(picks, 2);
    EXPECT_EQ(projekte(), 0) << "opening alone stores nothing";
    // Without a registered picker the user is told.
    pj::setProjektDienste({});
    EXPECT_FALSE(oeffnen(0));
    EXPECT_NE(gezeigt().indexOf(s("nicht verfügbar")), -1);
}

// The tax row chosen is the one of kind 1 with the latest start that is not in the future: 19 from
// a year ago wins over 16 from five years ago, and 21 starts only in three days.
TEST_P(ProjektOeffnen, NewProjectTakesItsDefaults) {
    bereich("PJ-####", 0);
    frame::saveglobsetting(s("MatAufschlag"), s("7.5"));
    const QDate heute = QDate::currentDate();
    insert("umsatzsteuer", "ums_nid", {{s("ums_nart"), 1}, {s("ums_nguel"), heute.addYears(-5)}, {s("ums_nsatz"), 16}});
    const qint64 gueltig = insert("umsatzsteuer", "ums_nid", {{s("ums_nart"), 1}, {s("ums_nguel"), heute.addYears(-1)}, {s("ums_nsatz"), 19}});
    insert("umsatzsteuer", "ums_nid", {{s("ums_nart"), 1}, {s("ums_nguel"), heute.addDays(3)}, {s("ums_nsatz"), 21}});
    // This row starts today and would be the latest valid one if the kind in ums_nart were not
    // checked.
    insert("umsatzsteuer", "ums_nid", {{s("ums_nart"), 2}, {s("ums_nguel"), heute}, {s("ums_nsatz"), 7}});
    auto p = oeffnen(0);
    ASSERT_TRUE(p);
    EXPECT_EQ(wert(*p, "auf_nstatus"), s("777"));
    EXPECT_EQ(wert(*p, "auf_nbearb"), QString::number(kUser));
    EXPECT_EQ(wert(*p, "auf_nust"), QString::number(gueltig));
    EXPECT_DOUBLE_EQ(p->auftrag().value(s("auf_nmatauf")).toDouble(), 7.5);
    EXPECT_EQ(wert(*p, "auf_cprojnr"), s("PJ-0001"));
    EXPECT_TRUE(wert(*p, "auf_mvort").isEmpty()) << "no text blocks are applied";
    EXPECT_EQ(p->nstatus, pj::kProjekt);
    EXPECT_EQ(p->nid, 0);
    // Before the first save nid is 0, while aufnid already holds the id of the buffered row. Code
    // that needs to refer to the new row has to use aufnid.
    EXPECT_EQ(p->aufnid, p->auftrag().id());
    EXPECT_FALSE(p->unterprojekt);
    // The document folder is made on opening, under the provisional number, although no record is
    // stored yet.
    EXPECT_TRUE(QDir(QDir(dokumente()).filePath(s("PJ-0001"))).exists());
    EXPECT_TRUE(pj::projektTitel(*p).startsWith(s("     PJ-0001"))) << "no customer: the caption begins with five blanks";
}

// The invoice address comes from the row with ans_nstans 1 and the delivery address from the one
// with 2. Where they are missing the row with 0 is used for both, and without a customer both stay
// empty.
TEST_P(ProjektOeffnen, AddressBlocksAndDepartmentFlagsOfANewProject) {
    bereich("PJ-####", 0);
    const qint64 mitAllen = kunde("1");
    insert("anschrift", "ans_nid", {{s("ans_nadrid"), mitAllen}, {s("ans_nstans"), 0}, {s("ans_mans"), s("Post")}});
    insert("anschrift", "ans_nid", {{s("ans_nadrid"), mitAllen}, {s("ans_nstans"), 1}, {s("ans_mans"), s("Rechnung")}});
    insert("anschrift", "ans_nid", {{s("ans_nadrid"), mitAllen}, {s("ans_nstans"), 2}, {s("ans_mans"), s("Lieferung")}});
    const qint64 nurPost = kunde("2");
    insert("anschrift", "ans_nid", {{s("ans_nadrid"), nurPost}, {s("ans_nstans"), 0}, {s("ans_mans"), s("Post")}});
    struct Fall {
        qint64 kunde;
        const char* ordner;  // the navigator's folder key
        const char* rans;
        const char* ans;
        // Both flags follow from the start of the folder key: "PJE12" sets the first, and "pjf"
        // sets the second even in lower case.
        bool elektro, ersatz;
    } const faelle[] = {
        {mitAllen, "PJ1", "Rechnung", "Lieferung", false, false},
        {nurPost, "PJE12", "Post", "Post", true, false},
        {0, "pjf", "", "", false, true},
    };
    for (const Fall& f : faelle) {
        // The key has to be set before the opening, because the flags are taken from it there.
        context->context().nav.akt_ckey = s(f.ordner);
        auto p = oeffnen(0, f.kunde);
        ASSERT_TRUE(p) << f.ordner;
        EXPECT_EQ(wert(*p, "auf_mrans"), s(f.rans)) << f.ordner;
        EXPECT_EQ(wert(*p, "auf_mans"), s(f.ans)) << f.ordner;
        EXPECT_EQ(p->auftrag().value(s("auf_lelektro")).toBool(), f.elektro) << f.ordner;
        EXPECT_EQ(p->auftrag().value(s("auf_lersatz")).toBool(), f.ersatz) << f.ordner;
    }
}

TEST_P(ProjektOeffnen, MissingOrOtherRecordIsNotFound) {
    const qint64 angebot = insert("auftrag", "auf_nid", {{s("auf_nstatus"), 10}, {s("auf_cfaufnr"), s("A-1")}});
    // One id does not exist and the other belongs to a document of kind 10; the user gets the same
    // answer for both.
    for (qint64 id : {qint64(4711), angebot}) {
        EXPECT_FALSE(oeffnen(id)) << id;
        EXPECT_EQ(messages.shown().back().text, s("nicht gefunden"));
        EXPECT_EQ(messages.shown().back().type, frame::IconStop);
    }
}

// Three openings ask: the project whose customer has no number, then the project with the wrong
// number twice, as the first answer is No. Only Yes followed by a save ends the question.
TEST_P(ProjektOeffnen, ChangedCustomerNumberIsAskedUntilTheUserAgrees) {
    bereich("ZZZZZ-###", 0);
    const qint64 k = kunde("10001");
    const qint64 ohneNr = kunde("");
    const qint64 id = projekt("99999-001", {{s("auf_nadrid"), k}, {s("auf_cbetreff"), s("Halle")}});
    const qint64 passt = projekt("x10001-002", {{s("auf_nadrid"), k}});
    const qint64 leer = projekt("X-1", {{s("auf_nadrid"), ohneNr}});
    // Counts over all messages shown since the start of the test, so the expected values grow from
    // 0 to 3 and are not per opening.
    auto frage = [&] {
        int n = 0;
        for (const auto& d : messages.shown())
            n += d.title == s("Neue Nummer");
        return n;
    };
    EXPECT_TRUE(oeffnen(passt));
    EXPECT_EQ(frage(), 0) << "the number holds the customer number (case ignored)";
    messages.answerMessage(frame::ResultNo);
    EXPECT_TRUE(oeffnen(leer));
    EXPECT_EQ(frage(), 1) << "an empty customer number counts as not contained";
    messages.answerMessage(frame::ResultNo);
    {
        auto p = oeffnen(id);
        ASSERT_TRUE(p);
        EXPECT_EQ(wert(*p, "auf_cfaufnr"), s("99999-001"));
        // Saving after No keeps the old number and does not record the answer, so the next opening
        // asks again.
        ASSERT_TRUE(pj::projektSpeichern(*p));
    }
    EXPECT_EQ(text(id, "auf_cfaufnr"), s("99999-001"));
    messages.answerMessage(frame::ResultYes);
    {
        auto p = oeffnen(id);
        ASSERT_TRUE(p);
        EXPECT_EQ(frage(), 3);
        // After Yes the new number is only in the buffer; this save writes it to both number
        // fields.
        ASSERT_TRUE(pj::projektSpeichern(*p));
    }
    EXPECT_EQ(text(id, "auf_cfaufnr"), s("10001-001"));
    EXPECT_EQ(text(id, "auf_cprojnr"), s("10001-001"));
    EXPECT_TRUE(oeffnen(id));
    EXPECT_EQ(frage(), 3) << "agreed once: not asked again";
}

TEST_P(ProjektOeffnen, MainAndSubProjectOpenedEditedSavedAndReopened) {
    bereich("PJ-####", 0);
    const qint64 k = kunde("1", "ACME", {{s("adr_lsperre"), true}, {s("adr_msperre"), s("Zahlungsverzug ")}});
    qint64 haupt = 0;
    {
        auto p = oeffnen(0, k);
        ASSERT_TRUE(p);
        EXPECT_NE(gezeigt().indexOf(s("Kunde ist gesperrt\nZahlungsverzug")), -1) << "a warning only";
        p->auftrag().setValue(s("auf_cbetreff"), s("Halle 3"));
        ASSERT_TRUE(pj::projektSpeichern(*p));
        haupt = p->nid;
        // The save gives the new project its final id, and aufnid has to follow it.
        EXPECT_EQ(p->aufnid, haupt);
        EXPECT_EQ(pj::projektTitel(*p), s("ACME     PJ-0001     Halle 3"));
    }
    EXPECT_EQ(text(haupt, "auf_cbetreff"), s("Halle 3"));
    EXPECT_EQ(feld(haupt, "auf_nerstuser").toInt(), kUser);
    // A stale carried number of a main project is overwritten with its own at the opening.
    db->exec(s("UPDATE \"auftrag\" SET \"auf_cprojnr\" = 'ALT' WHERE \"auf_nid\" = ?"), {haupt});
    const qint64 unter = projekt("PJ-0001-a", {{s("auf_nprojekt"), haupt}, {s("auf_ndach"), haupt}, {s("auf_cprojnr"), s("PJ-0001")},
                                               {s("auf_nadrid"), k}, {s("auf_cbetreff"), s("Dach")}});
    {
        auto p = oeffnen(haupt);
        ASSERT_TRUE(p);
        EXPECT_FALSE(p->unterprojekt);
        // The correction is made in the buffered row on opening and reaches the table with the
        // save below.
        EXPECT_EQ(wert(*p, "auf_cprojnr"), s("PJ-0001"));
        ASSERT_TRUE(pj::projektSpeichern(*p));
        EXPECT_EQ(text(haupt, "auf_cprojnr"), s("PJ-0001"));
    }
    {
        auto p = oeffnen(unter);
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->unterprojekt);
        EXPECT_EQ(p->nid, unter);
        EXPECT_EQ(wert(*p, "auf_cprojnr"), s("PJ-0001")) << "a sub-project keeps its main project's number";
        p->auftrag().setValue(s("auf_cbetreff"), s("Dach neu"));
        ASSERT_TRUE(pj::projektSpeichern(*p));
    }
    EXPECT_EQ(text(unter, "auf_cbetreff"), s("Dach neu"));
    EXPECT_EQ(text(unter, "auf_cfaufnr"), s("PJ-0001-a"));
    // A locked project opens read-only.
    db->exec(s("UPDATE \"auftrag\" SET \"auf_lsperre\" = ? WHERE \"auf_nid\" = ?"), {true, unter});
    auto gesperrt = oeffnen(unter);
    ASSERT_TRUE(gesperrt);
    EXPECT_TRUE(gesperrt->lreadonly);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProjektOeffnen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
