/*
 * Covers the figures and relations derived from a document and its positions: net and gross value,
 * open amounts, the family of linked documents, side rows, price classes and markers. Most tests
 * insert rows directly, run the calculation in a session or on the plain connection, and compare
 * both the returned value and the stored columns. Amounts are compared as decimal text or as
 * Decimal, so a rounding error shows up as a difference. The shared rule of which positions count
 * is also tested alone at the end, without a database.
 */
#include "sales/documents/Auftragsfamilie.h"
#include "sales/documents/Auftragswert.h"
#include "sales/documents/Auftragszusatz.h"
#include "sales/documents/Kugeln.h"
#include "sales/documents/ZaehlendePosition.h"
#include "tests/sales/documents/BelegTenant.h"

#include "platform/db/DbError.h"

namespace mivo {
namespace {

using test::s;

class Belegwerte : public test::BelegTenant {};

// Each case: a document's positions (price, quantity, flags), its separate discount and fixed
// price, and the value and gross amount that follow.
struct WertFall {
    const char* name;
    std::vector<std::pair<const char*, QVariantMap>> positionen;  // vk (quantity 1) and flags
    const char* nrab2;
    bool festpreis;
    const char* nwert, *brutto;
};

// The separate discount is a percentage taken off the discountable part only. With 600 and 400 at
// 10 % the net is 900.00 and the gross 900 × 1.19 = 1071.00; a further 100 marked non-discountable
// is added in full, giving 1000.00. A fixed price of 950 replaces the sum of 1000 and yields
// 1130.50 gross.
TEST_P(Belegwerte, SumsOnlyCountingPositionsWithTheSeparateDiscount) {
    const QVariantMap keine;
    const WertFall faelle[] = {
        {"plain", {{"600", keine}, {"400", keine}}, "0", false, "1000.00", "1190.00"},
        {"discount", {{"600", keine}, {"400", keine}}, "10", false, "900.00", "1071.00"},
        {"non-discountable", {{"600", keine}, {"400", keine}, {"100", {{s("keinrabatt"), true}}}}, "10", false, "1000.00", "1190.00"},
        {"not counted",
         {{"600", keine}, {"400", keine}, {"50", {{s("adt_laktiv"), true}}}, {"60", {{s("adt_lstorno"), true}}},
          {"70", {{s("adt_lintpos"), true}}}, {"80", {{s("adt_lzwischen2"), true}}}, {"90", {{s("adt_lober"), true}}}},
         "0", false, "1000.00", "1190.00"},
        {"fixed price", {{"600", keine}, {"400", keine}}, "0", true, "950.00", "1130.50"},
    };
    for (const WertFall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case carries the same deduction of 100 in auf_nabsrg, which must leave net and
        // gross alone and show only in wertv.
        QVariantMap kopf{{s("auf_nrab2"), s(f.nrab2)}, {s("auf_nabsrg"), 100}};
        if (f.festpreis)
            {
            kopf.insert(s("auf_lfestpreis"), true);
            kopf.insert(s("auf_nwert"), 950);
        }
        const qint64 auf = beleg(11, kopf);
        for (const auto& [vk, flags] : f.positionen) {
            QVariantMap v = flags;
            // The key keinrabatt is a marker of this test and no column. It must be taken out of
            // the map before the insert and becomes a side row in adtzusatz, which needs the id of
            // the position. Without the key, take gives an invalid variant that reads as false.
            const bool keinRabatt = v.take(s("keinrabatt")).toBool();
            const qint64 pos = position(auf, vk, "1", v);
            if (keinRabatt)
                insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), pos}, {s("adz_lkeinrabatt"), true}});
        }
        auto ses = session();
        // Called with true, auftragswert also stores what it returns, which the read of auf_nwert
        // below confirms.
        const sales::Belegwerte w = sales::auftragswert(*ses, auf, true);
        EXPECT_EQ(w.netto.toString(2), s(f.nwert));
        EXPECT_EQ(w.brutto.toString(2), s(f.brutto));
        EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", auf), s(f.nwert));
        // The value after the deduction: for the discount case 900 - 100 = 800, compared exactly
        // as Decimal.
        EXPECT_EQ(w.wertv, *db::Decimal::sub(*db::Decimal::parse(s(f.nwert)), db::Decimal(100)));
        // getauftragswert works on the connection without a session and has to agree with the
        // stored calculation, for a fixed price as well.
        EXPECT_EQ(sales::getauftragswert(*db, auf).toString(2), s(f.nwert));
    }
}

TEST_P(Belegwerte, PositionsWithoutChargeCountOnlyWhenTheSettingSaysSo) {
    const qint64 auf = beleg(11);
    position(auf, "600", "1");
    position(auf, "400", "1", {{s("adt_lober"), true}});
    EXPECT_EQ(sales::getauftragswert(*db, auf).toString(2), s("600.00"));
    // The changed setting must take effect on the very next call, raising the sum from 600 to
    // 1000.
    ASSERT_TRUE(frame::saveglobsetting(s("auftragswertMitOhneBerechnung"), s("1")));
    EXPECT_EQ(sales::getauftragswert(*db, auf).toString(2), s("1000.00"));
}

TEST_P(Belegwerte, LineTotalsAreRoundedExactly) {
    const qint64 auf = beleg(11);
    position(auf, "0.10", "3");      // 0.30 exactly, not 0.30000000000000004
    position(auf, "33.33", "0.333");  // 11.09889 -> 11.10
    // The sum is 0.30 + 11.10. Calling toString without a number of places shows the amount as it
    // is held, so a leftover such as 11.39889 would not pass unnoticed.
    EXPECT_EQ(sales::getauftragswert(*db, auf).toString(), s("11.40"));
}

TEST_P(Belegwerte, AnOverflowingTotalIsRefusedAndNothingStored) {
    // The old value of 5 is there to prove that the exception comes before anything is written.
    const qint64 auf = beleg(11, {{s("auf_nwert"), 5}});
    position(auf, "9999999999.99", "100");
    auto ses = session();
    EXPECT_THROW(sales::auftragswert(*ses, auf, true), db::DbError);
    EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", auf), s("5.00"));
}

// Stored totals that already are the computed ones are not written again; after a changed
// position they are.
TEST_P(Belegwerte, StoringUnchangedTotalsWritesNothing) {
    const qint64 auf = beleg(11, {{s("auf_nabsrg"), 100}});
    const qint64 pos = position(auf, "600", "1");
    // Reads row_version from the database: an unchanged number means that no write reached the
    // row, a higher one that it was updated.
    auto version = [&] { return field("auftrag", "row_version", "auf_nid", auf).toLongLong(); };
    auto ses = session();
    sales::auftragswert(*ses, auf, true);
    const qint64 erst = version();
    EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", auf), s("600.00"));
    EXPECT_EQ(amount("auftrag", "auf_nwertv", "auf_nid", auf), s("500.00"));
    sales::auftragswert(*ses, auf, true);
    EXPECT_EQ(version(), erst);
    // Changes the price past the open session, so the next calculation must read the positions
    // again instead of using what the session knows from before.
    db->exec(s("UPDATE \"auftragdetail\" SET \"adt_nvk\" = 700 WHERE \"adt_nid\" = ?"), {pos});
    sales::auftragswert(*ses, auf, true);
    EXPECT_GT(version(), erst);
    EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", auf), s("700.00"));
    EXPECT_EQ(amount("auftrag", "auf_nwertv", "auf_nid", auf), s("600.00"));
}

// The open amount is the document's value less its bookings: net 1000 - 400 = 600 and gross 1190 -
// 476 = 714. The call with true also stores the gross remainder in auf_nrestwert2.
TEST_P(Belegwerte, OpenAmountsFollowTheBookings) {
    const qint64 re = beleg(13, {{s("auf_nwert"), 1000}});
    position(re, "1000", "1");
    insert("buchungen", "buc_nid", {{s("buc_naufid"), re}, {s("buc_cart"), s("ZA")}, {s("buc_nbetragnetto"), 400},
                                     {s("buc_nbetragbrutto"), 476}});
    auto ses = session();
    const sales::Restwerte r = sales::restwert(*ses, re, true);
    EXPECT_EQ(r.netto.toString(2), s("600.00"));
    EXPECT_EQ(r.brutto.toString(2), s("714.00"));
    ASSERT_EQ(r.zahlungen.size(), 1u);
    EXPECT_EQ(r.zahlungen[0].art, s("ZA"));
    EXPECT_EQ(amount("auftrag", "auf_nrestwert2", "auf_nid", re), s("714.00"));

    // Two documents below re with the numbers 1 and 2 and open amounts of 30 and 20. Asking for
    // number 2 sums only the one before it, 30; asking for number 3 sums both, 50.
    const qint64 ab1 = beleg(13, {{s("auf_ndach"), re}, {s("auf_nrgtyp"), 3}, {s("auf_narnr"), 1}, {s("auf_nrestwert"), 30}});
    beleg(13, {{s("auf_ndach"), re}, {s("auf_nrgtyp"), 3}, {s("auf_narnr"), 2}, {s("auf_nrestwert"), 20}});
    (void)ab1;
    EXPECT_EQ(sales::vorgaengerrestwert(*db, re, 2).toString(2), s("30.00"));
    EXPECT_EQ(sales::vorgaengerrestwert(*db, re, 3).toString(2), s("50.00"));
}

// auf_ndach names the document above. Here au hangs below an, and both ls and re hang below au, so
// the search has to go up and down to reach all four. The result has the same order whichever
// member it starts from.
TEST_P(Belegwerte, TheFamilyIsFoundFromAnyMemberAndACycleEnds) {
    const qint64 an = beleg(10);
    const qint64 au = beleg(11, {{s("auf_ndach"), an}});
    const qint64 ls = beleg(14, {{s("auf_ndach"), au}});
    const qint64 re = beleg(13, {{s("auf_ndach"), au}});
    beleg(10);  // a stranger
    const std::vector<qint64> family{an, au, ls, re};
    for (qint64 member : family)
        EXPECT_EQ(sales::suche_auftraege(*db, member), family) << member;

    // The top document now points to re, which closes the ring an, re, au, an. The search must end
    // and still name each member once.
    db->exec(s("UPDATE \"auftrag\" SET \"auf_ndach\" = ? WHERE \"auf_nid\" = ?"), {re, an});  // a loop
    EXPECT_EQ(sales::suche_auftraege(*db, ls), family);
}

// `getvalue`: a field of the family's document of a kind, the field's empty value without one,
// and a name that is no field of the document reported without any SQL made of it.
TEST_P(Belegwerte, AFamilyMembersFieldIsReadByKind) {
    // The kinds 10, 11 and 13 form one family without a kind 14, so asking for 14 tests the empty
    // value. The order numbered FREMD has a matching kind but no link to the family and must not
    // be found.
    const qint64 an = beleg(10, {{s("auf_cfaufnr"), s("AN-1")}});
    const qint64 au = beleg(11, {{s("auf_ndach"), an}, {s("auf_cfaufnr"), s("AU-7")}, {s("auf_nwert"), s("12.50")}});
    const qint64 re = beleg(13, {{s("auf_ndach"), au}});
    beleg(11, {{s("auf_cfaufnr"), s("FREMD")}});
    auto ses = session();
    struct Fall {
        qint64 von;
        int kind;
        const char* feld;
        // The type of the expected value selects the comparison: a double stands for the decimal
        // amount, a string is compared with the stored text after trimming, and the rest goes by
        // integer.
        QVariant erwartet;
    } const faelle[] = {
        {re, 11, "auf_cfaufnr", s("AU-7")}, {an, 11, "AUF_NID", au},   {re, 10, "auf_cfaufnr", s("AN-1")},
        {au, 11, "auf_nwert", 12.5},        {re, 14, "auf_cfaufnr", s("")}, {re, 14, "auf_nid", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.feld) + " of kind " + std::to_string(f.kind));
        const db::Value v = sales::getvalue(*ses, f.von, f.kind, s(f.feld));
        // A missing document gives an empty text or 0, but not null; null is kept for a name that
        // is no field.
        EXPECT_FALSE(v.isNull());
        if (f.erwartet.typeId() == QMetaType::Double)
            EXPECT_EQ(v.toDecimal(), *db::Decimal::parse(s("12.50")));
        else if (f.erwartet.typeId() == QMetaType::QString)
            EXPECT_EQ(v.toString().trimmed(), f.erwartet.toString());
        else
            EXPECT_EQ(v.toInt(), f.erwartet.toLongLong());
    }
    // Nothing has been reported up to here, so the single message counted below belongs to the bad
    // field name.
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_TRUE(sales::getvalue(*ses, re, 11, s("auf_nid\" FROM auftrag; --")).isNull());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_TRUE(messages.shownTexts().front().contains(s("gibt es bei den Belegen nicht")));
}

TEST_P(Belegwerte, SideRowAndPriceClassesAreMadeOnce) {
    const qint64 auf = beleg(11);
    auto ses = session();
    const qint64 afz = sales::auftragzusatz(*ses, auf);
    // The second call has to find the existing side row and return its id, otherwise the document
    // would end up with two.
    EXPECT_EQ(sales::auftragzusatz(*ses, auf), afz);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragzusatz\" WHERE \"afz_naufid\" = ?"), {auf}), 1);

    insert("preisklassen", "prk_nid", {{s("prk_nrab"), 5}, {s("prk_npreisflaeche"), 12}, {s("prk_nstatus"), 3}});
    // The first call creates a row for the one price class there is, and the repeat creates none
    // because the document already has its classes.
    EXPECT_EQ(sales::preisklassen_erstellen(*ses, auf), 1);
    EXPECT_EQ(sales::preisklassen_erstellen(*ses, auf), 0);
    insert("preisklassen", "prk_nid", {{s("prk_nrab"), 7}, {s("prk_nstatus"), 1}});
    // With true the classes are made anew: both count as created, yet only two undeleted rows
    // remain, so the earlier row for the first class no longer counts beside its replacement.
    EXPECT_EQ(sales::preisklassen_erstellen(*ses, auf, true), 2);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"preisklasse_auftrag\" WHERE \"pka_naufid\" = ? AND \"row_deleted\" = ") +
                        db->falseLiteral(), {auf}), 2);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"preisklasse_auftrag\" WHERE \"pka_npreisflache\" = 12 AND \"row_deleted\" = ") +
                        db->falseLiteral()), 1);
}

// Marker 2 is kept either on the document or on its positions, depending on a setting for the
// marker and the document kind. When kept by position, the document's flag is true only if at
// least one position counts and all counting ones are marked.
TEST_P(Belegwerte, ADocumentMarkerKeptByPositionNeedsEveryCountingPosition) {
    const qint64 auf = beleg(11, {{s("auf_lf2"), true}});
    auto ses = session();
    EXPECT_FALSE(sales::KugelAktualisieren(*ses, auf, 2));  // kept on the document itself
    // Switches marker 2 of kind 11 to being kept by position. From here on the true stored at the
    // start is replaced by what the positions say.
    ASSERT_TRUE(frame::saveglobsetting(s("x2_11_Position"), s("T"), s("Kugeln")));
    EXPECT_TRUE(sales::KugelAktualisieren(*ses, auf, 2));
    EXPECT_FALSE(field("auftrag", "auf_lf2", "auf_nid", auf).toBool());  // no counting position

    // Adds a position together with the adtzusatz row that carries its marker; flags can make the
    // position one that does not count.
    auto marked = [&](bool on, QVariantMap flags = {}) {
        const qint64 pos = position(auf, "1", "1", flags);
        insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), pos}, {s("adz_lf2"), on}});
    };
    marked(true);
    marked(false, {{s("adt_lintpos"), true}});  // internal: does not count
    sales::KugelAktualisieren(*ses, auf, 2);
    EXPECT_TRUE(field("auftrag", "auf_lf2", "auf_nid", auf).toBool());
    // One counting position without the marker is enough to clear the document's flag again.
    marked(false);
    sales::KugelAktualisieren(*ses, auf, 2);
    EXPECT_FALSE(field("auftrag", "auf_lf2", "auf_nid", auf).toBool());
}

// The second argument says whether positions without charge count. The other kinds are tested with
// true, to show that this permission does not let them in.
TEST(ZaehlendePosition, OnlyPlainPositionsCount) {
    using sales::PositionsArt;
    EXPECT_TRUE(sales::zaehlt({}, false));
    EXPECT_FALSE(sales::zaehlt(PositionsArt{.alternativ = true}, true));
    EXPECT_FALSE(sales::zaehlt(PositionsArt{.storniert = true}, true));
    EXPECT_FALSE(sales::zaehlt(PositionsArt{.intern = true}, true));
    EXPECT_FALSE(sales::zaehlt(PositionsArt{.zwischensumme = true}, true));
    EXPECT_FALSE(sales::zaehlt(PositionsArt{.ohneBerechnung = true}, false));
    EXPECT_TRUE(sales::zaehlt(PositionsArt{.ohneBerechnung = true}, true));
}

INSTANTIATE_TEST_SUITE_P(Engines, Belegwerte, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
