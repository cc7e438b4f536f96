// The position editor's first size: on a screen that holds its main page, the page opens whole,
// without scrolling.
#include "tests/sales/positions/editor/PositionTenant.h"

#include "platform/db/Cursor.h"
#include "sales/positions/PositionsSatz.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/PositionsSeiten.h"
#include "sales/positions/forms/PositionForm.h"
#include "sales/positions/forms/PositionSeitenrahmen.h"
#include "ui/base/Rollbereich.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QApplication>
#include <QScrollBar>

namespace mivo::test {
namespace {

namespace forms = sales::forms;

class PositionFormGroesseTest : public PositionTenant {
protected:
    void SetUp() override {
        PositionTenant::SetUp();
        createSchemaTables(*db, {"felder", "arbeitsschritte", "uiconfig", "columnsort"});
        auf = dokument(11, {{s("auf_cfaufnr"), s("A-100")}});
        adt = position(auf, "12.50", "4", {{s("adt_npos"), s("001")}, {s("adt_cprodukt"), s("Zahnrad Z40")}, {s("adt_neinid"), stueck}});
        insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), adt}});
    }
    std::unique_ptr<sales::PositionEdit> geoeffnet() {
        auto edit = std::make_unique<sales::PositionEdit>(*db);
        frame::attachStandardHooks(edit->session(), kUser);
        db::DataSession& ss = edit->session();
        ss.openTable(s("auftragdetail"), s(sales::PositionEdit::kPosition), db::OpenSpec::byKey(s("adt_nid"), adt)).first();
        sales::seitensatz(ss, s(sales::PositionEdit::kZusatz), adt);
        ss.openTable(s("auftrag"), s(sales::PositionEdit::kBeleg), db::OpenSpec::byKey(s("auf_nid"), auf)).first();
        edit->nid = edit->nadtid = adt;
        edit->naufid = auf;
        sales::SeitenLage lage;
        lage.belegArt = 11;
        lage.nummer = s("001");
        edit->belegArt = lage.belegArt;
        edit->ansicht.caption = s("A-100 MEYER     ID %1").arg(adt);
        edit->ansicht.entfernteSeiten = sales::entfernteSeiten(lage);
        return edit;
    }
    qint64 auf = 0;
    qint64 adt = 0;
};

// Fitted to a screen of 1600×1000 as the program fits it on opening, the order position's main
// page stands whole: neither the page nor the form scrolls, and the window stays on the screen.
// Its command row lies below both columns, inside the window.
TEST_P(PositionFormGroesseTest, OpensWithItsMainPageWholeOnAScreenThatHoldsIt) {
    auto edit = geoeffnet();
    ui::FormSetup setup;
    setup.database = db.get();
    forms::PositionForm f(setup, *edit);
    f.show();
    auto* holder = f.findChild<ui::Rollbereich*>(s("formInhalt"));
    ASSERT_NE(holder, nullptr);
    holder->fensterEinpassen(f, QRect(0, 0, 1600, 1000));
    QApplication::processEvents();
    ui::Rollbereich* haupt = f.findChild<ui::Rollbereich*>(s("scrHaupt"));
    ASSERT_NE(haupt, nullptr);
    EXPECT_LE(f.width(), 1600);
    EXPECT_LE(f.height(), 1000);
    EXPECT_EQ(holder->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(haupt->verticalScrollBar()->maximum(), 0) << "the main page needs " << haupt->widget()->minimumSizeHint().height()
                                                        << " of " << haupt->viewport()->height();
    QWidget* befehle = haupt->widget()->findChild<QWidget*>(s("befehle"));
    ASSERT_NE(befehle, nullptr);
    EXPECT_TRUE(haupt->viewport()->rect().contains(QRect(befehle->mapTo(haupt->viewport(), QPoint(0, 0)), befehle->size())));
}

INSTANTIATE_TEST_SUITE_P(Engines, PositionFormGroesseTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
