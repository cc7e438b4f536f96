/*
 * Checks the closing steps of post-costing: surcharges, totals, the order of the detail lists, and
 * the margin written back to the order. The first two tests call zuschlaegeUndSummen() on sums and
 * lines filled by hand and need no database. The others store orders with bookings and invoices,
 * run nachkalkSpeichern() or nachkalk(), and compare the result or the order's stored fields.
 * Their basic order always costs 400.00, so each expected margin follows from the value it is
 * measured against.
 */
#include "KostenTenant.h"

#include "platform/db/Cursor.h"
#include "production/costing/NachkalkZuschlaege.h"

using namespace mivo;
using mivo::test::dz;
using mivo::test::KostenTenant;
using mivo::test::t;
namespace pc = mivo::production::costing;
namespace nk = mivo::sales::postcosting;

namespace {

// Sets only the two percentages the closing step is tested with, the surcharge on the cost kinds
// and the one on the total; everything else keeps its default.
pc::Kostenbeleg belegMit(const char* matauf, const char* vkz = "0") {
    pc::Kostenbeleg b;
    b.nmatauf = dz(matauf);
    b.nvkz = dz(vkz);
    return b;
}

// Each actual cost kind but labour gets the order surcharge, each a line of its own when it is
// not 0; the material before it and the part of the laser cost centre are kept apart.
TEST(NachkalkZuschlaege, SurchargeRoundsAndLines) {
    // nistmat2 is a part of nistmat, not an addition to it, so the total is 1100 + 200 = 1300 and
    // not 1600. The second percentage applies to that total, surcharge included: 5 % of 1300 = 65.
    nk::Summen s;
    s.nistmat = dz("1000.00");
    s.nistmat2 = dz("300.00");
    s.nistlohn = dz("200.00");
    std::vector<nk::Kostenzeile> details, geliefert;
    const QDate ende(2026, 3, 31);
    pc::zuschlaegeUndSummen(belegMit("10", "5"), ende, s, details, geliefert);
    // Only material yields a line: labour gets no surcharge, the other kinds are 0, and the 30 on
    // the partial material go into nistmatzu2 without a line.
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(details[0].wert, dz("100.00"));
    EXPECT_EQ(details[0].text, t("Zuschlag auf Material 10,00 %"));
    EXPECT_EQ(details[0].vorgang, t("Zuschläge"));
    // The supplier of a surcharge line is a single no-break space, not an empty text.
    EXPECT_EQ(details[0].lieferant, QString(QChar(0xA0)));
    EXPECT_EQ(details[0].datum, ende);
    EXPECT_EQ(details[0].art, 1);
    EXPECT_EQ(s.nistmat, dz("1100"));
    EXPECT_EQ(s.nistmatohnemgk, dz("1000"));
    EXPECT_EQ(s.nistmatzu2, dz("30"));
    EXPECT_EQ(s.nistmatohnemgk2, dz("300"));
    // The partial material itself stays at 300, whereas nistmat now includes its surcharge.
    EXPECT_EQ(s.nistmat2, dz("300"));
    EXPECT_EQ(s.nistlohn, dz("200"));
    EXPECT_EQ(s.nkostgesamt, dz("1300"));
    EXPECT_EQ(s.nkostgesamt2, dz("1300"));
    EXPECT_EQ(s.nvkz, dz("65"));

    // With all five kinds at 100, the lines must come in this fixed order, and each sum grows to
    // 105.
    nk::Summen alle;
    alle.nistmat = alle.nistfremd = alle.nistmasch = alle.nistrueck = alle.nistsonst = dz("100");
    // The function keeps the lines it finds in the list, so the one from the first round has to
    // go.
    details.clear();
    pc::zuschlaegeUndSummen(belegMit("5"), ende, alle, details, geliefert);
    QStringList texte;
    for (const auto& z : details)
        texte << z.text;
    EXPECT_EQ(texte, (QStringList{t("Zuschlag auf Material 5,00 %"), t("Zuschlag auf Fremdleistungen 5,00 %"),
                                  t("Zuschlag auf Maschinenkosten 5,00 %"), t("Zuschlag auf Rückstellungen 5,00 %"),
                                  t("Zuschlag auf sonstige Kosten 5,00 %")}));
    EXPECT_EQ(alle.nistrueck, dz("105"));

    // At 0 % there is no line at all, not one worth 0.
    nk::Summen ohne;
    ohne.nistmat = dz("1000");
    details.clear();
    pc::zuschlaegeUndSummen(belegMit("0"), ende, ohne, details, geliefert);
    EXPECT_TRUE(details.empty());
    EXPECT_EQ(ohne.nistmat, dz("1000"));
}

// The detail lists stand in German order of the supplier (umlauts with their base letter), then
// of the process.
TEST(NachkalkZuschlaege, DetailListsInGermanOrder) {
    auto zeile = [](const char* lieferant, const char* vorgang) {
        nk::Kostenzeile k;
        k.lieferant = t(lieferant);
        k.vorgang = t(vorgang);
        return k;
    };
    // Plain character codes would put "bauer" and "Äpfel KG" behind "Zander". The two lines of
    // bauer show the second key: Bestellung comes before Rechnung.
    std::vector<nk::Kostenzeile> details{zeile("Zander", "Bestellung"), zeile("bauer", "Rechnung"), zeile("Äpfel KG", "Rechnung"),
                                         zeile("bauer", "Bestellung")};
    // Ö sorts as O, so the third letters decide between Otto and Özdemir, and both stand before
    // Zander.
    std::vector<nk::Kostenzeile> geliefert{zeile("Zander", ""), zeile("Özdemir", ""), zeile("Otto", "")};
    nk::Summen s;
    // The surcharge of 0 adds no line that would mix with those to be sorted.
    pc::zuschlaegeUndSummen(belegMit("0"), {}, s, details, geliefert);
    QStringList folge;
    for (const auto& z : details)
        folge << z.lieferant + QLatin1Char('/') + z.vorgang;
    EXPECT_EQ(folge, (QStringList{t("Äpfel KG/Rechnung"), t("bauer/Bestellung"), t("bauer/Rechnung"), t("Zander/Bestellung")}));
    EXPECT_EQ(geliefert[0].lieferant, t("Otto"));
    EXPECT_EQ(geliefert[1].lieferant, t("Özdemir"));
}

// Supplies orders with fixed actual costs and the invoices made from them. The helpers are public
// because the case tables reach them through lambdas that take the fixture as a parameter.
class NachkalkRueckschrieb : public KostenTenant {
protected:
    void SetUp() override {
        KostenTenant::SetUp();
        arb = schritt("Montage", 40);
        per = werker("Meyer");
    }

public:
    // An order with 10 booked hours at 40.00: actual costs 400.00.
    qint64 auftrag(QVariantMap mehr = {}) {
        // The wage option is forced to 2, so the step's 40 applies and 10 hours cost 400 whatever
        // the caller passes. The status is only a default, which lets cases build an offer (10) or
        // a Vorgang (1111) with the same costs.
        mehr[t("auf_nnkstatus")] = 2;
        if (!mehr.contains(t("auf_nstatus")))
            mehr[t("auf_nstatus")] = 11;
        const qint64 auf = insert("auftrag", "auf_nid", mehr);
        buchung(per, arb, auf, 0, tag, 10);
        return auf;
    }
    // An invoice line worth menge × vk; internal and cancelled ones must not count towards the
    // invoiced value.
    struct Zeile {
        double menge, vk;
        bool intern = false, storno = false;
    };
    // Ties the new document to `von` through auf_ndach, the link by which the invoiced value is
    // found. Kind 13 is an invoice, kind 51 a credit note.
    qint64 rechnung(qint64 von, int kind, const std::vector<Zeile>& zeilen, QVariantMap mehr = {}) {
        mehr[t("auf_ndach")] = von;
        const qint64 r = beleg(kind, mehr);
        for (const Zeile& z : zeilen)
            position(r, "1", z.menge, {{t("adt_nvk"), z.vk}, {t("adt_lintpos"), z.intern}, {t("adt_lstorno"), z.storno}});
        return r;
    }
    // Reads the column straight from the database, past any session's buffer, so it shows only
    // what has really been stored.
    QVariant feld(qint64 auf, const char* f) { return db->scalar(t("SELECT %1 FROM auftrag WHERE auf_nid = ?").arg(t(f)), {auf}); }
    qint64 arb = 0, per = 0;
};

// The margin against the order value, the pre-calculated value or the invoiced value, written
// with the production costs and the booked hours by the batch's save.
TEST_P(NachkalkRueckschrieb, MarginAgainstTheRightValue) {
    // `nkalk2` is the margin as an amount, value less costs, and `nkalk` the same as a percentage
    // of the costs: for 500 against 400 that is 100 and 25. `nvwert` is the pre-calculated value,
    // which is other than 0 only where the order has no value of its own.
    struct Fall {
        const char* name;
        std::function<qint64(NachkalkRueckschrieb&)> auftrag;
        const char* nkalk;
        const char* nkalk2;
        const char* nvwert;
    };
    const std::vector<Fall> faelle = {
        {"Wert 500", [](auto& f) { return f.auftrag({{t("auf_nwert"), 500}}); }, "25", "100", "0"},
        {"ohne Wert: Soll 500 und Transport 20",
         [](auto& f) {
             // Without auf_nwert the planned 500 and the transport of 20 form the value: 520 - 400
             // = 120, which is 30 % of 400.
             const qint64 a = f.auftrag({{t("auf_ntk"), 20}});
             f.sollzeit(f.kalkulation(f.position(a, "1")), f.arb, 60, 0, 500);
             return a;
         },
         "30", "120", "520"},
        {"Wert 800", [](auto& f) { return f.auftrag({{t("auf_nwert"), 800}}); }, "100", "400", "0"},
        {"erledigt: Rechnungen 900, Gutschriften 100",
         [](auto& f) {
             // Once auf_lber is set, invoices less credit notes replace the order's own 500: 900 -
             // 100 = 800.
             const qint64 a = f.auftrag({{t("auf_nwert"), 500}, {t("auf_lber"), true}});
             f.rechnung(a, 13, {{1, 900}});
             f.rechnung(a, 51, {{1, 100}});
             return a;
         },
         "100", "400", "0"},
        {"nicht erledigt: eigener Wert",
         [](auto& f) {
             // The same invoice without auf_lber changes nothing; the order's 500 still counts.
             const qint64 a = f.auftrag({{t("auf_nwert"), 500}});
             f.rechnung(a, 13, {{1, 900}});
             return a;
         },
         "25", "100", "0"},
        {"Festpreis zählt mit seinem Wert, interne und stornierte Positionen nicht",
         [](auto& f) {
             const qint64 a = f.auftrag({{t("auf_nwert"), 500}, {t("auf_lber"), true}});
             // A fixed-price invoice counts with its auf_nwert of 1000, not with its line of 1200.
             // From the next one only the 200 remain, less 10 % discount = 180. Together 1180 -
             // 400 = 780.
             f.rechnung(a, 13, {{1, 1200}}, {{t("auf_lfestpreis"), true}, {t("auf_nwert"), 1000}});
             f.rechnung(a, 13, {{1, 200}, {1, 50, true}, {1, 70, false, true}}, {{t("auf_nrab"), 10}});
             return a;
         },
         "195", "780", "0"},
        {"Abschlagsrechnung ohne ar_kumuliert",
         [](auto& f) {
             // The part invoice (auf_nrgtyp 3) and the following invoice add up: 300 + 600 = 900.
             const qint64 a = f.auftrag({{t("auf_nwert"), 500}, {t("auf_lber"), true}});
             f.rechnung(a, 13, {{1, 300}}, {{t("auf_nrgtyp"), 3}});
             f.rechnung(a, 13, {{1, 600}});
             return a;
         },
         "125", "500", "0"},
        {"Abschlagsrechnung mit ar_kumuliert",
         [](auto& f) {
             // With the setting on, the 300 of the part invoice are left out and only 600 count, a
             // margin of 200.
             f.setting("ar_kumuliert", "1");
             const qint64 a = f.auftrag({{t("auf_nwert"), 500}, {t("auf_lber"), true}});
             f.rechnung(a, 13, {{1, 300}}, {{t("auf_nrgtyp"), 3}});
             f.rechnung(a, 13, {{1, 600}});
             return a;
         },
         "50", "200", "0"},
        // The offer and its order are both in the family; their common invoice counts once.
        {"Rechnung in zwei Familien einmal",
         [](auto& f) {
             const qint64 angebot = f.auftrag({{t("auf_nstatus"), 10}, {t("auf_lber"), true}, {t("auf_nwert"), 500}});
             // Made with beleg(), not auftrag(), so that it brings no bookings and the costs stay
             // at 400. Counted twice, the invoice would give 1800 and a margin of 1400.
             const qint64 a = f.beleg(11, {{t("auf_ndach"), angebot}});
             f.rechnung(a, 13, {{1, 900}});
             return angebot;
         },
         "125", "500", "0"},
        {"Vorgang: Rechnungen seiner Aufträge",
         [](auto& f) {
             // A Vorgang finds its orders by auf_cvorgang, not by auf_ndach. The number must match
             // as a whole: V-10 begins with V-1, yet its 5000 must stay out.
             const qint64 fall = f.auftrag({{t("auf_nstatus"), 1111}, {t("auf_cvorgang"), t("V-1")}, {t("auf_nwert"), 500}});
             f.rechnung(f.beleg(11, {{t("auf_cvorgang"), t("V-1")}}), 13, {{1, 700}});
             f.rechnung(f.beleg(11, {{t("auf_cvorgang"), t("V-10")}}), 13, {{1, 5000}});
             return fall;
         },
         "75", "300", "0"},
        {"Vorgang ohne Nummer: eigener Wert",
         [](auto& f) {
             // An empty number must not match the order that has none either, or its invoice of
             // 700 would replace the 500.
             const qint64 fall = f.auftrag({{t("auf_nstatus"), 1111}, {t("auf_nwert"), 500}});
             f.rechnung(f.beleg(11), 13, {{1, 700}});
             return fall;
         },
         "25", "100", "0"},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        const qint64 a = fall.auftrag(*this);
        // An empty text means success; otherwise the call returns the reason.
        ASSERT_EQ(production::costing::nachkalkSpeichern(*session(), a), QString());
        EXPECT_EQ(db::storedDecimal(feld(a, "auf_nkalk")), dz(fall.nkalk));
        EXPECT_EQ(db::storedDecimal(feld(a, "auf_nkalk2")), dz(fall.nkalk2));
        // Production costs and hours are the same in every case, since only the value compared
        // with them varies.
        EXPECT_EQ(db::storedDecimal(feld(a, "auf_nherst")), dz("400"));
        EXPECT_EQ(db::storedDecimal(feld(a, "auf_nvwert")), dz(fall.nvwert));
        EXPECT_EQ(db::storedDecimal(feld(a, "auf_nistzeit")), dz("10"));
        // The cases share one database, so the switch is put back before the next one.
        setting("ar_kumuliert", "0");
    }
}

// The order-level values come from the caller's buffered order record, as the user typed them
// on the page before saving.
TEST_P(NachkalkRueckschrieb, OrderValuesComeFromTheCallersBuffer) {
    const qint64 a = auftrag({{t("auf_nvkz"), 5}});
    auto s = session();
    db::Cursor& c = s->openTable(t("auftrag"), t("auftrag"), db::OpenSpec::byKey(t("auf_nid"), a));
    // Changed in the buffer only and never committed. nachkalk() runs in the same session and must
    // use the 10: 10 % of 400 = 40. The later kalk() still finds the stored 5 and gives 20.
    c.setValue(t("auf_nvkz"), db::Value(dz("10")));
    sales::postcosting::NachkalkAufruf aufruf;
    aufruf.nid = a;
    const auto e = production::costing::nachkalk(*s, aufruf);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->summen.nkostgesamt, dz("400"));
    EXPECT_EQ(e->summen.nvkz, dz("40"));
    EXPECT_EQ(kalk(a).summen.nvkz, dz("20"));  // without the buffer: as stored
}

// Without actual costs the margin is 0, nothing divides by 0.
TEST_P(NachkalkRueckschrieb, NoCostsNoMargin) {
    // No booking means no costs. The 7 stored beforehand shows that the save really writes 0 and
    // does not just skip the field.
    const qint64 a = beleg(11, {{t("auf_nwert"), 500}, {t("auf_nkalk"), 7}});
    ASSERT_EQ(production::costing::nachkalkSpeichern(*session(), a), QString());
    EXPECT_EQ(db::storedDecimal(feld(a, "auf_nkalk")), db::Decimal(0));
    EXPECT_EQ(db::storedDecimal(feld(a, "auf_nkalk2")), db::Decimal(0));
}

// The batch writes its five fields while another workstation changes the order's subject: both
// changes stay, whichever commits first.
TEST_P(NachkalkRueckschrieb, BatchAndAnotherWorkstationKeepBothChanges) {
    const qint64 a = auftrag({{t("auf_nwert"), 500}, {t("auf_cbetreff"), t("Alt")}});
    auto andere = connect();
    // Both commit orders run on the same order record, each with fresh sessions.
    for (bool batchZuerst : {true, false}) {
        SCOPED_TRACE(batchZuerst ? "Stapel zuerst" : "Arbeitsplatz zuerst");
        // Clears the margin of the previous round, so that the 25 at the end can only come from
        // this round's save.
        db->exec(t("UPDATE auftrag SET auf_nkalk = 0 WHERE auf_nid = ?"), {a});
        auto platz = session(andere.get());
        db::Cursor& dort = platz->openTable(t("auftrag"), t("auftrag"), db::OpenSpec::byKey(t("auf_nid"), a));
        auto stapel = session();
        // The batch session loads the record before the workstation commits. In the second round
        // it therefore saves from a copy that still holds the old subject, and must not write that
        // back.
        stapel->openTable(t("auftrag"), t("auftrag"), db::OpenSpec::byKey(t("auf_nid"), a));
        // A different subject per round; with the same text the second round would pass on what
        // the first one left behind.
        const QString betreff = batchZuerst ? t("Neu 1") : t("Neu 2");
        dort.setValue(t("auf_cbetreff"), db::Value(betreff));
        if (batchZuerst) {
            ASSERT_EQ(production::costing::nachkalkSpeichern(*stapel, a), QString());
            ASSERT_TRUE(platz->commitAll().ok);
        } else {
            ASSERT_TRUE(platz->commitAll().ok);
            ASSERT_EQ(production::costing::nachkalkSpeichern(*stapel, a), QString());
        }
        EXPECT_EQ(feld(a, "auf_cbetreff").toString().trimmed(), betreff);
        EXPECT_EQ(db::storedDecimal(feld(a, "auf_nkalk")), dz("25"));
    }
}

// Only the fixture's tests run once per engine; the two NachkalkZuschlaege tests are plain ones
// and run once.
INSTANTIATE_TEST_SUITE_P(Engines, NachkalkRueckschrieb, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
