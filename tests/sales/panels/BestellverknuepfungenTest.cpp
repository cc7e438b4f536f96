#include "tests/sales/panels/BestellverknuepfungenTenant.h"

#include "platform/db/Cursor.h"

namespace mivo::test {
namespace {

namespace panels = sales::panels;
using panels::Bestellauswahl;

class BestellverknuepfungenTest : public BestellverknuepfungenTenant {
protected:
    void SetUp() override {
        BestellverknuepfungenTenant::SetUp();
        szenario();
        doc = geoeffnet(auf);
    }

public:
    std::optional<panels::Bestellsummen> aufbauen(qint64 pos, bool details, Bestellauswahl a = Bestellauswahl::Bestellungen,
                                                  bool ohnePreise = false) {
        return panels::bestellungenAufbauen(doc->session(), {auf, pos, details, a, ohnePreise});
    }
    QStringList liste(qint64 pos, bool details, Bestellauswahl a = Bestellauswahl::Bestellungen) {
        aufbauen(pos, details, a);
        return zeilen(doc->session());
    }
    std::unique_ptr<sales::SalesDocument> doc;
};

QStringList l(std::initializer_list<const char*> t) {
    QStringList r;
    for (const char* c : t)
        r << s(c);
    return r;
}

// Which purchase documents and positions each view lists: the position view leaves out what is
// assigned to the document as a whole, "diverse" positions show as their links only, a
// position with its own link and a link row shows twice, and the kinds 2 to 5 show only what
// is still open. Never: not deliverable, another document's, deleted links.
TEST_P(BestellverknuepfungenTest, EachViewListsWhatServesTheDocumentOrThePosition) {
    struct Fall {
        const char* name;
        int pos;  // 0 the document, 1 or 2 its positions
        bool details;
        Bestellauswahl auswahl;
        QStringList erwartet;
    };
    using A = Bestellauswahl;
    const std::vector<Fall> faelle = {
        {"documents", 0, false, A::Bestellungen, l({"L-013", "L-005", "B-006", "B-004", "B-003", "B-002", "B-001"})},
        {"documents of position 1", 1, false, A::Bestellungen, l({"L-013", "L-005", "B-003", "B-001"})},
        {"documents of position 2", 2, false, A::Bestellungen, l({"B-004", "B-003"})},
        {"details", 0, true, A::Bestellungen,
         l({"L-013 001 D 1.333", "L-005 001 D 1.000", "B-006 001 D 2.000", "B-004 001 D 3.000", "B-004 001 L 2.000",
            "B-003 001 L 6.000", "B-003 001 L 4.000", "B-002 001 D 5.000", "B-001 001 D 10.000", "Gesamtsumme"})},
        {"details of position 1", 1, true, A::Bestellungen,
         l({"L-013 001 D 1.333", "L-005 001 D 1.000", "B-003 001 L 6.000", "B-001 001 D 10.000", "Gesamtsumme"})},
        {"details of position 2", 2, true, A::Bestellungen, l({"B-004 001 D 3.000", "B-004 001 L 2.000", "B-003 001 L 4.000", "Gesamtsumme"})},
        {"material requests", 0, false, A::Materialanforderungen, l({"M-007"})},
        {"open material request positions and links", 0, true, A::Materialanforderungen,
         l({"M-007 002 D 5.000", "M-007 002 L 1.000", "Gesamtsumme"})},
        {"call-off orders", 0, false, A::Abrufbestellungen, l({"C-009"})},
        {"call-off positions not called off", 0, true, A::Abrufbestellungen, l({"C-009 002 D 5.000", "Gesamtsumme"})},
        {"stock requests not done", 0, false, A::Lageranforderungen, l({"L-005"})},
        {"stock request positions", 0, true, A::Lageranforderungen, l({"L-005 001 D 1.000", "Gesamtsumme"})},
        {"contract work", 0, false, A::Werkvertraege, l({"W-010"})},
        {"contract work positions", 2, true, A::Werkvertraege, l({"W-010 001 D 2.000", "Gesamtsumme"})},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(liste(f.pos == 0 ? 0 : f.pos == 1 ? p1 : p2, f.details, f.auswahl), f.erwartet);
    }
}

// Amounts of each row from its own quantities (a link's from the link's), rounded row by row
// and summed; over-delivery gives a negative open amount; a user without purchase prices sees
// only zeros.
TEST_P(BestellverknuepfungenTest, AmountsOpenForDeliveryAndInvoiceAndTheirSums) {
    const std::optional<panels::Bestellsummen> summen = aufbauen(0, true);
    ASSERT_TRUE(summen);
    EXPECT_EQ(summen->gesamt.toString(2), s("125.00"));
    EXPECT_EQ(summen->offen.toString(2), s("48.00"));
    EXPECT_EQ(summen->offenRechnung.toString(2), s("69.00"));
    struct Zeile {
        const char* feld;  // the column that finds the row
        qint64 wert;
        const char* gesamt;
        const char* offen;
        const char* offenRechnung;
    };
    const std::vector<Zeile> erwartet = {
        {"aub_nid", 0, "25.00", "15.00", "20.00"},  // B-001, found below by its position
        {"aub_nid", l31, "6.00", "0.00", "6.00"},
        {"aub_nid", l32, "4.00", "3.00", "3.00"},
        {"aub_nid", l4, "10.00", "10.00", "10.00"},
        {"bdt_nid", b2, "50.00", "-10.00", "0.00"},
        {"bdt_nid", b4, "15.00", "15.00", "15.00"},
    };
    db::DataSession& ss = doc->session();
    for (const Zeile& z : erwartet) {
        const int r = z.wert == 0 ? finde(ss, "bdt_nid", b1) : finde(ss, z.feld, z.wert);
        ASSERT_GE(r, 0) << z.wert;
        const QVariantMap m = zeile(ss, r);
        SCOPED_TRACE(m.value(s("nr")).toString().toStdString());
        EXPECT_EQ(db::Decimal::parse(m.value(s("gesamtpreis")).toString())->toString(2), s(z.gesamt));
        EXPECT_EQ(db::Decimal::parse(m.value(s("offen")).toString())->toString(2), s(z.offen));
        EXPECT_EQ(db::Decimal::parse(m.value(s("offen_rechnung")).toString())->toString(2), s(z.offenRechnung));
    }
    // The total row carries the sums and nothing else.
    db::Cursor& c = *ss.cursor(s(panels::kCurbestell));
    const QVariantMap total = zeile(ss, c.rowCount() - 1);
    EXPECT_EQ(total.value(s("bezeichnung")).toString(), s("Gesamtsumme"));
    EXPECT_EQ(total.value(s("nr")).toString(), QString());
    EXPECT_EQ(total.value(s("bes_nid")).toInt(), 0);
    EXPECT_EQ(db::Decimal::parse(total.value(s("offen")).toString())->toString(2), s("48.00"));

    // Without the purchase price right.
    const std::optional<panels::Bestellsummen> ohne = aufbauen(0, true, Bestellauswahl::Bestellungen, true);
    EXPECT_TRUE(ohne->gesamt.isZero() && ohne->offen.isZero() && ohne->offenRechnung.isZero());
    for (int r = 0; r < c.rowCount(); ++r)
        for (const char* f : {"einzelpreis", "gesamtpreis", "offen", "offen_rechnung"})
            EXPECT_TRUE(c.value(r, c.fieldIndex(s(f))).toDecimal().isZero()) << r << f;
    // The quantities stay.
    EXPECT_EQ(c.value(finde(ss, "bdt_nid", b1), c.fieldIndex(s("bestellmenge"))).toDecimal().toString(3), s("10.000"));
}

// What the columns of a row say: supplier or "vom Lager", the kind of date, the first line of
// the text, one certificate, the yes/no texts, and how the grid draws it.
TEST_P(BestellverknuepfungenTest, ColumnsAndRowMarks) {
    db::DataSession& ss = doc->session();
    const QDate heute(2026, 6, 1);
    aufbauen(0, true);
    db::Cursor& c = *ss.cursor(s(panels::kCurbestell));
    const int r1 = finde(ss, "bdt_nid", b1);
    const QVariantMap d1 = zeile(ss, r1);
    EXPECT_EQ(d1.value(s("lieferant")).toString(), s("STAHL"));
    EXPECT_EQ(d1.value(s("terminart")).toString(), s("B"));
    EXPECT_EQ(d1.value(s("liefertermin")).toDate(), QDate(2026, 1, 15));
    EXPECT_EQ(d1.value(s("bezeichnung")).toString(), s("Blech 2 mm"));
    EXPECT_EQ(d1.value(s("zeugnisnr")).toString(), s("Z-1"));
    EXPECT_EQ(d1.value(s("zeugnisart")).toString(), s("3.1"));
    EXPECT_TRUE(d1.value(s("bdt_lha")).toBool());
    EXPECT_FALSE(d1.value(s("bdt_lna")).toBool());
    const QVariantMap d5 = zeile(ss, finde(ss, "bdt_nid", b5));
    EXPECT_EQ(d5.value(s("lieferant")).toString(), s("vom Lager"));
    EXPECT_EQ(d5.value(s("terminart")).toString().trimmed(), QString());
    // Red: more delivered than ordered with the delivery in the past; bold: the total row.
    EXPECT_TRUE(panels::bestellzeileRot(c, finde(ss, "bdt_nid", b2), heute));
    EXPECT_FALSE(panels::bestellzeileRot(c, r1, heute));
    EXPECT_FALSE(panels::bestellzeileRot(c, finde(ss, "bdt_nid", b2), QDate(2019, 12, 31)));
    EXPECT_TRUE(panels::bestellzeileFett(c, c.rowCount() - 1));
    EXPECT_FALSE(panels::bestellzeileFett(c, r1));
    // Cancelled positions stay in the rows and sums, struck through.
    EXPECT_TRUE(panels::bestellzeileStorniert(c, finde(ss, "bdt_nid", b4)));
    EXPECT_FALSE(panels::bestellzeileStorniert(c, r1));

    aufbauen(0, false);
    const int k1 = finde(ss, "bes_nid", e1);
    const QVariantMap k = zeile(ss, k1);
    EXPECT_TRUE(k.value(s("vs")).toBool());
    EXPECT_FALSE(k.value(s("we")).toBool());
    EXPECT_EQ(k.value(s("bestellt")).toString(), s("Ja  "));
    EXPECT_EQ(k.value(s("wareneingang")).toString(), s("Nein"));
    EXPECT_EQ(k.value(s("berechnet")).toString(), s("Nein"));
    EXPECT_EQ(k.value(s("terminart")).toString(), s("B"));
    EXPECT_EQ(k.value(s("liefertermin")).toDate(), QDate(2020, 2, 1));
    EXPECT_EQ(k.value(s("betreff")).toString(), s("Bleche 100%"));
    EXPECT_EQ(zeile(ss, finde(ss, "bes_nid", e5)).value(s("lieferant")).toString(), s("LAGERHAUS"));
    EXPECT_EQ(zeile(ss, finde(ss, "bes_nid", e2)).value(s("liefertermin")).toDate(), QDate(2099, 1, 1));
    // Red: not done and due before today; a done one never.
    db::Cursor& b = *ss.cursor(s(panels::kCurbestell));
    EXPECT_TRUE(panels::bestellzeileRot(b, k1, heute));
    EXPECT_FALSE(panels::bestellzeileRot(b, finde(ss, "bes_nid", e2), heute));
    EXPECT_FALSE(panels::bestellzeileRot(b, finde(ss, "bes_nid", e13), heute));
    EXPECT_FALSE(panels::bestellzeileFett(b, k1));
}

// A document without purchase links: nothing in the documents view, only the total row with
// zero sums in the details view. A new document (id 0) shows the same, not the purchase orders
// that serve no document.
TEST_P(BestellverknuepfungenTest, DocumentWithoutPurchaseLinks) {
    const qint64 leer = dokument(10, {{s("auf_cfaufnr"), s("AN-1")}});
    position(leer, "1", "1");
    bpos(bestellung("B-900", 0), "001", "1", "1.00");
    position(0, "1", "1");
    for (const qint64 id : {leer, qint64(0)}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(panels::bestellungenAufbauen(doc->session(), {id, 0, false, Bestellauswahl::Bestellungen, false}) == std::nullopt);
        EXPECT_TRUE(zeilen(doc->session()).isEmpty());
        const auto summen = panels::bestellungenAufbauen(doc->session(), {id, 0, true, Bestellauswahl::Bestellungen, false});
        ASSERT_TRUE(summen);
        EXPECT_TRUE(summen->gesamt.isZero() && summen->offen.isZero() && summen->offenRechnung.isZero());
        EXPECT_EQ(zeilen(doc->session()), l({"Gesamtsumme"}));
    }
}

// The search keeps the rows with the text in a character column, in any case, with trailing
// blanks dropped and every character taken literally; memos are not searched; an empty text
// shows every row again; the cursor stands on the first row left.
TEST_P(BestellverknuepfungenTest, SearchFiltersCharacterColumns) {
    db::DataSession& ss = doc->session();
    aufbauen(0, true);
    db::Cursor& c = *ss.cursor(s(panels::kCurbestell));
    const QStringList alle = zeilen(ss);
    struct Fall {
        const char* text;
        QStringList erwartet;
    };
    const std::vector<Fall> faelle = {
        {"blech 2   ", l({"B-001 001 D 10.000"})},
        {"VOM LAGER", l({"L-013 001 D 1.333", "L-005 001 D 1.000"})},
        {"z-1", l({"B-001 001 D 10.000"})},
        {"geheim", {}},       // the certificate's remark is a memo
        {"verzinkt", {}},     // only the first line of the text is shown
        {"_", {}},            // no pattern: an underscore is an underscore
        {"gesamt", l({"Gesamtsumme"})},
        {"", alle},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        panels::bestellungenSuchen(c, s(f.text));
        EXPECT_EQ(zeilen(ss), f.erwartet);
        if (!f.erwartet.isEmpty()) {
            EXPECT_FALSE(c.eof());
            EXPECT_TRUE(c.isVisible(c.position()));
        }
    }
    // The documents view searches its texts too ("Bleche 100%" is the subject of B-001).
    aufbauen(0, false);
    panels::bestellungenSuchen(*ss.cursor(s(panels::kCurbestell)), s("100%"));
    EXPECT_EQ(zeilen(ss), l({"B-001"}));
    // A rebuild drops the filter.
    aufbauen(0, false);
    EXPECT_EQ(zeilen(ss).size(), 7);
}

// Hidden columns stay hidden for the panel's life, per view; a view shown first has every
// column visible; captions match trimmed and in any case.
TEST(Spaltengedaechtnis, KeepsTheUsersColumnsPerView) {
    panels::Spaltengedaechtnis g;
    const QStringList details = {s("Nr"), s("Pos"), s("Offen")};
    const QStringList belege = {s("Vs"), s("Nr")};
    g.merken(true, {{s("Pos"), false}});  // not shown yet: nothing to note
    EXPECT_EQ(g.anwenden(true, details), (std::vector<bool>{true, true, true}));
    g.merken(true, {{s("Nr"), true}, {s(" pos "), false}, {s("Offen"), true}});
    EXPECT_EQ(g.anwenden(true, details), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(g.anwenden(false, belege), (std::vector<bool>{true, true}));
    g.merken(false, {{s("Vs"), false}, {s("Nr"), true}});
    EXPECT_EQ(g.anwenden(true, details), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(g.anwenden(false, belege), (std::vector<bool>{false, true}));
    // A column never seen is visible.
    EXPECT_EQ(g.anwenden(true, {s("Neu"), s("POS")}), (std::vector<bool>{true, false}));
}

INSTANTIATE_TEST_SUITE_P(Engines, BestellverknuepfungenTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
