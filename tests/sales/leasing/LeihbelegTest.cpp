// Opening, numbering and saving of labour-leasing documents on the document's own session.
#include "tests/sales/leasing/LeasingTenant.h"

#include "sales/leasing/Leihkopf.h"
#include "sales/leasing/Leihkunde.h"
#include "sales/leasing/Leihspeichern.h"
#include "sales/leasing/Werkerliste.h"

#include <functional>

namespace mivo::test {
namespace {

using sales::BelegAufruf;
using sales::BelegOeffnung;
using sales::SalesDocument;

class Leihbeleg : public LeasingTenant {
public:
    BelegOeffnung oeffnen(SalesDocument& doc, qint64 id) {
        const std::optional<BelegAufruf> a = sales::leasing::leihAufruf(id > 0 ? QVariantList{id} : QVariantList{0, 0, 3011, kunde});
        return sales::leasing::leihOeffnen(doc, *a);
    }
};

TEST_P(Leihbeleg, OpeningFindsTheDocumentOrRefuses) {
    struct Fall {
        const char* name;
        std::function<qint64(Leihbeleg&)> vorbereiten;
        BelegOeffnung ergebnis;
        bool lesend;
    };
    const Fall faelle[] = {
        {"unknown id", [](Leihbeleg&) { return qint64(9999); }, BelegOeffnung::Fehlgeschlagen, false},
        {"stored document", [](Leihbeleg& t) { return t.leih("L-0001"); }, BelegOeffnung::Offen, false},
        {"handed to accounting", [](Leihbeleg& t) { return t.leih("L-0002", {{s("auf_tgebucht"), QDateTime(QDate(2026, 3, 1), QTime(8, 0))}}); },
         BelegOeffnung::Offen, true},
        {"locked", [](Leihbeleg& t) { return t.leih("L-0003", {{s("auf_lsperre2"), true}}); }, BelegOeffnung::Offen, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frame::ScriptedMessageService m;
        SalesDocument doc(*db);
        const qint64 id = f.vorbereiten(*this);
        EXPECT_EQ(oeffnen(doc, id), f.ergebnis);
        EXPECT_EQ(m.shownTexts().contains(s("nicht gefunden")), f.ergebnis == BelegOeffnung::Fehlgeschlagen);
        if (f.ergebnis == BelegOeffnung::Offen) {
            EXPECT_EQ(doc.aufnid, id);
            EXPECT_EQ(doc.lreadonly, f.lesend);
            // Not a sales document form: the labour-leasing document opens here.
            EXPECT_EQ(doc.auftrag().value(s("auf_nstatus")).toInt(), 3011);
        }
    }
}

// The provisional number passes over numbers of other kind-3011 documents only; the first save
// stores the final number, a second save keeps it.
TEST_P(Leihbeleg, ProvisionalNumberAndFinalNumberAtTheFirstSave) {
    struct Fall {
        const char* name;
        int andereArt;  // kind of the document already holding L-0042; 0: none
        const char* vorschau;
    };
    const Fall faelle[] = {{"free", 0, "L-0042"}, {"taken by a kind-3011 document", 3011, "L-0043"}, {"taken by an order", 11, "L-0042"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db->exec(s("DELETE FROM auftrag"));
        range(s("AUE"), s("L-####"), 1, 9999, 41);
        if (f.andereArt)
            dokument(f.andereArt, {{s("auf_cfaufnr"), s("L-0042")}});
        SalesDocument doc(*db);
        ASSERT_EQ(oeffnen(doc, 0), BelegOeffnung::Offen);
        EXPECT_EQ(doc.auftrag().value(s("auf_cfaufnr")).toString().trimmed(), s(f.vorschau));
        EXPECT_EQ(doc.auftrag().value(s("auf_nstatus")).toInt(), 3011);
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftrag WHERE auf_nstatus = 3011")), f.andereArt == 3011 ? 1 : 0);
        doc.auftrag().setValue(s("auf_cbetreff"), db::Value(s("Montage Halle 3")));
        ASSERT_TRUE(sales::leasing::leihSpeichern(doc));
        const qint64 id = doc.aufnid;
        EXPECT_EQ(nummer(id), s(f.vorschau));
        doc.auftrag().setValue(s("auf_cbetreff"), db::Value(s("Montage Halle 4")));
        ASSERT_TRUE(sales::leasing::leihSpeichern(doc));
        EXPECT_EQ(nummer(id), s(f.vorschau));
        EXPECT_EQ(field("auftrag", "auf_cbetreff", "auf_nid", id).toString().trimmed(), s("Montage Halle 4"));
    }
}

// Another workstation stores the previewed number while the form is open: the first save does
// not store a second document under it but takes the next free number.
TEST_P(Leihbeleg, FinalNumberTakenMeanwhileMovesOn) {
    SalesDocument doc(*db);
    ASSERT_EQ(oeffnen(doc, 0), BelegOeffnung::Offen);
    ASSERT_EQ(doc.auftrag().value(s("auf_cfaufnr")).toString().trimmed(), s("L-0042"));
    std::unique_ptr<db::Database> andere = connect();
    insertKeyedRow(*andere, s("auftrag"), s("auf_nid"), {{s("auf_nstatus"), 3011}, {s("auf_cfaufnr"), s("L-0042")}, {s("auf_nust"), ust19}});
    ASSERT_TRUE(sales::leasing::leihSpeichern(doc));
    EXPECT_EQ(nummer(doc.aufnid), s("L-0043"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftrag WHERE auf_cfaufnr = 'L-0042'")), 1);
}

TEST_P(Leihbeleg, NewDocumentAddressBlocksAndOkWithoutVatRate) {
    insert("anschrift", "ans_nid", {{s("ans_nadrid"), kunde}, {s("ans_nstans"), 0}, {s("ans_mans"), s("Meyer GmbH\nPostfach 1")}});
    SalesDocument doc(*db);
    ASSERT_EQ(oeffnen(doc, 0), BelegOeffnung::Offen);
    // No invoice address: the postal block; no delivery address: the workplace stays empty.
    EXPECT_EQ(doc.auftrag().value(s("auf_mrans")).toString(), s("Meyer GmbH\nPostfach 1"));
    EXPECT_EQ(doc.auftrag().value(s("auf_mans")).toString(), QString());
    insert("anschrift", "ans_nid", {{s("ans_nadrid"), kunde}, {s("ans_nstans"), 1}, {s("ans_mans"), s("Meyer GmbH\nBuchhaltung")}});
    insert("anschrift", "ans_nid", {{s("ans_nadrid"), kunde}, {s("ans_nstans"), 2}, {s("ans_mans"), s("Werk Süd")}});
    sales::leasing::leihAnschrift(doc);
    EXPECT_EQ(doc.auftrag().value(s("auf_mrans")).toString(), s("Meyer GmbH\nBuchhaltung"));
    EXPECT_EQ(doc.auftrag().value(s("auf_mans")).toString(), s("Werk Süd"));

    doc.auftrag().setValue(s("auf_nust"), db::Value(qint64(0)));
    EXPECT_FALSE(sales::leasing::leihOk(doc));
    EXPECT_TRUE(gezeigt(s("Bitte geben Sie einen UST-Satz an")));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftrag")), 0);
    EXPECT_EQ(counter(s("AUE")), 41);
}

TEST_P(Leihbeleg, WorkerListLeavesOutWorkersWithoutPersonAndFilters) {
    const qint64 auf = leih("L-0001");
    werker(auf, "Anton Berg", "48.50");
    werker(auf, "Carla Dorn", "52");
    const qint64 weg = werker(auf, "Emil Falk");
    db->exec(s("DELETE FROM person WHERE per_nid = (SELECT adt_nperid FROM auftragdetail2 WHERE adt_nid = ?)"), {weg});
    werker(leih("L-0002"), "Gerd Holm");
    struct Fall {
        const char* filter;
        QStringList namen;
    };
    const Fall faelle[] = {{"", {s("Anton Berg"), s("Carla Dorn")}},
                           {"dorn", {s("Carla Dorn")}},
                           {"48,5", {s("Anton Berg")}},
                           {"normalstunden", {s("Anton Berg"), s("Carla Dorn")}},
                           {"Holm", {}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.filter);
        QStringList namen;
        for (const sales::leasing::Werker& w : sales::leasing::werkerliste(*db, auf, s(f.filter)))
            namen << w.werker;
        EXPECT_EQ(namen, f.namen);
    }
}

// A changed customer brings its VAT rate, terms and internal marks into the buffer.
TEST_P(Leihbeleg, CustomerChangeTakesTheCustomersValues) {
    const qint64 ust7 = ust(2, QDate(2020, 1, 1), "7");
    ust(2, QDate(2099, 1, 1), "5");  // not valid yet
    const qint64 term = insert("skonto", "sko_nid", {{s("sko_nsko1"), s("2")}, {s("sko_ntag1"), 10}, {s("sko_ntag"), 30}, {s("sko_mbem"), s("2 % in 10 Tagen")}});
    struct Fall {
        const char* name;
        QVariantMap adresse;
        QVariantMap beleg;   // the document before the change
        int antwort;         // to the overwrite question; 0: none expected
        qint64 ust;          // 0: the rate before
        const char* zahltext;
        bool intern;
        bool gesperrtGemeldet;
    };
    const Fall faelle[] = {
        {"VAT kind 2 with a term", {{s("adr_numsart"), 2}, {s("adr_nskoid1"), term}}, {}, 0, 0, "2 % in 10 Tagen", false, false},
        {"no term, empty payment text: terms cleared without a question", {{s("adr_numsart"), 0}}, {{s("auf_nnetto"), 14}}, 0, -1, "", false, false},
        {"existing terms kept on No", {{s("adr_nskoid1"), term}}, {{s("auf_mzahltxt"), s("sofort")}}, frame::ResultNo, -1, "sofort", false, false},
        {"internal and blocked", {{s("adr_lintern"), true}, {s("adr_lsperre"), true}, {s("adr_msperre"), s("Mahnstufe 3")}}, {}, 0, -1, "", true, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        frame::ScriptedMessageService m;
        if (f.antwort)
            m.answerMessage(f.antwort);
        QVariantMap a = f.adresse;
        const qint64 neu = adresse("NEU", a);
        SalesDocument doc(*db);
        ASSERT_EQ(oeffnen(doc, leih("L-0001", f.beleg)), BelegOeffnung::Offen);
        const qint64 vorher = doc.auftrag().value(s("auf_nust")).toInt();
        doc.auftrag().setValue(s("auf_nadrid"), db::Value(neu));
        sales::leasing::kundeGewechselt(doc);
        EXPECT_EQ(doc.auftrag().value(s("auf_nust")).toInt(), f.ust == 0 ? ust7 : vorher);
        EXPECT_EQ(doc.auftrag().value(s("auf_mzahltxt")).toString(), s(f.zahltext));
        if (QString(s(f.zahltext)).isEmpty()) {
            EXPECT_EQ(doc.auftrag().value(s("auf_nnetto")).toInt(), 0);
        }
        EXPECT_EQ(doc.auftrag().value(s("auf_lintern")).toBool(), f.intern);
        EXPECT_EQ(m.shownTexts().contains(s("Kunde ist gesperrt\nMahnstufe 3")), f.gesperrtGemeldet);
        EXPECT_EQ(m.shownTexts().contains(s("Möchten Sie die bisherigen Zahlungs- und Lieferbedingungen überschreiben")), f.antwort != 0);
        db->exec(s("DELETE FROM auftrag"));
    }
}

TEST_P(Leihbeleg, HeaderDateIntoPositionsOnlyWhenThereArePositions) {
    const qint64 auf = leih("L-0001");
    werker(auf, "Anton Berg");
    SalesDocument doc(*db);
    ASSERT_EQ(oeffnen(doc, auf), BelegOeffnung::Offen);
    doc.auftrag().setValue(s("auf_dldate"), db::Value(QDate(2026, 4, 1)));
    {
        frame::ScriptedMessageService m;
        EXPECT_FALSE(sales::leasing::inPositionen(doc, "auf_dldate"));
        EXPECT_TRUE(m.shownTexts().isEmpty());
    }
    const qint64 pos = position(auf, "10", "1");
    frame::ScriptedMessageService m;
    m.answerMessage(frame::ResultYes);
    EXPECT_TRUE(sales::leasing::inPositionen(doc, "auf_dldate"));
    EXPECT_TRUE(m.shownTexts().contains(s("Soll das geänderte Datum in alle Positionen übernommen werden ?")));
    EXPECT_EQ(field("auftragdetail", "adt_dldate", "adt_nid", pos).toDate(), QDate(2026, 4, 1));
}

INSTANTIATE_TEST_SUITE_P(Engines, Leihbeleg, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
