/*
 * Runs the two saves of the position editor, positionOk and positionSpeichern, on a database of
 * each engine under test. A test writes its rows with the tenant helpers, opens an editor on one
 * position through oeffnen, changes the buffers as form pages would, saves, and then reads the
 * stored rows back, so the checks compare tables and not only buffers. Services, session setup and
 * record locks are process-wide: the fixture puts its stubs in before a test and clears them after
 * it, and a test that swaps one must put it back before a save that is meant to succeed. Where a
 * table of cases drives the test, the message box log and the list of checked positions keep
 * growing from case to case.
 */
#include "tests/sales/positions/editor/PositionTenant.h"

#include "articles/KalkDienste.h"
#include "articles/costing/Registration.h"
#include "frame/procs/ArticlePrices.h"
#include "frame/core/AppEvents.h"
#include "frame/locks/RecordLocks.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/RecordLockService.h"
#include "platform/db/StoredValues.h"
#include "sales/positions/editor/AnhangListe.h"
#include "sales/positions/editor/Mengenaenderung.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/PositionSpeichern.h"

#include <QDate>

#include <algorithm>
#include <functional>

namespace mivo::test {
namespace {

// Serves as the marker date: finding it in another row shows that the save carried it there, and
// its absence that the row was left alone.
const QDate kZwoelfterMaerz(2026, 3, 12);

// The editor opened on a stored position the way the opening leaves it: the position as the
// current row of its cursor, its side record, its document.
class Speichern : public PositionTenant {
protected:
    // The base runs first because the table creation works on its connection. The services are
    // installed anew for each test, since TearDown removes them.
    void SetUp() override {
        PositionTenant::SetUp();
        createSchemaTables(*db, {"bestell", "bestelldetails"});  // the order stock reads open purchase orders
        dienste();
    }
    // Fixture routines of the later subsystems: delivered quantities noted, fixed target times.
    void dienste() {
        sales::PositionDienste d;
        // Computes nothing and only notes which position it was called for. The lambda captures
        // the fixture, so it must be unregistered before the fixture ends; TearDown does that.
        d.posPruefen = [this](db::DataSession&, qint64, qint64 adtid, int, bool) { geprueft.push_back(adtid); };
        sales::setPositionDienste(d);
        articles::KalkDienste k;
        // Ignores which article is asked for and answers every call alike. The figures differ from
        // each other, so two fields stored the wrong way round would show: 12, 30 and 4 are the
        // te, tr and area that StoredFieldsDependOnKindAndOpening expects in place of the 7, 8 and
        // 9 it stored before.
        k.zeitKalkulieren = [](db::DataSession&, const articles::ZeitKalkAufruf&) {
            articles::ZeitErgebnis e;
            e.sumZeitTe = db::Decimal(12);
            e.sumZeitTr = db::Decimal(30);
            e.tvf = db::Decimal(1);
            e.thf = db::Decimal(2);
            e.tef = db::Decimal(3);
            e.qm = db::Decimal(4);
            return e;
        };
        articles::setKalkDienste(k);
    }
    // All four settings would outlive the fixture. The lock pointer refers to an object local to a
    // test body, and the delivered-quantity stub refers to the fixture itself. Clearing them here
    // rather than in the tests also covers a test that an ASSERT ends early.
    void TearDown() override {
        db::DataSession::setSessionSetup({});
        frame::setProcessRecordLocks(nullptr);
        sales::setPositionDienste({});
        articles::setKalkDienste({});
        PositionTenant::TearDown();
    }

public:
    // Builds the editor in the order its keys become known: the position row gives the document's
    // id, and the document row gives the kind. The caller owns the editor and with it the session
    // and all its buffers. Nothing is written here, so pending changes come only from what the
    // test sets afterwards.
    std::unique_ptr<sales::PositionEdit> oeffnen(qint64 adtid) {
        auto edit = std::make_unique<sales::PositionEdit>(*db);
        db::DataSession& session = edit->session();
        frame::attachStandardHooks(session, kUser);
        db::Cursor& p = session.openTable(s("auftragdetail"), s(sales::PositionEdit::kPosition),
                                          db::OpenSpec::byKey(s("adt_nid"), adtid));
        EXPECT_TRUE(p.locateById(adtid));
        const qint64 aufid = p.value(s("adt_naufid")).toInt();
        db::OpenSpec zusatz;
        // The side record is looked up by its position and not by its own id, because a position
        // may have none. The cost test relies on the editor opening in that case too.
        zusatz.keyFields = {s("adz_nadtid")};
        zusatz.params = {adtid};
        session.openTable(s("adtzusatz"), s(sales::PositionEdit::kZusatz), zusatz);
        db::Cursor& b = session.openTable(s("auftrag"), s(sales::PositionEdit::kBeleg), db::OpenSpec::byKey(s("auf_nid"), aufid));
        edit->nid = edit->nadtid = adtid;
        edit->naufid = aufid;
        // The kind comes from the stored document, so the number given to dokument() decides which
        // steps the save takes. In the tests below 11 stands for an order, 13 for an invoice and
        // 14 for a delivery note.
        edit->belegArt = int(b.value(s("auf_nstatus")).toInt());
        edit->nartikel = p.value(s("adt_nartid2")).toInt();
        return edit;
    }
    QString text(const char* table, const char* f, const char* key, qint64 id) { return field(table, f, key, id).toString(); }
    bool flag(const char* table, const char* f, const char* key, qint64 id) { return db::storedBool(field(table, f, key, id)); }
    // Gives an empty text when no box was shown, so a check for a certain message fails normally
    // instead of last() being called on an empty list.
    QString lastMessage() const { return messages.shownTexts().isEmpty() ? QString() : messages.shownTexts().last(); }

    // Positions handed to the delivered-quantity check, in the order of the calls. Being empty
    // after a refused save shows that the save stopped before that step.
    std::vector<qint64> geprueft;
};

// The attachment merge: whole lines compared without regard to case, each new file on its own
// line, empty lines of both lists gone.
TEST(AnhangListe, MergesPositionFilesIntoTheDocumentList) {
    // Both results are listed because the position's own list is rewritten as well. Only the
    // document's list drops repeated names: from "C:\b.pdf" and "c:\B.pdf" it takes the first
    // spelling, while the position keeps both lines. A lone line feed separates lines on input,
    // but the results are joined with carriage return and line feed.
    struct Fall {
        const char* name;
        const char* beleg;
        const char* position;
        const char* belegDanach;
        const char* positionDanach;
    } faelle[] = {
        {"a file already named, in other case", "C:\\Akten\\Plan.pdf", "c:\\akten\\PLAN.PDF", "C:\\Akten\\Plan.pdf",
         "c:\\akten\\PLAN.PDF"},
        {"a new file on its own line", "C:\\a.pdf", "C:\\b.pdf", "C:\\a.pdf\r\nC:\\b.pdf", "C:\\b.pdf"},
        {"into an empty list", "", "C:\\b.pdf", "C:\\b.pdf", "C:\\b.pdf"},
        {"empty lines vanish", "C:\\a.pdf\r\n\r\n\r\n  \r\nC:\\c.pdf\r\n", "\r\n\r\nC:\\b.pdf\r\n\r\nC:\\a.pdf\r\n",
         "C:\\a.pdf\r\nC:\\c.pdf\r\nC:\\b.pdf", "C:\\b.pdf\r\nC:\\a.pdf"},
        {"a name inside a longer one is still new", "C:\\a.pdf.bak", "C:\\a.pdf", "C:\\a.pdf.bak\r\nC:\\a.pdf", "C:\\a.pdf"},
        {"one file twice in the position", "", "C:\\b.pdf\nc:\\B.pdf", "C:\\b.pdf", "C:\\b.pdf\r\nc:\\B.pdf"},
    };
    for (const Fall& f : faelle) {
        const sales::AnhangAbgleich a = sales::anhaengeAbgleichen(s(f.beleg), s(f.position));
        EXPECT_EQ(a.beleg, s(f.belegDanach)) << f.name;
        EXPECT_EQ(a.position, s(f.positionDanach)) << f.name;
    }
}

// Saving a delivery-note position made from order position A carries its date to A and, unless A
// has a fixed price, its prices; A's order totals follow unless the order has a fixed price.
TEST_P(Speichern, RelatedOrderPositionTakesDateAndPrices) {
    // vk is the price expected on A and wert the total expected on A's order. An open A takes 90,
    // and 2 pieces give 180.00; the 5 percent discount does not lower that sum again. The 500 is a
    // total the positions could not produce: with A's fixed price a recomputation would give
    // 200.00, so finding 500.00 shows that the order's totals were not touched.
    struct Fall {
        const char* name;
        bool fixpreis;
        bool festpreis;
        const char* vk;
        const char* wert;
    } faelle[] = {
        {"open price", false, false, "90.00", "180.00"},
        {"fixed position price keeps price, gets date", true, false, "100.00", "500.00"},
        {"fixed-price order keeps its value", false, true, "90.00", "500.00"},
    };
    for (const Fall& f : faelle) {
        const qint64 auftrag = dokument(11, {{s("auf_lfestpreis"), f.festpreis}, {s("auf_nwert"), 500}});
        const qint64 a = position(auftrag, "100", "2", {{s("adt_npos"), s("001")}, {s("adt_lfixpreis"), f.fixpreis}});
        const qint64 ls = dokument(14, {{s("auf_cfaufnr"), s("L-1")}});
        // adt_nadtid2 is the link from the note's position back to order position A; the save
        // finds the row to update through it.
        const qint64 l = position(ls, "80", "2", {{s("adt_npos"), s("001")}, {s("adt_nadtid2"), a}, {s("adt_nrab"), s("5")}});
        auto edit = oeffnen(l);
        edit->position().setValue(s("adt_nvk"), db::Value(db::Decimal(90)));
        edit->position().setValue(s("adt_dldate"), kZwoelfterMaerz);
        ASSERT_TRUE(sales::positionOk(*edit)) << f.name << ": " << lastMessage().toStdString();
        // The date arrives in another field than the one it came from: adt_dldate on the note
        // becomes adt_dldate2 on A.
        EXPECT_EQ(field("auftragdetail", "adt_dldate2", "adt_nid", a).toDate(), kZwoelfterMaerz) << f.name;
        EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", a), s(f.vk)) << f.name;
        // The discount travels with the price, so a fixed price holds back both and A stays at
        // 0.00.
        EXPECT_EQ(amount("auftragdetail", "adt_nrab", "adt_nid", a), f.fixpreis ? s("0.00") : s("5.00")) << f.name;
        EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", auftrag), s(f.wert)) << f.name;
        EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", ls), s("180.00")) << f.name << ": the note's own totals";
        EXPECT_FALSE(edit->session().hasPendingChanges()) << f.name;
    }
    // Three cases with one save each give three calls. A is written by the same saves but does not
    // add a call of its own.
    EXPECT_EQ(geprueft.size(), 3u) << "the delivered quantities are recomputed on every save";
}

// Related positions whose document is locked, done or invoiced, or that another user has open,
// are left as they are and named; the saved position itself is stored.
TEST_P(Speichern, ClosedOrBusyRelatedPositionsAreSkippedAndNamed) {
    // Two lock services on the same scratch database play two workstations. Only the first is
    // registered for the process, so the save takes its locks through it and meets those of the
    // second as foreign ones.
    auto lockService = db::RecordLockService::open(scratch->info());
    frame::RecordLocks locks(*db, *lockService);
    frame::setProcessRecordLocks(&locks);
    auto otherDb = connect();
    auto otherService = db::RecordLockService::open(scratch->info());
    frame::RecordLocks otherLocks(*otherDb, *otherService);
    struct Fall {
        const char* name;
        const char* feld;  // document flag set, or none: the row is open elsewhere
        const char* grund;
    } faelle[] = {
        {"locked", "auf_lsperre", "Beleg gesperrt, erledigt oder berechnet"},
        {"locked by password", "auf_lsperre2", "Beleg gesperrt, erledigt oder berechnet"},
        {"done", "auf_lber", "Beleg gesperrt, erledigt oder berechnet"},
        {"invoiced", "auf_lreg", "Beleg gesperrt, erledigt oder berechnet"},
        {"open at another workstation", nullptr, "wird von einem anderen Benutzer bearbeitet"},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        // A new number for each case ties the message to this case. The box log is not emptied
        // between cases, so a fixed number could be found in a box left from the case before.
        const QString nummer = QStringLiteral("A-%1").arg(++nr);
        QVariantMap kopf{{s("auf_cfaufnr"), nummer}};
        if (f.feld)
            kopf.insert(s(f.feld), true);
        const qint64 auftrag = dokument(11, kopf);
        const qint64 a = position(auftrag, "100", "1", {{s("adt_npos"), s("002")}});
        const qint64 offen = position(dokument(11, {{s("auf_cfaufnr"), s("B-1")}}), "100", "1", {{s("adt_npos"), s("003")}});
        const qint64 ls = dokument(14, {{s("auf_cfaufnr"), s("L-1")}});
        // The position is linked to two others, one closed or busy and one open. A single save
        // therefore shows both that the first is skipped and that this does not stop the second.
        const qint64 l = position(ls, "90", "1", {{s("adt_nadtid2"), a}, {s("adt_nadtid3"), offen}});
        if (!f.feld) {
            // The claim has to be held before the editor saves; without it the row would be free
            // and the case would check nothing, hence ASSERT.
            ASSERT_EQ(otherLocks.claim(s("auftragdetail"), a, 9, QDateTime::currentDateTime()).status,
                      frame::RecordLocks::Status::Held);
        }
        auto edit = oeffnen(l);
        edit->position().setValue(s("adt_dldate"), kZwoelfterMaerz);
        ASSERT_TRUE(sales::positionOk(*edit)) << f.name;
        EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", a), s("100.00")) << f.name;
        EXPECT_NE(field("auftragdetail", "adt_dldate2", "adt_nid", a).toDate(), kZwoelfterMaerz) << f.name;
        // Only the date was edited in this test, yet the 90 stored on the note's position replaces
        // the 100 here. The price passes on even when the current edit did not touch it.
        EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", offen), s("90.00")) << f.name << ": an open one is written";
        EXPECT_EQ(field("auftragdetail", "adt_dldate", "adt_nid", l).toDate(), kZwoelfterMaerz) << f.name;
        EXPECT_TRUE(lastMessage().contains(nummer + s(" Pos. 002 (") + s(f.grund) + s(")"))) << lastMessage().toStdString();
        // The open position must not be named, since the message lists only what was skipped.
        EXPECT_FALSE(lastMessage().contains(s("B-1"))) << f.name;
        EXPECT_FALSE(locks.holds(s("auftragdetail"), offen)) << f.name << ": the lock ends with the save";
        otherLocks.releaseAll();
    }
}

// A commit hook that fails every write of the article table: the order stock step breaks.
struct ArtikelSchreibenScheitert : db::CommitHook {
    // Throws before the row is written, so the commit in progress fails. Rows of other tables
    // pass, which lets the earlier steps of a save really run before the failure. The text of the
    // exception is expected to show up in the message box, where the tests look for it.
    void beforeWrite(db::RowChange& change, db::CommitContext&) override {
        if (change.table->name == u"artikel")
            throw std::runtime_error("Auftragsbestand gestört");
    }
};

// OK is one transaction: a failure at the order stock or a routine missing at the delivered
// quantities leaves the position, the document's list and totals and the stock as stored, and
// keeps every edit in the buffers; the same edit saves once the step can run.
TEST_P(Speichern, FailureInALaterStepLeavesNothingWritten) {
    // The pipeline is given the address of this hook, so the hook must outlive each session that
    // holds it. Being static also lets the lambdas below reach it without a capture.
    static ArtikelSchreibenScheitert scheitert;
    struct Fall {
        const char* name;
        // Breaks one later step of the save. The two cases fail in different ways, one by an
        // exception during a write and one because a service is absent, and both must end in the
        // same state.
        std::function<void()> stoeren;
        const char* meldung;
    } faelle[] = {
        {"the order stock cannot be written",
         [] { db::DataSession::setSessionSetup([](db::DataSession& session) { session.pipeline().add(&scheitert); }); },
         "Auftragsbestand gestört"},
        {"no delivered-quantity routine", [] { sales::setPositionDienste({}); }, "Die Prüfung der Positionen ist nicht verfügbar."},
    };
    for (const Fall& f : faelle) {
        const qint64 artikelId = artikel("M-1", {{s("art_llager"), true}});
        const qint64 auftrag = dokument(11, {{s("auf_manhang"), s("C:\\a.pdf")}});
        // The position is stored without an article number, and the document without a total or
        // attachment flag. OK fills these in by itself, so they reveal a partial save even where
        // the user edited nothing.
        const qint64 p =
            position(auftrag, "10", "5", {{s("adt_npos"), s("001")}, {s("adt_nartid2"), artikelId}, {s("adt_cmaterial"), s("alt")}});
        auto edit = oeffnen(p);
        edit->position().setValue(s("adt_cmaterial"), s("neu"));
        edit->position().setValue(s("adt_mdatei"), db::Value::memo(s("C:\\b.pdf")));
        // The disturbance starts only after the editor is open and its buffers are changed, so the
        // opening is not affected.
        f.stoeren();
        EXPECT_FALSE(sales::positionOk(*edit)) << f.name;
        // Undoes both disturbances without asking which case ran. This must happen before the
        // second save, which is expected to succeed.
        db::DataSession::setSessionSetup({});
        dienste();
        EXPECT_TRUE(lastMessage().contains(s(f.meldung))) << f.name << ": " << lastMessage().toStdString();
        EXPECT_EQ(text("auftragdetail", "adt_cmaterial", "adt_nid", p), s("alt")) << f.name;
        EXPECT_EQ(text("auftragdetail", "adt_cartnr", "adt_nid", p), QString()) << f.name;
        EXPECT_EQ(text("auftrag", "auf_manhang", "auf_nid", auftrag), s("C:\\a.pdf")) << f.name;
        EXPECT_FALSE(flag("auftrag", "auf_lanhang", "auf_nid", auftrag)) << f.name;
        EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", auftrag), s("0.00")) << f.name;
        EXPECT_EQ(amount("artikel", "art_naufbest", "art_nid", artikelId), s("0.00")) << f.name;
        EXPECT_EQ(edit->position().value(s("adt_cmaterial")).toString(), s("neu")) << f.name;
        // Pending changes are what makes a retry possible: the second OK below works on the same
        // editor and sets nothing again.
        EXPECT_TRUE(edit->session().hasPendingChanges()) << f.name;

        ASSERT_TRUE(sales::positionOk(*edit)) << f.name << ": " << lastMessage().toStdString();
        EXPECT_EQ(text("auftragdetail", "adt_cmaterial", "adt_nid", p), s("neu")) << f.name;
        EXPECT_EQ(text("auftragdetail", "adt_cartnr", "adt_nid", p), s("M-1")) << f.name;
        // b.pdf stands here once although OK was pressed twice. Merging again on the same buffers
        // must not append a file that is already in the list.
        EXPECT_EQ(text("auftrag", "auf_manhang", "auf_nid", auftrag), s("C:\\a.pdf\r\nC:\\b.pdf")) << f.name;
        EXPECT_TRUE(flag("auftrag", "auf_lanhang", "auf_nid", auftrag)) << f.name;
        // The quantity 5 becomes the article's order stock, and 5 times 10 the document's 50.00.
        // Both were still 0.00 after the failed attempt.
        EXPECT_EQ(amount("artikel", "art_naufbest", "art_nid", artikelId), s("5.00")) << f.name;
        EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", auftrag), s("50.00")) << f.name;
    }
}

// The target times only add to the save: without the costing's `zeit_kalkulieren` (as in the
// program until that subsystem registers) OK stores the position with its prices and the times
// it had, and the status line tells what was left out once per run, not at every save.
TEST_P(Speichern, WithoutTheTargetTimeRoutineTheSaveGoesOnAndTellsOnce) {
    const QString hinweis = s("Sollzeiten nicht berechnet: Die Zeitkalkulation ist nicht verfügbar.");
    QStringList status;
    // Gives the connection an end: when this object goes at the end of the test, the lambda that
    // refers to the local list is disconnected. It is declared after the list and so destroyed
    // before it.
    QObject empfaenger;
    QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged, &empfaenger,
                     [&](const QString& text) { status << text; });
    // Takes away the stub from the fixture; with it in place the 7 stored below would become 12.
    articles::setKalkDienste({});
    const qint64 artikelId = artikel("M-7");
    const qint64 auftrag = dokument(11);
    const qint64 p = position(auftrag, "10", "3",
                              {{s("adt_npos"), s("001")}, {s("adt_nartid2"), artikelId}, {s("adt_nsoll_te"), 7}, {s("adt_nvko"), 10}});
    auto edit = oeffnen(p);
    edit->position().setValue(s("adt_cmaterial"), s("S235"));
    ASSERT_TRUE(sales::positionOk(*edit)) << lastMessage().toStdString();
    EXPECT_EQ(text("auftragdetail", "adt_cmaterial", "adt_nid", p).trimmed(), s("S235"));
    EXPECT_EQ(text("auftragdetail", "adt_cartnr", "adt_nid", p).trimmed(), s("M-7"));
    EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", p), s("10.00"));
    EXPECT_EQ(amount("auftragdetail", "adt_nsoll_te", "adt_nid", p), s("7.00")) << "the times stay as they were";
    EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", auftrag), s("30.00")) << "the document's totals follow";
    // A missing time calculation is not an error for the user, unlike the missing
    // delivered-quantity routine, which makes OK fail with a box.
    EXPECT_FALSE(messages.shownTexts().join(u'|').contains(s("nicht verfügbar"))) << "no box, nothing refused";

    edit->position().setValue(s("adt_cmaterial"), s("S355"));
    ASSERT_TRUE(sales::positionOk(*edit)) << lastMessage().toStdString();
    EXPECT_EQ(text("auftragdetail", "adt_cmaterial", "adt_nid", p).trimmed(), s("S355"));
    // At most one and not exactly one, because the note is told once per process run: an earlier
    // test, or this one on another engine, may have used it up.
    EXPECT_LE(status.count(hinweis), 1) << "told once per run";
    const qsizetype gesagt = status.count(hinweis);
    // Sending the same note directly settles the case where the count above was 0. If it had never
    // been told, it would appear now and the count would rise.
    frame::setStatusTextOnce(hinweis);
    EXPECT_EQ(status.count(hinweis), gesagt) << "the note has been told in this run";
}

// With the registered costing OK stores the target times of the position's calculation article
// (per piece; the set-up as it is) and its area.
TEST_P(Speichern, OkStoresTheTargetTimesOfTheCalculation) {
    createSchemaTables(*db, {"arbeitsschritte", "kalkpara"});
    articles::setKalkDienste({});
    // Puts the real costing in place of the fixture's stub, so the figures below are calculated
    // from rows and need the two extra tables created above.
    articles::costing::registerCostingServices();
    const qint64 artikelId = artikel("M-8");
    const qint64 auftrag = dokument(11);
    const qint64 p = position(auftrag, "10", "3",
                              {{s("adt_npos"), s("001")}, {s("adt_nartid2"), artikelId}, {s("adt_nbreit"), 500}, {s("adt_nhoch"), 2000}});
    // The link runs from the calculation article to the position through art_nadtid. The times
    // hang on this article and not on the master article M-8, which has none here.
    const qint64 kalk = artikel("K-8", {{s("art_nadtid"), p}});
    insert("sollzeit", "sol_nid", {{s("sol_nartid"), kalk}, {s("sol_nte"), 2}, {s("sol_nmenge"), 1}, {s("sol_nstdsatz"), 60}});
    insert("sollzeit", "sol_nid",
           {{s("sol_nartid"), kalk}, {s("sol_nte"), 3}, {s("sol_ntr"), 30}, {s("sol_nmenge"), 2}, {s("sol_nstdsatz"), 60}});
    auto edit = oeffnen(p);
    ASSERT_TRUE(sales::positionOk(*edit)) << lastMessage().toStdString();
    // The te values are multiplied by their own quantities and added: 2 times 1 plus 3 times 2
    // gives 8.00. The position's quantity 3 is left out, otherwise it would be 24.00. The set-up
    // 30 counts once and is not doubled by the row's quantity 2.
    EXPECT_EQ(amount("auftragdetail", "adt_nsoll_te", "adt_nid", p), s("8.00"));
    EXPECT_EQ(amount("auftragdetail", "adt_nsoll_tr", "adt_nid", p), s("30.00"));
    // 500 by 2000 gives 1,000,000, stored as 1.0, so the product is divided by a million. This too
    // is for one piece and not for three.
    EXPECT_EQ(field("auftragdetail", "adt_nqm", "adt_nid", p).toDouble(), 1.0);
    // This setting is process-wide as well, and the TearDown of this fixture does not name it, so
    // it is emptied here for the tests that follow.
    frame::setArticlePriceCalculator({});
}

// Costs come from the costing of the master article: a new side record takes all of them with
// the margin, one without a production cost takes the three costs, one with a production cost
// keeps its own; not after the post-costing page was shown, and not for delivery notes. The chosen
// motor is stored in the side record.
TEST_P(Speichern, CostsFromTheArticleCostingAndTheMotor) {
    // A new side record gets the margin 100 minus 40, that is 60.00. A record that exists with
    // production cost 0 takes the 40 but keeps its price of 77, and its margin stays 0.00 rather
    // than becoming 37. The last case shows that a chosen motor alone creates a side record even
    // for a delivery note, with all costs at zero.
    struct Fall {
        const char* name;
        int art;
        const char* herkostVorher;  // side record's production cost; nullptr: no side record
        bool nachkalk;
        qint64 motor;  // -1: no entry chosen
        const char* herkost;        // nullptr: no side record afterwards
        const char* kalkvk;
        const char* deck;
        qint64 motorDanach;
    } faelle[] = {
        {"new side record", 11, nullptr, false, -1, "40.00", "100.00", "60.00", 0},
        {"side record without production cost", 10, "0", false, -1, "40.00", "77.00", "0.00", 0},
        {"side record with production cost", 13, "5", false, -1, "5.00", "77.00", "0.00", 0},
        {"post-costing shown", 11, nullptr, true, -1, nullptr, nullptr, nullptr, 0},
        {"delivery note", 14, nullptr, false, -1, nullptr, nullptr, nullptr, 0},
        {"a motor chosen", 14, nullptr, false, 3, "0.00", "0.00", "0.00", 3},
    };
    for (const Fall& f : faelle) {
        const qint64 artikelId = artikel("M-3");
        insert("artzusatz", "arz_nid",
               {{s("arz_nartid"), artikelId}, {s("arz_nherkost"), 40}, {s("arz_nmatkost"), 10}, {s("arz_nlohnkost"), 30},
                {s("arz_nkalkvk"), 100}});
        const qint64 p = position(dokument(f.art), "10", "1", {{s("adt_npos"), s("001")}, {s("adt_nartid2"), artikelId}});
        // The price 77 differs from the master article's 100, so the value read afterwards tells
        // which of the two records it came from.
        if (f.herkostVorher)
            insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), p}, {s("adz_nherkost"), s(f.herkostVorher)}, {s("adz_nkalkvk"), 77}});
        auto edit = oeffnen(p);
        edit->nachkalkGezeigt = f.nachkalk;
        // The motor page is active in every case; with -1 as the selection the save must still
        // leave the motor at 0 and create no record on its account.
        edit->motorSeiteAktiv = true;
        edit->motorAuswahl = f.motor;
        ASSERT_TRUE(sales::positionOk(*edit)) << f.name << ": " << lastMessage().toStdString();
        const QString z = s("SELECT COUNT(*) FROM \"adtzusatz\" WHERE \"adz_nadtid\" = ?");
        // Stops the test on a mismatch because the lookup below needs exactly one row. It also
        // proves that an existing side record is updated and not joined by a second one.
        ASSERT_EQ(count(z, {p}), f.herkost ? 1 : 0) << f.name;
        if (!f.herkost)
            continue;
        const qint64 zid = db->scalar(s("SELECT \"adz_nid\" FROM \"adtzusatz\" WHERE \"adz_nadtid\" = ?"), {p}).toLongLong();
        EXPECT_EQ(amount("adtzusatz", "adz_nherkost", "adz_nid", zid), s(f.herkost)) << f.name;
        EXPECT_EQ(amount("adtzusatz", "adz_nkalkvk", "adz_nid", zid), s(f.kalkvk)) << f.name;
        EXPECT_EQ(amount("adtzusatz", "adz_ndeck", "adz_nid", zid), s(f.deck)) << f.name;
        EXPECT_EQ(field("adtzusatz", "adz_nmotorid", "adz_nid", zid).toLongLong(), f.motorDanach) << f.name;
    }
}

// A header field changed meanwhile in the document form merges with the editor's attachment
// list; a change of the list itself there is a conflict: reported, nothing written.
TEST_P(Speichern, DocumentHeaderChangedMeanwhileMergesOrConflicts) {
    struct Fall {
        const char* name;
        const char* feld;
        bool ok;
    } faelle[] = {
        {"another field", "auf_cbetreff", true},
        {"the same field", "auf_manhang", false},
    };
    auto otherDb = connect();
    for (const Fall& f : faelle) {
        const qint64 auftrag = dokument(11, {{s("auf_manhang"), s("C:\\a.pdf")}});
        const qint64 p = position(auftrag, "10", "1", {{s("adt_npos"), s("001")}});
        auto edit = oeffnen(p);
        edit->position().setValue(s("adt_mdatei"), db::Value::memo(s("C:\\b.pdf")));
        {
            // The form commits after the editor has read the document, so the editor's header
            // buffer now holds older values than the table. The block ends the form's session
            // before OK runs.
            auto form = session(otherDb.get());
            db::Cursor& c = form->openTable(s("auftrag"), s("auftrag"), db::OpenSpec::byKey(s("auf_nid"), auftrag));
            c.setValue(s(f.feld), s("vom Belegformular"));
            ASSERT_TRUE(form->commitAll());
        }
        // The editor itself changes the attachment list of the header, because the new file b.pdf
        // is merged into it. A foreign change to the subject touches a different column and both
        // survive; a foreign change to the list hits the same column.
        EXPECT_EQ(sales::positionOk(*edit), f.ok) << f.name;
        if (f.ok) {
            EXPECT_EQ(text("auftrag", "auf_cbetreff", "auf_nid", auftrag), s("vom Belegformular")) << f.name;
            EXPECT_EQ(text("auftrag", "auf_manhang", "auf_nid", auftrag), s("C:\\a.pdf\r\nC:\\b.pdf")) << f.name;
            EXPECT_TRUE(flag("auftrag", "auf_lanhang", "auf_nid", auftrag)) << f.name;
        } else {
            EXPECT_TRUE(lastMessage().contains(s("von einem anderen Benutzer geändert"))) << lastMessage().toStdString();
            EXPECT_EQ(text("auftrag", "auf_manhang", "auf_nid", auftrag), s("vom Belegformular")) << f.name;
            // The conflict arises on the document, yet the position's own file list is not stored
            // either, because both belong to one transaction.
            EXPECT_EQ(text("auftragdetail", "adt_mdatei", "adt_nid", p), QString()) << f.name;
            EXPECT_TRUE(edit->session().hasPendingChanges()) << f.name;
        }
    }
}

// What OK stores on the position by kind: a cancelled position becomes internal and without
// production; target times and order stock only for orders, and an import keeps its times.
TEST_P(Speichern, StoredFieldsDependOnKindAndOpening) {
    // The expected times show their source: 12, 30 and 4 come from the fixture's stub, while 7, 8
    // and 9 are what the position had. The stock starts at a false 99, so 5.00 means recomputed
    // from the quantity 5, 0.00 recomputed without the cancelled position, and 99.00 not touched.
    // An import skips the times but not the stock.
    struct Fall {
        const char* name;
        int art;
        bool storno;
        bool import;
        const char* sollTe;
        const char* sollTr;
        const char* qm;
        const char* auftragsbestand;
    } faelle[] = {
        {"order", 11, false, false, "12.00", "30.00", "4.00", "5.00"},
        {"cancelled order position", 11, true, false, "12.00", "30.00", "4.00", "0.00"},
        {"opened by an import", 11, false, true, "7.00", "8.00", "9.00", "5.00"},
        {"invoice", 13, false, false, "7.00", "8.00", "9.00", "99.00"},
    };
    for (const Fall& f : faelle) {
        const qint64 artikelId = artikel("M-2", {{s("art_llager"), true}, {s("art_naufbest"), 99}});
        const qint64 beleg = dokument(f.art);
        const qint64 p = position(beleg, "10", "5",
                                  {{s("adt_npos"), s("001")}, {s("adt_nartid2"), artikelId}, {s("adt_nsoll_te"), 7},
                                   {s("adt_nsoll_tr"), 8}, {s("adt_nqm"), 9}});
        auto edit = oeffnen(p);
        edit->limport = f.import;
        edit->position().setValue(s("adt_lstorno"), f.storno);
        ASSERT_TRUE(sales::positionOk(*edit)) << f.name << ": " << lastMessage().toStdString();
        // Both flags are compared with storno itself, so the cases without cancellation also check
        // that an ordinary position stays external and in production.
        EXPECT_EQ(flag("auftragdetail", "adt_lintpos", "adt_nid", p), f.storno) << f.name;
        EXPECT_EQ(flag("auftragdetail", "adt_lkfert", "adt_nid", p), f.storno) << f.name;
        EXPECT_EQ(amount("auftragdetail", "adt_nsoll_te", "adt_nid", p), s(f.sollTe)) << f.name;
        EXPECT_EQ(amount("auftragdetail", "adt_nsoll_tr", "adt_nid", p), s(f.sollTr)) << f.name;
        EXPECT_EQ(amount("auftragdetail", "adt_nqm", "adt_nid", p), s(f.qm)) << f.name;
        EXPECT_EQ(amount("artikel", "art_naufbest", "art_nid", artikelId), s(f.auftragsbestand)) << f.name;
    }
}

// The article number OK stores where the position has none: the master article's number with its
// revision; a number of its own stays. A position in a technical group becomes internal.
TEST_P(Speichern, ArticleNumberAndTechnicalGroup) {
    struct Fall {
        const char* name;
        const char* revision;  // nullptr: no master article
        const char* eigeneNr;
        int gruppenArt;        // 0: no group
        const char* artnr;
        bool intern;
    } faelle[] = {
        {"master article with revision", "B", "", 0, "M-4-B", false},
        {"master article without revision", "", "", 0, "M-4", false},
        {"own number stays", "B", "EIGEN", 0, "EIGEN", false},
        {"no master article", nullptr, "", 0, "", false},
        {"technical group", nullptr, "X", 2, "X", true},
        {"ordinary group", nullptr, "X", 1, "X", false},
    };
    for (const Fall& f : faelle) {
        const qint64 auftrag = dokument(10);
        QVariantMap v{{s("adt_npos"), s("001")}, {s("adt_cartnr"), s(f.eigeneNr)}};
        // An empty revision still creates the master article; only nullptr leaves it out. The
        // blanks around M-4 must not end up between number and revision: the result is M-4-B, and
        // with an empty revision no hyphen is added.
        if (f.revision)
            v.insert(s("adt_nartid2"), artikel("  M-4 ", {{s("art_crev"), s(f.revision)}}));
        // Group kind 2 is the technical one that makes the position internal; kind 1 is an
        // ordinary group and changes nothing.
        if (f.gruppenArt)
            v.insert(s("adt_npogid"), insert("posgruppen", "pog_nid", {{s("pog_nstatus"), f.gruppenArt}}));
        const qint64 p = position(auftrag, "10", "1", v);
        auto edit = oeffnen(p);
        ASSERT_TRUE(sales::positionOk(*edit)) << f.name << ": " << lastMessage().toStdString();
        EXPECT_EQ(text("auftragdetail", "adt_cartnr", "adt_nid", p).trimmed(), s(f.artnr)) << f.name;
        EXPECT_EQ(flag("auftragdetail", "adt_lintpos", "adt_nid", p), f.intern) << f.name;
    }
}

// Dates changed in an order position's head pass on to its sub-positions only when the user
// says Yes, and only the dates the user really changed.
TEST_P(Speichern, SubPositionDatesFollowOnYesOnlyWhereChanged) {
    struct Fall {
        const char* name;
        bool unterpositionen;
        int antwort;  // 0: no question expected
    } faelle[] = {
        {"Yes", true, frame::ResultYes},
        {"No", true, frame::ResultNo},
        {"without sub-positions", false, 0},
    };
    const QDate frueher(2026, 1, 5);
    for (const Fall& f : faelle) {
        const qint64 auftrag = dokument(11);
        const qint64 p = position(auftrag, "10", "1", {{s("adt_npos"), s("001")}});
        std::vector<qint64> unter;
        // The second number lies two levels down and its parent 001.002 does not exist, so the
        // dates must reach every depth by the number alone and not by walking from level to level.
        if (f.unterpositionen)
            for (const char* nr : {"001.001", "001.002.001"})
                unter.push_back(position(auftrag, "0", "1", {{s("adt_npos"), s(nr)}, {s("adt_dfert"), frueher}}));
        // 0010.001 begins with the characters 001 but is no sub-position of 001. Comparing without
        // the dot that follows would wrongly include it.
        const qint64 fremd = position(auftrag, "0", "1", {{s("adt_npos"), s("0010.001")}});
        auto edit = oeffnen(p);
        edit->position().setValue(s("adt_dldate"), kZwoelfterMaerz);
        edit->position().setValue(s("adt_dfert"), kZwoelfterMaerz);  // set by the program, not the user
        edit->ldatechanged = true;
        // Names the dates the user changed. adt_dfert differs in the buffer too but is missing
        // here, so it must not be passed on even after Yes.
        edit->geaenderteTermine = {s("adt_dldate")};
        // The box log runs on over all cases. Remembering its length limits the search below to
        // boxes of this save; otherwise the question from the first case would be found again in
        // the last one.
        const auto vorher = messages.shown().size();
        // The answer is queued before OK runs, because the question comes up in the middle of the
        // save. Without sub-positions none is queued, as no question may appear.
        if (f.antwort)
            messages.answerMessage(f.antwort);
        ASSERT_TRUE(sales::positionOk(*edit)) << f.name;
        const bool gefragt = std::any_of(messages.shown().begin() + std::ptrdiff_t(vorher), messages.shown().end(),
                                         [](const frame::ShownDialog& d) { return d.title == u"Änderung Termine"; });
        EXPECT_EQ(gefragt, f.antwort != 0) << f.name;
        for (const qint64 u : unter) {
            EXPECT_EQ(field("auftragdetail", "adt_dldate", "adt_nid", u).toDate() == kZwoelfterMaerz, f.antwort == frame::ResultYes)
                << f.name;
            EXPECT_EQ(field("auftragdetail", "adt_dfert", "adt_nid", u).toDate(), frueher) << f.name;
        }
        EXPECT_NE(field("auftragdetail", "adt_dldate", "adt_nid", fremd).toDate(), kZwoelfterMaerz) << f.name;
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

// A position saved into a document deleted meanwhile, or gone altogether, is refused by OK and by
// the explicit save alike; nothing is written and the edits stay in the buffers.
// A discount outside 0 to 100 % is refused before anything is written (150 % would save a
// negative unit price).
TEST_P(Speichern, ADiscountOutsideItsRangeIsRefused) {
    const qint64 auftrag = dokument(11);
    const qint64 p = position(auftrag, "10", "1", {{s("adt_npos"), s("001")}});
    // One value above, one below and one just past the upper limit. With a price of 10, 150
    // percent would leave minus 5. As each refusal writes nothing, the same position can be opened
    // again for the next value.
    for (const char* rabatt : {"150", "-5", "100.01"}) {
        SCOPED_TRACE(rabatt);
        auto edit = oeffnen(p);
        edit->position().setValue(s("adt_nrab"), db::Value(*db::Decimal::parse(QString::fromLatin1(rabatt))));
        const auto vorher = messages.shown().size();
        EXPECT_FALSE(sales::positionSpeichern(*edit));
        ASSERT_GT(messages.shown().size(), vorher);
        EXPECT_EQ(messages.shown().back().text, s("Der Rabatt muss zwischen 0 und 100 % liegen."));
        EXPECT_EQ(field("auftragdetail", "adt_nrab", "adt_nid", p).toDouble(), 0.0);
    }
    auto edit = oeffnen(p);
    // The limit itself is allowed: 100 percent saves, while 100.01 above does not.
    edit->position().setValue(s("adt_nrab"), db::Value(db::Decimal(100)));
    EXPECT_TRUE(sales::positionSpeichern(*edit));
}

// Covers two ways a document can vanish while its editor is open. A row that is kept and marked
// deleted lets the save say what happened; where the row is gone there is nothing to read, and the
// user gets the general internal error. The outcome must not depend on which of the two saves is
// used.
TEST_P(Speichern, DeletedOrMissingDocumentIsRefused) {
    struct Fall {
        const char* name;
        bool ok;         // OK, else the explicit save
        bool geloescht;  // deleted row kept, else the row is gone
        const char* meldung;
        const char* titel;
    } faelle[] = {
        {"OK, deleted meanwhile", true, true, "Der Auftrag wurde zwischenzeitlich gelöscht!", "Gelöscht!"},
        {"explicit save, deleted meanwhile", false, true, "Der Auftrag wurde zwischenzeitlich gelöscht!", "Gelöscht!"},
        {"OK, gone", true, false, "interner fehler", nullptr},
        {"explicit save, gone", false, false, "interner fehler", nullptr},
    };
    for (const Fall& f : faelle) {
        const qint64 auftrag = dokument(11);
        const qint64 p = position(auftrag, "10", "1", {{s("adt_npos"), s("001")}, {s("adt_cmaterial"), s("alt")}});
        auto edit = oeffnen(p);
        edit->position().setValue(s("adt_cmaterial"), s("neu"));
        // deleteWhere goes through a session and keeps the row as deleted, while the plain DELETE
        // removes it from the table.
        if (f.geloescht)
            session()->deleteWhere(s("auftrag"), s("\"auf_nid\" = ?"), {auftrag});
        else
            db->exec(s("DELETE FROM \"auftrag\" WHERE \"auf_nid\" = ?"), {auftrag});
        const auto vorher = messages.shown().size();
        EXPECT_FALSE(f.ok ? sales::positionOk(*edit) : sales::positionSpeichern(*edit)) << f.name;
        ASSERT_GT(messages.shown().size(), vorher) << f.name;
        const frame::ShownDialog& d = messages.shown().back();
        // Text and detail are searched together, so the check does not depend on which part of the
        // box carries the message.
        EXPECT_TRUE((d.text + d.detail).contains(s(f.meldung))) << f.name << ": " << (d.text + d.detail).toStdString();
        if (f.titel) {
            EXPECT_EQ(d.title, s(f.titel)) << f.name;
        }
        EXPECT_EQ(text("auftragdetail", "adt_cmaterial", "adt_nid", p), s("alt")) << f.name;
        EXPECT_TRUE(edit->session().hasPendingChanges()) << f.name;
    }
    // None of the four refusals got as far as the delivered quantities.
    EXPECT_TRUE(geprueft.empty());
}

// A read-only editor writes nothing: OK is refused, an explicit save with nothing pending does
// nothing and succeeds, one with a changed buffer is refused.
TEST_P(Speichern, ReadOnlyEditorWritesNothing) {
    struct Fall {
        const char* name;
        bool ok;
        bool geaendert;
        bool ergebnis;
    } faelle[] = {
        {"OK", true, false, false},
        {"OK with a change", true, true, false},
        {"explicit save, nothing pending", false, false, true},
        {"explicit save with a change", false, true, false},
    };
    for (const Fall& f : faelle) {
        const qint64 auftrag = dokument(11, {{s("auf_lsperre"), true}});
        // The related position costs 100 and the edited one 10. If a read-only OK carried prices
        // over, the 100.00 checked below would have changed.
        const qint64 a = position(dokument(11, {{s("auf_cfaufnr"), s("B-2")}}), "100", "1", {{s("adt_npos"), s("001")}});
        const qint64 p = position(auftrag, "10", "1", {{s("adt_npos"), s("001")}, {s("adt_cmaterial"), s("alt")}, {s("adt_nadtid2"), a}});
        auto edit = oeffnen(p);
        // Set by hand, because oeffnen does not derive it from the document's lock flag.
        edit->lreadonly = true;
        if (f.geaendert)
            edit->position().setValue(s("adt_cmaterial"), s("neu"));
        const auto vorher = messages.shown().size();
        EXPECT_EQ(f.ok ? sales::positionOk(*edit) : sales::positionSpeichern(*edit), f.ergebnis) << f.name;
        // A box appears exactly when the save is refused; the explicit save with nothing pending
        // succeeds silently.
        EXPECT_EQ(messages.shown().size() > vorher, !f.ergebnis) << f.name;
        if (!f.ergebnis) {
            EXPECT_TRUE(lastMessage().contains(s("schreibgeschützt"))) << f.name;
        }
        EXPECT_EQ(text("auftragdetail", "adt_cmaterial", "adt_nid", p), s("alt")) << f.name;
        EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", a), s("100.00")) << f.name;
        EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", auftrag), s("0.00")) << f.name;
    }
    EXPECT_TRUE(geprueft.empty());
}

// The explicit save commits every buffer with the form pages' last values; a conflict keeps them.
TEST_P(Speichern, ExplicitSaveCommitsBuffersOrKeepsThem) {
    const qint64 auftrag = dokument(11);
    const qint64 p = position(auftrag, "10", "1", {{s("adt_npos"), s("001")}, {s("adt_cmaterial"), s("alt")}});
    auto edit = oeffnen(p);
    // The value is set only inside the callback, so finding it in the table proves that the
    // callbacks run before the buffers are committed.
    edit->vorDemSpeichern.push_back([&] { edit->position().setValue(s("adt_cmaterial"), s("von der Seite")); });
    ASSERT_TRUE(sales::positionSpeichern(*edit));
    EXPECT_EQ(text("auftragdetail", "adt_cmaterial", "adt_nid", p), s("von der Seite"));

    // Without this the page's callback would run again in the second save and overwrite "meins"
    // before the conflict is checked.
    edit->vorDemSpeichern.clear();
    edit->position().setValue(s("adt_cmaterial"), s("meins"));
    {
        // Another session stores the same field after the editor last read or wrote it. The
        // editor's save must notice this and must not overwrite "deins".
        auto other = session();
        db::Cursor& c = other->openTable(s("auftragdetail"), s("auftragdetail"), db::OpenSpec::byKey(s("adt_nid"), p));
        c.setValue(s("adt_cmaterial"), s("deins"));
        ASSERT_TRUE(other->commitAll());
    }
    EXPECT_FALSE(sales::positionSpeichern(*edit));
    EXPECT_EQ(text("auftragdetail", "adt_cmaterial", "adt_nid", p), s("deins"));
    // The user's text stays in the buffer although the table holds the other one, so nothing typed
    // is lost.
    EXPECT_EQ(edit->position().value(s("adt_cmaterial")).toString(), s("meins"));
    EXPECT_TRUE(edit->session().hasPendingChanges());
}

// OK recomputes the order stock of the articles a quantity change scaled, inside its
// transaction; a failed OK keeps them for the next one.
TEST_P(Speichern, OkRecomputesTheOrderStockOfTheScaledSubPositions) {
    static ArtikelSchreibenScheitert scheitert;
    const qint64 teil = artikel("T-1", {{s("art_llager"), true}});
    const qint64 auftrag = dokument(11);
    const qint64 p = position(auftrag, "10", "2", {{s("adt_npos"), s("001")}});
    position(auftrag, "1", "3", {{s("adt_npos"), s("001.001")}, {s("adt_nartid2"), teil}});
    auto edit = oeffnen(p);
    // Raising the quantity from 2 to 4 scales the sub-position from 3 to 6 and notes its article
    // in bestandsArtikel. The edited position itself has no article, so T-1 reaches the stock step
    // only through that list.
    ASSERT_TRUE(sales::mengeAendern(*edit, s("4")).geaendert);
    db::DataSession::setSessionSetup([](db::DataSession& session) { session.pipeline().add(&scheitert); });
    EXPECT_FALSE(sales::positionOk(*edit));
    db::DataSession::setSessionSetup({});
    EXPECT_EQ(amount("artikel", "art_naufbest", "art_nid", teil), s("0.00"));
    ASSERT_TRUE(sales::positionOk(*edit)) << lastMessage().toStdString();
    // 6.00 is the scaled quantity of the sub-position. The value arrives only in the second save,
    // which shows that the failed one did not drop the article from the list.
    EXPECT_EQ(amount("artikel", "art_naufbest", "art_nid", teil), s("6.00"));
    // A save that succeeds clears the list, so the next OK starts with no articles left over from
    // this change.
    EXPECT_TRUE(edit->bestandsArtikel.isEmpty());
}

// Runs each TEST_P of the fixture once for every engine in the list. The attachment merge is a
// plain TEST and runs once, as it needs no database.
INSTANTIATE_TEST_SUITE_P(Engines, Speichern, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
