/*
 * Checks the conditions page's rules against seeded payment terms, currencies and shipping
 * methods: taking over a term's values, taking over a currency factor, and building and opening a
 * tracking link. The cases with a database store a document, open it through the fixture and then
 * work on its header row in the buffer, so they compare buffered values without a commit. The
 * fixture seeds two payment terms before each of them, and they run once per engine in engines().
 * The link builder is checked as a plain function without a tenant. The opening test replaces the
 * shared URL opener and sets an empty one at its end.
 */
#include "tests/sales/panels/KonditionenTenant.h"

#include "frame/procs/WebLinks.h"
#include "sales/panels/Konditionen.h"

namespace mivo::test {
namespace {

namespace panels = sales::panels;

class KonditionenTest : public KonditionenTenant {
protected:
    void SetUp() override {
        KonditionenTenant::SetUp();
        a = zahlungsziel("14 Tage 2 %", "2", 14, "1", 21, 30, "A: 14 Tage 2 %, 30 Tage netto");
        b = zahlungsziel("8 Tage 3 %", "3", 8, "0", 0, 14, "B: 8 Tage 3 %, 14 Tage netto");
        // Only term a gets a text in language 2. Its wording differs from the term's own text, so
        // a result shows which of the two rows was read.
        insert("skontolng", "sks_nid", {{s("sks_nskoid"), a}, {s("sks_nsprid"), 2}, {s("sks_mtxt"), s("A: 14 days 2 %")}});
    }

public:
    // The header fields a takeover may change, compared as one value through the defaulted ==, so
    // a single stray field fails the case.
    struct Werte {
        QString sko, tag, sko2, tag2, netto, text;
        qint64 link = 0;
        bool operator==(const Werte&) const = default;
    };
    // Reads the buffered header, not the table. All numbers are rendered with two decimals, day
    // counts too, so 14 days must be expected as "14.00".
    Werte werte(sales::SalesDocument& doc) {
        db::Cursor& c = doc.auftrag();
        const auto z = [&](const char* f) { return c.value(s(f)).toDecimal().toString(2); };
        return {z("auf_nsko"), z("auf_nsktag"), z("auf_nsko2"), z("auf_nsktag2"), z("auf_nnetto"), c.value(s("auf_mzahltxt")).toString(),
                c.value(s("auf_nskonid")).toInt()};
    }
    qint64 a = 0, b = 0;
};

// The lookup takes the chosen term's values and its text in the document language; the picker
// takes the picked term's values and own text, and the document's link goes with them.
TEST_P(KonditionenTest, PaymentTermTakeOver) {
    const Werte vonA{s("2.00"), s("14.00"), s("1.00"), s("21.00"), s("30.00"), s("A: 14 Tage 2 %, 30 Tage netto"), 0};
    const Werte vonB{s("3.00"), s("8.00"), s("0.00"), s("0.00"), s("14.00"), s("B: 8 Tage 3 %, 14 Tage netto"), 0};
    // What a term id without a row leaves behind: zeros and no text. The link is expected
    // separately and keeps the unknown id 999.
    const Werte leer{s("0.00"), s("0.00"), s("0.00"), s("0.00"), s("0.00"), QString(), 0};
    struct Fall {
        const char* name;
        bool picker;
        qint64 vorher;  // the document's link before
        qint64 gewaehlt;
        qint64 sprache;
        Werte erwartet;
        qint64 link;
    };
    // The lookup in language 2 changes nothing but the text; the rates and days remain those of
    // term a.
    Werte englischA = vonA;
    englischA.text = s("A: 14 days 2 %");
    const std::vector<Fall> faelle = {
        {"lookup", false, 0, a, 1, vonA, a},
        {"lookup in a language with its own text", false, 0, a, 2, englischA, a},
        {"lookup of a term that is gone", false, 0, 999, 1, leer, 999},
        {"picker", true, a, b, 1, vonB, b},
        {"picker keeps the term's own text in any language", true, b, a, 2, vonA, a},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The old text "alt" is stored first, so each case also shows that the text is replaced,
        // even by an empty one.
        auto doc = oeffnen(belegMitZusatz(sales::belegart::kAuftrag,
                                          {{s("auf_nskonid"), f.vorher}, {s("auf_nsprid"), f.sprache}, {s("auf_mzahltxt"), s("alt")}}));
        // The picker is handed the id and has to write the link itself; the lookup expects the
        // link to be in the header already.
        if (f.picker) {
            panels::zahlungszielGewaehlt(*doc, f.gewaehlt);
        } else {
            doc->auftrag().setValue(s("auf_nskonid"), db::Value(f.gewaehlt));
            panels::zahlungszielUebernehmen(*doc);
        }
        Werte w = f.erwartet;
        w.link = f.link;
        EXPECT_EQ(werte(*doc), w) << werte(*doc).text.toStdString();
    }
}

TEST_P(KonditionenTest, CurrencyFactor) {
    const qint64 usd = insert("waehrung", "wae_nid", {{s("wae_ckbez"), s("USD")}, {s("wae_nfaktor"), s("1.085432")}});
    auto doc = oeffnen(belegMitZusatz(sales::belegart::kAuftrag, {{s("auf_nfaktor"), s("1")}}));
    doc->auftrag().setValue(s("auf_nwaeid"), db::Value(usd));
    EXPECT_TRUE(panels::waehrungUebernehmen(*doc));
    EXPECT_EQ(doc->auftrag().value(s("auf_nfaktor")).toDecimal().toString(6), s("1.085432"));
    // No currency is seeded under this id: the call returns false and the factor of the previous
    // currency stays, rather than falling to 0.
    doc->auftrag().setValue(s("auf_nwaeid"), db::Value(qint64(4711)));
    EXPECT_FALSE(panels::waehrungUebernehmen(*doc));
    EXPECT_EQ(doc->auftrag().value(s("auf_nfaktor")).toDecimal().toString(6), s("1.085432"));
}

TEST(Trackinglink, SchemeOnlyWhereMissing) {
    struct Fall {
        const char* vorlage;
        const char* adresse;
    };
    const std::vector<Fall> faelle = {
        {"www.paket.example/track?nr=<<trackno>>", "http://www.paket.example/track?nr=1Z99"},
        {" https://paket.example/<<trackno>>/status ", "https://paket.example/1Z99/status"},
        {"HTTP://paket.example/?id=<<trackno>>", "HTTP://paket.example/?id=1Z99"},
        {"Https://paket.example/?id=<<trackno>>", "Https://paket.example/?id=1Z99"},
        {"paket.example/verfolgen", "http://paket.example/verfolgen"},
        {"weiter.example/?u=http://paket.example/<<trackno>>", "weiter.example/?u=http://paket.example/1Z99"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(panels::trackingAdresse(s(f.vorlage), s(" 1Z99 ")), s(f.adresse)) << f.vorlage;
}

// The button needs both a tracking number and a template of the document's shipping method.
TEST_P(KonditionenTest, TrackingButtonAndOpening) {
    QList<QUrl> geoeffnet;
    frame::setUrlOpener([&](const QUrl& u) {
        geoeffnet << u;
        return true;
    });
    const qint64 mitVorlage = insert("versandart", "vsd_nid", {{s("vsd_cbez"), s("Paket")}, {s("vsd_mweb"), s("paket.example/?n=<<trackno>>")}});
    const qint64 ohne = insert("versandart", "vsd_nid", {{s("vsd_cbez"), s("Abholung")}});
    struct Fall {
        qint64 versand;
        const char* nummer;
        bool moeglich;
    };
    // Only the first row has both parts. A number of two blanks counts as none, and shipping id 0
    // stands for a document without a method.
    for (const Fall& f : {Fall{mitVorlage, "4711", true}, Fall{mitVorlage, "  ", false}, Fall{ohne, "4711", false}, Fall{0, "4711", false}}) {
        SCOPED_TRACE(testing::Message() << f.versand << " '" << f.nummer << "'");
        auto doc = oeffnen(belegMitZusatz(sales::belegart::kLieferschein, {{s("auf_nvsdid"), f.versand}, {s("auf_ctrack"), s(f.nummer)}}));
        EXPECT_EQ(panels::trackingMoeglich(*doc), f.moeglich);
        EXPECT_EQ(panels::sendungVerfolgen(*doc), f.moeglich);
    }
    // Four documents went through sendungVerfolgen, but one address arrived: a refused call must
    // not reach the opener at all.
    ASSERT_EQ(geoeffnet.size(), 1);
    EXPECT_EQ(geoeffnet.front().toString(), s("http://paket.example/?n=4711"));
    frame::setUrlOpener({});
}

INSTANTIATE_TEST_SUITE_P(Engines, KonditionenTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
