/*
 * Exercises the document save against each engine of the suite, from the first number drawn to the
 * side effects on positions, customers, folders and related documents. A test gets a form from neu
 * or oeffnen, edits its cursor, calls sales::speichern and then mostly reads the result back from
 * the database instead of the form's buffer. A form is a session plus a BelegStand, and the state
 * takes the document's id from a successful first save. The range "RE" starts with 41 as its last
 * drawn value, which makes RE-24-0042 the first number in many tests. Several tests install
 * process-wide hooks or services that point at their own locals, so these have to be taken out
 * again before the locals end.
 */
#include "frame/core/AppEvents.h"
#include "sales/documents/BelegJournal.h"
#include "sales/documents/BelegSpeichern.h"
#include "sales/documents/Belegnummer.h"
#include "sales/documents/Gutschriftverrechnung.h"
#include "tests/sales/documents/BelegTenant.h"
#include "tests/sales/documents/Vorkassedaten.h"

#include "frame/locks/RecordLocks.h"
#include "masters/LimitWindow.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/DbError.h"
#include "platform/db/RecordLockService.h"
#include "stock/PrepaymentLock.h"
#include "sales/documents/BelegDienste.h"
#include "sales/documents/Registration.h"
#include "sales/documents/Vorkasse.h"

#include <QDir>
#include <QFile>
#include <atomic>
#include <chrono>
#include <latch>
#include <thread>

namespace mivo {
namespace {

using test::s;

// Supplies the "24" in the expected numbers: mask RE-YY-#### with the value 42 gives RE-24-0042. A
// fixed date keeps them independent of the day the tests run.
const QDate kMaerz(2024, 3, 5);

// Adds the "RE" range and the form helpers to BelegTenant. Two forms on two connections play two
// workstations.
class BelegSpeichern : public test::BelegTenant {
protected:
    void SetUp() override {
        BelegTenant::SetUp();
        // Bounds 1 to 9999, last drawn value 41. The counter holds the value used last, not the
        // next one, so the first save takes 42.
        range(s("RE"), s("RE-YY-####"), 1, 9999, 41);
    }
    void TearDown() override {
        // The locks are locals of a test, and a failed ASSERT leaves the test early. Clearing the
        // pointer here keeps it from outliving them in that case too.
        frame::setProcessRecordLocks(nullptr);
        BelegTenant::TearDown();
    }
    // A form's session on a new, unsaved document of the kind.
    struct Formular {
        // Owns the cursors, so a reference from auftrag() is good only while this session lives.
        std::unique_ptr<db::DataSession> session;
        // Carries the number range, the document id and the form's marks into the save. For a new
        // document nid stays 0 until a save succeeds.
        sales::BelegStand stand;
        db::Cursor& auftrag() { return *session->cursor(s("auftrag")); }
    };
    // The row exists only in the session's buffer, but already has its id, which tests use to
    // attach positions before the first save. Passing a database in "on" puts the form on another
    // workstation's connection.
    Formular neu(int kind, db::Database* on = nullptr, QVariantMap v = {}) {
        Formular f{session(on), {}};
        f.stand.ckey = s("RE");
        db::Cursor& c = f.session->openTable(s("auftrag"), s("auftrag"), db::OpenSpec::none());
        c.appendWithDefaults(true);
        c.setValue(s("auf_nstatus"), kind);
        c.setValue(s("auf_deing"), kMaerz);
        c.setValue(s("auf_nust"), ust19);
        // Applied last, so a test can override the kind, date or tax set above as well as add
        // fields.
        for (auto it = v.begin(); it != v.end(); ++it)
            c.setValue(it.key(), db::fromVariant(it.value()));
        return f;
    }
    // Unlike neu, this sets nid from the start, so the save deals with a stored document. The
    // cursor has to stand on the loaded row before a test changes a field.
    Formular oeffnen(qint64 id) {
        Formular f{session(), {}};
        f.stand.ckey = s("RE");
        f.stand.nid = id;
        db::Cursor& c = f.session->openTable(s("auftrag"), s("auftrag"), db::OpenSpec::byKey(s("auf_nid"), id));
        c.first();
        return f;
    }
    // Range, date and kind match what neu puts into a form, so the preview and the later save work
    // from the same input.
    sales::BelegNummer nummerFuer(int kind) {
        sales::BelegNummer b;
        b.ckey = s("RE");
        b.datum = kMaerz;
        b.nstatus = kind;
        return b;
    }
    // Reads the stored number, not the one in a form's buffer. Trimming keeps padding out of the
    // comparison.
    QString nummer(qint64 id) { return field("auftrag", "auf_cfaufnr", "auf_nid", id).toString().trimmed(); }
    // Counts documents of every kind, so a test has to start from an empty table or compare with
    // an earlier count.
    int belege() { return count(s("SELECT COUNT(*) FROM \"auftrag\"")); }
};

TEST_P(BelegSpeichern, PreviewAtOpeningFinalNumberAtTheFirstSave) {
    EXPECT_EQ(sales::vorschauNummer(*db, nummerFuer(13)).nummer, s("RE-24-0042"));
    // The preview only looks: 41 is still the last drawn value, so a form closed without saving
    // uses up no number.
    EXPECT_EQ(counter(s("RE")), 41);

    // Two workstations open at once: both see the same preview, the saves get n and n+1.
    auto zweite = connect();
    // Both forms are open before either is saved, the second on its own connection.
    Formular a = neu(13), b = neu(13, zweite.get());
    EXPECT_EQ(sales::vorschauNummer(*zweite, nummerFuer(13)).nummer, s("RE-24-0042"));
    ASSERT_TRUE(sales::speichern(*a.session, a.auftrag(), a.stand));
    // This form also previewed 42, but the number is drawn in the save: the first takes 42, this
    // one 43.
    ASSERT_TRUE(sales::speichern(*b.session, b.auftrag(), b.stand));
    EXPECT_EQ(nummer(a.stand.nid), s("RE-24-0042"));
    EXPECT_EQ(nummer(b.stand.nid), s("RE-24-0043"));
    EXPECT_EQ(b.auftrag().value(s("auf_cfaufnr")).toString().trimmed(), s("RE-24-0043"));  // the form shows it
    // A document without positions totals to zero.
    EXPECT_EQ(b.auftrag().value(s("auf_nwert")).toDecimal(), db::Decimal());

    // Later saves while the form stays open draw nothing.
    a.auftrag().setValue(s("auf_cbetreff"), s("Geländer"));
    ASSERT_TRUE(sales::speichern(*a.session, a.auftrag(), a.stand));
    EXPECT_EQ(nummer(a.stand.nid), s("RE-24-0042"));
    // From 41, the two first saves drew 42 and 43; the repeated save of the first form added
    // nothing.
    EXPECT_EQ(counter(s("RE")), 43);

    // "*NEU*" draws at its next save even when opened from the list.
    const qint64 neuId = beleg(13, {{s("auf_cfaufnr"), sales::kNeueNummer}, {s("auf_deing"), kMaerz}});
    // nid is already set here, so it is the placeholder in the number field that makes the save
    // draw, and the next value is 44.
    Formular c = oeffnen(neuId);
    ASSERT_TRUE(sales::speichern(*c.session, c.auftrag(), c.stand));
    EXPECT_EQ(nummer(neuId), s("RE-24-0044"));
}

// Taken numbers: kind and revision count; with "auftragwieangebot" offers and orders share one
// numbering in which an order may keep its offer's number.
TEST_P(BelegSpeichern, TakenNumbersAreSkippedPerKindAndRevision) {
    // vorhandenKind and vorhandenRev describe the document that already holds RE-24-0042,
    // gemeinsam is the value of "auftragwieangebot", and vorgaenger makes the new order point to
    // that document. erwartet is the number the new order then gets.
    struct Fall {
        const char* name;
        const char* gemeinsam;
        int vorhandenKind, vorhandenRev;
        bool vorgaenger;
        const char* erwartet;
    } const faelle[] = {
        {"same kind", "0", 11, 0, false, "RE-24-0043"},
        {"other revision", "0", 11, 1, false, "RE-24-0042"},
        {"offer, own numbering", "0", 10, 0, false, "RE-24-0042"},
        {"offer, shared numbering", "1", 10, 0, false, "RE-24-0043"},
        {"own offer, shared numbering", "1", 10, 0, true, "RE-24-0042"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db->exec(s("DELETE FROM \"auftrag\""));
        // The callback's result becomes the counter. Each pass goes back to 41, since the save
        // before it moved the counter on.
        frame::withLockedCounter(*db, s("$RE"), [](qint64) { return std::optional<qint64>(41); });
        ASSERT_TRUE(frame::saveglobsetting(s("auftragwieangebot"), s(f.gemeinsam)));
        const qint64 alt = beleg(f.vorhandenKind, {{s("auf_cfaufnr"), s("RE-24-0042")}, {s("auf_nrev"), f.vorhandenRev}});
        // auf_ndach names the predecessor. With shared numbering, an offer holding 42 pushes the
        // order to 43, unless it is this order's own offer; then 42 is used again.
        Formular a = neu(11, nullptr, {{s("auf_ndach"), f.vorgaenger ? alt : 0}});
        ASSERT_TRUE(sales::speichern(*a.session, a.auftrag(), a.stand));
        EXPECT_EQ(nummer(a.stand.nid), s(f.erwartet));
    }
}

// The save meets 42 and 43, finds both taken and stores 44. The skipped values count as drawn, so
// the counter ends at 44, no further.
TEST_P(BelegSpeichern, ANumberTakenTwiceConsumesExactlyTwoValues) {
    beleg(13, {{s("auf_cfaufnr"), s("RE-24-0042")}});
    beleg(13, {{s("auf_cfaufnr"), s("RE-24-0043")}});
    Formular a = neu(13);
    ASSERT_TRUE(sales::speichern(*a.session, a.auftrag(), a.stand));
    EXPECT_EQ(nummer(a.stand.nid), s("RE-24-0044"));
    EXPECT_EQ(counter(s("RE")), 44);
}

// Refused saves: a message, nothing stored, the counter as it was.
TEST_P(BelegSpeichern, RefusedSavesStoreNothing) {
    // vorbereiten builds the range "VOLL" and any setting the case needs. meldung is a fragment
    // looked for in all texts shown so far; the three differ, so a message from an earlier case
    // cannot satisfy a later one.
    struct Fall {
        const char* name;
        std::function<void(BelegSpeichern&)> vorbereiten;
        const char* meldung;
    } const faelle[] = {
        {"every number of the range taken",
         [](BelegSpeichern& t) {
             // Values 1 to 3, last drawn 1. E1, E2 and E3 all exist, so no free number is left
             // even if the search starts again at 1.
             t.range(s("VOLL"), s("E#"), 1, 3, 1);
             for (const char* nr : {"E1", "E2", "E3"})
                 t.beleg(13, {{s("auf_cfaufnr"), s(nr)}});
         },
         "Alle Nummern des Nummernbereichs sind bereits vergeben"},
        {"mask longer than the number field",
         [](BelegSpeichern& t) { t.range(s("VOLL"), s("RECHNUNGSNUMMER-LANG-####"), 1, 9999, 0); }, "länger als das Feld"},
        {"subject required",
         [](BelegSpeichern& t) {
             // This range can deliver a number, so the missing subject is the only reason to
             // refuse.
             t.range(s("VOLL"), s("B###"), 1, 999, 0);
             ASSERT_TRUE(frame::saveglobsetting(s("Pflichteingabe Betreff"), s("1")));
         },
         "Bitte geben Sie einen Betreff ein"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db->exec(s("DELETE FROM \"auftrag\""));
        db->exec(s("DELETE FROM \"nummern\" WHERE \"num_ckey\" = 'VOLL'"));
        f.vorbereiten(*this);
        // Taken after the preparation, which may add documents and sets the counter itself, so the
        // comparisons below measure the save alone.
        const qint64 vorher = counter(s("VOLL"));
        const int zahl = belege();
        Formular a = neu(13);
        // neu has entered "RE"; the case's own range has to replace it before the save draws.
        a.stand.ckey = s("VOLL");
        EXPECT_FALSE(sales::speichern(*a.session, a.auftrag(), a.stand));
        EXPECT_TRUE(messages.shownTexts().join(u'|').contains(s(f.meldung))) << messages.shownTexts().join(u'|').toStdString();
        EXPECT_EQ(belege(), zahl);
        EXPECT_EQ(counter(s("VOLL")), vorher);
        // With nid still 0, another attempt from the same form counts as a first save again.
        EXPECT_EQ(a.stand.nid, 0);
        // Saves without a subject would be refused from here on, so the requirement is switched
        // off in every pass.
        ASSERT_TRUE(frame::saveglobsetting(s("Pflichteingabe Betreff"), s("0")));
    }
}

TEST_P(BelegSpeichern, ATypedNumberAlreadyUsedIsRefused) {
    beleg(13, {{s("auf_cfaufnr"), s("RE-24-0001")}});
    const qint64 id = beleg(13, {{s("auf_cfaufnr"), s("RE-24-0002")}});
    Formular a = oeffnen(id);
    // A typed number is not moved on to the next free one as a drawn one is. The save is refused
    // and the stored document keeps RE-24-0002.
    a.auftrag().setValue(s("auf_cfaufnr"), s("RE-24-0001"));
    EXPECT_FALSE(sales::speichern(*a.session, a.auftrag(), a.stand));
    EXPECT_TRUE(messages.shownTexts().contains(s("Nr. bereits vergeben")));
    EXPECT_EQ(nummer(id), s("RE-24-0002"));
}

// Fails the commit at the first journal row and lets rows of other tables pass. The pipeline is
// given a pointer, so the object has to outlive its registration.
class Boom : public db::CommitHook {
public:
    void beforeWrite(db::RowChange& change, db::CommitContext&) override {
        if (change.table && change.table->name == u"journal")
            throw db::DbError(db::DbErrorKind::Other, s("Schreibfehler"));
    }
};

TEST_P(BelegSpeichern, HeaderSideRowPositionsAndJournalGoInOneTransaction) {
    // An injected failure in the third table: nothing written, the counter untouched.
    Formular a = neu(11);
    // The appended row has its id before anything is stored, so the side row and the journal entry
    // can already refer to it.
    const qint64 id = a.auftrag().id();
    db::Cursor& zusatz = a.session->openTable(s("auftragzusatz"), s("auftragzusatz"), db::OpenSpec::none());
    zusatz.appendWithDefaults(true);
    zusatz.setValue(s("afz_naufid"), id);
    // The entry waits in the session and is written by the save, which is where the hook catches
    // it.
    sales::journal(*a.session, {id, 0, 2001, s("05.03.2024"), {}});
    Boom boom;
    a.session->pipeline().add(&boom);
    // The hook's DbError comes back as false, not as an exception. The counter is part of the same
    // transaction: the drawn 42 is given back and 41 stands again.
    EXPECT_FALSE(sales::speichern(*a.session, a.auftrag(), a.stand));
    EXPECT_EQ(belege(), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragzusatz\"")), 0);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"journal\"")), 0);
    EXPECT_EQ(counter(s("RE")), 41);

    // Without the fault the same buffers are stored together, with the totals.
    a.session->pipeline().remove(&boom);
    // The failed save left the buffers as they were, so the same session can save again without
    // the rows being built anew.
    ASSERT_TRUE(sales::speichern(*a.session, a.auftrag(), a.stand));
    EXPECT_EQ(nummer(id), s("RE-24-0042"));
    // The form left auf_cprojnr alone; the order's first save puts the drawn number there as well.
    EXPECT_EQ(field("auftrag", "auf_cprojnr", "auf_nid", id).toString().trimmed(), s("RE-24-0042"));
    // One row each after two attempts: the failed one neither lost nor doubled a buffered row.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragzusatz\" WHERE \"afz_naufid\" = ?"), {id}), 1);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"journal\" WHERE \"jou_naufid\" = ?"), {id}), 1);
}

TEST_P(BelegSpeichern, AConflictingChangeRollsBackOtherFieldsMerge) {
    const qint64 id = beleg(11, {{s("auf_cfaufnr"), s("RE-24-0007")}, {s("auf_cbetreff"), s("alt")}});
    const qint64 pos = position(id, "10", "1");
    auto zweite = connect();
    // Writes one field of the document from a short session on the second connection, behind the
    // back of a form that has already loaded the row.
    auto andere = [&](const char* f, const char* v) {
        auto ses = session(zweite.get());
        ses->updateWhere(s("auftrag"), {{s(f), s(v)}}, s("\"auf_nid\" = ?"), {id});
    };

    Formular a = oeffnen(id);
    a.auftrag().setValue(s("auf_cbetreff"), s("meins"));
    // Opened in the form's session, so the changed price belongs to the same save as the header.
    db::Cursor& p = a.session->openTable(s("auftragdetail"), s("auftragdetail"), db::OpenSpec::byKey(s("adt_naufid"), id));
    p.first();
    p.setValue(s("adt_nvk"), db::Value(*db::Decimal::parse(s("20"))));
    // The form loaded "alt" and changed it to "meins". The save now finds "deren" in the same
    // field and has to refuse.
    andere("auf_cbetreff", "deren");
    EXPECT_FALSE(sales::speichern(*a.session, a.auftrag(), a.stand));
    EXPECT_EQ(field("auftrag", "auf_cbetreff", "auf_nid", id).toString().trimmed(), s("deren"));
    // The position had no conflict of its own, yet its new price of 20 is rolled back with the
    // header.
    EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", pos), s("10.00"));
    EXPECT_EQ(a.auftrag().value(s("auf_cbetreff")).toString().trimmed(), s("meins"));  // kept for editing
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_TRUE(messages.shown().back().detail.contains(s("auf_cbetreff")));

    Formular b = oeffnen(id);
    b.auftrag().setValue(s("auf_cbetreff"), s("neu"));
    // This form changes only auf_cbetreff, so a change to auf_ckonr elsewhere is no conflict, and
    // both values survive the save.
    andere("auf_ckonr", "B-77");
    ASSERT_TRUE(sales::speichern(*b.session, b.auftrag(), b.stand));
    EXPECT_EQ(field("auftrag", "auf_cbetreff", "auf_nid", id).toString().trimmed(), s("neu"));
    EXPECT_EQ(field("auftrag", "auf_ckonr", "auf_nid", id).toString().trimmed(), s("B-77"));
    // The save recomputes the value from the stored position, 1 × 10.00. The price of 20 from the
    // refused save plays no part.
    EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", id), s("10.00"));
}

TEST_P(BelegSpeichern, JournalEntriesAreWrittenWithTheSaveAndShownAtOnce) {
    const qint64 id = beleg(11, {{s("auf_cfaufnr"), s("RE-24-0007")}});
    const qint64 pos = position(id, "10", "1");
    {
        Formular a = oeffnen(id);
        // An entry belongs either to a position, with document 0 as here, or to a document with
        // position 0 as in the next line. toolshow is asked with the same pair and the same entry
        // number.
        sales::journal(*a.session, {0, pos, 2010, s("01.04.2024\nzweite Zeile"), {}});
        sales::journal(*a.session, {id, 0, 1001, {}, {}});
        const QString tip = sales::toolshow(*a.session, 0, pos, 2010);
        // The entry is not stored yet, so the tip comes from the session's buffer. Only the first
        // line of the two-line text appears in it.
        EXPECT_TRUE(tip.endsWith(s(" Meyer >> 01.04.2024\n"))) << tip.toStdString();
        // An entry without text still gives a line, with nothing after the arrows.
        EXPECT_TRUE(sales::toolshow(*a.session, id, 0, 1001).endsWith(s(" >> \n")));
        EXPECT_TRUE(sales::toolshow(*a.session, id, 0, 3).isEmpty());
        a.session->revertAll();  // cancelled: the change and its entries go
    }
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"journal\"")), 0);

    ASSERT_TRUE(frame::saveglobsetting(s("Pflichteingabe Journal"), s("1")));
    // Stands in for the dialog that asks for contact and reason, and fills both into the new
    // entry. It is process-wide, so it is taken out again after the save.
    sales::setJournalBegruendung([](db::Cursor& c) {
        c.setValue(s("jou_cansprech"), s("Herr Kunde"));
        c.setValue(s("jou_mtext"), db::Value::memo(s("Material fehlt")));
    });
    Formular b = oeffnen(id);
    sales::journal(*b.session, {0, pos, 2010, s("02.04.2024"), {}}, true);
    ASSERT_TRUE(sales::speichern(*b.session, b.auftrag(), b.stand));
    sales::setJournalBegruendung({});
    // A new session has no buffered entries, so this tip can only come from the stored journal.
    Formular c = oeffnen(id);
    const QString tip = sales::toolshow(*c.session, 0, pos, 2010);
    EXPECT_TRUE(tip.endsWith(s(" Meyer >> 02.04.2024\nAnsprechpartner: Herr Kunde\nBegründung: Material fehlt\n\n")))
        << tip.toStdString();
    // This pair of functions files entries under a text tag instead of a number.
    sales::SaveChangeIntoJournal(*c.session, id, s("Erledigt"), s("Haken gesetzt"));
    EXPECT_TRUE(sales::GetToolTipTextFromJournal(*c.session, id, s("Erledigt")).contains(s(">> Haken gesetzt\n")));
}

// Set-off of a credit note against its invoice (invoice open 500 net unless given).
TEST_P(BelegSpeichern, CreditNoteSetOffBooksAtMostTheOpenAmount) {
    // Amounts are net except gebuchtBrutto, which adds 19 percent: 100 gives 119.00. The booking
    // is the smaller of the two values: a credit note of 150 against an invoice of 100 books 100
    // and keeps 50 open.
    struct Fall {
        const char* name;
        const char* gutschrift;
        const char* rechnung;
        const char* gebucht, *gebuchtBrutto, *offenRechnung, *offenGutschrift;
        bool rechnungErledigt;
    } const faelle[] = {
        {"smaller", "100", "500", "100.00", "119.00", "400.00", "0.00", false},
        {"equal", "500", "500", "500.00", "595.00", "0.00", "0.00", true},
        {"larger", "150", "100", "100.00", "119.00", "0.00", "50.00", true},
    };
    // RE-1 and GU-1 come back in each pass. The checks go by id, so rows left by earlier passes do
    // not disturb them.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Stored with its value, as every save of the invoice leaves it.
        const qint64 re = beleg(13, {{s("auf_cfaufnr"), s("RE-1")}, {s("auf_nwert"), s(f.rechnung)}});
        position(re, f.rechnung, "1");
        const qint64 gu = beleg(51, {{s("auf_ndach"), re}, {s("auf_cfaufnr"), s("GU-1")}, {s("auf_crnr"), s("RE-1")},
                                     {s("auf_nwert"), s(f.gutschrift)}, {s("auf_deing"), kMaerz}});
        // Answers are queued before the call, in the order the questions come.
        messages.answerMessage(frame::ResultYes);  // "Verrechnen"
        messages.answerMessage(frame::ResultYes);  // "Erledigt ?"
        auto ses = session();
        ASSERT_TRUE(sales::gutschriftVerrechnen(*ses, gu, s("RE")));
        for (const char* art : {"GU", "VR"}) {
            const QString where = s(" FROM \"buchungen\" WHERE \"buc_cart\" = ? AND \"buc_naufid\" = ?");
            // Each booking lies on one of the two documents, "GU" on the invoice and "VR" on the
            // credit note, both with the same amounts.
            const qint64 auf = s(art) == u"GU" ? re : gu;
            EXPECT_EQ(QString::number(db->scalar(s("SELECT \"buc_nbetragnetto\"") + where, {s(art), auf}).toDouble(), 'f', 2), s(f.gebucht));
            EXPECT_EQ(QString::number(db->scalar(s("SELECT \"buc_nbetragbrutto\"") + where, {s(art), auf}).toDouble(), 'f', 2),
                      s(f.gebuchtBrutto));
        }
        // Invoice value less booking: 500 less 100 leaves 400.00, and the invoice counts as done
        // only in the cases where nothing is left.
        EXPECT_EQ(amount("auftrag", "auf_nrestwert", "auf_nid", re), s(f.offenRechnung));
        EXPECT_EQ(amount("auftrag", "auf_nrestwert", "auf_nid", gu), s(f.offenGutschrift));
        EXPECT_EQ(field("auftrag", "auf_lber", "auf_nid", re).toBool(), f.rechnungErledigt);
        // The credit note is done in each case, even in the one where 50.00 of it remains open.
        EXPECT_TRUE(field("auftrag", "auf_lber", "auf_nid", gu).toBool());
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"journal\" WHERE \"jou_naufid\" = ? AND \"jou_ctag\" = 'Erledigt'"), {gu}), 1);
        // Set off once only.
        EXPECT_FALSE(sales::verrechnungMoeglich(*ses, gu, s("RE")));
    }
}

TEST_P(BelegSpeichern, SetOffIsNotOfferedForADoneInvoiceOrWithTheSetting) {
    const qint64 erledigt = beleg(13, {{s("auf_lber"), true}});
    const qint64 offen = beleg(13);
    const qint64 gu1 = beleg(51, {{s("auf_ndach"), erledigt}, {s("auf_nwert"), 10}});
    // auf_ndach ties the credit note to its invoice. The two notes differ only in whether that
    // invoice is done.
    const qint64 gu2 = beleg(51, {{s("auf_ndach"), offen}, {s("auf_nwert"), 10}});
    auto ses = session();
    EXPECT_FALSE(sales::verrechnungMoeglich(*ses, gu1, s("RE")));
    EXPECT_TRUE(sales::verrechnungMoeglich(*ses, gu2, s("RE")));
    ASSERT_TRUE(frame::saveglobsetting(s("Gutschrift nicht verrechnen"), s("1")));
    // The same pair was accepted just before, so the refusal comes from the setting alone.
    EXPECT_FALSE(sales::verrechnungMoeglich(*ses, gu2, s("RE")));
}


// Two workstations, each on its own connection in its own thread, both preview n; the second
// saves while the first holds the counter inside its save. The counter lock makes the second
// wait for the first commit and take n+1; without it both would store n.
TEST_P(BelegSpeichern, TwoSavesAtTheSameMomentQueueOnTheCounter) {
    using Uhr = std::chrono::steady_clock;
    // Registration is process-wide, so it happens once, before the threads start.
    sales::registerDocumentServices();
    frame::getglobsetting(s("Pflichteingabe Betreff"));  // the settings are read before the threads share them
    // vorschau keeps both threads back until each has its preview; haelt opens once the first save
    // has the counter locked. The two atomics take steady-clock ticks, which can be compared
    // across threads.
    std::latch vorschau(2), haelt(1);
    std::atomic<Uhr::time_point::rep> freigegeben{0}, zweiteFertig{0};
    // Each thread writes only its own element, and the main thread reads after joining, so no lock
    // is needed. fehler carries an exception's text out, since one that leaves a thread's function
    // ends the process.
    struct Ergebnis {
        QString vorschau, fehler;
        qint64 id = 0;
        bool gespeichert = false;
    } ergebnis[2];

    // Stops the first save in the middle of its transaction: it reports that the counter is held,
    // waits, and notes when the wait ended. done_ also tells the caller whether the latch has been
    // opened.
    class Halt : public db::CommitHook {
    public:
        explicit Halt(std::latch& l, std::atomic<Uhr::time_point::rep>& ende) : latch_(l), ende_(ende) {}
        void beforeWrite(db::RowChange& change, db::CommitContext&) override {
            // Only the first write of a document row counts. Opening the latch twice would take it
            // below zero, which is undefined.
            if (done_ || !change.table || change.table->name != u"auftrag")
                return;
            done_ = true;
            latch_.count_down();  // the number is drawn, the counter locked until the commit
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            // Noted before the commit that frees the counter, so a save that really queued cannot
            // finish earlier than this.
            ende_ = Uhr::now().time_since_epoch().count();
        }
        bool done_ = false;

    private:
        std::latch& latch_;
        std::atomic<Uhr::time_point::rep>& ende_;
    };

    // One workstation from start to end: own connection, form, preview, save. Index 0 is the one
    // that holds the counter, index 1 the one that has to wait.
    auto platz = [&](int i) {
        Ergebnis& e = ergebnis[i];
        try {
            auto verbindung = connect();
            Formular f = neu(13, verbindung.get());
            e.vorschau = sales::vorschauNummer(*verbindung, nummerFuer(13)).nummer;
            Halt halt(haelt, freigegeben);
            auto halten = [&] {  // the second must not wait for a first that failed before it drew
                if (i == 0 && !halt.done_)
                    haelt.count_down();
            };
            if (i == 0)
                f.session->pipeline().add(&halt);
            // Neither saves before both have previewed, so both must have seen 42.
            vorschau.arrive_and_wait();
            // The second starts its save only when the first has drawn; otherwise it could win the
            // race and the order of numbers would be open.
            if (i == 1)
                haelt.wait();
            try {
                e.gespeichert = sales::speichern(*f.session, f.auftrag(), f.stand);
            } catch (...) {
                // Without this a throw from the first save would leave the second thread waiting
                // forever, and the join with it.
                halten();
                throw;
            }
            halten();
            e.id = f.stand.nid;
            if (i == 1)
                zweiteFertig = Uhr::now().time_since_epoch().count();
            // halt is declared after f and is destroyed first, so the pipeline has to let go of it
            // here. For the second workstation there is nothing to remove.
            f.session->pipeline().remove(&halt);
            f.session.reset();
        } catch (const std::exception& x) {
            e.fehler = QString::fromUtf8(x.what());
        }
    };
    std::thread erste(platz, 0), zweite(platz, 1);
    erste.join();
    zweite.join();
    // Process-wide, so it is cleared for later tests, and only after both threads have ended.
    stock::setPrepaymentLock({});

    for (const Ergebnis& e : ergebnis) {
        EXPECT_TRUE(e.fehler.isEmpty()) << e.fehler.toStdString();
        EXPECT_EQ(e.vorschau, s("RE-24-0042"));
        EXPECT_TRUE(e.gespeichert);
    }
    // Waiting for the counter is no event for the user: neither save shows a message.
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(nummer(ergebnis[0].id), s("RE-24-0042"));
    EXPECT_EQ(nummer(ergebnis[1].id), s("RE-24-0043"));
    EXPECT_GE(zweiteFertig.load(), freigegeben.load()) << "the second save waited for the first";
    // Two saves, two values: 41 becomes 43, with no number drawn and thrown away.
    EXPECT_EQ(counter(s("RE")), 43);
}

// Counts how often the save asks for the credit-limit window instead of opening one.
class LimitFenster : public masters::LimitWindow {
public:
    void setBusy(bool) override {}
    void show(const masters::LimitWindowValues&) override { ++gezeigt; }
    int gezeigt = 0;
};

// What the save reaches beyond the document: the positions' flags, the final invoice's
// guarantee milestone, the customer's last turnover, the prepayment check, the credit limit.
TEST_P(BelegSpeichern, TheSaveCarriesItsChangesToPositionsGuaranteesAndTheCustomer) {
    // The limit's date is set relative to today, so the limit is about to run out whenever the
    // test runs.
    const qint64 kunde = insert("adresse", "adr_nid", {{s("adr_nlimit"), 100}, {s("adr_dlimit"), QDate::currentDate().addDays(3)}});
    Formular a = neu(13, nullptr, {{s("auf_nadrid"), kunde}, {s("auf_nrgtyp"), 2}, {s("auf_lsperre"), true},
                                   {s("auf_lbestellt"), true}, {s("auf_lkomplett"), true}});
    const qint64 id = a.auftrag().id();
    // Positions are stored at once, while the header is still only in the form's buffer. p1 starts
    // without the flags and p2 with one of them, and both should end with both. Their sum is 1 ×
    // 10 + 2 × 5 = 20.00.
    const qint64 p1 = position(id, "10", "1"), p2 = position(id, "5", "2", {{s("adt_lkomplett"), true}});
    const qint64 buerg = insert("bürgschaft", "brg_nid", {{s("brg_naufid"), id}});
    // Belongs to another document id and has to stay as it is; it shows that the update is limited
    // to the saved invoice.
    const qint64 fremd = insert("bürgschaft", "brg_nid", {{s("brg_naufid"), id + 1}});
    ASSERT_TRUE(sales::speichern(*a.session, a.auftrag(), a.stand));
    for (const qint64 p : {p1, p2}) {
        EXPECT_TRUE(field("auftragdetail", "adt_lbestellt", "adt_nid", p).toBool());
        EXPECT_TRUE(field("auftragdetail", "adt_lkomplett", "adt_nid", p).toBool());
    }
    EXPECT_TRUE(field("bürgschaft", "brg_lsrg_mst1", "brg_nid", buerg).toBool());
    EXPECT_FALSE(field("bürgschaft", "brg_lsrg_mst1", "brg_nid", fremd).toBool());
    EXPECT_EQ(field("adresse", "adr_dlumsatz", "adr_nid", kunde).toDate(), kMaerz) << "the invoice just saved counts";
    EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", id), s("20.00"));
    // No prepayment check is registered at this point. The save succeeds all the same and leaves a
    // note of it in the year's error log.
    QFile log(frame::errorLogPath(QDate::currentDate().year(), s("mivo")));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(log.readAll()).contains(stock::prepaymentCheckMissing()));

    // An order waiting for its prepayment: the save goes on and tells nothing of it; the
    // credit-limit window shows for a customer whose limit runs out, unless already shown or
    // left to OK.
    sales::registerDocumentServices();
    const qint64 vorkasse = test::vorkasseBedingung(*db);
    LimitFenster fenster;
    masters::setLimitWindow(&fenster);
    // limit says the window was already shown in this form, lfirstlimit that it is left to OK.
    // Either one keeps the save from showing it.
    struct Fall {
        const char* name;
        bool limit, lfirstlimit;
        int gezeigt;
    } const faelle[] = {{"due", false, false, 1}, {"already shown", true, false, 0}, {"left to OK", false, true, 0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        fenster.gezeigt = 0;
        Formular b = neu(11, nullptr, {{s("auf_nadrid"), kunde}, {s("auf_nskonid"), vorkasse}});
        b.stand.limit = f.limit;
        b.stand.lfirstlimit = f.lfirstlimit;
        // Messages pile up over the test, so the count before the save is what the count after it
        // is compared with.
        const std::size_t gezeigt = messages.shown().size();
        ASSERT_TRUE(sales::speichern(*b.session, b.auftrag(), b.stand));
        EXPECT_EQ(fenster.gezeigt, f.gezeigt);
        // The order is stored and yet held back by its prepayment: the check marks it but does not
        // stop the save.
        EXPECT_TRUE(sales::auftragDurchVorkasseGesperrt(*db, b.stand.nid));
        EXPECT_EQ(messages.shown().size(), gezeigt);
        EXPECT_EQ(b.stand.limit, f.limit) << "the save leaves the form's mark alone";
    }
    // fenster is a local, so the process-wide pointer is cleared before it goes out of scope.
    masters::setLimitWindow(nullptr);
    stock::setPrepaymentLock({});
}

// A failure in the last write of the save (the customer's turnover) rolls back every table.
TEST_P(BelegSpeichern, AFailureInTheLastStepLeavesNothing) {
    const qint64 kunde = insert("adresse", "adr_nid", {});
    Formular a = neu(13, nullptr, {{s("auf_nadrid"), kunde}, {s("auf_lbestellt"), true}});
    const qint64 pos = position(a.auftrag().id(), "10", "1");
    // Lets the document and position writes through and fails at the customer's row.
    class AdresseKaputt : public db::CommitHook {
    public:
        void beforeWrite(db::RowChange& change, db::CommitContext&) override {
            if (change.table && change.table->name == u"adresse")
                throw db::DbError(db::DbErrorKind::Other, s("Schreibfehler"));
        }
    } kaputt;
    a.session->pipeline().add(&kaputt);
    EXPECT_FALSE(sales::speichern(*a.session, a.auftrag(), a.stand));
    a.session->pipeline().remove(&kaputt);
    EXPECT_EQ(belege(), 0);
    // The position itself was stored before the save, so the row remains; what has to be missing
    // is the flag copied from the header.
    EXPECT_FALSE(field("auftragdetail", "adt_lbestellt", "adt_nid", pos).toBool());
    EXPECT_EQ(counter(s("RE")), 41);
    EXPECT_EQ(a.stand.nid, 0);
    // Once the hook is gone the same form saves, and draws 42, the value the failed attempt gave
    // back.
    ASSERT_TRUE(sales::speichern(*a.session, a.auftrag(), a.stand));
    EXPECT_EQ(nummer(a.stand.nid), s("RE-24-0042"));
}

// The document folder below "documentpath", named after the number or the process number.
TEST_P(BelegSpeichern, TheDocumentFolderIsNamedAfterTheNumberAndKeptWhenItExists) {
    const QString basis = folder.filePath(s("belege"));
    ASSERT_TRUE(frame::saveglobsetting(s("documentpath"), basis));
    const QString vorhanden = folder.filePath(s("eigener"));
    ASSERT_TRUE(QDir().mkpath(vorhanden));
    // gespeichert is the path already in the document, vorgang the process number, schalter the
    // value of the test setting. The process number wins over the document number, and its slash
    // cannot stand in a folder name: V/7 becomes V_7.
    struct Fall {
        const char* name;
        QString gespeichert;
        const char* vorgang;
        const char* schalter;
        QString erwartet;
    } const faelle[] = {
        {"by number", {}, "", "0", basis + s("/RE-24-0042")},
        {"by process number", {}, "V/7", "0", basis + s("/V_7")},
        {"a missing folder is replaced", folder.filePath(s("weg")), "", "0", basis + s("/RE-24-0042")},
        {"an existing folder stays", vorhanden, "", "0", vorhanden},
        {"left to OK by the switch", {}, "", "1", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db->exec(s("DELETE FROM \"auftrag\""));
        // Back to 41 in each pass, so that the folder names can expect RE-24-0042 every time.
        frame::withLockedCounter(*db, s("$RE"), [](qint64) { return std::optional<qint64>(41); });
        ASSERT_TRUE(frame::savetestsetting(s("Änderungen für Ordner"), s(f.schalter)));
        Formular a = neu(13, nullptr, {{s("auf_cvorgang"), s(f.vorgang)}, {s("auf_mordner"), f.gespeichert}});
        ASSERT_TRUE(sales::speichern(*a.session, a.auftrag(), a.stand));
        // Brings the stored path to forward slashes, the form in which the expected paths are
        // written.
        const QString pfad = QDir::fromNativeSeparators(field("auftrag", "auf_mordner", "auf_nid", a.stand.nid).toString());
        EXPECT_EQ(pfad, f.erwartet);
        // QDir takes an empty path as the current directory, so the check would hold there without
        // meaning anything.
        if (!f.erwartet.isEmpty()) {
            EXPECT_TRUE(QDir(f.erwartet).exists());
        }
        EXPECT_FALSE(a.session->hasPendingChanges()) << "the path is stored with the save";
    }
    // The last case leaves the switch on; it goes back to "0" so that later saves deal with the
    // folder again.
    ASSERT_TRUE(frame::savetestsetting(s("Änderungen für Ordner"), s("0")));
}

TEST_P(BelegSpeichern, TheArchiveStructureIsMadeAtAnOrdersFirstSave) {
    ASSERT_TRUE(frame::saveglobsetting(s("ELO-Struktur anlegen"), s("1")));
    // Without the archive the save goes on; the status line says once what was left out.
    QStringList status;
    // Such a text is told once and then remembered. Forgetting first makes the result independent
    // of what earlier saves have told.
    frame::forgetStatusTextsTold();
    const auto verbindung = QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged,
                                             [&status](const QString& text) { status << text; });
    Formular a = neu(11), zweite = neu(11);
    ASSERT_TRUE(sales::speichern(*a.session, a.auftrag(), a.stand));
    ASSERT_TRUE(sales::speichern(*zweite.session, zweite.auftrag(), zweite.stand));
    // The handler writes to the local list, so the connection must not outlive it.
    QObject::disconnect(verbindung);
    // Two orders were saved for the first time, but the text arrives once.
    EXPECT_EQ(status, QStringList{s("Beim Speichern ausgelassen: Archivstruktur nicht verfügbar")});
    EXPECT_FALSE(messages.shownTexts().join(u'\n').contains(s("elostruktur"))) << "no box for what only adds to a save";

    std::vector<std::pair<qint64, int>> aufrufe;
    // Puts a recording archive service in place. It refers to a local vector and is therefore
    // taken out right after the saves.
    sales::setBelegDienste({[&](db::DataSession&, qint64 id, int art) { aufrufe.emplace_back(id, art); }});
    Formular b = neu(11), c = neu(13);
    ASSERT_TRUE(sales::speichern(*b.session, b.auftrag(), b.stand));
    ASSERT_TRUE(sales::speichern(*b.session, b.auftrag(), b.stand));  // a later save makes none
    ASSERT_TRUE(sales::speichern(*c.session, c.auftrag(), c.stand));  // nor another kind
    sales::setBelegDienste({});
    // Three saves, one call: the order's first save. Its second save and the first save of kind 13
    // add none.
    ASSERT_EQ(aufrufe.size(), 1u);
    EXPECT_EQ(aufrufe.front(), std::make_pair(b.stand.nid, 4));
}

// With changed prices the save carries them to the related positions in orders and delivery
// notes that are not fixed-price, and recomputes those documents' values. Positions of locked,
// done or invoiced documents, and one open at another workstation, keep their prices and are
// named after the save; the others are written under their record lock, given up afterwards.
TEST_P(BelegSpeichern, ChangedPricesReachTheRelatedPositions) {
    const qint64 auftrag = beleg(11, {{s("auf_cfaufnr"), s("AU-1")}});
    // The position whose values are to spread. Price, discount and the other three fields differ
    // from those of the related positions, so each copied field can be told apart.
    const qint64 p = position(auftrag, "12.50", "2", {{s("adt_nrab"), 5}, {s("adt_ntz"), 2}, {s("adt_nvko"), s("13.00")},
                                                      {s("adt_ntk"), s("0.25")}});
    // A plain delivery note, an invoice, and a delivery note that is fixed-price as a whole with a
    // stored value of 99.
    const qint64 ls = beleg(14), rg = beleg(13), festerLs = beleg(14, {{s("auf_lfestpreis"), true}, {s("auf_nwert"), 99}});
    // adt_nadtid2 points back to p, which makes this a follower of the order's position.
    const qint64 folgt = position(ls, "10", "4", {{s("adt_nadtid2"), p}});
    const qint64 fest = position(ls, "10", "1", {{s("adt_nadtid2"), p}, {s("adt_lfixpreis"), true}});
    const qint64 rechnung = position(rg, "10", "1", {{s("adt_nadtid2"), p}});
    const qint64 imFestpreis = position(festerLs, "10", "1", {{s("adt_nadtid2"), p}});
    const qint64 quelle = position(beleg(11), "7", "1");
    // The link the other way: p itself points to quelle through adt_nadtid3. Prices therefore have
    // to travel to the source as well as to the followers.
    db->exec(s("UPDATE \"auftragdetail\" SET \"adt_nadtid3\" = ? WHERE \"adt_nid\" = ?"), {quelle, p});
    // One delivery note for each flag that closes a document. The number is what the note after
    // the save has to name; position is filled in by the loop below.
    struct Geschlossen {
        const char* feld;
        const char* nummer;
        qint64 position = 0;
    } geschlossen[] = {{"auf_lsperre", "LS-G1"}, {"auf_lsperre2", "LS-G2"}, {"auf_lber", "LS-E"}, {"auf_lreg", "LS-R"}};
    for (Geschlossen& g : geschlossen)
        g.position = position(beleg(14, {{s(g.feld), true}, {s("auf_cfaufnr"), s(g.nummer)}, {s("auf_nwert"), 10}}), "10", "1",
                              {{s("adt_nadtid2"), p}, {s("adt_npos"), s("001")}});

    // Its document is open; what keeps this position out is the record lock that the other
    // workstation claims below.
    const qint64 belegt = position(beleg(14, {{s("auf_cfaufnr"), s("LS-B")}}), "10", "1",
                                   {{s("adt_nadtid2"), p}, {s("adt_npos"), s("002")}});
    // Two lock services on the same database play two workstations. The first becomes this
    // process's own, which the save uses.
    auto lockService = db::RecordLockService::open(scratch->info());
    frame::RecordLocks locks(*db, *lockService);
    frame::setProcessRecordLocks(&locks);
    auto otherDb = connect();
    auto otherService = db::RecordLockService::open(scratch->info());
    frame::RecordLocks otherLocks(*otherDb, *otherService);
    // Claimed for user 9 before the save and held until releaseAll, so the save meets the lock
    // every time it tries.
    ASSERT_EQ(otherLocks.claim(s("auftragdetail"), belegt, 9, QDateTime::currentDateTime()).status,
              frame::RecordLocks::Status::Held);

    Formular a = oeffnen(auftrag);
    ASSERT_TRUE(sales::speichern(*a.session, a.auftrag(), a.stand));
    // The order has other prices than its follower, but without the form's mark nothing is carried
    // over.
    EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", folgt), s("10.00")) << "only when prices changed";

    a.stand.lpricechanged = true;
    ASSERT_TRUE(sales::speichern(*a.session, a.auftrag(), a.stand));
    // The save takes the mark back, so the next one does not carry the same prices again.
    EXPECT_FALSE(a.stand.lpricechanged);
    // The position in the fixed-price delivery note is in this list: the mark on its document
    // protects the document's value, not the position's price.
    for (const qint64 r : {folgt, quelle, imFestpreis}) {
        EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", r), s("12.50"));
        EXPECT_EQ(amount("auftragdetail", "adt_nrab", "adt_nid", r), s("5.00"));
        EXPECT_EQ(amount("auftragdetail", "adt_ntz", "adt_nid", r), s("2.00"));
        EXPECT_EQ(amount("auftragdetail", "adt_nvko", "adt_nid", r), s("13.00"));
        EXPECT_EQ(amount("auftragdetail", "adt_ntk", "adt_nid", r), s("0.25"));
    }
    // One is fixed-price itself, the other lies in an invoice.
    for (const qint64 r : {fest, rechnung})
        EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", r), s("10.00"));
    // The follower gives 4 × 12.50 = 50.00 and the fixed-price position adds its old 10.00.
    EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", ls), s("60.00"));
    // Keeps its stored value although the position in it has a new price.
    EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", festerLs), s("99.00"));
    // last() must not be called on an empty list; an empty text lets the checks below fail with a
    // readable message instead.
    const QString notiz = messages.shownTexts().isEmpty() ? QString() : messages.shownTexts().last();
    for (const Geschlossen& g : geschlossen) {
        EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", g.position), s("10.00")) << g.feld;
        EXPECT_TRUE(notiz.contains(s(g.nummer) + s(" Pos. 001 (Beleg gesperrt, erledigt oder berechnet)")))
            << g.feld << ": " << notiz.toStdString();
    }
    EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", belegt), s("10.00"));
    EXPECT_TRUE(notiz.contains(s("LS-B Pos. 002 (wird von einem anderen Benutzer bearbeitet)"))) << notiz.toStdString();
    // The note names what was left out, and the saved order itself is not part of that.
    EXPECT_FALSE(notiz.contains(s("AU-1"))) << notiz.toStdString();
    EXPECT_FALSE(locks.holds(s("auftragdetail"), folgt)) << "the lock ends with the save";
    otherLocks.releaseAll();
    // Cleared while locks still exists; it ends with this test.
    frame::setProcessRecordLocks(nullptr);
}

// Runs every test of the fixture once for each engine in test::engines(), so a new TEST_P is
// covered without further registration.
INSTANTIATE_TEST_SUITE_P(Engines, BelegSpeichern, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
