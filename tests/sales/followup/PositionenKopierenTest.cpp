/*
 * Tests positionenKopieren, which copies picked positions of several source documents into one
 * target document. Each test builds its sources and target through the TakeOverTenant helpers,
 * picks rows with zeile, copies them with kopieren and then reads the stored rows back. Checked
 * are the links and done quantities, the numbering, the fields taken or reset, groups, tier
 * prices, work steps, calculation articles and the questions to the user. Some tests swap
 * process-wide services such as the message service, the session setup or the prepayment lock, so
 * these have to be put back before the next test.
 */
#include "tests/sales/followup/TakeOverTenant.h"
#include "tests/sales/documents/Vorkassedaten.h"

#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "platform/db/CommitPipeline.h"
#include "platform/db/DbError.h"
#include "stock/PrepaymentLock.h"
#include "sales/documents/Registration.h"
#include "sales/documents/Vorkasse.h"
#include "sales/followup/Kopiernummern.h"
#include "sales/followup/PositionenKopieren.h"

#include <QSet>
#include <QSqlQuery>
#include <set>
#include <thread>

namespace mivo::test {
namespace {

using sales::followup::GewaehltePosition;
using sales::followup::KopierErgebnis;
using sales::followup::KopierOptionen;

class PositionenKopieren : public TakeOverTenant {
protected:
    // Registers the document services after the base set-up, before any test body copies into a
    // document.
    void SetUp() override {
        TakeOverTenant::SetUp();
        sales::registerDocumentServices();
    }
    // The prepayment lock and the session setup belong to the process, not to the fixture. Left in
    // place they would act in the next test, and a session setup may refer to a local object of a
    // test that has already ended. Both are cleared before the base takes its own part down.
    void TearDown() override {
        stock::setPrepaymentLock({});
        db::DataSession::setSessionSetup({});
        TakeOverTenant::TearDown();
    }
    // The picked position with its quantity, its document read from it.
    GewaehltePosition zeile(qint64 position, const char* menge) {
        // The document is looked up from the position, so the pair always matches; the one test
        // that needs a mismatched pair builds its GewaehltePosition by hand.
        return {position, adt(position, "adt_naufid").toLongLong(), dec(menge)};
    }
    // Without options the copies are numbered after the target and get no groups.
    KopierErgebnis kopieren(qint64 ziel, const std::vector<GewaehltePosition>& zeilen, const KopierOptionen& o = {}) {
        return sales::followup::positionenKopieren(*db, ziel, zeilen, o);
    }
    // A stored date as yyyy-MM-dd, empty for the empty date.
    QString datum(const QVariant& v) {
        // The first ten characters drop a time part: "2026-04-01T00:00:00" gives "2026-04-01". A
        // date of the year 1 stands for the empty date and gives an empty string, so the tables
        // can write "" for it.
        const QString text = v.toString().left(10);
        return text.startsWith(s("0001-")) ? QString() : text;
    }
    // Formats with three decimals, so expected quantities are written as "3.000".
    QString menge(qint64 position, const char* feld) { return amount("auftragdetail", feld, "adt_nid", position, 3); }
};

// The link of a copy is the field of its source's kind, so that the source counts the copied
// quantity as done; pairs without a link lose every link field and get no link record.
TEST_P(PositionenKopieren, LinksTheSourceByTheFieldOfItsKind) {
    // The pair of kinds decides the link field, and the link field with the target decides what is
    // counted: 11 to 13 and 11 to 14 both link by adt_nadtid2 but raise the invoiced and the
    // delivered quantity. A link may also count nothing, as 10 to 11 shows. The call-off flag
    // alone turns 11 to 11 from an unlinked copy into a linked one.
    const struct {
        int quelle;
        bool abruf;
        int ziel;
        const char* feld;      // set to the source position, nullptr: no link
        const char* erledigt;  // counted on the source position afterwards
    } faelle[] = {
        {11, false, 13, "adt_nadtid2", "adt_nberechnet"},   {11, false, 14, "adt_nadtid2", "adt_ngeliefert"},
        {11, false, 114, "adt_nadtid2", "adt_nbeschichtet"}, {114, false, 14, "adt_nadtid3a", "adt_ngeliefert"},
        {14, false, 13, "adt_nadtid3", "adt_nberechnet"},   {10, false, 11, "adt_nadtid1", nullptr},
        {11, true, 11, "adt_nadtid5", "adt_nabruf"},        {11, false, 11, nullptr, nullptr},
        {11, false, 1111, "adt_nadtid2", nullptr},           {13, false, 51, "adt_nadtid4", nullptr},
        {14, false, 10, nullptr, nullptr},
    };
    const char* const links[] = {"adt_nadtid0", "adt_nadtid1", "adt_nadtid2", "adt_nadtid3", "adt_nadtid3a", "adt_nadtid4", "adt_nadtid5", "adt_nadtid6"};
    for (const auto& f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 -> %2%3").arg(f.quelle).arg(f.ziel).arg(f.abruf ? " (Abruf)" : "").toStdString());
        const qint64 quelle = beleg(f.quelle, "Q-1", {{s("auf_labruf"), f.abruf}});
        // An earlier link of the chain; the offer's own link field stays free for its case.
        const char* frueher = f.quelle == 10 ? "adt_nadtid0" : "adt_nadtid1";
        // The 999 is a link the source already had. A linked copy must inherit it, an unlinked
        // copy must drop it. For an offer it sits in adt_nadtid0, because adt_nadtid1 is the field
        // the copy itself writes.
        const qint64 qp = position(quelle, "001", "5", {{s(frueher), 999}});
        const qint64 ziel = beleg(f.ziel, "Z-1");
        const KopierErgebnis e = kopieren(ziel, {zeile(qp, "3")});
        ASSERT_TRUE(e.ok);
        ASSERT_EQ(e.neuePositionen.size(), 1u);
        const qint64 neu = e.neuePositionen.front();
        for (const char* l : links) {
            // Reads as three cases: the link field holds the source position, the earlier link
            // keeps 999, all others are 0. For 11 to 14 that is adt_nadtid2 = qp and adt_nadtid1 =
            // 999; for 11 to 11 without call-off every field is 0. Wrapping in QByteArray compares
            // the text, not the pointers, and the test of f.feld comes first because it may be
            // null.
            const qint64 erwartet = f.feld && QByteArray(l) == f.feld ? qp : f.feld && QByteArray(l) == frueher ? 999 : 0;
            EXPECT_EQ(adt(neu, l).toLongLong(), erwartet) << l;
        }
        // The link record names the copy, its source and the kind of the source document; exactly
        // one exists for a linked pair.
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM poszuordnung WHERE poz_nposid = ? AND poz_nposid2 = ? AND poz_nstatus = ?"), {neu, qp, f.quelle}),
                  f.feld ? 1 : 0);
        // 3 of the 5 pieces were copied. Going over all four counters also shows that no other one
        // was raised by mistake.
        for (const char* q : {"adt_ngeliefert", "adt_nberechnet", "adt_nbeschichtet", "adt_nabruf"})
            EXPECT_EQ(menge(qp, q), f.erledigt && QByteArray(q) == f.erledigt ? s("3.000") : s("0.000")) << q;
    }
    EXPECT_EQ(messages.problems(), QStringList());
}

TEST_P(PositionenKopieren, NumbersByTheRuleThatApplies) {
    using sales::followup::kopieNummer;
    using sales::followup::Nummernwahl;
    // The next number is the highest leading number of the target plus the step, so "004.1" counts
    // as 4 and gives 005. A step of 10 pads to four digits, a step of 0 acts as 1. Kept numbers
    // win over the structure option. With the structure option a source "001.2" hangs under the
    // target's last number as "004.2", while "007" without a sub-number just gets the next one. A
    // project puts its own trimmed number and a slash in front.
    const struct {
        Nummernwahl wahl;
        QStringList ziel;
        const char* quelle;
        const char* erwartet;
    } faelle[] = {
        {{}, {s("001"), s("004"), s("004.1")}, "002", "005"},
        {{.schritt = 10}, {s("0010"), s("0020")}, "7", "0030"},
        {{}, {}, "003", "001"},
        {{}, {s("A1"), s("002")}, "001", "003"},  // a number without digits first counts as 0
        {{.beibehalten = true, .struktur = true}, {s("009")}, "002.1", "002.1"},
        {{.struktur = true}, {s("001"), s("004")}, "001.2", "004.2"},
        {{.struktur = true}, {s("001"), s("004")}, "007", "005"},
        {{.projekt = true, .zielNummer = s("P-9 ")}, {s("P-9/001"), s("P-9/002")}, "005", "P-9/003"},
        {{.schritt = 10, .projekt = true, .zielNummer = s("P-9")}, {}, "005", "P-9/0010"},
        {{.schritt = 0}, {s("001")}, "001", "002"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.erwartet);
        EXPECT_EQ(kopieNummer(f.wahl, f.ziel, s(f.quelle)), s(f.erwartet));
    }

    // The address's step, and each copy numbered after the one before; with kept numbers two
    // sources give the same number twice.
    db->exec(s("UPDATE adresse SET adr_nschritte = 10 WHERE adr_nid = ?"), {kunde});
    // Two sources that both use 001, so that keeping the numbers must lead to a duplicate in the
    // target.
    const qint64 a = beleg(11, "A-1"), b = beleg(11, "A-2");
    const qint64 pa = position(a, "001", "1"), pb = position(b, "001", "1");
    const qint64 ziel = beleg(13, "R-1");
    position(ziel, "0020", "1");
    // The target ends at 0020 and the customer's step is 10, so the first copy gets 0030. The
    // second must already see the first to get 0040.
    KopierErgebnis e = kopieren(ziel, {zeile(pa, "1"), zeile(pb, "1")});
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(adt(e.neuePositionen[0], "adt_npos").toString().trimmed(), s("0030"));
    EXPECT_EQ(adt(e.neuePositionen[1], "adt_npos").toString().trimmed(), s("0040"));
    e = kopieren(ziel, {zeile(pa, "1"), zeile(pb, "1")}, {.posnummern = true});
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(adt(e.neuePositionen[0], "adt_npos").toString().trimmed(), s("001"));
    EXPECT_EQ(adt(e.neuePositionen[1], "adt_npos").toString().trimmed(), s("001"));

    // A project numbers by its own number; the structure option keeps no internal flag there.
    db->exec(s("UPDATE adresse SET adr_nschritte = 0 WHERE adr_nid = ?"), {kunde});
    const qint64 intern = position(a, "002", "1", {{s("adt_lintpos"), true}});
    // The trailing blank in the project's number must not get into the position number, which
    // would otherwise not continue "P-1/001".
    const qint64 projekt = beleg(777, "P-1 ");
    position(projekt, "P-1/001", "1");
    e = kopieren(projekt, {zeile(intern, "1")}, {.posstruktur = true});
    ASSERT_TRUE(e.ok);
    // Follows from the target's P-1/001, not from the source's own 002.
    EXPECT_EQ(adt(e.neuePositionen[0], "adt_npos").toString().trimmed(), s("P-1/002"));
    EXPECT_FALSE(logical(adt(e.neuePositionen[0], "adt_lintpos")));
}

// What a copy takes from its source and what it gets anew, by the target's kind.
// Two workstations copying into one invoice at once: the later waits for the earlier and
// numbers after its copies.
TEST_P(PositionenKopieren, TwoWorkstationsCopyingIntoOneTargetNeverShareANumber) {
    // The target starts with one position, which the count at the end of each round includes.
    const qint64 ziel = beleg(13, "R-1");
    position(ziel, "001", "1");
    // All sources are written over the fixture's connection before a thread starts; the threads
    // only read their own selection.
    std::vector<std::vector<GewaehltePosition>> auswahl(2);
    for (int i = 0; i < 2; ++i) {
        const qint64 quelle = beleg(11, i == 0 ? "A-1" : "A-2");
        for (const char* pos : {"001", "002", "003", "004"})
            auswahl[std::size_t(i)].push_back(zeile(position(quelle, pos, "1"), "1"));
    }
    Meldungen meldungen;
    // Both threads report through the process-wide message service, so for their duration one
    // collector takes the place of the fixture's messages; it is replaced again at the end, before
    // the collector goes out of scope.
    frame::setMessageService(&meldungen);
    for (int runde = 0; runde < 3; ++runde) {
        std::vector<KopierErgebnis> ergebnisse(2);
        // Each station opens its connection inside its own thread, as Qt allows a database
        // connection to be used only in the thread that created it. Each writes only its own
        // element of ergebnisse, so the results need no lock.
        auto station = [&](int i) {
            auto eigene = connect();
            ergebnisse[std::size_t(i)] = sales::followup::positionenKopieren(*eigene, ziel, auswahl[std::size_t(i)], {});
        };
        std::thread a(station, 0), b(station, 1);
        // Both threads must have ended before the results and the messages are read.
        a.join();
        b.join();
        ASSERT_TRUE(ergebnisse[0].ok && ergebnisse[1].ok) << meldungen.texte.join(u'|').toStdString();
        QSqlQuery q = db->exec(s("SELECT adt_npos FROM auftragdetail WHERE adt_naufid = ? AND row_deleted = %1").arg(db->falseLiteral()),
                               {ziel});
        QStringList nummern;
        while (q.next())
            nummern << q.value(0).toString().trimmed();
        // One position from the start and two times four per round: 9, 17 and 25.
        EXPECT_EQ(nummern.size(), 1 + 8 * (runde + 1));
        // A set drops duplicates, so equal sizes mean that no number was given twice, also not
        // across rounds.
        EXPECT_EQ(QSet<QString>(nummern.begin(), nummern.end()).size(), nummern.size()) << nummern.join(u' ').toStdString();
    }
    frame::setMessageService(&messages);
}

TEST_P(PositionenKopieren, CopiesFieldsByTheTargetKind) {
    // The number is stored with a trailing blank, which must be gone in the copy's reference
    // "A-5/001.1".
    const qint64 quelle = beleg(11, "A-5 ", {{s("auf_deing"), s("2026-02-03")}});
    const qint64 eltern = position(quelle, "001", "4", {{s("adt_lintpos"), true}});
    // Mixes values that must be carried over, such as the product text, with states that must not
    // be, such as ordered, complete and a delivered quantity of 2. The quantity 4 differs from the
    // 1.5 copied below.
    const qint64 qp = position(quelle, "001.1", "4",
                               {{s("adt_nadtid"), eltern}, {s("adt_ckonr"), s("K-1")}, {s("adt_dldate"), s("2026-04-01")},
                                {s("adt_dvon"), s("2026-03-20")}, {s("adt_lbestellt"), true}, {s("adt_lkomplett"), true},
                                {s("adt_ngeliefert"), 2}, {s("adt_lintpos"), true}, {s("adt_cprodukt"), s("Welle")}});
    // An order takes neither the commission nor the dates. The invoice gets as delivery date the
    // date of the source document, 2026-02-03, while the delivery note keeps the position's own
    // 2026-04-01.
    const struct {
        int ziel;
        const char* kommission;
        const char* liefer;
        const char* von;
    } faelle[] = {{11, "", "", ""}, {13, "K-1", "2026-02-03", "2026-03-20"}, {14, "K-1", "2026-04-01", "2026-03-20"}};
    // The calculation values are copied from the source position onto its copy.
    std::vector<std::vector<qint64>> kalkuliert;
    // Starts from the fixture's services and replaces only the calculation copy, so everything
    // else behaves as in the other tests.
    sales::followup::TakeOverDienste d = dienste();
    // Writes down its arguments instead of copying, with the last flag as 1 or 0, so that a call
    // can be compared as one row of numbers.
    d.copycalculation = [&kalkuliert](db::DataSession&, qint64 qb, qint64 qpos, qint64 zb, qint64 zpos, bool kopf) {
        kalkuliert.push_back({qb, qpos, zb, zpos, kopf ? 1 : 0});
        return 0;
    };
    sales::followup::setTakeOverDienste(d);
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.ziel);
        const qint64 ziel = beleg(f.ziel, "Z-1");
        // Emptied per target, so that the comparison below also proves there was exactly one call.
        kalkuliert.clear();
        const KopierErgebnis e = kopieren(ziel, {zeile(qp, "1.5")}, {.revision = 2});
        ASSERT_TRUE(e.ok);
        const qint64 neu = e.neuePositionen.front();
        // The service is called with the id of the new position, so the copy must have its key by
        // then. The final 0 is the flag kopf, not set for a single position.
        EXPECT_EQ(kalkuliert, (std::vector<std::vector<qint64>>{{quelle, qp, ziel, neu, 0}}));
        EXPECT_EQ(adt(neu, "adt_ckonr").toString().trimmed(), s(f.kommission));
        EXPECT_EQ(datum(adt(neu, "adt_dldate")), s(f.liefer));
        EXPECT_EQ(datum(adt(neu, "adt_dvon")), s(f.von));
        // Only the invoice fills the second date, with the same day as the first.
        EXPECT_EQ(datum(adt(neu, "adt_dldate2")), f.ziel == 13 ? s(f.liefer) : QString());
        EXPECT_EQ(adt(neu, "adt_cprodukt").toString().trimmed(), s("Welle"));
        EXPECT_EQ(adt(neu, "adt_naufid").toLongLong(), ziel);
        EXPECT_EQ(menge(neu, "adt_nmenge"), s("1.500"));
        EXPECT_EQ(adt(neu, "adt_crnr").toString().trimmed(), s("A-5/001.1"));
        // The origin is kept in adt_ncpyid whether or not the pair of kinds has a link field.
        EXPECT_EQ(adt(neu, "adt_ncpyid").toLongLong(), qp);
        EXPECT_EQ(adt(neu, "adt_nrev").toInt(), 2);
        // The target was empty, so numbering starts at 001 although the source is 001.1.
        EXPECT_EQ(adt(neu, "adt_npos").toString().trimmed(), s("001"));
        // The parent was not picked, and a copy must not point to a position of the source
        // document.
        EXPECT_EQ(adt(neu, "adt_nadtid").toLongLong(), 0);
        EXPECT_FALSE(logical(adt(neu, "adt_lintpos")));
        EXPECT_FALSE(logical(adt(neu, "adt_lbestellt")));
        EXPECT_FALSE(logical(adt(neu, "adt_lkomplett")));
        EXPECT_EQ(menge(neu, "adt_ngeliefert"), s("0.000"));  // the copy has no successors
        EXPECT_EQ(adt(neu, "adt_npogid").toLongLong(), 0);
    }

    // Kept numbers keep the internal flag and the parent, which is the parent's copy.
    const qint64 ziel = beleg(11, "Z-2");
    // Parent and child are picked together, parent first, so that the child's parent can be
    // translated to the copy made just before.
    const KopierErgebnis e = kopieren(ziel, {zeile(eltern, "1"), zeile(qp, "1")}, {.posnummern = true});
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(adt(e.neuePositionen[1], "adt_npos").toString().trimmed(), s("001.1"));
    EXPECT_EQ(adt(e.neuePositionen[1], "adt_nadtid").toLongLong(), e.neuePositionen[0]);
    EXPECT_TRUE(logical(adt(e.neuePositionen[1], "adt_lintpos")));
    // The structure keeps the flag too, the numbers follow the target.
    const KopierErgebnis st = kopieren(ziel, {zeile(eltern, "1"), zeile(qp, "1")}, {.posstruktur = true});
    ASSERT_TRUE(st.ok);
    EXPECT_EQ(adt(st.neuePositionen[0], "adt_npos").toString().trimmed(), s("002"));
    EXPECT_EQ(adt(st.neuePositionen[1], "adt_npos").toString().trimmed(), s("002.1"));
    EXPECT_TRUE(logical(adt(st.neuePositionen[1], "adt_lintpos")));
    // Unlike with kept numbers, the structure shows only in the number here and the parent link
    // stays empty.
    EXPECT_EQ(adt(st.neuePositionen[1], "adt_nadtid").toLongLong(), 0);
    EXPECT_EQ(messages.problems(), QStringList());
}

// An empty pick says so; a failure anywhere leaves no copy, group, link or work step.
TEST_P(PositionenKopieren, NothingPickedOrNothingCopiedHalf) {
    // The target exists and is valid, so the refusal can only come from the empty selection.
    const qint64 ziel = beleg(13, "R-1");
    EXPECT_FALSE(kopieren(ziel, {}).ok);
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, s("Sie haben keine Auswahl getroffen"));
    EXPECT_EQ(messages.shown().back().title, s("Keine Auswahl"));

    const qint64 a = beleg(11, "A-1"), b = beleg(14, "LS-1");
    const qint64 pa = position(a, "001", "2");
    // Gives the source a work step, so that a copy rolled back halfway would leave a trace in
    // posschritte as well.
    insert("posschritte", "pos_nid", {{s("pos_nadtid"), pa}, {s("pos_naufid"), a}});
    const qint64 pb = position(b, "001", "2");
    // Takes a snapshot of the row counts of all tables a copy writes here, and of the invoiced
    // quantity on the source. Comparing two snapshots shows whether a refused copy left anything
    // behind.
    const auto spuren = [&] {
        return QStringList{QString::number(rows("auftragdetail")), QString::number(rows("posgruppen")), QString::number(rows("poszuordnung")),
                           QString::number(rows("posschritte")), menge(pa, "adt_nberechnet")};
    };
    const QStringList vorher = spuren();
    // Lets the first new position through and throws at the second. The first copy has been
    // written by then, so only a rollback can bring the tables back to the snapshot. Updates do
    // not count, as ++neue runs only for an insert into auftragdetail.
    struct Fehler : db::CommitHook {
        int neue = 0;
        void beforeWrite(db::RowChange& c, db::CommitContext&) override {
            if (c.alias == s("auftragdetail") && c.kind == db::RowChangeKind::Inserted && ++neue == 2)
                throw db::DbError(db::DbErrorKind::Other, s("Festplatte voll"));
        }
    };
    Fehler fehler;
    // The setup holds a reference to the local hook and adds it to the pipeline of the session it
    // is run for. It is cleared right after the call, so that the later copies in this test run
    // without the failure.
    db::DataSession::setSessionSetup([&fehler](db::DataSession& session) { session.pipeline().add(&fehler); });
    // Groups are asked for too, so the failure also has to take back a group already made.
    EXPECT_FALSE(kopieren(ziel, {zeile(pa, "2"), zeile(pb, "2")}, {.gruppen = true}).ok);
    db::DataSession::setSessionSetup({});
    // The cause of the failure reaches the user as the detail of the message.
    EXPECT_TRUE(messages.shown().back().detail.contains(s("Festplatte voll")));
    EXPECT_EQ(spuren(), vorher);

    // A position that is not of the document named with it.
    EXPECT_FALSE(kopieren(ziel, {{pa, b, dec("1")}}).ok);
    EXPECT_EQ(spuren(), vorher);

    // Without the calculation copy the positions are copied; no box, the status line says it
    // once, also over a second copy.
    sales::followup::setTakeOverDienste({});
    QStringList status;
    // Collects the texts of the status line. The connection is kept in order to cut it again
    // below, since the lambda refers to a local list.
    const auto verbindung = QObject::connect(&frame::appEvents(), &frame::AppEvents::statusTextChanged,
                                             [&status](const QString& text) { status << text; });
    // Texts already told are remembered over calls, so a notice given earlier in the process would
    // be held back here and the count of one would fail.
    frame::forgetStatusTextsTold();
    const std::size_t gezeigt = messages.shown().size();
    // Two separate calls with three rows in all, yet the notice is expected only once.
    ASSERT_TRUE(kopieren(ziel, {zeile(pa, "1"), zeile(pb, "1")}).ok);
    ASSERT_TRUE(kopieren(ziel, {zeile(pa, "1")}).ok);
    QObject::disconnect(verbindung);
    // Looks only at messages added since the count was taken, because older ones belong to the
    // steps before.
    for (std::size_t i = gezeigt; i < messages.shown().size(); ++i)
        EXPECT_FALSE(messages.shown()[i].text.contains(s("nicht verfügbar"))) << messages.shown()[i].text.toStdString();
    EXPECT_EQ(status.filter(s("ausgelassen")), QStringList{s("Beim Kopieren ausgelassen: Kalkulation nicht verfügbar")});
}

// One group per source document, sorted after the target's groups, with the heading of its kind.
TEST_P(PositionenKopieren, GroupsPerSourceDocument) {
    // The target's counted groups end at sort 3. The one at 9 has pog_nstatus 2 and is passed
    // over, so the first new group gets 4, not 10.
    const qint64 ziel = beleg(13, "R-1");
    const qint64 eltern = insert("posgruppen", "pog_nid", {{s("pog_naufid"), ziel}, {s("pog_nsort"), 1}, {s("pog_nlevel"), 0}});
    insert("posgruppen", "pog_nid", {{s("pog_naufid"), ziel}, {s("pog_nsort"), 3}});
    insert("posgruppen", "pog_nid", {{s("pog_naufid"), ziel}, {s("pog_nsort"), 9}, {s("pog_nstatus"), 2}});  // not counted
    const qint64 auftrag = beleg(11, "A-1");
    const qint64 ls = beleg(14, "LS-1", {{s("auf_dldate"), s("2026-03-05")}});
    const qint64 nachtrag = beleg(10, "AN-1", {{s("auf_dsdatum"), s("2026-02-27")}});
    // The 2 in afz_nna makes the offer the second supplement, which its heading spells out.
    insert("auftragzusatz", "afz_nid", {{s("afz_naufid"), nachtrag}, {s("afz_nna"), 2}});
    // An order made from the supplement offer: its group takes the heading of that offer, not one
    // as an order A-2, yet it stays a group of its own.
    const qint64 ausNachtrag = beleg(11, "A-2", {{s("auf_ndach"), nachtrag}});
    const qint64 a1 = position(auftrag, "001", "2"), a2 = position(auftrag, "002", "2");
    const qint64 l1 = position(ls, "001", "2");
    const qint64 n1 = position(nachtrag, "001", "2");
    const qint64 x1 = position(ausNachtrag, "001", "2");
    // The two rows of A-1 are split by a row of the delivery note, so grouping must go by document
    // and not by neighbouring rows.
    const KopierErgebnis e =
        kopieren(ziel, {zeile(a1, "1"), zeile(l1, "1"), zeile(a2, "1"), zeile(n1, "1"), zeile(x1, "1")}, {.gruppen = true, .elternGruppe = eltern});
    ASSERT_TRUE(e.ok);
    const auto gruppe = [&](std::size_t i) { return adt(e.neuePositionen[i], "adt_npogid").toLongLong(); };
    EXPECT_EQ(gruppe(0), gruppe(2));
    // Five rows from four documents give four different groups; the two equal headings of n1 and
    // x1 do not merge theirs.
    EXPECT_EQ(std::set<qint64>({gruppe(0), gruppe(1), gruppe(3), gruppe(4)}).size(), 4u);
    // Sort numbers follow the first appearance of each document in the selection. The date in a
    // heading comes from auf_dldate for the delivery note and from auf_dsdatum for the supplement
    // offer.
    const struct {
        std::size_t zeile;
        const char* text;
        int sort;
    } faelle[] = {{0, "Auftrag: A-1", 4},
                  {1, "Lieferschein: LS-1 vom 05.03.2026", 5},
                  {3, "2. Nachtragsangebot Nr. AN-1 v. 27.02.2026", 6},
                  {4, "2. Nachtragsangebot Nr. AN-1 v. 27.02.2026", 7}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        const qint64 g = gruppe(f.zeile);
        EXPECT_EQ(field("posgruppen", "pog_cgrp", "pog_nid", g).toString().trimmed(), s(f.text));
        EXPECT_EQ(field("posgruppen", "pog_nsort", "pog_nid", g).toInt(), f.sort);
        EXPECT_EQ(field("posgruppen", "pog_npogid", "pog_nid", g).toLongLong(), eltern);
        EXPECT_EQ(field("posgruppen", "pog_naufid", "pog_nid", g).toLongLong(), ziel);
        // The given parent group has level 0, so the groups under it get 1.
        EXPECT_EQ(field("posgruppen", "pog_nlevel", "pog_nid", g).toInt(), 1);
    }
    // Without the option no group is made.
    const int gruppen = rows("posgruppen");
    ASSERT_TRUE(kopieren(ziel, {zeile(a1, "1")}).ok);
    EXPECT_EQ(rows("posgruppen"), gruppen);
}

// Tier prices of the source document and the work steps of the source position.
TEST_P(PositionenKopieren, TierPricesAndWorkSteps) {
    // Switches tier prices on with limits at 10 and 50; the matching prices adt_nvk1 and adt_nvk2
    // stand on the position.
    const qint64 quelle = beleg(10, "AN-1", {{s("auf_lstaffel"), true}, {s("auf_nmenge1"), 10}, {s("auf_nmenge2"), 50}});
    const qint64 qp = position(quelle, "001", "100",
                               {{s("adt_nvk"), s("9.50")}, {s("adt_nvko"), s("10.00")}, {s("adt_nrab"), 5}, {s("adt_nvk1"), s("9.00")},
                                {s("adt_nvk2"), s("8.00")}});
    for (const char* ag : {"Sägen", "Bohren"})
        insert("posschritte", "pos_nid", {{s("pos_nadtid"), qp}, {s("pos_naufid"), quelle}, {s("pos_mbem"), s(ag)}});
    // 60 reaches the second limit and costs 8.00, 10 just meets the first and costs 9.00. A tier
    // price counts as net, so the price before discount is the same and the discount is 0. 5 stays
    // below both limits and keeps 10.00 less 5 % = 9.50.
    const struct {
        const char* menge;
        const char* vk;
        const char* vko;
        const char* rab;
    } faelle[] = {{"60", "8.00", "8.00", "0.00"}, {"10", "9.00", "9.00", "0.00"}, {"5", "9.50", "10.00", "5.00"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.menge);
        const qint64 ziel = beleg(11, "A-1");
        const KopierErgebnis e = kopieren(ziel, {zeile(qp, f.menge)});
        ASSERT_TRUE(e.ok);
        const qint64 neu = e.neuePositionen.front();
        EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", neu), s(f.vk));
        EXPECT_EQ(amount("auftragdetail", "adt_nvko", "adt_nid", neu), s(f.vko));
        EXPECT_EQ(amount("auftragdetail", "adt_nrab", "adt_nid", neu), s(f.rab));
        // The steps must name both the new position and the new document; steps still carrying the
        // offer's id would not be found.
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM posschritte WHERE pos_nadtid = ? AND pos_naufid = ?"), {neu, ziel}), 2);
    }
    // The steps are copied, not moved: the source keeps its two after three copies.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM posschritte WHERE pos_nadtid = ?"), {qp}), 2);
    // With this setting at 1 the copy gets no work steps, which is the opposite of what the
    // setting's name may suggest.
    frame::savetestsetting(s("posschritte_in_allepos_übernehmen"), s("1"));
    const KopierErgebnis ohne = kopieren(beleg(11, "A-2"), {zeile(qp, "1")});
    ASSERT_TRUE(ohne.ok);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM posschritte WHERE pos_nadtid = ?"), {ohne.neuePositionen.front()}), 0);
}

// Into a delivery note, the rows of a document blocked by its prepayment are left out; one whose
// prepayment is paid is copied.
TEST_P(PositionenKopieren, PrepaymentBlockedSourceIsSkipped) {
    const qint64 vorkasse = vorkasseBedingung(*db);
    // Both orders have the same prepayment condition and differ only in its state, so the state
    // alone must decide.
    const qint64 gesperrt = beleg(11, "A-1", {{s("auf_nskonid"), vorkasse}}), frei = beleg(11, "A-2", {{s("auf_nskonid"), vorkasse}});
    vorkasseStand(*db, gesperrt, sales::kVorkasseOffen);
    vorkasseStand(*db, frei, sales::kVorkasseBezahlt);
    const qint64 g = position(gesperrt, "001", "2"), f = position(frei, "001", "2");
    const qint64 ls = beleg(14, "LS-1");
    // The blocked row is left out without failing the call, so a caller cannot match the new
    // positions to the selection by index here.
    const KopierErgebnis e = kopieren(ls, {zeile(g, "1"), zeile(f, "1")});
    ASSERT_TRUE(e.ok);
    ASSERT_EQ(e.neuePositionen.size(), 1u);
    // Only one copy exists, and adt_ncpyid shows that it came from the paid order.
    EXPECT_EQ(adt(e.neuePositionen.front(), "adt_ncpyid").toLongLong(), f);
    EXPECT_TRUE(messages.shownTexts().contains(
        s("Der Auftrag \"A-1\" muss erst bezahlt werden!\nAls Zahlungsbedingung ist Vorkasse hinterlegt!")));
    EXPECT_FALSE(messages.shownTexts().join(u'|').contains(s("A-2")));
    // Other targets do not ask.
    const KopierErgebnis r = kopieren(beleg(13, "R-1"), {zeile(g, "1")});
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.neuePositionen.size(), 1u);
    // Without the check it is said once; nobody says a document is blocked.
    stock::setPrepaymentLock({});
    const std::size_t gezeigt = messages.shown().size();
    // One of two pieces of each position is already copied, so 0.5 still fits within what is open.
    // With no lock installed the blocked order is copied as well.
    const KopierErgebnis ohne = kopieren(ls, {zeile(g, "0.5"), zeile(f, "0.5")});
    ASSERT_TRUE(ohne.ok);
    EXPECT_EQ(ohne.neuePositionen.size(), 2u);
    // Two rows and two source documents give a single message.
    ASSERT_EQ(messages.shown().size(), gezeigt + 1);
    EXPECT_EQ(messages.shown().back().text, stock::prepaymentCheckMissing());
}

// After the copies a source whose every position is done is asked about once; "Ja" marks it
// with journal and date, "Nein" leaves it open, a document already done is not asked. A call-off
// frame becomes the target's document of origin.
TEST_P(PositionenKopieren, AsksOnceAboutACompletedSource) {
    // The question names the source by its kind, and the double blank is part of the expected
    // text. Where no question is expected the value of antwort is not used. An offer is never
    // asked about here, even with every position copied.
    const struct {
        int art;
        int ziel;
        int antwort;
        bool schonErledigt;
        const char* frage;  // nullptr: none
    } faelle[] = {
        {11, 14, frame::ResultYes, false, "Möchten Sie  den Auftrag A-1 auf erledigt setzen ?"},
        {11, 13, frame::ResultNo, false, "Möchten Sie  den Auftrag A-1 auf erledigt setzen ?"},
        {14, 13, frame::ResultYes, false, "Möchten Sie  den Lieferschein A-1 auf erledigt setzen ?"},
        {114, 14, frame::ResultYes, false, "Möchten Sie  den Beschichtungslieferschein A-1 auf erledigt setzen ?"},
        {11, 14, frame::ResultYes, true, nullptr},
        {10, 11, frame::ResultYes, false, nullptr},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 -> %2").arg(f.art).arg(f.ziel).toStdString());
        const qint64 quelle = beleg(f.art, "A-1", {{s("auf_lber"), f.schonErledigt}});
        const qint64 p1 = position(quelle, "001", "2"), p2 = position(quelle, "002", "3");
        const qint64 ziel = beleg(f.ziel, "Z-1");
        // The first copy leaves the source open; the second completes it.
        ASSERT_TRUE(kopieren(ziel, {zeile(p1, "2")}).ok);
        // Counted after the first copy, so that only the messages of the completing copy are
        // compared.
        const std::size_t vorher = messages.shown().size();
        if (f.frage)
            messages.answerMessage(f.antwort);
        // The 3 pieces of the second position come as 2 and 1 in one call. The source is complete
        // only with the last row, and the question must still come once, not per row.
        ASSERT_TRUE(kopieren(ziel, {zeile(p2, "2"), zeile(p2, "1")}).ok);
        QStringList fragen;
        for (std::size_t i = vorher; i < messages.shown().size(); ++i)
            fragen << messages.shown()[i].text;
        EXPECT_EQ(fragen, f.frage ? QStringList{s(f.frage)} : QStringList());
        // Done is either what was done before or what was answered with yes just now; the journal
        // and the date below are expected only for the second.
        const bool erledigt = f.schonErledigt || (f.frage && f.antwort == frame::ResultYes);
        EXPECT_EQ(logical(auf(quelle, "auf_lber")), erledigt);
        // An order already done gets no new journal entry, and a refused question leaves none
        // either.
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM journal WHERE jou_naufid = ?"), {quelle}), erledigt && !f.schonErledigt ? 1 : 0);
        // The date is kept for orders of kind 11 only; a delivery note of kind 14 or 114 gets the
        // flag and the journal entry without it.
        const QString tag = datum(db->scalar(s("SELECT afz_dber FROM auftragzusatz WHERE afz_naufid = ?"), {quelle}));
        EXPECT_EQ(tag, erledigt && !f.schonErledigt && f.art == 11 ? QDate::currentDate().toString(Qt::ISODate) : QString());
    }
    EXPECT_EQ(messages.problems(), QStringList());

    // The target is created without auf_ndach, so the link to the frame can only come from the
    // copy.
    const qint64 rahmen = beleg(11, "RA-1", {{s("auf_labruf"), true}});
    const qint64 rp = position(rahmen, "001", "10");
    const qint64 abruf = beleg(11, "RA-1/001");
    ASSERT_TRUE(kopieren(abruf, {zeile(rp, "4")}).ok);
    EXPECT_EQ(auf(abruf, "auf_ndach").toLongLong(), rahmen);
}

// Into an inquiry, offer, order or project the calculation article bound to the source position
// is copied for the new position; other targets keep the source's reference.
TEST_P(PositionenKopieren, CopiesTheCalculationArticleIntoCalculatedKinds) {
    // Copying an article touches its parts lists, times, texts, prices and similar tables, which
    // this test creates in addition to those of the fixture.
    createSchemaTables(*db, {"stueckliste", "sollzeit", "masartikel", "artschneid", "merkmale", "postexte", "kalkpara", "artzusatz",
                             "zwerte", "zpositionen", "mengeneinheit", "artlief", "waehrung", "preisgrp"});
    const qint64 quelle = beleg(10, "AN-1");
    const qint64 qp = position(quelle, "001", "2");
    // Article and position point at each other, so the position must exist first and gets its
    // adt_nartid by the update that follows.
    const qint64 artikel = insert("artikel", "art_nid", {{s("art_nadtid"), qp}, {s("art_cteil"), s("KALK-1")}, {s("art_nfert"), 1}});
    db->exec(s("UPDATE auftragdetail SET adt_nartid = ? WHERE adt_nid = ?"), {artikel, qp});
    // 11 stands for the kinds that get an article of their own, 13 for those that keep the
    // reference.
    for (int ziel : {11, 13}) {
        SCOPED_TRACE(ziel);
        const KopierErgebnis e = kopieren(beleg(ziel, "Z-1"), {zeile(qp, "1")});
        ASSERT_TRUE(e.ok);
        const qint64 neu = e.neuePositionen.front();
        const qint64 kopie = adt(neu, "adt_nartid").toLongLong();
        if (ziel == 11) {
            // The new article is bound to the new position and to the target's customer, so
            // changing its calculation leaves the offer's article alone.
            EXPECT_NE(kopie, artikel);
            EXPECT_EQ(field("artikel", "art_nadtid", "art_nid", kopie).toLongLong(), neu);
            EXPECT_EQ(field("artikel", "art_nadrid", "art_nid", kopie).toLongLong(), kunde);
        } else {
            EXPECT_EQ(kopie, artikel);
        }
    }
    // The original article must still belong to the source position after both copies.
    EXPECT_EQ(field("artikel", "art_nadtid", "art_nid", artikel).toLongLong(), qp);
    EXPECT_EQ(messages.problems(), QStringList());
}

}  // namespace

// Stands outside the unnamed namespace but in the same file, so the fixture's name is still
// visible; each test above runs once per engine.
INSTANTIATE_TEST_SUITE_P(Engines, PositionenKopieren, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace mivo::test
