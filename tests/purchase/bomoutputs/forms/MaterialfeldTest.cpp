// The sales position form's material box: the worked-out text, or what the user typed.
#include "tests/sales/positions/editor/PositionTenant.h"

#include "frame/data/StandardHooks.h"
#include "platform/db/Cursor.h"
#include "purchase/bomoutputs/Registration.h"
#include "sales/positions/PositionsSatz.h"
#include "tests/support/Bildschirmfoto.h"
#include "sales/positions/editor/PositionsSeiten.h"
#include "sales/positions/forms/PositionForm.h"
#include "sales/positions/forms/PositionHauptseite.h"
#include "ui/base/BaseTextBox.h"

#include <QLocale>

namespace mivo::test {
namespace {

class Materialfeld : public PositionTenant {
protected:
    void SetUp() override {
        PositionTenant::SetUp();
        createSchemaTables(*db, {"felder", "arbeitsschritte", "uiconfig", "columnsort"});
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        purchase::bomoutputs::registerBomOutputServices();
        auf = dokument(11);
        const qint64 obf = insert("oberfläche", "obf_nid", {{s("obf_cbez"), s("verzinkt")}});
        blech = artikel("B3", {{s("art_ndick"), 3}, {s("art_cwerks"), s("S235JR")}, {s("art_nobfid"), obf}, {s("art_ckbez"), s("Blech 3")}});
    }
    std::unique_ptr<sales::PositionEdit> geoeffnet(qint64 adt) {
        auto edit = std::make_unique<sales::PositionEdit>(*db);
        frame::attachStandardHooks(edit->session(), kUser);
        db::DataSession& ss = edit->session();
        ss.openTable(s("auftragdetail"), s(sales::PositionEdit::kPosition), db::OpenSpec::byKey(s("adt_nid"), adt)).first();
        sales::seitensatz(ss, s(sales::PositionEdit::kZusatz), adt);
        ss.openTable(s("auftrag"), s(sales::PositionEdit::kBeleg), db::OpenSpec::byKey(s("auf_nid"), auf)).first();
        edit->nid = edit->nadtid = adt;
        edit->naufid = auf;
        edit->belegArt = 11;
        sales::SeitenLage lage;
        lage.belegArt = 11;
        lage.nummer = s("001");
        edit->ansicht.entfernteSeiten = sales::entfernteSeiten(lage);
        return edit;
    }
    std::unique_ptr<sales::forms::PositionForm> form(sales::PositionEdit& edit) {
        ui::FormSetup setup;
        setup.database = db.get();
        return std::make_unique<sales::forms::PositionForm>(setup, edit);
    }
    qint64 auf = 0, blech = 0;
};

TEST_P(Materialfeld, ShowsTheWorkedOutTextUntilTheUserTypesOne) {
    const qint64 adt = position(auf, "10", "1", {{s("adt_npos"), s("001")}, {s("adt_nartid3"), blech}, {s("adt_cmaterial"), s("alt")}});
    insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), adt}});
    auto edit = geoeffnet(adt);
    auto f = form(*edit);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    ui::BaseTextBox* box = f->hauptseite()->material;
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), s("3,0 mm S235JR verzinkt"));
    EXPECT_FALSE(edit->session().hasPendingChanges()) << "showing the text writes nothing";
    if (qEnvironmentVariableIsSet("MIVO_BILDSCHIRMFOTO"))
        bildschirmfoto(qEnvironmentVariable("MIVO_BILDSCHIRMFOTO"));

    box->setFocus();
    box->setText(s("1.4301 gebürstet"));
    ASSERT_TRUE(box->confirm());
    db::Cursor* p = edit->session().cursor(s(sales::PositionEdit::kPosition));
    EXPECT_EQ(p->value(s("adt_cmaterial")).toString().trimmed(), s("1.4301 gebürstet"));
    EXPECT_TRUE(p->value(s("adt_lmatman")).toBool());
}

INSTANTIATE_TEST_SUITE_P(Engines, Materialfeld, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
