// The template wall and the booked-times dialog, offscreen on both engines.
#include "tests/sales/positions/LoeschTenant.h"

#include "sales/positions/Musterpos.h"
#include "sales/positions/forms/MusterposDialog.h"
#include "sales/positions/forms/PosausfertDialog.h"

#include <QCheckBox>
#include <QTableWidget>
#include <QToolButton>

namespace mivo::test {
namespace {

class PositionToolDialog : public LoeschTenant {
public:
    struct Aufruf {
        qint64 nid, naufid, ncopy;
        bool operator==(const Aufruf&) const = default;
    };
    std::vector<Aufruf> aufrufe;
    sales::forms::MusterposDialog::Editor editor() {
        return [this](qint64 nid, qint64 naufid, qint64 ncopy) { aufrufe.push_back({nid, naufid, ncopy}); };
    }
    int sichtbar(const sales::forms::MusterposDialog& d) {
        int n = 0;
        for (int i = 0; i < sales::kMusterJeSeite; ++i)
            n += d.bild(i)->isHidden() ? 0 : 1;
        return n;
    }
};

// 16 templates give two pages; clicks select, a double click and OK open the editor with the
// template as copy source; the template commands work on the pseudo document.
TEST_P(PositionToolDialog, TemplateWall) {
    const qint64 auf = beleg(11);
    std::vector<qint64> ids;
    for (int i = 0; i < 16; ++i)
        ids.push_back(pos(-1, "001", {{s("adt_mpos"), s("Fenster %1\nzweiflüglig").arg(i)}}));
    auto s1 = session();
    sales::forms::MusterposDialog d(*s1, auf, nullptr, editor());
    EXPECT_EQ(sichtbar(d), 15);
    EXPECT_FALSE(d.hoch()->isEnabled());
    EXPECT_TRUE(d.runter()->isEnabled());
    EXPECT_EQ(d.bild(2)->toolTip(), s("Fenster 2\nzweiflüglig"));
    d.runter()->click();
    EXPECT_EQ(d.seite(), 1);
    EXPECT_EQ(sichtbar(d), 1);
    EXPECT_TRUE(d.hoch()->isEnabled());
    EXPECT_FALSE(d.runter()->isEnabled());
    d.ok();  // nothing selected: a plain new position
    d.neuePosition(0);
    EXPECT_EQ(aufrufe, (std::vector<Aufruf>{{0, auf, 0}, {0, auf, ids[15]}}));
    d.hoch()->click();
    EXPECT_EQ(d.seite(), 0);

    // The template commands need the pseudo document, made on the first of them.
    aufrufe.clear();
    sales::forms::MusterposDialog leer(*s1, auf, nullptr, editor());
    leer.bearbeiten();
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().back().text, s("Bitte wählen Sie eine Musterposition aus"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftrag WHERE auf_nid = -1")), 0);
    leer.neueMusterposition();
    leer.neueMusterposition();
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM auftrag WHERE auf_nid = -1 AND auf_nstatus = 77")), 1);
    leer.waehlen(4);
    leer.bearbeiten();
    EXPECT_EQ(aufrufe, (std::vector<Aufruf>{{0, -1, 0}, {0, -1, 0}, {ids[4], -1, 0}}));
    leer.loeschen();
    EXPECT_TRUE(geloescht("auftragdetail", "adt_nid", ids[4]));
    EXPECT_EQ(leer.gewaehlt(), 0);
    EXPECT_EQ(sichtbar(leer), 15);
    EXPECT_FALSE(leer.runter()->isEnabled());
    EXPECT_EQ(leer.bild(4)->toolTip(), s("Fenster 5\nzweiflüglig"));
}

// Billed rows are struck through and hidden on request; OK without a tick stays open, with a
// tick and a typed quantity it makes the hour position.
TEST_P(PositionToolDialog, BookedTimes) {
    row("mengeneinheit", "ein_nid", {{s("ein_cbez"), s("Std")}, {s("ein_ntyp"), 5}});
    const qint64 quelle = pos(beleg(11), "001");
    const qint64 tag = row("tagplan", "tag_nid", {{s("tag_nadtid"), quelle}});
    const qint64 per = row("person", "per_nid", {{s("per_cname"), s("Huber")}, {s("per_cnummer"), s("42")}});
    row("artikel", "art_nid", {{s("art_nnr"), s("42")}, {s("art_cname"), s("Stunde Huber")}, {s("art_nvk"), s("50")}});
    const auto buchung = [&](const char* datum) {
        return row("istzeit", "ist_nid", {{s("ist_nadtid"), quelle}, {s("ist_ntagid"), tag}, {s("ist_nperid"), per}, {s("ist_nart"), 1},
                                          {s("ist_ddatum"), QDateTime::fromString(s(datum), Qt::ISODate)}, {s("ist_nte"), s("3")}});
    };
    const qint64 neu = buchung("2026-04-02T08:00:00");
    const qint64 alt = buchung("2026-04-01T08:00:00");
    const qint64 r = beleg(13);
    pos(r, "001", {{s("adt_nadtid2"), quelle}, {s("adt_nistid"), alt}});
    auto s1 = session();
    sales::forms::PosausfertDialog d(*s1, r);
    QTableWidget* t = d.liste();
    ASSERT_EQ(t->rowCount(), 2);
    EXPECT_FALSE(t->item(0, 1)->font().strikeOut());
    EXPECT_TRUE(t->item(1, 1)->font().strikeOut());
    d.berechneteAusblenden()->setChecked(true);
    ASSERT_EQ(t->rowCount(), 1);
    d.ok();
    EXPECT_EQ(messages.shown().back().text, s("Sie haben keine Auswahl getroffen"));
    EXPECT_EQ(d.result(), int(QDialog::Rejected));
    EXPECT_TRUE(d.angelegt().empty());
    t->item(0, 9)->setCheckState(Qt::Checked);
    t->item(0, 8)->setText(s("2,5"));
    d.ok();
    ASSERT_EQ(d.angelegt().size(), 1u);
    EXPECT_EQ(d.result(), int(QDialog::Accepted));
    EXPECT_EQ(field("auftragdetail", "adt_nistid", "adt_nid", d.angelegt()[0]).toLongLong(), neu);
    EXPECT_EQ(amount("auftragdetail", "adt_nmenge", "adt_nid", d.angelegt()[0]), s("2.50"));
    EXPECT_EQ(field("auftragdetail", "adt_npos", "adt_nid", d.angelegt()[0]).toString().trimmed(), s("002"));
}

INSTANTIATE_TEST_SUITE_P(Engines, PositionToolDialog, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
