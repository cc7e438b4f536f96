#include "tests/sales/positions/editor/PositionTenant.h"

#include "platform/db/Cursor.h"
#include "sales/positions/editor/PositionsSeiten.h"

#include <algorithm>

namespace mivo::test {
namespace {

// Which pages one opening takes out of the frame, by document kind, rights and number.
struct SeitenFall {
    const char* name;
    sales::SeitenLage lage;
    QStringList weg;
};

sales::SeitenLage lage(int art, bool recht27, bool ohnePreis, bool staffel, const char* nummer, bool abfragen = false,
                       bool stufen = true) {
    sales::SeitenLage l;
    l.belegArt = art;
    l.nachkalkRecht = recht27;
    l.darfNichtPreis = ohnePreis;
    l.staffel = staffel;
    l.nummer = QString::fromUtf8(nummer);
    l.arbeitsschritteAbfragen = abfragen;
    l.neueFertigungsstufen = stufen;
    return l;
}

TEST(PositionsSeiten, PresencePerKindRightsAndNumber) {
    const QString planung = s("Planung"), bestellungen = s("Bestellungen"), nachkalk = s("Nachkalk."),
                  staffel = s("Staffelpreise"), schritte = s("Arbeitsschritte"), stufen = s("Fertigungsstufen"),
                  reklamation = s("8D-Report");
    const SeitenFall faelle[] = {
        {"order with every right", lage(11, true, false, true, "001"), {reklamation}},
        {"order without post-costing right", lage(11, false, false, true, "001"), {nachkalk, reklamation}},
        {"order, user may not see prices", lage(11, true, true, true, "001"), {nachkalk, staffel, reklamation}},
        {"offer keeps work steps, loses order pages", lage(10, true, false, true, "001"),
         {planung, bestellungen, nachkalk, reklamation}},
        {"inquiry keeps work steps", lage(9, true, false, false, "001"),
         {planung, bestellungen, nachkalk, staffel, reklamation}},
        {"invoice: no order pages, no work steps", lage(13, true, false, true, "001"),
         {planung, bestellungen, nachkalk, schritte, reklamation}},
        {"work steps asked elsewhere", lage(11, true, false, true, "001", true), {schritte, reklamation}},
        {"no scale prices in the document", lage(11, true, false, false, "001"), {staffel, reklamation}},
        {"complaint number R-001", lage(11, true, false, true, "R-001"), {}},
        {"lower-case r counts too", lage(11, true, false, true, "r-2"), {}},
        {"production stages switched off", lage(11, true, false, true, "001", false, false), {stufen, reklamation}},
    };
    for (const SeitenFall& f : faelle)
        EXPECT_EQ(sales::entfernteSeiten(f.lage), f.weg) << f.name;
}

TEST(PositionsSeiten, TwentyPagesInTabOrder) {
    const QStringList alle = sales::positionsSeiten();
    ASSERT_EQ(alle.size(), 20);
    EXPECT_EQ(alle.front(), s("Position"));
    EXPECT_EQ(alle.indexOf(s("Planung")), 3);
    EXPECT_EQ(alle.indexOf(s("Fertigungsstufen")), 17);
    EXPECT_EQ(alle.back(), s("8D-Report"));
}

// Production-stage rows: made in the editor's buffer for tracked stages only, once per stage
// and position, and a stage tracked later gets its row at the next opening.
class FertigungsstufenZeilen : public PositionTenant {
public:
    qint64 stufe(const char* name, bool verfolgt) {
        return insert("fertigungsstufe", "fer_nid", {{s("fer_cbez"), s(name)}, {s("fer_lnachverfolgen"), verfolgt}});
    }
    // The editor as an opening leaves it: the edited position's id known.
    std::unique_ptr<sales::PositionEdit> editor(qint64 adt) {
        auto edit = std::make_unique<sales::PositionEdit>(*db);
        edit->nid = adt;
        edit->nadtid = adt;
        return edit;
    }
    qint64 zeilen(qint64 adt) {
        return db->scalar(s("SELECT COUNT(*) FROM \"fertstufe_pos\" WHERE \"fep_nadtid\" = ?"), {adt}).toLongLong();
    }
    bool speichern(sales::PositionEdit& edit) { return edit.session().commitAll().ok; }
};

TEST_P(FertigungsstufenZeilen, TrackedStagesOnceAndLaterOnesAtTheNextOpening) {
    const qint64 zuschnitt = stufe("Zuschnitt", true);
    const qint64 lack = stufe("Lackierung", false);
    const qint64 montage = stufe("Montage", true);
    const qint64 alt = stufe("Alt", true);
    db->exec(s("UPDATE \"fertigungsstufe\" SET \"row_deleted\" = ? WHERE \"fer_nid\" = ?"), {true, alt});
    const qint64 auf = dokument(11);
    const qint64 adt = position(auf, "10", "5", {{s("adt_npos"), s("001")}});

    auto edit = editor(adt);
    EXPECT_EQ(sales::fertigungsstufenZeilen(*edit), 2);
    EXPECT_EQ(zeilen(adt), 0) << "rows stay in the buffer until the save";
    EXPECT_EQ(sales::fertigungsstufenZeilen(*edit), 0) << "a second call makes no duplicates";
    db::Cursor& pos = *edit->session().cursor(s(sales::kStufenPos));
    QList<qint64> gemacht;
    for (bool ok = pos.first(); ok; ok = pos.next()) {
        gemacht << pos.value(s("fep_nfertid")).toInt();
        EXPECT_EQ(pos.value(s("fep_nadtid")).toInt(), adt);
        EXPECT_TRUE(pos.value(s("fep_ninfert")).toDecimal().isZero());
        EXPECT_FALSE(pos.value(s("fep_lfertig")).toBool());
    }
    std::sort(gemacht.begin(), gemacht.end());
    EXPECT_EQ(gemacht, (QList<qint64>{zuschnitt, montage}));
    ASSERT_TRUE(speichern(*edit));
    EXPECT_EQ(zeilen(adt), 2);

    db->exec(s("UPDATE \"fertigungsstufe\" SET \"fer_lnachverfolgen\" = ? WHERE \"fer_nid\" = ?"), {true, lack});
    auto wieder = editor(adt);
    EXPECT_EQ(sales::fertigungsstufenZeilen(*wieder), 1);
    ASSERT_TRUE(speichern(*wieder));
    EXPECT_EQ(zeilen(adt), 3);
    EXPECT_EQ(db->scalar(s("SELECT COUNT(*) FROM \"fertstufe_pos\" WHERE \"fep_nfertid\" = ?"), {lack}).toLongLong(), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, FertigungsstufenZeilen, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
