/*
 * Checks what happens when a document's form is activated after it was opened: articles handed
 * over become positions, locks turn the form read-only, flags and tiers are brought up to date,
 * and notes are shown. Each test stores rows, opens the document through the real opening and then
 * calls belegAktivieren(), often twice, because much of its work may happen only once. The results
 * are read from three places that must not be mixed up: the database, the document's buffers and
 * the shared navigation context. The position and calculation services are replaced by stubs for
 * the length of a test.
 */
#include "tests/sales/documents/editor/DocumentTenant.h"

#include "articles/KalkDienste.h"
#include "frame/dialogs/MessageService.h"
#include "frame/rights/Rights.h"
#include "platform/db/StoredValues.h"
#include "sales/documents/editor/BelegAktivieren.h"
#include "sales/documents/editor/BelegSummen.h"
#include "sales/documents/editor/BelegOeffnen.h"
#include "sales/positions/Preisblock.h"
#include "sales/positions/Registration.h"
#include "sales/positions/editor/PositionDienste.h"

#include <memory>

namespace mivo {
namespace {

using sales::BelegAufruf;
using sales::SalesDocument;
using test::s;

class Aktivieren : public test::DocumentTenant {
protected:
    void SetUp() override {
        DocumentTenant::SetUp();
        // The navigation context is shared by the whole program, so a read-only flag left by an
        // earlier test would show up here.
        ctx().nav = frame::NavContext{};
        // The position editor's neighbours: no checks, no formula price; the program's `vkpreis`.
        sales::PositionDienste d;
        d.posPruefen = [](db::DataSession&, qint64, qint64, int, bool) {};
        d.druckdefinition = [](int) { return false; };
        sales::setPositionDienste(d);
        articles::KalkDienste k;
        k.kalkulieren = [](db::DataSession&, const articles::KalkulierenAufruf&) { return db::Decimal(0); };
        k.zeitKalkulieren = [](db::DataSession&, const articles::ZeitKalkAufruf&) { return articles::ZeitErgebnis{}; };
        articles::setKalkDienste(k);
        sales::registerPositionServices();
        frame::invalidateRights();
    }
    // The services are global as well and are emptied again, so that later tests do not run with
    // these stubs.
    void TearDown() override {
        sales::setPositionDienste({});
        articles::setKalkDienste({});
        sales::setVkPreisDienst({});
        DocumentTenant::TearDown();
    }

public:
    // The form as the opening leaves it.
    std::unique_ptr<SalesDocument> oeffnen(const BelegAufruf& a) {
        auto doc = std::make_unique<SalesDocument>(*db);
        // ASSERT cannot be used in a function that returns a value, so a failed opening is only
        // recorded and the document is handed back all the same.
        EXPECT_EQ(sales::belegOeffnen(*doc, a), sales::BelegOeffnung::Offen);
        return doc;
    }
    std::unique_ptr<SalesDocument> vorhanden(qint64 id) {
        BelegAufruf a;
        a.nid = id;
        return oeffnen(a);
    }
    // Reads the stored rows, not the buffers, in the order of their ids. normalized() drops
    // trailing zeros, so 10.00 and 10 compare alike.
    QStringList mengen(qint64 auf) {
        QStringList r;
        QSqlQuery q = db->exec(s("SELECT \"adt_nmenge\" FROM \"auftragdetail\" WHERE \"adt_naufid\" = ? ORDER BY \"adt_nid\""), {auf});
        while (q.next())
            r << db::storedDecimal(q.value(0)).normalized().toString();
        return r;
    }
    int journalZeilen(SalesDocument& doc) {
        db::Cursor* j = doc.findCursor(SalesDocument::kJournal);
        int n = 0;
        // Without a journal cursor the loop is never entered and the result is 0. The rows counted
        // are the buffered ones, so entries not yet saved are included.
        for (bool ok = j && j->first(); ok; ok = j->next())
            if (j->value(s("jou_naufid")).toInt() == doc.aufnid && j->value(s("jou_mbem")).toString().contains(s("Haken gesetzt")))
                ++n;
        return n;
    }
};

TEST_P(Aktivieren, ArticleFromOpeningBecomesOnePositionPerTier) {
    struct Fall {
        const char* name;
        QVariantMap artikel;  // empty: the article does not exist
        QStringList mengen;
    };
    // A tier of 0 is skipped and the article's own quantity counts only when no tier is set: 10,
    // 0, 50 with quantity 3 gives two positions, 10 and 50, and no position of 3.
    const Fall faelle[] = {
        {"tiers 10, 0, 50", {{s("art_nmeng1"), 10}, {s("art_nmeng2"), 0}, {s("art_nmeng3"), 50}, {s("art_nmenge"), 3}},
         {s("10"), s("50")}},
        {"no tiers: the article's quantity", {{s("art_nmenge"), 7}}, {s("7")}},
        {"article gone", {}, {}},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QVariantMap art = f.artikel;
        art.insert(s("art_nvk"), s("12.50"));
        art.insert(s("art_neinid"), stueck);
        // The test asks f.artikel, because the copy in `art` already holds price and unit and is
        // never empty. The counter gives each article made here a number of its own, and 987654
        // stands for an id without a row.
        const qint64 artikelId = f.artikel.isEmpty() ? 987654 : artikel(QByteArray::number(++nr).constData(), art);
        BelegAufruf a;
        a.nart = 13;
        a.nadrid = kunde;
        a.nartid = artikelId;
        auto doc = oeffnen(a);
        const sales::BelegAktivierung r = sales::belegAktivieren(*doc);
        // The document was saved first; the positions belong to it.
        ASSERT_NE(doc->stand.nid, 0);
        EXPECT_EQ(mengen(doc->stand.nid), f.mengen);
        EXPECT_TRUE(r.baumNeuAufbauen);
        // The article is cleared once it has been dealt with, also when it does not exist.
        EXPECT_EQ(doc->nartid, 0);
        EXPECT_EQ(doc->cursor(SalesDocument::kPositionen).rowCount(), f.mengen.size());
        // The buffers hold what the editor stored: nothing is pending, the value is current.
        EXPECT_FALSE(doc->session().hasPendingChanges());
        // Compares the buffered document value with the stored one; a difference would mean the
        // form still shows the value from before the positions were added.
        EXPECT_EQ(doc->auftrag().value(s("auf_nwert")).toDecimal().toString(2),
                  amount("auftrag", "auf_nwert", "auf_nid", doc->stand.nid));
        // A later activation adds nothing.
        sales::belegAktivieren(*doc);
        EXPECT_EQ(mengen(doc->stand.nid), f.mengen);
    }
}

TEST_P(Aktivieren, LockedOrBookedTurnsReadOnly) {
    struct Fall {
        const char* name;
        QVariantMap werte;
        const char* lockposfunc;
        // The document's own flag and the global one differ in a single case: with lockposfunc 1
        // the locked document is read-only while the global flag stays false.
        bool lesend, globalLesend;
    };
    const Fall faelle[] = {
        {"open document", {}, "0", false, false},
        {"booked invoice", {{s("auf_tgebucht"), QDateTime(QDate(2026, 1, 5), QTime(10, 0))}}, "0", true, true},
        {"locked", {{s("auf_lsperre"), true}}, "0", true, true},
        {"locked by password", {{s("auf_lsperre2"), true}}, "0", true, true},
        {"lockposfunc 1: position functions stay enabled", {{s("auf_lsperre"), true}}, "1", true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The flag may still be true from the case before, which would spoil the cases expecting
        // false.
        ctx().nav.lreadonly = false;
        auto doc = vorhanden(dokument(13, f.werte));
        frame::saveglobsetting(s("lockposfunc"), s(f.lockposfunc));
        const sales::BelegAktivierung r = sales::belegAktivieren(*doc);
        // Put back before the checks, so the next case opens its document with the default again.
        frame::saveglobsetting(s("lockposfunc"), s("0"));
        EXPECT_EQ(r.lesend, f.lesend);
        EXPECT_EQ(doc->lreadonly, f.lesend);
        EXPECT_EQ(ctx().nav.lreadonly, f.globalLesend);
        // The flag is the reverse of the setting: "0" locks the position functions and "1" leaves
        // them enabled.
        EXPECT_EQ(doc->llockfuncpos, QString(s(f.lockposfunc)) == u"0");
        EXPECT_EQ(ctx().nav.akt_nid, doc->aufnid);
    }
}

TEST_P(Aktivieren, AllPositionsWithoutChargeSetTheFlagOnce) {
    struct Fall {
        const char* name;
        int kind;
        std::vector<bool> ohne;
        bool gesetzt;
    };
    // An empty document does not count as "all without charge", and an invoice is left alone even
    // when all its positions are.
    const Fall faelle[] = {
        {"order, all without charge", 11, {true, true}, true},
        {"delivery note, all without charge", 14, {true}, true},
        {"order, one charged", 11, {true, false}, false},
        {"order without positions", 11, {}, false},
        {"invoice, all without charge", 13, {true, true}, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 id = dokument(f.kind);
        for (bool o : f.ohne)
            position(id, "10", "1", {{s("adt_lober"), o}});
        auto doc = vorhanden(id);
        // Activated twice on purpose: the journal must hold one entry afterwards, not two.
        sales::belegAktivieren(*doc);
        sales::belegAktivieren(*doc);
        EXPECT_EQ(doc->auftrag().value(s("auf_lohne")).toBool(), f.gesetzt);
        EXPECT_EQ(journalZeilen(*doc), f.gesetzt ? 1 : 0);
        // Nothing is stored until the save.
        EXPECT_FALSE(field("auftrag", "auf_lohne", "auf_nid", id).toBool());
    }
}

TEST_P(Aktivieren, OfferTiersAreReadFromTheStoredDocument) {
    const qint64 id = dokument(10, {{s("auf_nmenge1"), 5}, {s("auf_nmenge2"), 10}});
    auto doc = vorhanden(id);
    doc->auftrag().setValue(s("auf_nmenge3"), 99);  // an unsaved edit of the tiers stays
    // The position editor stored other tiers meanwhile.
    auto anderer = connect();
    // A second connection changes the row behind the document's back, so its buffer still holds
    // the old tiers 5 and 10.
    anderer->exec(s("UPDATE \"auftrag\" SET \"auf_nmenge2\" = 20, \"auf_nmenge4\" = 40 WHERE \"auf_nid\" = ?"), {id});
    const sales::BelegAktivierung r = sales::belegAktivieren(*doc);
    EXPECT_TRUE(r.staffelnNeu);
    // Tier 1 is unchanged, tier 2 goes from 10 to the stored 20, tier 3 keeps the unsaved 99, and
    // tier 4 takes the new 40.
    const char* erwartet[] = {"5", "20", "99", "40"};
    for (int j = 1; j <= 4; ++j)
        EXPECT_EQ(doc->auftrag().value(s("auf_nmenge") + QString::number(j)).toDecimal().normalized().toString(), s(erwartet[j - 1])) << j;

    // Other kinds keep their buffer.
    auto auftrag = vorhanden(dokument(11));
    EXPECT_FALSE(sales::belegAktivieren(*auftrag).staffelnNeu);
}

TEST_P(Aktivieren, FirstActivationShowsNotesAndFocusOnce) {
    int hinweise = 0;
    sales::BelegformDienste d;
    d.shownotes = [&hinweise](SalesDocument&) { ++hinweise; };
    sales::setBelegformDienste(d);
    auto doc = vorhanden(dokument(11));
    const sales::BelegAktivierung erste = sales::belegAktivieren(*doc);
    const sales::BelegAktivierung zweite = sales::belegAktivieren(*doc);
    EXPECT_TRUE(erste.hinweiseZeigen);
    EXPECT_TRUE(erste.fokusSetzen);
    EXPECT_FALSE(zweite.hinweiseZeigen);
    EXPECT_FALSE(zweite.fokusSetzen);
    EXPECT_EQ(hinweise, 1);
    EXPECT_TRUE(doc->nichtVerfuegbar.isEmpty());

    // Taking the stub away also ends its reference to the local counter. Without the service the
    // activation still runs and lists the notes among the things not available.
    sales::setBelegformDienste({});
    auto ohne = vorhanden(dokument(11));
    sales::belegAktivieren(*ohne);
    EXPECT_TRUE(ohne->nichtVerfuegbar.contains(s("Wichtige Hinweise")));
}

TEST_P(Aktivieren, ANewDocumentActivatesBeforeItsFirstSave) {
    // Nothing of it is stored yet: the activation shows empty totals and writes nothing.
    for (const int kind : {9, 10, 11, 13, 14, 51}) {
        SCOPED_TRACE(kind);
        BelegAufruf a;
        a.nart = kind;
        auto doc = oeffnen(a);
        // Counted after the opening, so a row written by the activation or by awert() would show.
        const int vorher = count(s("SELECT COUNT(*) FROM \"auftrag\""));
        sales::BelegAktivierung akt;
        ASSERT_NO_THROW(akt = sales::belegAktivieren(*doc));
        EXPECT_FALSE(akt.lesend);
        const sales::BelegSummenAnzeige boxen = sales::awert(*doc);
        EXPECT_EQ(boxen.summe.toString(2), s("0.00"));
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftrag\"")), vorher);
    }
}

TEST_P(Aktivieren, ReadOnlyDocumentTakesNoArticle) {
    const qint64 art = artikel("R1", {{s("art_nmenge"), 2}, {s("art_neinid"), stueck}});
    const qint64 id = dokument(13, {{s("auf_lsperre"), true}});
    BelegAufruf a;
    a.nid = id;
    a.nartid = art;
    messages.answerMessage(frame::ResultOk);
    auto doc = oeffnen(a);
    const sales::BelegAktivierung r = sales::belegAktivieren(*doc);
    EXPECT_FALSE(r.baumNeuAufbauen);
    EXPECT_TRUE(r.lesend);
    // The refused article is cleared too, so it does not stay waiting on the document.
    EXPECT_EQ(doc->nartid, 0);
    EXPECT_EQ(mengen(id), QStringList{});
    EXPECT_TRUE(messages.shownTexts().contains(s("Der Beleg ist schreibgeschützt; der Artikel wird nicht übernommen.")));
}

// A document whose stored values are complete opens and activates without a pending change, so
// closing it asks nothing.
TEST_P(Aktivieren, CompleteDocumentStaysUnchanged) {
    // The stored totals have to agree with the position below, or the form would have something to
    // correct: 75 is the quantity 2 × 30 + 15, and the weight 2.5 is the position's adt_ngew.
    const qint64 id = dokument(11, {{s("auf_cfaufnr"), s("AU-5")}, {s("auf_cprojnr"), s("AU-5")}, {s("auf_deing"), QDate(2026, 1, 2)},
                                    {s("auf_dbudat"), QDate(2026, 1, 2)}, {s("auf_nnkstatus"), 1}, {s("auf_nfaktor"), 1},
                                    {s("auf_nzeit"), 75}});
    insert("auftragzusatz", "afz_nid", {{s("afz_naufid"), id}, {s("afz_ngesgew"), s("2.5")}});
    position(id, "10", "2", {{s("adt_nsoll_te"), 30}, {s("adt_nsoll_tr"), 15}, {s("adt_ngew"), s("2.5")}});
    auto doc = vorhanden(id);
    // Checked after the opening and again after the activation, so a failure shows which of the
    // two made the change.
    EXPECT_FALSE(doc->session().hasPendingChanges());
    sales::belegAktivieren(*doc);
    EXPECT_FALSE(doc->session().hasPendingChanges());
}

INSTANTIATE_TEST_SUITE_P(Engines, Aktivieren, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
