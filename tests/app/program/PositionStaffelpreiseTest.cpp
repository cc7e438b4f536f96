// The page "Staffelpreise" of the sales position form as the program registers it: the
// quantity-break block over the document's quantities and the position's tier prices.
#include "tests/sales/positions/editor/PositionTenant.h"

#include "app/ProgramRegistration.h"
#include "articles/forms/Staffelpreisblock.h"
#include "frame/data/StandardHooks.h"
#include "platform/db/Cursor.h"
#include "sales/positions/PositionsSatz.h"
#include "sales/positions/editor/PositionsSeiten.h"
#include "sales/positions/forms/PositionForm.h"
#include "sales/positions/forms/PositionSeitenrahmen.h"
#include "ui/base/BaseTextBox.h"

#include <QPushButton>

namespace mivo::test {
namespace {

// The test puts together by hand the editing state that the form works on, opens the form on it
// and follows the figures in both directions: from the stored tiers into the boxes, and from a
// typed price back into the position's buffer.
class PositionStaffelpreise : public PositionTenant {
protected:
    static void SetUpTestSuite() { app::registerProgram(); }
};

TEST_P(PositionStaffelpreise, ThePositionsTiersWithTheDocumentsQuantities) {
    const qint64 auf = dokument(11, {{s("auf_nmenge1"), 10}, {s("auf_nmenge2"), 100}});
    // Tier 1 has a price of 9.99 and 15 percent, tier 2 a price of 8.00 and no percentage.
    const qint64 adt = position(auf, "12.50", "4",
                                {{s("adt_npos"), s("001")}, {s("adt_nvk1"), s("9.99")}, {s("adt_nproz1"), 15},
                                 {s("adt_nvk2"), s("8.00")}, {s("adt_neinid"), stueck}});
    insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), adt}});
    auto edit = std::make_unique<sales::PositionEdit>(*db);
    // Attached before the first table of the session is opened.
    frame::attachStandardHooks(edit->session(), kUser);
    db::DataSession& ss = edit->session();
    ss.openTable(s("auftragdetail"), s(sales::PositionEdit::kPosition), db::OpenSpec::byKey(s("adt_nid"), adt)).first();
    sales::seitensatz(ss, s(sales::PositionEdit::kZusatz), adt);
    ss.openTable(s("auftrag"), s(sales::PositionEdit::kBeleg), db::OpenSpec::byKey(s("auf_nid"), auf)).first();
    edit->nid = edit->nadtid = adt;
    edit->naufid = auf;
    edit->belegArt = 11;
    // The same document kind, position number and tier flag decide which pages are removed; the
    // tier page has to remain for zeigen below.
    sales::SeitenLage lage;
    lage.belegArt = 11;
    lage.nummer = s("001");
    lage.staffel = true;
    edit->ansicht.entfernteSeiten = sales::entfernteSeiten(lage);
    ui::FormSetup setup;
    setup.database = db.get();
    // The form works on the edit object, which is declared earlier and so outlives it.
    sales::forms::PositionForm form(setup, *edit);
    ASSERT_TRUE(form.geoeffnet());
    form.resize(1100, 750);
    form.show();
    ASSERT_TRUE(form.seitenrahmen()->zeigen(s("Staffelpreise")));
    auto* block = form.seitenrahmen()->findChild<articles::Staffelpreisblock*>();
    ASSERT_NE(block, nullptr) << "the block, not the placeholder";
    EXPECT_TRUE(block->isVisible());
    // The arrays count from 0 and the columns from 1, so index 1 is auf_nmenge2, the 100.
    EXPECT_EQ(block->menge[1]->text(), s("100,000"));
    // 9.99 less 15 percent is 8.4915, shown as 8,49. The second tier has no discount and stays at
    // 8,00.
    EXPECT_EQ(block->summe[0]->text(), s("8,49"));
    EXPECT_EQ(block->summe[1]->text(), s("8,00"));
    for (const auto* m : block->menge)
        EXPECT_FALSE(m->isEnabled()) << "no quantity box is editable in a position";
    EXPECT_FALSE(block->neuBerechnen->isVisible());
    block->preis[1]->setText(s("10"));
    // Setting the text alone is not an entry; confirm() takes it over. The sum follows to 10,00,
    // and the price reaches adt_nvk2 in the buffer, which is checked without saving.
    ASSERT_TRUE(block->preis[1]->confirm());
    EXPECT_EQ(block->summe[1]->text(), s("10,00"));
    EXPECT_EQ(edit->position().value(s("adt_nvk2")).toDecimal(), *db::Decimal::parse(s("10"))) << "into the position's buffer";
}

INSTANTIATE_TEST_SUITE_P(Engines, PositionStaffelpreise, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
