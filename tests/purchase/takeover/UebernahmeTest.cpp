// The take-over into follow-up documents over a small fixture, on both engines: open quantities,
// questions, marks of the source, numbers, position numbers, links, call-offs and returns; bad
// input and failures leave nothing behind.
#include "frame/core/GlobalSettings.h"
#include "platform/db/StoredValues.h"
#include "schema/Fields.h"
#include "tests/purchase/takeover/TakeoverTenant.h"

#include <QDate>
#include <QSqlQuery>

#include <atomic>
#include <map>
#include <thread>

namespace mivo {
namespace {

using test::TakeoverTest;
using namespace purchase::takeover;
using db::Decimal;

// The result of parse() is dereferenced unchecked, so this is for well-formed literals in the
// tests only.
Decimal d(const char* t) { return *Decimal::parse(QString::fromUtf8(t)); }

// The helpers read stored values back through the platform's converters, so that a comparison does
// not depend on how an engine returns decimals, booleans or dates.
class Uebernahme : public TakeoverTest {
protected:
    // Uses EXPECT, because the ASSERT macros return without a value and do not compile in a
    // function that returns one. On failure the test goes on with an empty offer, so a caller that
    // indexes zeilen relies on the source having positions.
    Angebot oeffnen(qint64 besid, int ziel, int quelltyp = 0) {
        std::optional<Angebot> a = angebotOeffnen(db(), besid, ziel, quelltyp);
        EXPECT_TRUE(a);
        return a ? *a : Angebot{};
    }
    Decimal dez(const char* table, const char* key, qint64 id, const char* field) { return db::storedDecimal(wert(table, key, id, field)); }
    bool logisch(qint64 besid, const char* field) { return db::storedBool(wert("bestell", "bes_nid", besid, field)); }
    // Sorted by position number, so index 0 is the lowest number of the document. The tests rely
    // on that to pair new positions with those of the source.
    std::vector<qint64> positionen(qint64 besid) {
        std::vector<qint64> ids;
        QSqlQuery q = db().exec(s("SELECT bdt_nid FROM bestelldetails WHERE bdt_nbesid = ? ORDER BY bdt_npos"), {besid});
        while (q.next())
            ids.push_back(q.value(0).toLongLong());
        return ids;
    }
};

// The source position always has 10 ordered. With 4 already taken the dialog offers 6; entering 7
// exceeds that and raises the question, and Yes really takes 7. With 12 taken the offer stops at 0
// instead of going to -2.
TEST_P(Uebernahme, OpenQuantitiesAndTheOverQuantityQuestion) {
    struct Fall {
        const char* name;
        int quellart, ziel, quelltyp;
        const char* genommen;   // in the field the target subtracts
        const char* eingabe;    // nullptr: as offered; "alles": "Alles übernehmen"
        int antwort;            // to "Trotzdem fortsetzen ?"; 0: not asked
        const char* angeboten;
        bool rot;
        const char* neu;        // quantity of the new position; nullptr: nothing made
    };
    const Fall faelle[] = {
        {"partly taken, more entered, Yes", 1, 12, 19, "4", "7", frame::ResultYes, "6", true, "7"},
        {"partly taken, more entered, No keeps the dialog", 1, 12, 19, "4", "7", frame::ResultNo, "6", true, nullptr},
        {"nothing taken, as offered", 1, 12, 19, "0", nullptr, 0, "10", false, "10"},
        {"all taken before, Alles übernehmen asks", 1, 12, 19, "10", "alles", frame::ResultYes, "0", true, "10"},
        {"more taken than ordered is offered as 0", 1, 12, 19, "12", nullptr, 0, "0", true, nullptr},
        {"price request subtracts the requested quantity", 10, 19, 19, "3", nullptr, 0, "7", true, "7"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        const qint64 a = lieferant("A");
        const qint64 q = beleg(f.quellart, a);
        // Which field counts as already taken depends on the target: a price request (19)
        // subtracts bdt_nmenge5, the other target here bdt_nmenge3.
        const char* feld = f.ziel == 19 ? "bdt_nmenge5" : "bdt_nmenge3";
        position(q, "001", "10", {{s(feld), s(f.genommen)}});
        Angebot an = oeffnen(q, f.ziel, f.quelltyp);
        ASSERT_EQ(an.zeilen.size(), 1u);
        // mengeOrg is the quantity offered and stays as it is, while menge2 is what the user
        // edits. Both start out equal, and the tests imitate typing by changing menge2.
        EXPECT_EQ(an.zeilen[0].mengeOrg, d(f.angeboten));
        EXPECT_EQ(an.zeilen[0].menge2, d(f.angeboten));
        // True as soon as something was taken before, even if that leaves nothing to offer.
        EXPECT_EQ(an.zeilen[0].teilweise(), f.rot);
        // QByteArray compares the characters; comparing the two pointers would not. "Alles
        // übernehmen" goes back to the ordered quantity: with 10 of 10 taken, the offered 0
        // becomes 10, which is why this case is asked about.
        if (f.eingabe && QByteArray(f.eingabe) == "alles")
            allesUebernehmen(an);
        else if (f.eingabe)
            an.zeilen[0].menge2 = d(f.eingabe);
        // Marks where the messages of the takeover begin, so the first one it shows can be read by
        // index.
        const std::size_t vorher = meldungen->shown().size();
        // The queue is answered in the order of the questions: over-quantity first, then whether
        // the source is done, then further suppliers. After a No to the first question the later
        // answers stay unused, and the next SetUp() drops them with the service.
        if (f.antwort)
            meldungen->answerMessage(f.antwort);
        if (f.quellart == 1 || f.quellart == 10)
            meldungen->answerMessage(frame::ResultYes);  // done question, when asked
        if (f.ziel == 19)
            meldungen->answerMessage(frame::ResultNo);  // one supplier only
        const std::optional<Ergebnis> e = uebernehmen(db(), an, {}, dialoge());
        if (f.antwort) {
            ASSERT_GT(meldungen->shown().size(), vorher);
            EXPECT_EQ(meldungen->shown()[vorher].text, s("Pos. 001 Menge wird überschritten\r\nTrotzdem fortsetzen ?"));
            EXPECT_EQ(meldungen->shown()[vorher].title, s("Menge überschritten"));
        }
        // Two ways to get no position. After No there is no result and the source is the only
        // document. Without a question the quantity was simply 0, and a document is made that has
        // no positions.
        if (!f.neu) {
            if (f.antwort == frame::ResultNo) {
                EXPECT_FALSE(e);
                EXPECT_EQ(anzahl("bestell"), 1);
            } else {
                ASSERT_TRUE(e);
                EXPECT_TRUE(positionen(e->nbestell).empty());
            }
            continue;
        }
        ASSERT_TRUE(e);
        const std::vector<qint64> neu = positionen(e->nbestell);
        ASSERT_EQ(neu.size(), 1u);
        EXPECT_EQ(dez("bestelldetails", "bdt_nid", neu[0], "bdt_nmenge"), d(f.neu));
        EXPECT_EQ(e->anzahl, 1);
    }
}

// Three marks of the source are checked after each takeover. Which of them is set depends on the
// source's kind, the target and the answer, so a change for one kind can be seen not to reach the
// others.
TEST_P(Uebernahme, MarksOfTheSourceByKind) {
    // The last three fields are the expected marks of the source, not of the new document.
    struct Fall {
        const char* name;
        int quellart, ziel;
        const char* eingabe;   // quantity taken (ordered 10)
        const char* frage;     // nullptr: none asked
        int antwort;
        bool lbearb, lerledigt, lohne;
    };
    // For a return the question is reversed: Yes means the order is incomplete again and leaves
    // bes_lerledigt off, while No sets it. A stock request answered Yes gets bes_lohne in place of
    // bes_lerledigt. A takeover of zero quantities asks nothing and sets no mark.
    const Fall faelle[] = {
        {"price request done", 1, 12, "10", "Ist die Preisanfrage damit erledigt?", frame::ResultYes, true, true, false},
        {"price request not done", 1, 12, "10", "Ist die Preisanfrage damit erledigt?", frame::ResultNo, false, false, false},
        {"all zero: incomplete, nothing asked", 1, 12, "0", nullptr, 0, false, false, false},
        {"stock request into an order: Storno", 4, 12, "10", "Ist die Lageranforderung damit erledigt?", frame::ResultYes, true, false, true},
        {"return, No: the order is complete", 0, 2012, "3", "Ist die Bestellung wieder unvollständig ?", frame::ResultNo, false, true, false},
        {"return, Yes: incomplete again", 0, 2012, "3", "Ist die Bestellung wieder unvollständig ?", frame::ResultYes, true, false, false},
        {"order into a call-off marks nothing", 0, 5012, "10", nullptr, 0, false, false, false},
        {"material inquiry", 11, 112, "10", "Ist die Materialanfrage damit erledigt?", frame::ResultYes, true, true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        const qint64 q = beleg(f.quellart, lieferant("A"));
        position(q, "001", "10", {{s("bdt_nmenge2"), s("10")}});
        Angebot an = oeffnen(q, f.ziel);
        an.zeilen[0].menge2 = d(f.eingabe);
        // An answer is queued only for cases that expect a question, so the script matches the
        // dialog exactly.
        if (f.antwort)
            meldungen->answerMessage(f.antwort);
        const std::size_t vorher = meldungen->shown().size();
        const std::optional<Ergebnis> e = uebernehmen(db(), an, {}, dialoge());
        ASSERT_TRUE(e);
        if (f.frage) {
            // Exactly one more message: a second question would fail here even if the first has
            // the right text.
            ASSERT_EQ(meldungen->shown().size(), vorher + 1);
            EXPECT_EQ(meldungen->shown()[vorher].text, s(f.frage));
        } else {
            EXPECT_EQ(meldungen->shown().size(), vorher);
        }
        EXPECT_TRUE(meldungen->problems().isEmpty()) << meldungen->problems().join(u'|').toStdString();
        EXPECT_EQ(logisch(q, "bes_lbearb"), f.lbearb);
        EXPECT_EQ(logisch(q, "bes_lerledigt"), f.lerledigt);
        EXPECT_EQ(logisch(q, "bes_lohne"), f.lohne);
        // The target code is not what is stored. zielart() turns it into the document kind, for
        // example 5012 into 5 for a call-off.
        EXPECT_EQ(wert("bestell", "bes_nid", e->nbestell, "bes_nstatus").toInt(), zielart(f.ziel));
        // The new document points back to its source through bes_ndach.
        EXPECT_EQ(wert("bestell", "bes_nid", e->nbestell, "bes_ndach").toLongLong(), q);
    }
}

// Four positions, of which the third is not taken. Kept numbers leave the gap, 010, 020, 040;
// renumbering closes it and counts 001, 002, 003.
TEST_P(Uebernahme, PositionNumbersRenumberedOrKept) {
    for (const bool behalten : {false, true}) {
        SCOPED_TRACE(behalten ? "kept" : "renumbered");
        SetUp();
        const qint64 q = beleg(0, lieferant("A"));
        for (const char* p : {"010", "020", "030", "040"})
            position(q, p, "1");
        Angebot an = oeffnen(q, 5012);
        // A default Decimal is zero, and a line with quantity zero is left out of the new
        // document.
        an.zeilen[2].menge2 = Decimal();
        Optionen o;
        o.posnummernBehalten = behalten;
        const std::optional<Ergebnis> e = uebernehmen(db(), an, o, dialoge());
        ASSERT_TRUE(e);
        QStringList nummern;
        for (const qint64 p : positionen(e->nbestell))
            nummern << wert("bestelldetails", "bdt_nid", p, "bdt_npos").toString().trimmed();
        EXPECT_EQ(nummern, behalten ? QStringList({s("010"), s("020"), s("040")}) : QStringList({s("001"), s("002"), s("003")}));
        EXPECT_EQ(e->anzahl, 3);
    }
}

// One material request goes to its own supplier A and to B and C. The three requests share a
// number and count as one inquiry, while each has its own positions and links.
TEST_P(Uebernahme, PriceRequestToThreeSuppliersSharesOneNumber) {
    const qint64 a = lieferant("A");
    const qint64 b = lieferant("B", "B GmbH\r\nWeg 2");
    const qint64 c = lieferant("C");
    const qint64 q = beleg(10, a, {{s("bes_mans"), s("A AG\r\nStraße 1")}, {s("bes_nextid"), s("MA-1")}});
    const qint64 p = position(q, "001", "5");
    // The parts list line hangs on the source position directly, and the stubestell row ties the
    // two together with a quantity. The checks below show that the first is moved and the second
    // copied.
    const qint64 linie = insert("stueckliste", "stu_nid", {{s("stu_nbdtid"), p}, {s("stu_cpos"), s("10")}});
    insert("stubestell", "stb_nid", {{s("stb_nstuid"), linie}, {s("stb_nbdtid"), p}, {s("stb_nmenge"), s("5")}});
    insert("auftragbestell", "aub_nid", {{s("aub_nbesid"), q}, {s("aub_nbdtid"), p}, {s("aub_nadtid"), 77}, {s("aub_nmenge"), s("5")}});
    const Angebot an = oeffnen(q, 19, 19);
    // The two answers must be queued in this order; the question about the source comes before the
    // one about further suppliers.
    meldungen->answerMessage(frame::ResultYes);  // the material request is done
    meldungen->answerMessage(frame::ResultYes);  // several suppliers
    const std::optional<Ergebnis> e = uebernehmen(db(), an, {}, dialoge({b, c}));
    ASSERT_TRUE(e);
    ASSERT_EQ(e->belege.size(), 3u);
    const std::vector<qint64> adressen{a, b, c};
    // Parallel to adressen, one address block per supplier. A takes the block from the source
    // document, B the one from its own address row, and C, without such a row, gets an empty one.
    const QStringList bloecke{s("A AG\r\nStraße 1"), s("B GmbH\r\nWeg 2"), QString()};
    for (std::size_t i = 0; i < 3; ++i) {
        const qint64 neu = e->belege[i];
        EXPECT_EQ(wert("bestell", "bes_nid", neu, "bes_nextid").toString().trimmed(), e->nummer);
        EXPECT_EQ(wert("bestell", "bes_nid", neu, "bes_nadrid").toLongLong(), adressen[i]);
        EXPECT_EQ(wert("bestell", "bes_nid", neu, "bes_mans").toString(), bloecke[int(i)]);
        EXPECT_EQ(wert("bestell", "bes_nid", neu, "bes_nstatus").toInt(), 1);
        const std::vector<qint64> pos = positionen(neu);
        ASSERT_EQ(pos.size(), 1u);
        // bdt_nparent2 names the material request's position, and the recount of the requested
        // quantity goes by it.
        EXPECT_EQ(wert("bestelldetails", "bdt_nid", pos[0], "bdt_nparent2").toLongLong(), p);
        // One copy per document: links shared between the three would leave two of the new
        // positions without any.
        EXPECT_EQ(anzahl("stubestell", s("stb_nbdtid = ?"), {pos[0]}), 1);
        EXPECT_EQ(anzahl("auftragbestell", s("aub_nbdtid = ? AND aub_nbesid = ? AND aub_nadtid = 77"), {pos[0], neu}), 1);
    }
    // The parts list line is not copied. It now belongs to the position of the first document,
    // A's.
    EXPECT_EQ(wert("stueckliste", "stu_nid", linie, "stu_nbdtid").toLongLong(), positionen(e->belege[0])[0]);
    EXPECT_FALSE(e->nummer.isEmpty());
    // The family asks for the quantity once: the material request is requested in full.
    EXPECT_EQ(dez("bestelldetails", "bdt_nid", p, "bdt_nmenge5"), d("5"));
    // Nothing is left to request: 5 ordered minus 5 asked. Counting each of the three documents
    // would have stored 15.
    EXPECT_EQ(oeffnen(q, 19, 19).zeilen[0].mengeOrg, Decimal());
}

// The new document should carry a rate valid today. An outdated rate is replaced by the current
// one of the same kind, and an unknown one by the current rate of the supplier's kind, if the
// supplier has one.
TEST_P(Uebernahme, VatRateOfTheNewDocument) {
    struct Fall {
        const char* name;
        int quellsatz;  // 1 old kind 1, 2 current kind 1, 4 current kind 2; 9 unknown
        int lieferantenart;
        int neu;
    };
    const Fall faelle[] = {
        {"an outdated rate gives the current one of its kind", 1, 0, 2},
        {"the current rate stays", 2, 0, 2},
        {"an unknown rate takes the supplier's kind", 9, 2, 4},
        {"an unknown rate with a supplier without kind stays", 9, 0, 9},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        const QDate heute = QDate::currentDate();
        // The key 999999 matches no row of the rate table, so its kind cannot be looked up.
        std::map<int, qint64> satz{{9, 999999}};  // by the case's numbers; 9 names no rate
        // Dates are relative to today so that the cases do not age. Kind 1 has a past, a current
        // and a future rate; the future one is not kept in the map because no case may pick it.
        satz[1] = insert("umsatzsteuer", "ums_nid", {{s("ums_nart"), 1}, {s("ums_nguel"), heute.addYears(-5)}, {s("ums_nsatz"), 16}});
        satz[2] = insert("umsatzsteuer", "ums_nid", {{s("ums_nart"), 1}, {s("ums_nguel"), heute.addYears(-1)}, {s("ums_nsatz"), 19}});
        insert("umsatzsteuer", "ums_nid", {{s("ums_nart"), 1}, {s("ums_nguel"), heute.addYears(5)}, {s("ums_nsatz"), 21}});
        satz[4] = insert("umsatzsteuer", "ums_nid", {{s("ums_nart"), 2}, {s("ums_nguel"), heute.addYears(-1)}, {s("ums_nsatz"), 7}});
        const qint64 a = lieferant("A");
        // lieferant() does not set the tax kind, so it is written afterwards. 0 means the supplier
        // has none, and then the unknown key stays in the document unchanged.
        db().exec(s("UPDATE adresse SET adr_numsart = ? WHERE adr_nid = ?"), {f.lieferantenart, a});
        const qint64 q = beleg(0, a, {{s("bes_nust"), satz[f.quellsatz]}});
        position(q, "001", "1");
        const std::optional<Ergebnis> e = uebernehmen(db(), oeffnen(q, 5012), {}, dialoge());
        ASSERT_TRUE(e);
        EXPECT_EQ(wert("bestell", "bes_nid", e->nbestell, "bes_nust").toLongLong(), satz[f.neu]);
    }
}

// A call-off of 10 is ordered in two steps. The first dialog offers 10 and 4 are taken, the second
// offers the remaining 6, and after that the offer is 0.
TEST_P(Uebernahme, OrderFromACallOffRaisesTheCalledOffQuantity) {
    const qint64 q = beleg(5, lieferant("A"));
    const qint64 p = position(q, "001", "10");
    for (const char* teil : {"4", "6"}) {
        SCOPED_TRACE(teil);
        Angebot an = oeffnen(q, 12, 5012);
        // Comparing with a std::string compares the text; two const char pointers would compare
        // addresses.
        EXPECT_EQ(an.zeilen[0].mengeOrg, teil == std::string("4") ? d("10") : d("6"));
        an.zeilen[0].menge2 = d(teil);
        meldungen->answerMessage(frame::ResultNo);  // the call-off is not done yet
        const std::optional<Ergebnis> e = uebernehmen(db(), an, {}, dialoge());
        ASSERT_TRUE(e);
        EXPECT_EQ(wert("bestelldetails", "bdt_nid", positionen(e->nbestell)[0], "bdt_nparent").toLongLong(), p);
    }
    // For a call-off as source the taken quantity is kept in bdt_nabruf, not in bdt_nmenge3 as for
    // the other orders here.
    EXPECT_EQ(dez("bestelldetails", "bdt_nid", p, "bdt_nabruf"), d("10"));
    EXPECT_EQ(oeffnen(q, 12, 5012).zeilen[0].mengeOrg, Decimal());
}

// A claimed quantity is booked on the order's position and also on its partial deliveries, filling
// them one after the other up to what each delivered.
TEST_P(Uebernahme, ReturnSpreadsTheClaimOverPartialDeliveries) {
    const qint64 q = beleg(0, lieferant("A"));
    // This position has no partial delivery. The return has to create one, with the position's
    // delivery note LS-7 and the claimed 2.
    const qint64 ohne = position(q, "001", "10", {{s("bdt_nmenge2"), s("10")}, {s("bdt_clsnr"), s("LS-7")}});
    const qint64 mit = position(q, "002", "10", {{s("bdt_nmenge2"), s("10")}});
    // Claiming 5 against deliveries of 3 and 7 uses up the first with 3 and puts the remaining 2
    // on the second.
    const qint64 t1 = insert("teillieferungen", "tei_nid", {{s("tei_nbdtid"), mit}, {s("tei_nmenge"), s("3")}});
    const qint64 t2 = insert("teillieferungen", "tei_nid", {{s("tei_nbdtid"), mit}, {s("tei_nmenge"), s("7")}});
    Angebot an = oeffnen(q, 2012);
    an.zeilen[0].menge2 = d("2");
    an.zeilen[1].menge2 = d("5");
    // No to the question whether the order is incomplete again; the quantities are booked all the
    // same.
    meldungen->answerMessage(frame::ResultNo);
    const std::optional<Ergebnis> e = uebernehmen(db(), an, {}, dialoge());
    ASSERT_TRUE(e);
    EXPECT_EQ(dez("bestelldetails", "bdt_nid", ohne, "bdt_nmenge3"), d("2"));
    EXPECT_EQ(dez("bestelldetails", "bdt_nid", mit, "bdt_nmenge3"), d("5"));
    EXPECT_EQ(anzahl("teillieferungen", s("tei_nbdtid = ? AND tei_clsnr = 'LS-7' AND tei_nmenge3 = 2"), {ohne}), 1);
    EXPECT_EQ(dez("teillieferungen", "tei_nid", t1, "tei_nmenge3"), d("3"));
    EXPECT_EQ(dez("teillieferungen", "tei_nid", t2, "tei_nmenge3"), d("2"));
    // A return keeps the delivery note of the order.
    EXPECT_EQ(wert("bestelldetails", "bdt_nid", positionen(e->nbestell)[0], "bdt_clsnr").toString().trimmed(), s("LS-7"));
}

// Each case breaks one thing between opening the dialog and taking over. The expected result is
// the same throughout: a message, no new rows and an unmarked source.
TEST_P(Uebernahme, BadInputAndRefusalsMakeNothing) {
    struct Fall {
        const char* name;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"negative quantity", "Pos. 001: Bitte geben Sie keine negative Menge ein."},
        {"no folder", "Sie haben keine Kategorie gewählt"},
        {"no right", "Sie haben für diesen Vorgang keine Berechtigung"},
        {"range without number", "Der Nummernkreis des gewählten Ordners liefert keine Nummer; es wurde kein Beleg angelegt."},
        {"source gone", "interner Fehler"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        const qint64 q = beleg(1, lieferant("A"));
        position(q, "001", "10");
        Angebot an = oeffnen(q, 12, 19);
        Dialoge dl = dialoge();
        // Copied into a std::string so that the comparisons below go by text.
        const std::string name = f.name;
        if (name == "negative quantity")
            an.zeilen[0].menge2 = d("-1");
        if (name == "no folder")
            dl.ordner = [](int) { return std::optional<QString>(); };
        if (name == "no right")
            dl.recht = [](const QString&, int) { return false; };
        // The folder stays and only its number range goes, so the takeover gets as far as asking
        // for a number.
        if (name == "range without number")
            db().exec(s("DELETE FROM nummern"));
        // The source is marked as deleted after the offer was read, as if someone else had removed
        // it while the dialog was open.
        if (name == "source gone")
            db().exec(s("UPDATE bestell SET \"row_deleted\" = %1").arg(db().trueLiteral()));
        // Queued for all cases alike; those refused earlier do not use it.
        meldungen->answerMessage(frame::ResultYes);  // the price request is done
        EXPECT_FALSE(uebernehmen(db(), an, {}, dl));
        // Looks for the text among all messages, because the question about the source may have
        // been shown before the refusal.
        EXPECT_TRUE(meldungen->shownTexts().join(u'|').contains(s(f.meldung))) << meldungen->shownTexts().join(u'|').toStdString();
        // Counts directly instead of through anzahl(), which skips rows marked as deleted: in the
        // case "source gone" it would report 0 although the row is there.
        EXPECT_EQ(db().scalar(s("SELECT COUNT(*) FROM bestell")).toInt(), 1);
        EXPECT_EQ(db().scalar(s("SELECT COUNT(*) FROM bestelldetails")).toInt(), 1);
        // The source keeps its marks: they go with the documents or not at all.
        EXPECT_FALSE(logisch(q, "bes_lerledigt"));
    }
}

TEST_P(Uebernahme, OpeningWithoutSourceOrPositions) {
    // No document has the key 999, so the opening fails with the general message. An existing
    // document without positions is refused with a text of its own.
    EXPECT_FALSE(angebotOeffnen(db(), 999, 12));
    EXPECT_EQ(meldungen->shownTexts().value(0), s("interner Fehler"));
    const qint64 leer = beleg(0, lieferant("A"));
    EXPECT_FALSE(angebotOeffnen(db(), leer, 2012));
    // Index 1, because the message service still holds the one from the first call.
    EXPECT_EQ(meldungen->shownTexts().value(1), s("Keine Positionen"));
}

// A call-off of 7 of an order's 10: the header copied under its own kind, person, number, date
// and cleared marks, with the texts only when asked for and the defect answer, filed in the
// folder chosen; the position copied with its quantities, receipt, invoice and marks cleared,
// its links' shares fitted to the 7 taken; the source counting what was taken.
TEST_P(Uebernahme, TheNewDocumentCopiesTheSourceWithItsOwnState) {
    namespace Bf = mivo::fields::bestell;
    namespace Pf = mivo::fields::bestelldetails;
    namespace Lf = mivo::fields::auftragbestell;
    namespace Zf = mivo::fields::katzuordnung;
    namespace Kf = mivo::fields::kategorien;
    // The two texts are the values of the settings for the type's contact person and for the
    // logged-in user. In the third case both are set, and the logged-in user has to win.
    struct Fall {
        const char* name;
        bool texte;
        const char *ansprech, *user;
        int person;  // 0 the source's, 1 the type's contact person, 2 the logged-in user
        bool mangel;
    };
    const Fall faelle[] = {
        {"as the source, without texts", false, "0", "0", 0, false},
        {"with texts, the type's contact person, after a defect", true, "9", "0", 1, true},
        {"the logged-in user", false, "9", "1", 2, false},
    };
    const QDate heute = QDate::currentDate();
    // The settings are the workstation's: the other tests find them as they were.
    struct Einstellungen {
        // A destructor, so that the settings are put back even when an ASSERT leaves the test
        // early.
        ~Einstellungen() {
            frame::saveglobsetting(s("ansprech5012"), s("0"), s("Ansprechpartner"));
            frame::saveglobsetting(s("user"), s("0"));
            frame::saveglobsetting(s("Bestellung in Folge von Mangel"), s("0"));
        }
    } zuruecksetzen;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SetUp();
        frame::saveglobsetting(s("ansprech5012"), s(f.ansprech), s("Ansprechpartner"));
        frame::saveglobsetting(s("user"), s(f.user));
        frame::saveglobsetting(s("Bestellung in Folge von Mangel"), s(f.mangel ? "1" : "0"));
        const qint64 a = lieferant("A");
        // Fields to be copied and fields to be cleared are all filled in, since an empty source
        // field could not show whether it was carried over or reset.
        const qint64 q = beleg(0, a, {{s(Bf::bes_mvort), s("Vor")}, {s(Bf::bes_mendt), s("End")}, {s(Bf::bes_lerledigt), true},
                                      {s(Bf::bes_lohne), true}, {s(Bf::bes_nbearb), 5}, {s(Bf::bes_nbearb3), 6},
                                      {s(Bf::bes_dldate2), QDate(2026, 1, 5)}, {s(Bf::bes_lgeprueft), true}, {s(Bf::bes_lueber), true},
                                      {s(Bf::bes_lbestellt), true}, {s(Bf::bes_dbdate), QDate(2025, 1, 1)}, {s(Bf::bes_ckostst), s("K1")},
                                      {s(Bf::bes_nfracht), s("5")}});
        // The number 040 is chosen so that renumbering to 001 can be seen.
        const qint64 p = position(q, "040", "10",
                                  {{s(Pf::bdt_nmenge2), s("4")}, {s(Pf::bdt_nueber), s("2")}, {s(Pf::bdt_nmenge4), s("1")},
                                   {s(Pf::bdt_lgeprueft), true}, {s(Pf::bdt_lalternativ), true}, {s(Pf::bdt_clsnr), s("LS-1")},
                                   {s(Pf::bdt_crgnr), s("RE-1")}, {s(Pf::bdt_dldate2), QDate(2026, 1, 6)}, {s(Pf::bdt_cgunr), s("G1")},
                                   {s(Pf::bdt_cartnr), s("ART-1")}, {s(Pf::bdt_npreis), s("12.5")}, {s(Pf::bdt_ckostst), s("KS")}});
        // Two links share the 10 ordered as 6 and 4. The takeover of 7 has to cut them down: the
        // first keeps 6, which leaves 1 for the second.
        for (const char* anteil : {"6", "4"})
            insert(Lf::kTable, Lf::aub_nid, {{s(Lf::aub_nbesid), q}, {s(Lf::aub_nbdtid), p}, {s(Lf::aub_nadtid), 77}, {s(Lf::aub_nmenge), s(anteil)}});
        Angebot an = oeffnen(q, 5012);
        an.zeilen[0].menge2 = d("7");
        // The defect question is asked only with its setting on; the answer ends up in
        // bes_lmangel.
        if (f.mangel)
            meldungen->answerMessage(frame::ResultYes);
        Optionen o;
        o.vortext = o.endtext = f.texte;
        const std::optional<Ergebnis> e = uebernehmen(db(), an, o, dialoge());
        ASSERT_TRUE(e);
        EXPECT_TRUE(meldungen->problems().isEmpty()) << meldungen->problems().join(u'|').toStdString();
        const qint64 neu = e->nbestell;
        const auto kopf = [&](const char* feld) { return wert(Bf::kTable, Bf::bes_nid, neu, feld); };
        EXPECT_EQ(kopf(Bf::bes_nstatus).toInt(), 5);
        // 5 is the person in the source, 9 the contact person from the setting, ich the user that
        // SetUp() logged in.
        EXPECT_EQ(kopf(Bf::bes_nbearb).toLongLong(), f.person == 0 ? 5 : f.person == 1 ? 9 : ich);
        EXPECT_EQ(kopf(Bf::bes_nadrid).toLongLong(), a);
        EXPECT_EQ(kopf(Bf::bes_nextid).toString().trimmed(), e->nummer);
        EXPECT_EQ(kopf(Bf::bes_ndach).toLongLong(), q);
        EXPECT_EQ(db::storedDate(kopf(Bf::bes_dbdate)), heute);
        EXPECT_FALSE(db::storedDate(kopf(Bf::bes_dldate2)).isValid());
        for (const char* mark : {Bf::bes_lbestellt, Bf::bes_lerledigt, Bf::bes_lohne, Bf::bes_lgeprueft, Bf::bes_lueber})
            EXPECT_FALSE(db::storedBool(kopf(mark))) << mark;
        EXPECT_EQ(kopf(Bf::bes_nbearb3).toLongLong(), 0);
        EXPECT_EQ(kopf(Bf::bes_ckostst).toString().trimmed(), s("K1"));
        EXPECT_EQ(db::storedDecimal(kopf(Bf::bes_nfracht)), d("5"));
        EXPECT_EQ(kopf(Bf::bes_mvort).toString(), f.texte ? s("Vor") : QString());
        EXPECT_EQ(kopf(Bf::bes_mendt).toString(), f.texte ? s("End") : QString());
        EXPECT_EQ(db::storedBool(kopf(Bf::bes_lmangel)), f.mangel);
        const qint64 ordner = db().scalar(s("SELECT %1 FROM %2 WHERE %3 = 'BES'").arg(s(Kf::kat_nid), s(Kf::kTable), s(Kf::kat_ckey))).toLongLong();
        // The folder assignment is filed under the target code 5012, whereas the document itself
        // stores kind 5.
        EXPECT_EQ(anzahl(Zf::kTable, s("%1 = ? AND %2 = ? AND %3 = 5012").arg(s(Zf::akt_nzuord), s(Zf::akt_nkatid), s(Zf::akt_nstatus)), {neu, ordner}), 1);

        const std::vector<qint64> pos = positionen(neu);
        ASSERT_EQ(pos.size(), 1u);
        const auto feld = [&](const char* name) { return wert(Pf::kTable, Pf::bdt_nid, pos[0], name); };
        EXPECT_EQ(feld(Pf::bdt_npos).toString().trimmed(), s("001"));
        EXPECT_EQ(dez(Pf::kTable, Pf::bdt_nid, pos[0], Pf::bdt_nmenge), d("7"));
        EXPECT_EQ(feld(Pf::bdt_nparent3).toLongLong(), p);
        // Receipt and claim quantities describe what happened to the source, so a new position
        // starts them at zero.
        for (const char* menge : {Pf::bdt_nmenge2, Pf::bdt_nmenge3, Pf::bdt_nueber, Pf::bdt_nmenge4})
            EXPECT_EQ(dez(Pf::kTable, Pf::bdt_nid, pos[0], menge), Decimal()) << menge;
        EXPECT_FALSE(db::storedBool(feld(Pf::bdt_lgeprueft)));
        EXPECT_FALSE(db::storedBool(feld(Pf::bdt_lalternativ)));
        for (const char* text : {Pf::bdt_clsnr, Pf::bdt_crgnr, Pf::bdt_cgunr})
            EXPECT_EQ(feld(text).toString().trimmed(), QString()) << text;
        EXPECT_FALSE(db::storedDate(feld(Pf::bdt_dldate2)).isValid());
        EXPECT_EQ(feld(Pf::bdt_cartnr).toString().trimmed(), s("ART-1"));
        EXPECT_EQ(dez(Pf::kTable, Pf::bdt_nid, pos[0], Pf::bdt_npreis), d("12.5"));
        EXPECT_EQ(feld(Pf::bdt_ckostst).toString().trimmed(), s("KS"));
        // Sorted by key, that is, in the order the links were written, because the expected shares
        // depend on which link comes first.
        QSqlQuery links = db().exec(s("SELECT %1, %2 FROM %3 WHERE %4 = ? AND %5 = ? ORDER BY %6")
                                        .arg(s(Lf::aub_nmenge), s(Lf::aub_nadtid), s(Lf::kTable), s(Lf::aub_nbdtid), s(Lf::aub_nbesid), s(Lf::aub_nid)),
                                    {pos[0], neu});
        QStringList anteile;
        while (links.next()) {
            // Normalised, so that trailing zeros from a column's scale do not make 6 and 6.000
            // differ as text.
            anteile << db::storedDecimal(links.value(0)).normalized().toString();
            EXPECT_EQ(links.value(1).toLongLong(), 77);
        }
        EXPECT_EQ(anteile, QStringList({s("6"), s("1")})) << "the first keeps its 6, the second the 1 left";
        // The source's position counts the 7 taken, so a later dialog offers 3.
        EXPECT_EQ(dez(Pf::kTable, Pf::bdt_nid, p, Pf::bdt_nmenge3), d("7"));
        EXPECT_EQ(feld(Pf::bdt_nbesid).toLongLong(), neu);
    }
}

// A price request answered done marks the requests of its number to the other suppliers done
// as well; a request of another number stays open.
TEST_P(Uebernahme, APriceRequestDoneEndsItsFamily) {
    namespace Bf = mivo::fields::bestell;
    // The family is defined by the number alone: the first two requests share PA-1 although their
    // suppliers differ, and the third differs in number.
    const qint64 q = beleg(1, lieferant("A"), {{s(Bf::bes_nextid), s("PA-1")}});
    const qint64 geschwister = beleg(1, lieferant("B"), {{s(Bf::bes_nextid), s("PA-1")}});
    const qint64 fremd = beleg(1, lieferant("C"), {{s(Bf::bes_nextid), s("PA-2")}});
    position(q, "001", "3");
    // One answer serves the whole family; the sibling request is not asked about separately.
    meldungen->answerMessage(frame::ResultYes);  // done
    ASSERT_TRUE(uebernehmen(db(), oeffnen(q, 12, 19), {}, dialoge()));
    for (const qint64 b : {q, geschwister}) {
        SCOPED_TRACE(b);
        EXPECT_TRUE(logisch(b, Bf::bes_lbearb));
        EXPECT_TRUE(logisch(b, Bf::bes_lerledigt));
        // Being done also records the day and the person, and the sibling gets both just like the
        // request that was taken over.
        EXPECT_EQ(db::storedDate(wert(Bf::kTable, Bf::bes_nid, b, Bf::bes_dldate2)), QDate::currentDate());
        EXPECT_EQ(wert(Bf::kTable, Bf::bes_nid, b, Bf::bes_nbearb3).toLongLong(), ich);
    }
    EXPECT_FALSE(logisch(fremd, Bf::bes_lerledigt));
    EXPECT_FALSE(logisch(fremd, Bf::bes_lbearb));
}

// Taking over from a price request recounts the material request the request was made from:
// its requested quantity is what the documents naming it now ask, once per document number;
// the order's position is a copy of the request's and names it too.
TEST_P(Uebernahme, TheSourcesOwnParentIsRecounted) {
    namespace Pf = mivo::fields::bestelldetails;
    const qint64 a = lieferant("A");
    // Starts with a requested quantity of 4 that no document accounts for. The recount has to
    // replace it; adding to it would give 24 instead of 20.
    const qint64 m = position(beleg(10, a), "001", "10", {{s(Pf::bdt_nmenge5), s("4")}});
    // The request has a number of its own, PA-3, so it and the new order count as two inquiries of
    // 10 each.
    const qint64 r = position(beleg(1, a, {{s(mivo::fields::bestell::bes_nextid), s("PA-3")}}), "001", "10", {{s(Pf::bdt_nparent2), m}});
    meldungen->answerMessage(frame::ResultNo);  // the request is not done
    // position() returns just the position's key, so the document to open is read back from its
    // row.
    ASSERT_TRUE(uebernehmen(db(), oeffnen(wert(Pf::kTable, Pf::bdt_nid, r, Pf::bdt_nbesid).toLongLong(), 12, 19), {}, dialoge()));
    EXPECT_EQ(dez(Pf::kTable, Pf::bdt_nid, r, Pf::bdt_nmenge3), d("10"));
    EXPECT_EQ(dez(Pf::kTable, Pf::bdt_nid, m, Pf::bdt_nmenge5), d("20")) << "10 asked by the request, 10 by the order";
}

// A position moved to another document after the dialog opened is still taken over as offered
// and counts what was taken, as the positions read with the source do.
TEST_P(Uebernahme, APositionMovedMeanwhileCountsWhatWasTaken) {
    namespace Pf = mivo::fields::bestelldetails;
    // The two quantities differ, 4 and 3, so that a count booked on the wrong position would be
    // noticed.
    const qint64 a = lieferant("A");
    const qint64 q = beleg(0, a);
    const qint64 bleibt = position(q, "001", "10");
    const qint64 wandert = position(q, "002", "8");
    Angebot an = oeffnen(q, 5012);
    an.zeilen[0].menge2 = d("4");
    an.zeilen[1].menge2 = d("3");
    // Moves the second position to a newly made order while the offer still lists it under the old
    // one. Counting only the positions now found under the source would miss it.
    db().exec(s("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(s(Pf::kTable), s(Pf::bdt_nbesid), s(Pf::bdt_nid)), {beleg(0, a), wandert});
    const std::optional<Ergebnis> e = uebernehmen(db(), an, {}, dialoge());
    ASSERT_TRUE(e);
    EXPECT_EQ(positionen(e->nbestell).size(), 2u);
    EXPECT_EQ(dez(Pf::kTable, Pf::bdt_nid, bleibt, Pf::bdt_nmenge3), d("4"));
    EXPECT_EQ(dez(Pf::kTable, Pf::bdt_nid, wandert, Pf::bdt_nmenge3), d("3"));
}

// Each test of this suite runs once for each engine the test support names.
INSTANTIATE_TEST_SUITE_P(Engines, Uebernahme, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo

namespace mivo {
namespace {

using test::TakeoverTest;
using namespace purchase::takeover;
using db::Decimal;

// A suite of its own without further helpers; it needs the fixture's scratch() to open more
// connections to the same database.
class ZweiArbeitsplaetze : public TakeoverTest {};

// Two workstations make call-offs from one order at the same moment, each on its own connection:
// each gets its own number, and the source counts both take-overs, so the next dialog offers
// only the rest.
TEST_P(ZweiArbeitsplaetze, TakeOverFromOneSourceAtOnce) {
    // One position of 10. The two takeovers take 3 and 4, which together stay below it, so neither
    // has a reason to ask about the quantity.
    const qint64 q = beleg(0, lieferant("A"));
    const qint64 p = position(q, "001", "10");
    // Both dialogs open before either writes.
    std::optional<Angebot> a1 = angebotOeffnen(db(), q, 5012);
    // Both offers are read while nothing has been taken, so each believes that 10 are open. The
    // second to write must not base its count on that state.
    std::optional<Angebot> a2 = angebotOeffnen(db(), q, 5012);
    ASSERT_TRUE(a1 && a2);
    a1->zeilen[0].menge2 = *Decimal::parse(u"3");
    a2->zeilen[0].menge2 = *Decimal::parse(u"4");
    std::optional<Ergebnis> e1, e2;
    std::atomic<int> bereit{0};
    const Dialoge dl = dialoge();
    // A connection belongs to the thread that made it.
    auto lauf = [&](const Angebot& a, std::optional<Ergebnis>& e) {
        std::unique_ptr<db::Database> eigene = scratch().connect();
        db::Database& db = *eigene;
        // The new connection uses the catalogue of the fixture's database. The call is qualified
        // because the local variable db hides the method of the same name.
        db.setCatalog(TakeoverTest::db().catalog());
        // A small barrier: each thread reports that its connection is ready and spins until the
        // other has done so too. Without it the first could finish before the second has
        // connected, and nothing would overlap.
        ++bereit;
        while (bereit.load() < 2) {
        }
        try {
            e = uebernehmen(db, a, {}, dl);
        } catch (const std::exception& x) {
            // An exception that leaves a thread function ends the whole process, so it is turned
            // into a test failure here.
            ADD_FAILURE() << x.what();
        }
    };
    // A call-off from an order asks nothing: no box is shown from either thread.
    std::thread t1([&] { lauf(*a1, e1); });
    // Each thread writes a result variable of its own, and the results are read only after both
    // joins, so they need no lock.
    std::thread t2([&] { lauf(*a2, e2); });
    t1.join();
    t2.join();
    ASSERT_TRUE(e1 && e2);
    EXPECT_NE(e1->nummer, e2->nummer);
    // 3 + 4 = 7. A lost update would leave 3 or 4 here, depending on which thread wrote last.
    EXPECT_EQ(db::storedDecimal(wert("bestelldetails", "bdt_nid", p, "bdt_nmenge3")), *Decimal::parse(u"7"));
    // A dialog opened now offers the rest, 10 - 7 = 3.
    EXPECT_EQ(angebotOeffnen(db(), q, 5012)->zeilen[0].mengeOrg, *Decimal::parse(u"3"));
    EXPECT_EQ(anzahl("bestell", s("bes_ndach = ?"), {q}), 2);
    EXPECT_TRUE(meldungen->shown().empty());
}

// The concurrent case runs on each engine too, since locking and transactions differ between them.
INSTANTIATE_TEST_SUITE_P(Engines, ZweiArbeitsplaetze, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
