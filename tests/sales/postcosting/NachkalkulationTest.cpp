#include "sales/postcosting/Belegfamilie.h"
#include "sales/postcosting/Preisuebernahme.h"
#include "tests/sales/postcosting/NachkalkTenant.h"

namespace mivo::test {
namespace {

namespace nk = sales::postcosting;

class Nachkalkulation : public NachkalkTenant {
public:
    // An order with a value; its buffered row is what the page writes into.
    void auftrag(QVariantMap v = {}) {
        if (!v.contains(s("auf_nwert")))
            v.insert(s("auf_nwert"), s("600"));
        auf = dokument(11, std::move(v));
    }
    nk::Nachkalkulation& seite() {
        doc = geoeffnet(auf);
        page = std::make_unique<nk::Nachkalkulation>(doc->session());
        page->setNaufid(auf);
        return *page;
    }
    QString gepuffert(const char* feld) { return doc->auftrag().value(s(feld)).toDecimal().toString(2); }
    int zeileVon(qint64 adt) const {
        for (int i = 0; i < int(page->positionen().size()); ++i)
            if (page->positionen()[std::size_t(i)].nid == adt)
                return i;
        return -1;
    }

    qint64 auf = 0;
    std::unique_ptr<sales::SalesDocument> doc;
    std::unique_ptr<nk::Nachkalkulation> page;
};

nk::Zeitzeile zeit(const char* werker, const QDate& tag, const char* stunden) {
    nk::Zeitzeile z;
    z.werker = s(werker);
    z.datum = tag;
    z.istzeit = d(stunden);
    z.stundensatz = d("50");
    return z;
}

// The margin figures go into the buffered document row only for the whole document over the
// whole time without a search; the first computation never filters, a later one passes the
// search text literally; the store waits for the host's save.
TEST_P(Nachkalkulation, MarginFiguresAreStoredOnlyForTheWholeDocumentUnfiltered) {
    auftrag();
    antworten[0].summen.nistmat = d("300");
    antworten[0].summen.nistlohn = d("200");
    antworten[0].summen.nistzeit = d("4.005");
    antworten[0].curplanung = {zeit("Huber", QDate(2026, 3, 2), "4")};
    struct Fall {
        const char* name;
        QString suchtext;
        QDate von, bis;
        bool gespeichert;
    };
    const std::vector<Fall> faelle = {
        {"whole time, no search", {}, {}, {}, true},
        {"a search text", s("hub%"), {}, {}, false},
        {"a period", {}, QDate(2026, 1, 1), QDate(2026, 6, 30), false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        nk::Nachkalkulation& p = seite();
        ASSERT_TRUE(p.aktualisieren());  // the first computation has no time lines to filter yet
        doc->auftrag().setValue(s("auf_nkalk"), db::Value(d("0")));
        p.suchtext = f.suchtext;
        ASSERT_TRUE(p.aktualisieren(f.von, f.bis));
        EXPECT_EQ(p.gespeichert(), f.gespeichert);
        EXPECT_EQ(gepuffert("auf_nkalk"), f.gespeichert ? s("20.00") : s("0.00"));
        if (!f.suchtext.isEmpty()) {
            ASSERT_TRUE(aufrufe.back().filter);
            EXPECT_EQ(aufrufe.back().filter->text(), s("hub%"));
            EXPECT_TRUE(p.ergebnis().curplanung.empty());  // "%" is no wildcard
        }
        EXPECT_FALSE(aufrufe.front().filter);
        aufrufe.clear();
    }
    seite().aktualisieren();
    EXPECT_EQ(gepuffert("auf_nkalk2"), s("100.00"));
    EXPECT_EQ(gepuffert("auf_nherst"), s("500.00"));
    EXPECT_EQ(gepuffert("auf_nistzeit"), s("4.01"));
    // Buffered only: the stored row is as before until the host saves.
    EXPECT_EQ(amount("auftrag", "auf_nkalk", "auf_nid", auf), s("0.00"));
}

// 1.255 booked hours show as 75.6 minutes (the hours rounded first); the document keeps hours.
TEST_P(Nachkalkulation, MinutesModeShowsRoundedHoursAndStoresHours) {
    auftrag();
    antworten[0].summen.nistzeit = d("1.255");
    nk::Nachkalkulation& p = seite();
    p.minuten = true;
    ASSERT_TRUE(p.aktualisieren());
    EXPECT_EQ(p.zahlen().istzeit, d("75.6"));
    EXPECT_EQ(gepuffert("auf_nistzeit"), s("1.26"));
}

// A done order whose family has invoices of 900 and credit notes of 100 reckons against 800;
// with one of its positions chosen, against that position's value, and nothing is stored.
TEST_P(Nachkalkulation, DoneOrderReckonsAgainstInvoicesLessCreditNotes) {
    auftrag({{s("auf_nwert"), s("1000")}, {s("auf_lber"), true}, {s("auf_cfaufnr"), s("A-7")}});
    const qint64 pos = position(auf, "150", "2", {{s("adt_npos"), s("1")}});
    const qint64 rechnung = dokument(13, {{s("auf_ndach"), auf}, {s("auf_nwertv"), s("900")}});
    dokument(51, {{s("auf_ndach"), rechnung}, {s("auf_nwertv"), s("100")}});
    dokument(14, {{s("auf_ndach"), auf}, {s("auf_nwertv"), s("70")}});
    dokument(14, {{s("auf_ndach"), auf}, {s("auf_nwertv"), s("30")}, {s("auf_lber"), true}});
    const qint64 fremd = dokument(13, {{s("auf_nwertv"), s("5000")}});  // another family
    // An invoice of the family opens the same figures through the project number.
    const qint64 projektRechnung = dokument(13, {{s("auf_cprojnr"), s("A-7")}});
    antworten[0].summen.nistmat = d("500");
    antworten[pos].summen.nistmat = d("100");

    nk::Nachkalkulation& p = seite();
    const nk::Familienwerte f = nk::familienwerte(doc->session(), auf);
    EXPECT_EQ(f.rechnungen, d("900"));
    EXPECT_EQ(f.gutschriften, d("100"));
    EXPECT_EQ(f.offeneLieferscheine, d("70"));
    EXPECT_EQ(nk::familienwerte(doc->session(), projektRechnung).auftrag, auf);
    EXPECT_EQ(nk::familienwerte(doc->session(), fremd).auftrag, 0);
    p.rechnungen = f.rechnungen;
    p.gutschriften = f.gutschriften;
    p.sumRg = f.sumRg();
    ASSERT_TRUE(p.aktualisieren());
    EXPECT_EQ(p.zahlen().erloes2, d("800"));
    EXPECT_EQ(p.zahlen().rest, d("300"));

    doc->auftrag().setValue(s("auf_nkalk"), db::Value(d("0")));
    p.waehlen(zeileVon(pos));
    ASSERT_TRUE(p.aktualisieren());
    EXPECT_EQ(p.zahlen().erloes2, d("300"));
    EXPECT_EQ(gepuffert("auf_nkalk"), s("0.00"));
    EXPECT_EQ(doc->cursor(sales::SalesDocument::kPositionen).id(), pos);  // the row pointer follows
}

// A position's price already holds the document's discount: its revenue is its line total as
// the totals count it, not reduced by the discount a second time.
TEST_P(Nachkalkulation, PositionRevenueIsItsLineTotal) {
    auftrag({{s("auf_nrab"), s("10")}});
    const qint64 pos = position(auf, "90", "2", {{s("adt_npos"), s("1")}});
    nk::Nachkalkulation& p = seite();
    p.setNposid(pos);
    ASSERT_TRUE(p.aktualisieren());
    EXPECT_EQ(p.zahlen().erloes, d("180"));
}

// The list: "*Alle*" first, then the positions that are not cancelled in text order.
TEST_P(Nachkalkulation, PositionListInTextOrderWithoutCancelled) {
    auftrag();
    for (const char* nr : {"2", "10", "1.1", "1"})
        position(auf, "1", "1", {{s("adt_npos"), s(nr)}});
    position(auf, "1", "1", {{s("adt_npos"), s("3")}, {s("adt_lstorno"), true}});
    QStringList nummern;
    for (const nk::Listenposition& l : seite().positionen())
        nummern << l.npos.trimmed();
    EXPECT_EQ(nummern, (QStringList{s("*Alle*"), s("1"), s("1.1"), s("10"), s("2")}));
    EXPECT_EQ(seite().positionen().front().npos.size(), 20);
}

// 4 pieces whose own actual production costs come to 400 with a sales surcharge of 10 % get
// 110.00 in both prices, committed at once; a position of quantity 0 keeps its price. An order
// with a single position counts that position's costs once, through the whole order's figures.
TEST_P(Nachkalkulation, PriceTransferWritesThePostCostedUnitPrice) {
    struct Fall {
        const char* name;
        bool zweitePosition;
        const char* ganzerAuftrag;  // actual costs of the whole order, the position's included
    };
    for (const Fall& f : {Fall{"several positions", true, "700"}, Fall{"one position", false, "400"}}) {
        SCOPED_TRACE(f.name);
        auftrag({{s("auf_nvkz"), s("10")}});
        const qint64 p1 = position(auf, "1", "4", {{s("adt_npos"), s("1")}, {s("adt_nvko"), s("1")}});
        const qint64 p2 = f.zweitePosition ? position(auf, "7", "0", {{s("adt_npos"), s("2")}}) : 0;
        antworten.clear();
        antworten[p1].summen.nistmat = d("400");
        antworten[0].summen.nistmat = d(f.ganzerAuftrag);
        nk::Nachkalkulation& p = seite();
        int awert = 0;
        bool geaendert = false;
        const int gesetzt = nk::preisUebernehmen(p, {[&] { ++awert; }, [&] { geaendert = true; }, {}});
        EXPECT_EQ(gesetzt, 1);
        EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", p1), s("110.00"));
        EXPECT_EQ(amount("auftragdetail", "adt_nvko", "adt_nid", p1), s("110.00"));
        if (p2 != 0) {
            EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", p2), s("7.00"));
        }
        EXPECT_EQ(awert, 1);
        EXPECT_TRUE(geaendert);
        EXPECT_EQ(p.gewaehlt(), 0);  // the chosen row again
    }
}

// Without the routine the page says so and writes nothing.
TEST_P(Nachkalkulation, WithoutTheRoutineNothingIsComputedOrStored) {
    auftrag();
    nk::setNachkalkDienste({});
    nk::Nachkalkulation& p = seite();
    EXPECT_FALSE(p.aktualisieren());
    EXPECT_EQ(p.meldung(), s("Die Nachkalkulation ist nicht verfügbar."));
    EXPECT_FALSE(doc->auftrag().hasPendingChanges());
    EXPECT_EQ(nk::preisUebernehmen(p, {}), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, Nachkalkulation, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
