// Booked times into hour positions of a document, on both engines.
#include "tests/sales/positions/LoeschTenant.h"

#include "sales/positions/Posausfert.h"

namespace mivo::test {
namespace {

class Posausfert : public LoeschTenant {
protected:
    void SetUp() override {
        LoeschTenant::SetUp();
        stunde = row("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("Std")}, {s("ein_ntyp"), 5}});
        auftrag = beleg(11);
        quelle = pos(auftrag, "010");
        tag = row("tagplan", "tag_nid", {{s("tag_nadtid"), quelle}, {s("tag_nist"), 3}, {s("tag_nsoll2"), 4}});
        schritt = row("arbeitsschritte", "arb_nid", {{s("arb_cbez"), s("Schweißen")}});
        huber = row("person", "per_nid", {{s("per_cname"), s("Huber")}, {s("per_cnummer"), s(" 42")}});
        lang = row("person", "per_nid", {{s("per_cname"), s("Lang")}, {s("per_cnummer"), s("43")}});
        artHuber = row("artikel", "art_nid", {{s("art_nnr"), s("42 ")}, {s("art_cname"), s("Stunde Huber\nSchlosser")},
                                              {s("art_nvk"), s("55")}});
    }
    qint64 buchung(qint64 person, int art, const char* datum, const char* std, QVariantMap v = {}) {
        v.insert(s("ist_nadtid"), quelle);
        v.insert(s("ist_ntagid"), tag);
        v.insert(s("ist_nperid"), person);
        v.insert(s("ist_nart"), art);
        v.insert(s("ist_ddatum"), QDateTime::fromString(s(datum), Qt::ISODate));
        v.insert(s("ist_nte"), s(std));
        return row("istzeit", "ist_nid", std::move(v));
    }
    // An invoice whose positions 001 .. `bis` (and more) were made from the order position.
    qint64 rechnung(const QStringList& nummern) {
        const qint64 r = beleg(13);
        for (const QString& nr : nummern)
            pos(r, nr.toUtf8().constData(), {{s("adt_nadtid2"), quelle}});
        return r;
    }
    QString wert(qint64 id, const char* f) { return field("auftragdetail", f, "adt_nid", id).toString().trimmed(); }

    qint64 stunde = 0, auftrag = 0, quelle = 0, tag = 0, schritt = 0, huber = 0, lang = 0, artHuber = 0;
};

// The list: kinds 1 to 6 with a known employee, newest first; billed rows marked; the
// ticking of "berechnete ausblenden" hides them.
TEST_P(Posausfert, ListOfTheSourceBookings) {
    const qint64 alt = buchung(huber, 2, "2026-03-01T08:00:00", "1.5", {{s("ist_narbid"), schritt}});
    const qint64 neu = buchung(lang, 1, "2026-03-02T08:00:00", "2");
    buchung(huber, 7, "2026-03-03T08:00:00", "1");       // kind outside 1..6
    buchung(999, 1, "2026-03-04T08:00:00", "1");         // unknown employee
    const qint64 r = rechnung({s("001")});
    pos(r, "002", {{s("adt_nistid"), alt}});              // bills the older booking
    auto s1 = session();
    const std::vector<sales::ZeitZeile> zeilen = sales::zeitZeilen(*s1, r);
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0].istid, neu);
    EXPECT_FALSE(zeilen[0].berechnet);
    EXPECT_FALSE(zeilen[0].ende.isValid());
    EXPECT_EQ(zeilen[1].istid, alt);
    EXPECT_TRUE(zeilen[1].berechnet);
    EXPECT_EQ(zeilen[1].arbeitsschritt, s("Schweißen"));
    EXPECT_EQ(zeilen[1].ende.date(), QDate(2026, 3, 1));
    EXPECT_EQ(zeilen[1].gefertigt.toString(0), s("3"));
    EXPECT_EQ(sales::sichtbareZeilen(zeilen, true).size(), 1u);
    EXPECT_TRUE(sales::zeitZeilen(*s1, beleg(13)).empty());  // no source positions
}

// The next numbers follow the whole-number rule; the quantity is the typed one, the price the
// employee's article, the booking is linked; a row without employee article is told and skipped.
TEST_P(Posausfert, SelectedBookingsBecomeHourPositions) {
    struct Fall {
        const char* name;
        QStringList nummern;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {"001 bis 007", {s("001"), s("002"), s("003"), s("004"), s("005"), s("006"), s("007")}, {s("008"), s("009")}},
        {"2 und 2.5", {s("2"), s("2.5")}, {s("003"), s("004")}},
        {"3.9", {s("003.009")}, {s("004"), s("005")}},
    };
    const qint64 b1 = buchung(huber, 2, "2026-03-01T16:00:00", "1.5", {{s("ist_narbid"), schritt}});
    const qint64 b2 = buchung(huber, 1, "2026-03-02T08:00:00", "2");
    const qint64 b3 = buchung(lang, 1, "2026-03-03T08:00:00", "4");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 r = rechnung(f.nummern);
        auto s1 = session();
        std::vector<sales::ZeitZeile> zeilen = sales::zeitZeilen(*s1, r);
        ASSERT_EQ(zeilen.size(), 3u);
        for (sales::ZeitZeile& z : zeilen)
            z.auswahl = true;
        zeilen[1].istzeit = *db::Decimal::parse(u"2.5");  // b2, typed over
        const std::size_t vorher = messages.shown().size();
        const std::vector<qint64> neu = sales::zeitenUebernehmen(*s1, r, sales::sichtbareZeilen(zeilen, false));
        ASSERT_EQ(messages.shown().size(), vorher + 1);
        EXPECT_EQ(messages.shown().back().text, s("Artikel für Personal-Nummer 43 wurde nicht gefunden"));
        ASSERT_EQ(neu.size(), 2u);
        EXPECT_EQ(QStringList({wert(neu[0], "adt_npos"), wert(neu[1], "adt_npos")}), f.erwartet);
        EXPECT_EQ(wert(neu[0], "adt_nistid").toLongLong(), b2);
        EXPECT_EQ(amount("auftragdetail", "adt_nmenge", "adt_nid", neu[0]), s("2.50"));
        EXPECT_EQ(amount("istzeit", "ist_nte", "ist_nid", b2), s("2.00"));
        EXPECT_EQ(wert(neu[1], "adt_nistid").toLongLong(), b1);
        EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", neu[1]), s("55.00"));
        EXPECT_EQ(wert(neu[1], "adt_cprodukt"), s("Stunde Huber"));
        EXPECT_EQ(wert(neu[1], "adt_mpos"), s("Stunde Huber\nSchlosser\nSchweißen"));
        EXPECT_EQ(field("auftragdetail", "adt_dldate", "adt_nid", neu[1]).toDate(), QDate(2026, 3, 1));
        EXPECT_EQ(wert(neu[1], "adt_neinid").toLongLong(), stunde);
        (void)b3;
    }
}

// The price group's price wins; nothing selected: the question-icon message and nothing made.
TEST_P(Posausfert, PriceGroupAndEmptySelection) {
    const qint64 gruppe = 5;
    row("artpreis", "apr_nid", {{s("apr_npgpid"), gruppe}, {s("apr_nartid"), artHuber}, {s("apr_nvk"), s("61.5")}});
    buchung(huber, 1, "2026-03-02T08:00:00", "2");
    const qint64 r = rechnung({s("001")});
    db->exec(s("UPDATE auftrag SET auf_npgpid = ? WHERE auf_nid = ?"), {gruppe, r});
    auto s1 = session();
    std::vector<sales::ZeitZeile> zeilen = sales::zeitZeilen(*s1, r);
    ASSERT_EQ(zeilen.size(), 1u);
    EXPECT_TRUE(sales::zeitenUebernehmen(*s1, r, sales::sichtbareZeilen(zeilen, false)).empty());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().back().text, s("Sie haben keine Auswahl getroffen"));
    EXPECT_EQ(messages.shown().back().title, s("Keine Auswahl"));
    zeilen[0].auswahl = true;
    const std::vector<qint64> neu = sales::zeitenUebernehmen(*s1, r, sales::sichtbareZeilen(zeilen, false));
    ASSERT_EQ(neu.size(), 1u);
    EXPECT_EQ(amount("auftragdetail", "adt_nvk", "adt_nid", neu[0]), s("61.50"));
    EXPECT_EQ(amount("auftragdetail", "adt_nvko", "adt_nid", neu[0]), s("61.50"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Posausfert, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
