/*
 * Runs the turnover lists of one article against a small tenant of documents, on the engines of
 * `test::engines()`. `SetUp` stores the documents through small insert helpers, and the cases then
 * call `articles::umsatzListe`, which fills the session cursor `curtest` and returns the totals.
 * The cases differ in the list asked for and in the switches; the chosen columns of the cursor are
 * joined to text and compared with the expected rows. As the tests read one common set of
 * documents, an added row can change the expected rows and totals of several cases.
 */
#include "ArticleTenant.h"

#include "articles/Umsaetze.h"
#include "platform/db/Cursor.h"

#include <functional>

namespace mivo {
namespace {

using articles::UmsatzListe;
using articles::UmsatzSchalter;

QString s(const char* t) { return QString::fromUtf8(t); }

// One tenant holding every case of the turnover lists for the article `x`:
// - offer A-10: x directly (2 × 5.00) and as a line of quantity 2 under a line of 3 in the
//   calculation of position 5 × 3.00;
// - order O-1 the same (direct 4, 1 delivered, × 10.00), done order O-2, production order P-1,
//   call-off frame order R-1 (7) with its call-off C-1 (2);
// - invoices I-1 (4 × 10.00, cost 6) and cancelled I-2, credit note G-1 (1 × 10.00, cost 6), all
//   booked in March 2015, an invoice I-3 without booking date, an order booked in May 2015
//   through its calculation article;
// - delivery note L-1 delivered 2015-04-02;
// - purchase order B-1 with a fully delivered and a half open position, material delivery note B-2.
class UmsaetzeTest : public test::ArticleTenant {
protected:
    // The base runs first, because the lines after it already work on `db`. The articles and
    // addresses follow before the documents, whose rows carry their keys.
    void SetUp() override {
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"auftrag", "auftragdetail", "adtzusatz", "adresse", "stueckliste", "seriennr", "bestell"});
        x = artikel(0);
        // The second article stands on the positions that have a calculation, so `x` is found
        // there through the calculation and not through the position itself.
        const qint64 anderer = artikel(0);
        kunde = insert(s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("Kunde A")}});
        lieferant = insert(s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("Lieferant B")}});

        // The offer list takes the calculation line times the position, 2 × 5 = 10 at 3.00 = 30,
        // and leaves the quantity 3 of the line above out.
        const qint64 a10 = beleg("A-10", 10, {});
        position(a10, "1", x, 2, "5.00");
        kalkulation(position(a10, "2", anderer, 5, "3.00"), anderer);

        // One of the 4 is delivered, so the list of open orders shows 3 × 10.00 = 30 where the
        // full list shows 40. In the calculation the order list does multiply by the line above: 2
        // × 3 × 5 = 30, at 3.00 = 90.
        const qint64 o1 = beleg("O-1", 11, {});
        position(o1, "1", x, 4, "10.00", 1);
        kalkulation(position(o1, "2", anderer, 5, "3.00"), anderer);
        position(beleg("O-2", 11, {{s("auf_lber"), true}}), "1", x, 3, "10.00");
        position(beleg("P-1", 11, {{s("auf_lprod"), true}}), "1", x, 1, "10.00");
        // The frame order is stored before its call-off, which points to it by key. The order list
        // shows one of the two, depending on `abrufauftraege`, so the same quantity is not counted
        // twice.
        const qint64 r1 = beleg("R-1", 11, {{s("auf_labruf"), true}});
        position(r1, "1", x, 7, "10.00");
        position(beleg("C-1", 11, {{s("auf_ndach"), r1}}), "1", x, 2, "10.00");
        // The cancelled order is expected in no list; its 9 pieces would stand out in the totals.
        position(beleg("S-1", 11, {{s("auf_lstorno"), true}}), "1", x, 9, "10.00");

        const QDate maerz(2015, 3, 10);
        // The cost is per piece. In March 2015 the invoice and the credit note give 40 − 10 = 30
        // in value, while the costs add up, 4 × 6 + 1 × 6 = 30, which leaves a margin of 0.
        kosten(position(beleg("I-1", 13, {{s("auf_dbudat"), maerz}}), "1", x, 4, "10.00"), "6.00");
        position(beleg("I-2", 13, {{s("auf_dbudat"), maerz}, {s("auf_lstorno"), true}}), "1", x, 8, "10.00");
        kosten(position(beleg("G-1", 51, {{s("auf_dbudat"), QDate(2015, 3, 20)}}), "1", x, 1, "10.00"), "6.00");
        // Without a booking date it belongs to no month of the statistics, yet the invoice list
        // shows it.
        position(beleg("I-3", 13, {}), "1", x, 5, "1.00");
        // Here `x` stands in `adt_nartid` alone. The order list, which goes by `adt_nartid2`, does
        // not show this order even without a filter, but the order statistics count it, 2 × 5.00 =
        // 10 in month 5.
        const qint64 mai = beleg("O-3", 11, {{s("auf_dbudat"), QDate(2015, 5, 4)}, {s("auf_lber"), true}});
        insert(s("auftragdetail"), s("adt_nid"),
               {{s("adt_naufid"), mai}, {s("adt_npos"), s("1")}, {s("adt_nartid"), x}, {s("adt_nartid2"), anderer},
                {s("adt_nmenge"), 2}, {s("adt_nvk"), s("5.00")}});

        const qint64 l1 = beleg("L-1", 14, {});
        insert(s("auftragdetail"), s("adt_nid"),
               {{s("adt_naufid"), l1}, {s("adt_npos"), s("1")}, {s("adt_nartid2"), x}, {s("adt_nmenge"), 3},
                {s("adt_nvk"), s("2.00")}, {s("adt_dldate"), QDate(2015, 4, 2)}});

        // The totals are 10 + 5 = 15 ordered, 10 + 2 = 12 delivered and 3 open. With `nurOffen`
        // the first position goes and 5, 2 and 3 remain.
        const qint64 b1 = bestellung("B-1", 0, QDate(2015, 2, 1));
        bestellposition(b1, 10, 10);
        bestellposition(b1, 5, 2);
        // The other status keeps it out of the normal purchase list; it shows when `beistell` is
        // set.
        bestellposition(bestellung("B-2", 6, QDate(2015, 2, 3)), 4, 0);
    }

    qint64 artikel(int art) { return insert(s("artikel"), s("art_nid"), {{s("art_nfert"), art}}); }
    // `mehr` comes by value and the fixed fields are written last, so they win over equal keys in
    // it. The entry date is January 2015 for each document, which shows that the statistics with
    // months 3 and 5 go by the booking date.
    qint64 beleg(const char* nr, int art, QVariantMap mehr) {
        mehr.insert(s("auf_cfaufnr"), s(nr));
        mehr.insert(s("auf_nstatus"), art);
        mehr.insert(s("auf_nadrid"), kunde);
        mehr.insert(s("auf_deing"), QDate(2015, 1, 15));
        return insert(s("auftrag"), s("auf_nid"), mehr);
    }
    // Writes the article to `adt_nartid2`. A position for the other article field has to be
    // inserted by hand, as for O-3.
    qint64 position(qint64 auf, const char* pos, qint64 art, int menge, const char* vk, int geliefert = 0) {
        return insert(s("auftragdetail"), s("adt_nid"),
                      {{s("adt_naufid"), auf}, {s("adt_npos"), s(pos)}, {s("adt_nartid2"), art}, {s("adt_nmenge"), menge},
                       {s("adt_nvk"), s(vk)}, {s("adt_ngeliefert"), geliefert}});
    }
    void kosten(qint64 adt, const char* herkost) {
        insert(s("adtzusatz"), s("adz_nid"), {{s("adz_nadtid"), adt}, {s("adz_nherkost"), s(herkost)}});
    }
    // A calculation bound to the position: x as a line of 2 under a line of 3.
    void kalkulation(qint64 adt, qint64 anderer) {
        // The calculation is itself an article, of kind 4, tied to the position through
        // `art_nadtid`.
        const qint64 k = insert(s("artikel"), s("art_nid"), {{s("art_nfert"), 4}, {s("art_nadtid"), adt}});
        // Stored first, since the line for `x` needs its key in `stu_nstuid2` to lie beneath it.
        const qint64 oben = insert(s("stueckliste"), s("stu_nid"),
                                   {{s("stu_nartid"), k}, {s("stu_nuartid"), anderer}, {s("stu_nmenge"), 3}, {s("stu_cpos"), s("10")}});
        insert(s("stueckliste"), s("stu_nid"),
               {{s("stu_nartid"), k}, {s("stu_nuartid"), x}, {s("stu_nmenge"), 2}, {s("stu_nstuid2"), oben}, {s("stu_cpos"), s("20")}});
    }
    qint64 bestellung(const char* nr, int art, const QDate& datum) {
        return insert(s("bestell"), s("bes_nid"),
                      {{s("bes_nextid"), s(nr)}, {s("bes_nstatus"), art}, {s("bes_nadrid"), lieferant}, {s("bes_dbdate"), datum}});
    }
    // The price is 2.00 throughout, so an order value is twice its quantity.
    void bestellposition(qint64 bes, int menge, int geliefert) {
        insert(s("bestelldetails"), s("bdt_nid"),
               {{s("bdt_nbesid"), bes}, {s("bdt_nartid"), x}, {s("bdt_nmenge"), menge}, {s("bdt_nmenge2"), geliefert},
                {s("bdt_npreis"), s("2.00")}});
    }

    qint64 x = 0, kunde = 0, lieferant = 0;
};

// A cell as the case table writes it: numbers without trailing zeros.
QString zelle(const db::Value& v) {
    // Without this the stored scale would show, and "10.00" would not match the "10" of the table.
    if (v.type() == db::FieldType::Numeric)
        return v.toDecimal().shortest();
    if (v.type() == db::FieldType::Date)
        return v.toDate().toString(Qt::ISODate);
    return v.toString().trimmed();
}

// One call and what it must give. `spalten` picks the columns to compare, so a case stays silent
// about the others.
struct Fall {
    const char* name;
    UmsatzListe liste;
    // Changes a fresh set of switches; what it leaves alone keeps its default.
    std::function<void(UmsatzSchalter&)> schalter;
    QStringList spalten;
    QStringList zeilen;  // the rows, columns joined by "|", in list order
    // Empty text expects a total without a value, which differs from "0".
    const char* menge;   // "Gesamtmenge"; "" = empty
    // Not compared for delivery notes, where the date of the last delivery is checked instead.
    const char* wert;    // "Gesamt-VK" / "Gesamt-EK"
};

TEST_P(UmsaetzeTest, ListenUndSummen) {
    const auto ohne = [](UmsatzSchalter&) {};
    const QStringList belegSp = {s("nr"), s("menge"), s("wert")};
    // The order cases build on one another. From 36 pieces at 150, hiding P-1 (1 at 10) gives 35
    // at 140, and taking R-1 (7 at 70) for C-1 (2 at 20) gives 41 at 200.
    const Fall faelle[] = {
        {"offer direct and through its calculation: two rows, 10 for line 2 under 3 at 5", UmsatzListe::Angebot, ohne,
         belegSp, {s("A-10|2|10"), s("A-10|10|30")}, "12", "40"},
        {"orders: full quantities, line 2 under 3 at 5 counts 30; frame order, cancelled left out", UmsatzListe::Auftrag, ohne,
         belegSp, {s("C-1|2|20"), s("O-1|4|40"), s("O-1|30|90"), s("O-2|3|30"), s("P-1|1|10")}, "40", "190"},
        {"only open orders: the done ones go, quantities are the open ones", UmsatzListe::Auftrag,
         [](UmsatzSchalter& w) { w.nurOffen = true; }, belegSp,
         {s("C-1|2|20"), s("O-1|3|30"), s("O-1|30|90"), s("P-1|1|10")}, "36", "150"},
        {"production orders hidden", UmsatzListe::Auftrag,
         [](UmsatzSchalter& w) {
             w.nurOffen = true;
             w.prodAusblenden = true;
         },
         belegSp, {s("C-1|2|20"), s("O-1|3|30"), s("O-1|30|90")}, "35", "140"},
        {"call-off orders instead of call-offs", UmsatzListe::Auftrag,
         [](UmsatzSchalter& w) {
             w.nurOffen = true;
             w.abrufauftraege = true;
         },
         belegSp, {s("O-1|3|30"), s("O-1|30|90"), s("P-1|1|10"), s("R-1|7|70")}, "41", "200"},
        {"order details: one row per position, calculation rows with the line position", UmsatzListe::Auftrag,
         [](UmsatzSchalter& w) {
             w.details = true;
             w.nurOffen = true;
             w.prodAusblenden = true;
         },
         {s("nr"), s("pos")}, {s("C-1|1"), s("O-1|1"), s("O-1|2/20")}, "", ""},
        {"invoices are listed cancelled or not, without date filter", UmsatzListe::Rechnungen, ohne, belegSp,
         {s("I-1|4|40"), s("I-2|8|80"), s("I-3|5|5")}, "17", "125"},
        {"delivery notes: the last delivery instead of a value", UmsatzListe::Lieferscheine, ohne,
         {s("nr"), s("menge"), s("lieferdatum")}, {s("L-1|3|2015-04-02")}, "3", ""},
        {"statistics of invoices: a credit note lowers its month, its cost still counts", UmsatzListe::Statistik,
         [](UmsatzSchalter& w) {
             // The same number that invoices carry in `auf_nstatus`; the credit note with 51 is
             // counted along with them. Without it the statistics take orders.
             w.statistikArt = 13;
             w.jahr = 2015;
         },
         {s("monat"), s("monjahr"), s("menge"), s("wert"), s("deckungsbeitrag")}, {s("3|Mär|3|30|0")}, "3", "30"},
        {"statistics of orders: the calculation article counts, booking date decides", UmsatzListe::Statistik,
         [](UmsatzSchalter& w) { w.jahr = 2015; }, {s("monat"), s("menge"), s("wert")}, {s("5|2|10")}, "2", "10"},
        {"a year without documents", UmsatzListe::Statistik, [](UmsatzSchalter& w) { w.jahr = 2014; }, {s("monat")}, {}, "",
         ""},
        {"purchase orders: both positions, open counts the open one", UmsatzListe::Bestellung, ohne,
         {s("nr"), s("menge"), s("geliefert"), s("offen"), s("wert")}, {s("B-1|15|12|3|30")}, "15", "30"},
        {"only open purchase orders: the open position only", UmsatzListe::Bestellung,
         [](UmsatzSchalter& w) { w.nurOffen = true; }, {s("nr"), s("menge"), s("geliefert"), s("offen"), s("wert")},
         {s("B-1|5|2|3|10")}, "5", "10"},
        {"material delivery notes", UmsatzListe::Bestellung, [](UmsatzSchalter& w) { w.beistell = true; }, {s("nr"), s("menge")},
         {s("B-2|4")}, "4", "8"},
        {"no sales-price right: values 0", UmsatzListe::Angebot, [](UmsatzSchalter& w) { w.keinVk = true; }, belegSp,
         {s("A-10|2|0"), s("A-10|10|0")}, "12", "0"},
        {"no sales-price right: the contribution margin 0 too", UmsatzListe::Statistik,
         [](UmsatzSchalter& w) {
             // The margin must be 0 as well: a value of 0 less the cost of 30 would show −30 and
             // so give the cost away.
             w.keinVk = true;
             w.statistikArt = 13;
             w.jahr = 2015;
         },
         {s("menge"), s("wert"), s("deckungsbeitrag")}, {s("3|0|0")}, "3", "0"},
        {"purchase lists follow the purchase-price right only", UmsatzListe::Bestellung,
         [](UmsatzSchalter& w) { w.keinVk = true; }, {s("nr"), s("wert")}, {s("B-1|30")}, "15", "30"},
        {"no purchase-price right", UmsatzListe::Bestellung, [](UmsatzSchalter& w) { w.keinEk = true; }, {s("nr"), s("wert")},
         {s("B-1|0")}, "15", "0"},
    };
    // One session serves all cases, so each call also has to replace the list that the previous
    // one left under the same alias.
    auto sitzung = session();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        UmsatzSchalter w;
        f.schalter(w);
        const articles::UmsatzSummen summen = articles::umsatzListe(*sitzung, s("curtest"), x, f.liste, w);
        // Looked up after the call, because it is the call that fills the cursor.
        db::Cursor& c = *sitzung->cursor(s("curtest"));
        QStringList zeilen;
        for (int r = 0; r < c.rowCount(); ++r) {
            QStringList z;
            for (const QString& sp : f.spalten)
                z << zelle(c.value(r, c.fieldIndex(sp)));
            zeilen << z.join(u'|');
        }
        EXPECT_EQ(zeilen, f.zeilen);
        // A missing total becomes a null string, which Qt treats as equal to the empty text of the
        // table.
        EXPECT_EQ(summen.menge ? summen.menge->shortest() : QString(), s(f.menge));
        if (f.liste != UmsatzListe::Lieferscheine)
            EXPECT_EQ(summen.wert ? summen.wert->shortest() : QString(), s(f.wert));
        else
            EXPECT_EQ(summen.letzteLieferung, QDate(2015, 4, 2));
    }
}

// An article never saved is used nowhere, whatever rows name the id 0.
TEST_P(UmsaetzeTest, NeuerArtikelHatLeereListen) {
    // This position names article 0, so a plain comparison by key would find it in the offer list.
    position(beleg("Z-0", 10, {}), "1", 0, 5, "1.00");
    auto sitzung = session();
    for (UmsatzListe l : {UmsatzListe::Angebot, UmsatzListe::Auftrag, UmsatzListe::Bestellung, UmsatzListe::Statistik,
                          UmsatzListe::Rechnungen, UmsatzListe::Lieferscheine}) {
        // Default switches, so the empty result comes from the id and not from a filter.
        const articles::UmsatzSummen summen = articles::umsatzListe(*sitzung, s("curtest"), 0, l, {});
        EXPECT_EQ(sitzung->cursor(s("curtest"))->rowCount(), 0);
        EXPECT_FALSE(summen.menge.has_value());
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, UmsaetzeTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
