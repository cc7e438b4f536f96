/*
 * Checks the day list of bookings against real tables, comparing its rows, flags and cell texts
 * with bookings written just before. The fixture makes one person and one working day, the tests
 * add rows to istzeit, and tagesbuchungen() opens them as the cursor that the list, the
 * order-related sum and the edit check work on. After changing rows by direct SQL, a test opens a
 * new session before building the list again. The last test also reads the change history from
 * timeprogress and switches global settings that have to be put back.
 */
#include "tests/time/bookings/BuchungTenant.h"

#include "frame/core/GlobalSettings.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "time/bookings/Tagesliste.h"

using namespace mivo;
using mivo::test::BuchungTenant;
using mivo::test::t;
namespace zb = mivo::time::bookings;

namespace {

const QDate kTag(2024, 6, 5);

// Shares its name with the struct under test, which is why the tests write zb::Tagesliste in full.
class Tagesliste : public BuchungTenant {
protected:
    // The base class goes first because db is used right after it, and the person comes before the
    // day, whose row needs the person's key.
    void SetUp() override {
        BuchungTenant::SetUp();
        test::createSchemaTables(*db, {"auftrag", "adresse", "arbeitsschritte"});
        werker = person("Huber", 0);
        tag = arbeitstag(werker, kTag, "06:00", "16:00");
    }
    // Also runs when an ASSERT ends a test early, so a switched FreieZeitangabe is put back in
    // that case too.
    void TearDown() override {
        frame::saveglobsetting(t("FreieZeitangabe"), t("0"));
        BuchungTenant::TearDown();
    }
    db::Cursor& tagesbuchungen(db::DataSession& s) {
        db::OpenSpec spec;
        spec.where = t("ist_naziid = ?");
        spec.params = {tag};
        return s.openTable(t("istzeit"), t("istzeit"), spec);
    }
    // indexOf gives -1 for an unknown caption, which is no valid cell index, so captions must
    // match tagesspalten() letter for letter.
    int spalte(const char* caption) { return int(zb::tagesspalten().indexOf(t(caption))); }
    qint64 werker = 0, tag = 0;
};

TEST_P(Tagesliste, CounterBookingsRunningStepsAbsencesAndEmptyWageColumns) {
    const qint64 kost = insert("kostst", "kos_nid", {{t("kos_nr"), t("100")}, {t("kos_cbez"), t("Urlaub")}});
    // The same span with 4 and -4 hours: the two cancel out. Both stay in the list, but neither
    // may be the current booking.
    const qint64 plus = buchung(tag, werker, 2, um(kTag, 8), um(kTag, 12), 4);
    const qint64 minus = buchung(tag, werker, 2, um(kTag, 8), um(kTag, 12), -4);
    const qint64 laeuft = buchung(tag, werker, 1, um(kTag, 13), {}, 0);
    const qint64 urlaub = buchung(tag, werker, 10, um(kTag, 14), um(kTag, 16), 2, {{t("ist_nkosid2"), kost}});
    buchung(tag, werker, 7, {}, um(kTag, 6), 0);  // come: not listed
    auto s = session();
    const zb::Tagesliste l = zb::tagesliste(*db, tagesbuchungen(*s));
    // Rows are read by index from here on, so a wrong count has to stop the test.
    ASSERT_EQ(l.zeilen.size(), 4u);
    EXPECT_EQ(l.zeilen[0].id, plus);
    EXPECT_EQ(l.zeilen[1].id, minus);
    EXPECT_EQ(l.aktuell, laeuft);  // neither half of the pair
    const zb::Tageszeile& r = l.zeilen[2];
    EXPECT_EQ(r.id, laeuft);
    EXPECT_TRUE(r.rot);
    EXPECT_EQ(r.zellen[spalte("Bezeichung")], t("Nicht beendet!"));
    EXPECT_TRUE(r.zellen[spalte("Bis")].isEmpty());
    EXPECT_TRUE(r.zellen[spalte("Std.")].isEmpty());
    EXPECT_EQ(l.zeilen[3].id, urlaub);
    EXPECT_EQ(l.zeilen[3].zellen[spalte("Bezeichung")], t("Urlaub"));
    EXPECT_TRUE(l.zeilen[3].zellen[spalte("Menge")].isEmpty());
    // No booking here has a wage type, so the list reports none and both wage cells stay empty.
    EXPECT_FALSE(l.lohnart);
    EXPECT_TRUE(l.zeilen[0].zellen[spalte("Lohnart")].isEmpty());
    EXPECT_TRUE(l.zeilen[0].zellen[spalte("Faktor")].isEmpty());
    EXPECT_EQ(l.zeilen[0].zellen[spalte("h/min")], t("4:00"));
    EXPECT_EQ(l.zeilen[0].zellen[spalte("Std.")], t("4,00"));
    EXPECT_FALSE(l.zeilen[0].grau);
    EXPECT_TRUE(l.zeilen[1].grau);

    // Only the pair: no booking is current.
    db->exec(t("DELETE FROM istzeit WHERE ist_nid IN (?, ?)"), {laeuft, urlaub});
    // The rows were deleted past the first session, so the list is built from a newly opened one.
    auto s2 = session();
    EXPECT_EQ(zb::tagesliste(*db, tagesbuchungen(*s2)).aktuell, 0);
}

TEST_P(Tagesliste, SurchargesNestUnderTheirSpanAndTheOrderRelatedSum) {
    const qint64 zuschlag = insert("lohnart", "loh_nid", {{t("loh_ckbez"), t("Nacht")}, {t("loh_nsatz"), 25}, {t("loh_lzuschlag"), true}});
    const qint64 zusatz = insert("lohnart", "loh_nid", {{t("loh_ckbez"), t("Extra")}, {t("loh_lzusatz"), true}});
    buchung(tag, werker, 2, um(kTag, 6), um(kTag, 12), 6);
    const qint64 innen = buchung(tag, werker, 2, um(kTag, 7), um(kTag, 8), 1, {{t("ist_nlohid"), zuschlag}});
    buchung(tag, werker, 6, um(kTag, 12), um(kTag, 12, 30), 0.5);  // a break outside that span
    // Has the same wage type as the 7 to 8 booking but lies outside 6 to 12, so it stays on level
    // 1: the span decides the nesting, not the wage type alone.
    const qint64 danach = buchung(tag, werker, 2, um(kTag, 12, 30), um(kTag, 13), 0.5, {{t("ist_nlohid"), zuschlag}});
    buchung(tag, werker, 2, um(kTag, 13), um(kTag, 14), 1, {{t("ist_nlohid"), zusatz}});
    auto s = session();
    db::Cursor& c = tagesbuchungen(*s);
    const zb::Tagesliste l = zb::tagesliste(*db, c);
    for (const zb::Tageszeile& z : l.zeilen)
        EXPECT_EQ(z.ebene, z.id == innen ? 2 : 1) << z.id;
    // The loop above would also pass if this row were missing, so its presence is checked
    // separately.
    EXPECT_NE(std::find_if(l.zeilen.begin(), l.zeilen.end(), [&](const auto& z) { return z.id == danach; }), l.zeilen.end());
    EXPECT_TRUE(l.lohnart);
    // Pending changes count: the first booking edited to 7 hours, not yet saved.
    c.first();
    // The stored value is 6, so a sum of 7 proves that the cursor's edit is read. Counting
    // everything would give 7 + 1 + 0.5 + 0.5 + 1 = 10.
    c.setValue(t("ist_nte"), 7.0);
    EXPECT_DOUBLE_EQ(zb::auftragsbezogen(*db, c), 7.0);  // the surcharge, the extra and the break do not count
}

TEST_P(Tagesliste, ComputedBookingsLockedWhileFreeEntryIsOffAndTheChangeHistory) {
    // ist_nistid2 makes this a computed copy; no original with key 55 is inserted, the link value
    // is enough.
    const qint64 kopie = buchung(tag, werker, 2, um(kTag, 8), um(kTag, 9), 1, {{t("ist_nistid2"), 55}});
    auto s = session();
    db::Cursor& c = tagesbuchungen(*s);
    c.first();
    // The lock needs both flags: with either one false, or with FreieZeitangabe on, the same row
    // can be edited.
    EXPECT_FALSE(zb::bearbeitbar(c, true, true));
    EXPECT_TRUE(zb::bearbeitbar(c, true, false));
    EXPECT_TRUE(zb::bearbeitbar(c, false, true));
    frame::saveglobsetting(t("FreieZeitangabe"), t("1"));
    EXPECT_TRUE(zb::bearbeitbar(c, true, true));

    const qint64 chef = insert("person", "per_nid", {{t("per_cvorname"), t("Eva")}, {t("per_cnachname"), t("Berg")}});
    insert("timeprogress", "tim_nid", {{t("tim_nistid"), kopie}, {t("tim_nperid"), chef}, {t("tim_cfield"), t("ist_tbeginn")},
                                       {t("tim_tvalue"), time::stempel(um(kTag, 8))}, {t("tim_tchanged"), time::stempel(um(kTag, 17))}});
    // No person has key 999, so the history names Zeiterfassung instead. This later change must
    // come out first.
    insert("timeprogress", "tim_nid", {{t("tim_nistid"), kopie}, {t("tim_nperid"), 999}, {t("tim_cfield"), t("ist_tbeginn")},
                                       {t("tim_tvalue"), time::stempel(um(kTag, 8, 15))}, {t("tim_tchanged"), time::stempel(um(kTag, 18))}});
    insert("timeprogress", "tim_nid", {{t("tim_nistid"), kopie}, {t("tim_nperid"), chef}, {t("tim_cfield"), t("ist_ddatum")},
                                       {t("tim_tvalue"), time::stempel(um(kTag, 9))}, {t("tim_tchanged"), time::stempel(um(kTag, 18))}});
    const QStringList zeilen = zb::aenderungen(*db, 0, kopie, t("ist_tbeginn"), false).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(zeilen.size(), 2);
    EXPECT_EQ(zeilen[0], t("Geändert zu 05.06.2024 08:15:00 von Zeiterfassung am 05.06.2024 18:00:00"));
    EXPECT_EQ(zeilen[1], t("Geändert zu 05.06.2024 08:00:00 von Eva Berg am 05.06.2024 17:00:00"));
    EXPECT_TRUE(zb::aenderungen(*db, 0, kopie, t("ist_tbeginn"), true).isEmpty());  // the copies' history is another
    // This setting empties the query that just gave two lines. TearDown does not reset it, hence
    // the reset at the end of the test.
    frame::saveglobsetting(t("zeitbuchungprotokoll"), t("1"));
    EXPECT_TRUE(zb::aenderungen(*db, 0, kopie, t("ist_tbeginn"), false).isEmpty());
    frame::saveglobsetting(t("zeitbuchungprotokoll"), t("0"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Tagesliste, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
