/*
 * Checks how an hour position of a document is opened, priced and stored. A test opens a
 * Stundenposition with four numbers (position, document, copy source, group; 0 means none), edits
 * the row through position(), lohnartWaehlen() and zuschlagssatzSetzen(), and calls ok(). Prices
 * are checked in the stored row and in places also in the open cursor, because they have to be
 * right while the user is still typing. Wage type 0 stands for normal hours throughout and has no
 * row in the master table.
 */
#include "tests/sales/leasing/rates/LeasingTenant.h"

#include "sales/leasing/rates/Stundenposition.h"

namespace mivo::test {
namespace {

using sales::leasing::PosRegAufruf;
using sales::leasing::Stundenposition;

// stellen is the number of decimals kept: 2 for prices, 3 where a test sets hours. The text must
// be a valid number, as the parse result is dereferenced unchecked.
db::Value zahl(const char* text, int stellen = 2) { return db::Value::numeric(*db::Decimal::parse(QString::fromUtf8(text)), stellen); }

class StundenpositionTest : public LeasingTenant {
public:
    // Null means that opening was refused; the reason is then in the recorded messages.
    std::unique_ptr<Stundenposition> oeffnen(const PosRegAufruf& aufruf) {
        auto p = std::make_unique<Stundenposition>(*db);
        if (!p->oeffnen(aufruf))
            return nullptr;
        return p;
    }
    // A stored hour position of the invoice.
    qint64 stunden(qint64 lohnart, const char* vko, const char* rab, QVariantMap v = {}) {
        // These four inserts replace entries of the same name in v, so a caller cannot choose
        // another unit through v.
        v.insert(s("adt_nlohid"), lohnart);
        v.insert(s("adt_nvko"), s(vko));
        v.insert(s("adt_nrab"), s(rab));
        v.insert(s("adt_neinid"), stunde);
        return position(rechnung, "0", "8", v);
    }
    // Turns a list cursor into "name=id" strings in its own order, so content and sorting are
    // compared at once.
    static QStringList eintraege(db::Cursor& c, const char* name, const char* id) {
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r)
            out << s("%1=%2").arg(c.value(r, c.fieldIndex(s(name))).toString().trimmed()).arg(c.value(r, c.fieldIndex(s(id))).toInt());
        return out;
    }
};

TEST_P(StundenpositionTest, ANewPositionStartsWithoutNumberInTheHourUnitAndGroupAsNormalHours) {
    // This group belongs to the invoice and makes its group list appear; vertrag gets none, for
    // the contrast at the end.
    const qint64 g = insert("posgruppen", "pog_nid", {{s("pog_naufid"), rechnung}, {s("pog_cgrp"), s("März")}, {s("pog_nsort"), 1}});
    auto p = oeffnen({0, rechnung, 0, g});
    ASSERT_TRUE(p) << meldungen().toStdString();
    db::Cursor& c = p->position();
    // The number stays empty on opening; nothing is assigned in advance.
    EXPECT_EQ(c.value(s("adt_npos")).toString(), QString());
    EXPECT_EQ(c.value(s("adt_neinid")).toInt(), stunde);
    EXPECT_EQ(c.value(s("adt_npogid")).toInt(), g);
    EXPECT_EQ(c.value(s("adt_naufid")).toInt(), rechnung);
    EXPECT_EQ(p->lohnart(), 0);
    EXPECT_TRUE(p->gruppenSichtbar);
    // The entry with id 0 comes first and is not stored in posgruppen; it lets the user choose no
    // group.
    EXPECT_EQ(eintraege(*p->session().cursor(s(Stundenposition::kGruppen)), "pog_cgrp", "pog_nid"),
              (QStringList{s("*ohne*=0"), s("März=%1").arg(g)}));
    // "Normalstunden" is likewise added with id 0 ahead of the three wage types of the master.
    EXPECT_EQ(eintraege(*p->session().cursor(s(Stundenposition::kLohnarten)), "loh_cbez", "loh_nid"),
              (QStringList{s("Normalstunden=0"), s("Nachtzuschlag=5"), s("Sonntag=6"), s("Feiertag=7")}));
    EXPECT_EQ(positionen(), 0) << "opening writes nothing";

    auto ohne = oeffnen({0, vertrag, 0, 0});
    ASSERT_TRUE(ohne);
    EXPECT_FALSE(ohne->gruppenSichtbar) << "a document without groups shows no group list";
}

// The hourly rate is the sales positions' unit price: (base + transport) × rate/100, with the
// price surcharge and the price unit; the surcharge rate is held as the discount 100 − rate.
TEST_P(StundenpositionTest, TheHourlyRateFollowsBaseRateSurchargeRateTransportSurchargeAndPriceUnit) {
    // Traced: (40.00 + 2.00) × 1.25 = 52.50, so transport is raised by the rate too; 40.00 × 1.25
    // × 1.10 = 55.00; 50.00 for a price unit of 2 gives 25.00 an hour. A rate of 125 is held as
    // discount 100 − 125 = −25, a rate of 80 as 20.
    const struct {
        const char* was;
        const char* vko;
        const char* satz;
        const char* tk;
        const char* tz;
        int vpe;
        const char* rab;
        const char* vk;
    } faelle[] = {
        {"125 % on 40.00", "40.00", "125", "0", "0", 1, "-25.00", "50.00"},
        {"with transport 2.00", "40.00", "125", "2.00", "0", 1, "-25.00", "52.50"},
        {"at 100 %", "40.00", "100", "0", "0", 1, "0.00", "40.00"},
        {"at 80 %", "40.00", "80", "0", "0", 1, "20.00", "32.00"},
        {"with a price surcharge of 10 %", "40.00", "125", "0", "10", 1, "-25.00", "55.00"},
        {"per two hours", "40.00", "125", "0", "0", 2, "-25.00", "25.00"},
    };
    for (const auto& f : faelle) {
        auto p = oeffnen({0, rechnung, 0, 0});
        ASSERT_TRUE(p) << f.was;
        db::Cursor& c = p->position();
        // A real wage type is needed: normal hours carry no surcharge rate.
        p->lohnartWaehlen(5);
        c.setValue(s("adt_nvko"), zahl(f.vko));
        c.setValue(s("adt_ntk"), zahl(f.tk));
        c.setValue(s("adt_ntz"), zahl(f.tz));
        c.setValue(s("adt_nvpe"), db::Value(qint64(f.vpe)));
        // Comes last, after all other parts of the price are set, so the price read from the
        // cursor below already includes them.
        p->zuschlagssatzSetzen(*db::Decimal::parse(s(f.satz)));
        EXPECT_EQ(c.value(s("adt_nrab")).toDecimal().toString(2), s(f.rab)) << f.was;
        // Reads the rate back from the discount: 100 − (−25) = 125.
        EXPECT_EQ(p->zuschlagssatz().toString(0), s(f.satz)) << f.was;
        EXPECT_EQ(c.value(s("adt_nvk")).toDecimal().toString(2), s(f.vk)) << f.was;
        ASSERT_TRUE(p->ok()) << f.was << meldungen().toStdString();
        // The same price must be found in the table, so storing neither loses nor changes what the
        // cursor showed.
        EXPECT_EQ(posBetrag("adt_nvk", p->id()), s(f.vk)) << f.was;
        EXPECT_EQ(posBetrag("adt_nrab", p->id()), s(f.rab)) << f.was;
    }
}

TEST_P(StundenpositionTest, ChoosingAWageTypeWritesItsNameAndOkTakesTheFirstLineAsShortText) {
    auto p = oeffnen({0, rechnung, 0, 0});
    ASSERT_TRUE(p);
    db::Cursor& c = p->position();
    p->lohnartWaehlen(6);
    EXPECT_EQ(c.value(s("adt_mpos")).toString(), s("Sonntag"));
    EXPECT_EQ(c.value(s("adt_nlohid")).toInt(), 6);
    // Going back to 0 replaces the name written before, so "Sonntag" does not stay as the text of
    // normal hours.
    p->lohnartWaehlen(0);
    EXPECT_EQ(c.value(s("adt_mpos")).toString(), s("Normalstunden"));
    EXPECT_EQ(c.value(s("adt_nlohid")).toInt(), 0);
    // The text is changed after the choice of wage type, because choosing writes adt_mpos anew.
    c.setValue(s("adt_mpos"), db::Value(s("Montage Halle 3\nKW 12")));
    ASSERT_TRUE(p->ok()) << meldungen().toStdString();
    // Only the part before the line break becomes the short text; "KW 12" stays out.
    EXPECT_EQ(posFeld("adt_cprodukt", p->id()).toString().trimmed(), s("Montage Halle 3"));
}

// Back to normal hours the surcharge goes: the normal rate is the price. A discount of normal
// hours (worked in from the conditions, or the separate one) stays and counts.
TEST_P(StundenpositionTest, NormalHoursPriceAtTheNormalRateAndKeepTheirDiscount) {
    // With a 10 % discount 50.00 becomes 45.00. The separate 3 % is kept in adt_nrab2 but is not
    // worked into adt_nvk, which would otherwise be 43.65.
    const struct {
        const char* was;
        qint64 lohnart;
        const char* rab;
        const char* rab2;
        const char* vk, *rabDanach, *rab2Danach;
    } faelle[] = {
        {"wage type switched back", 5, "-25", "0", "50.00", "0.00", "0.00"},
        {"normal hours with a discount", 0, "10", "3", "45.00", "10.00", "3.00"},
        {"a wage type no longer listed counts as normal hours", 99, "-25", "0", "50.00", "0.00", "0.00"},
    };
    for (const auto& f : faelle) {
        const qint64 id = stunden(f.lohnart, "40.00", f.rab, {{s("adt_nrab2"), s(f.rab2)}});
        auto p = oeffnen({id, 0, 0, 0});
        ASSERT_TRUE(p) << f.was;
        // Only the first case needs the switch. Wage type 99 has no master row and must read as 0
        // on opening, without any action of the user.
        if (f.lohnart == 5)
            p->lohnartWaehlen(0);
        EXPECT_EQ(p->lohnart(), 0) << f.was;
        p->position().setValue(s("adt_nvko"), zahl("50.00"));
        ASSERT_TRUE(p->ok()) << f.was << meldungen().toStdString();
        EXPECT_EQ(posBetrag("adt_nvk", id), s(f.vk)) << f.was;
        // For the two surcharge cases the −25 must be gone from the table; left there, it would
        // still raise the price to 62.50.
        EXPECT_EQ(posBetrag("adt_nrab", id), s(f.rabDanach)) << f.was;
        EXPECT_EQ(posBetrag("adt_nrab2", id), s(f.rab2Danach)) << f.was;
        EXPECT_EQ(posFeld("adt_nlohid", id).toInt(), 0) << f.was;
    }
}

TEST_P(StundenpositionTest, ACopyKeepsTextHoursWageTypeAndRatesButTakesNumberUnitAndGroupAnew) {
    const qint64 quelle = stunden(5, "40.00", "-25", {{s("adt_mpos"), s("Nachtzuschlag")}, {s("adt_npos"), s("003")}, {s("adt_neinid"), 1},
                                                      {s("adt_npogid"), 77}, {s("adt_nkw"), 12}, {s("adt_ntk"), s("2.00")}});
    // Unit and hours are set afterwards because the helper above forces the hour unit and 8 hours.
    // The source now differs from what the copy should get in the one and from the usual amount in
    // the other.
    db->exec(s("UPDATE auftragdetail SET adt_nmenge = 7.5, adt_neinid = 1 WHERE adt_nid = ?"), {quelle});
    auto p = oeffnen({0, rechnung, quelle, 0});
    ASSERT_TRUE(p);
    db::Cursor& c = p->position();
    EXPECT_EQ(c.value(s("adt_mpos")).toString(), s("Nachtzuschlag"));
    EXPECT_EQ(c.value(s("adt_nmenge")).toDecimal().toString(1), s("7.5"));
    EXPECT_EQ(p->lohnart(), 5);
    EXPECT_EQ(c.value(s("adt_nvko")).toDecimal().toString(2), s("40.00"));
    EXPECT_EQ(c.value(s("adt_nrab")).toDecimal().toString(2), s("-25.00"));
    EXPECT_EQ(c.value(s("adt_npos")).toString(), QString());
    EXPECT_EQ(c.value(s("adt_neinid")).toInt(), stunde);
    // Group 77 of the source is dropped: the call names no group, so the copy has none.
    EXPECT_EQ(c.value(s("adt_npogid")).toInt(), 0);
    EXPECT_EQ(c.value(s("adt_nkw")).toInt(), 0);
    ASSERT_TRUE(p->ok()) << meldungen().toStdString();
    EXPECT_NE(p->id(), quelle);
    // The transport cost comes along with the copy: (40.00 + 2.00) × 1.25 = 52.50.
    EXPECT_EQ(posBetrag("adt_nvk", p->id()), s("52.50"));
    // The source and its copy; the source is neither moved nor replaced.
    EXPECT_EQ(positionen(), 2);
}

TEST_P(StundenpositionTest, OkStoresTheDocumentsTotals) {
    position(rechnung, "30.00", "8", {{s("adt_nvko"), s("30.00")}, {s("adt_neinid"), stunde}});  // 8 h × 30.00
    auto p = oeffnen({0, rechnung, 0, 0});
    ASSERT_TRUE(p);
    p->lohnartWaehlen(5);
    p->position().setValue(s("adt_nmenge"), zahl("2", 3));
    p->position().setValue(s("adt_nvko"), zahl("40.00"));
    p->zuschlagssatzSetzen(db::Decimal(125));
    ASSERT_TRUE(p->ok()) << meldungen().toStdString();
    // 8 × 30.00 = 240.00 from the stored position plus 2 × 50.00 = 100.00 from the new one. ok()
    // thus adds up the whole document and not just its own row.
    EXPECT_EQ(amount("auftrag", "auf_nwert", "auf_nid", rechnung), s("340.00"));
}

TEST_P(StundenpositionTest, BadInputIsToldAndStoresNothing) {
    // One stored position, so the count below is 1 as long as nothing was added.
    const qint64 id = stunden(5, "40.00", "-25");
    // A position or document that is not there.
    EXPECT_FALSE(oeffnen({4711, 0, 0, 0}));
    EXPECT_FALSE(oeffnen({0, 4711, 0, 0}));
    // Both refusals show the same text, hence the count of two.
    EXPECT_EQ(messages.shownTexts().count(s("interner Fehler")), 2) << meldungen().toStdString();

    // The document deleted while the dialog was open.
    auto p = oeffnen({0, rechnung, 0, 0});
    ASSERT_TRUE(p);
    // Marks the document as deleted while p is open; ok() has to notice this before it writes the
    // position.
    loeschen("auftrag", "auf_nid", rechnung);
    EXPECT_FALSE(p->ok());
    EXPECT_TRUE(meldungen().contains(s("zwischenzeitlich gelöscht"))) << meldungen().toStdString();
    EXPECT_EQ(positionen(), 1);
    EXPECT_TRUE(p->session().hasPendingChanges()) << "the entry is kept";
    // Brings the document back, since the steps below need it again.
    db->exec(s("UPDATE auftrag SET row_deleted = ") + db->falseLiteral() + s(" WHERE auf_nid = ?"), {rechnung});

    // The position deleted meanwhile.
    auto q = oeffnen({id, 0, 0, 0});
    ASSERT_TRUE(q);
    loeschen("auftragdetail", "adt_nid", id);
    EXPECT_FALSE(q->ok());
    // The only position is now deleted, and ok() must not write it anew as a replacement.
    EXPECT_EQ(positionen(), 0);

    // No unit of kind 5: nothing opens, nothing is created.
    db->exec(s("UPDATE mengeneinheit SET ein_ntyp = 0"));
    // With every unit set to kind 0, no hour unit can be found, and a new position cannot do
    // without one.
    EXPECT_FALSE(oeffnen({0, rechnung, 0, 0}));
    EXPECT_TRUE(meldungen().contains(s("Bitte legen Sie in den Stammdaten eine Mengeneinheit 'Stunden' an !"))) << meldungen().toStdString();
    EXPECT_EQ(positionen(), 0);
}

TEST_P(StundenpositionTest, CallArgumentsAreReadAsTheCallersPassThem) {
    const auto a = sales::leasing::posRegAufruf({0, 5, QVariant(), true});
    ASSERT_TRUE(a);
    EXPECT_EQ(a->naufid, 5);
    // The fourth argument is a group only when it is a number: true must not turn into group 1.
    EXPECT_EQ(a->npogid, 0) << "the complaint mark is no group";
    const auto b = sales::leasing::posRegAufruf({s("3"), 0, 9, 4});
    ASSERT_TRUE(b);
    // The id may arrive as text; "3" is read as 3.
    EXPECT_EQ(b->nid, 3);
    EXPECT_EQ(b->ncopy, 9);
    EXPECT_EQ(b->npogid, 4);
    // Text that is no number makes the whole call invalid instead of counting as 0, which would
    // mean a new position.
    EXPECT_FALSE(sales::leasing::posRegAufruf({s("x")}));
}

INSTANTIATE_TEST_SUITE_P(Engines, StundenpositionTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
