// The form `bestell3` offscreen: its list opens each document in its own form, "Neu" files a
// new document through the folder picker with the kind's type code and gives the navigator its
// values back, and only OK closes it.
#include "frame/core/AppContext.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "purchase/fromsales/forms/Bestell3Form.h"
#include "schema/Fields.h"
#include "tests/purchase/PurchaseTenant.h"
#include "tests/stock/StockFixture.h"
#include "ui/base/BaseButton.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace mivo;
namespace F = mivo::fields;
using purchase::fromsales::forms::Bestell3Form;

namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class Bestell3FormTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        tenant_ = &test::PurchaseTenant::forEngine(GetParam());
        f_ = std::make_unique<test::StockFixture>(tenant_->db());
        auftrag_ = f_->insert(F::auftrag::kTable, {{F::auftrag::auf_nstatus, 11}, {F::auftrag::auf_cfaufnr, s("4711")}});
        for (const char* form : {"bestell", "auftrag"})
            nav::registerEntryForm(s(form), [this](const nav::EntryFormCall& c) {
                const frame::NavContext& nav = frame::appContext().nav;
                geoeffnet_.push_back({c.form, c.args, nav.akt_ntyp, nav.akt_ckey});
                return true;
            });
        frame::NavContext& nav = frame::appContext().nav;
        nav.akt_ntyp = 11;
        nav.akt_ckey = s("AU");
    }
    void TearDown() override {
        for (const char* form : {"bestell", "auftrag"})
            nav::unregisterEntryForm(s(form));
        nav::registerSubsystem(s("ordner"), {});
    }
    ui::FormSetup setup() {
        ui::FormSetup st;
        st.database = &tenant_->db();
        return st;
    }
    struct Geoeffnet {
        QString form;
        QVariantList args;
        int typ;
        QString schluessel;
    };
    test::PurchaseTenant* tenant_ = nullptr;
    std::unique_ptr<test::StockFixture> f_;
    qint64 auftrag_ = 0;
    std::vector<Geoeffnet> geoeffnet_;
};

}  // namespace

TEST_P(Bestell3FormTest, TheListOpensEachDocumentInItsForm) {
    const qint64 bes = f_->insert(F::bestell::kTable, {{F::bestell::bes_nstatus, 1}, {F::bestell::bes_nextid, s("P-1")},
                                                      {F::bestell::bes_naufid, auftrag_}, {F::bestell::bes_dldate, QDate(2020, 1, 1)}});
    frame::ScriptedMessageService m;
    Bestell3Form form(setup(), {auftrag_, 1, 0});
    ASSERT_TRUE(form.geoeffnet());
    EXPECT_TRUE(m.shownTexts().isEmpty()) << "nothing to make, nothing asked";
    ASSERT_EQ(form.grid->rowCount(), 1);
    EXPECT_EQ(form.grid->item(0, 0)->text(), s("P-1"));
    EXPECT_EQ(form.grid->item(0, 0)->foreground().color(), QColor(255, 0, 0)) << "overdue and not done";
    form.oeffnen(0);
    ASSERT_EQ(geoeffnet_.size(), 1u);
    EXPECT_EQ(geoeffnet_[0].form, s("bestell"));
    EXPECT_EQ(geoeffnet_[0].args, QVariantList{bes});

    // A burn document opens in the sales document form.
    Bestell3Form brenn(setup(), {auftrag_, 666, 0});
    EXPECT_TRUE(brenn.neuKnopf->isHidden());
    EXPECT_EQ(brenn.grid->rowCount(), 0);

    // The close box and Escape leave it open; OK closes it.
    form.show();
    QCloseEvent zu;
    QApplication::sendEvent(&form, &zu);
    EXPECT_TRUE(form.isVisible());
    form.okKnopf->click();
    EXPECT_FALSE(form.isVisible());
}

TEST_P(Bestell3FormTest, NeuFilesANewDocumentThroughTheFolderPicker) {
    QVariantMap gefragt;
    QString antwort = s("PA-NORD");
    nav::registerSubsystem(s("ordner"), [&](const QVariantMap& args, QVariantMap& out) {
        gefragt = args;
        gefragt.insert(s("akt_ntyp"), frame::appContext().nav.akt_ntyp);
        out = {{s("ckey"), antwort}, {s("labort"), antwort.isEmpty()}};
        return true;
    });
    Bestell3Form form(setup(), {auftrag_, 1, 0});
    ASSERT_TRUE(form.geoeffnet());
    form.neuKnopf->click();
    EXPECT_EQ(gefragt.value(s("typ")).toInt(), 19);
    EXPECT_EQ(gefragt.value(s("akt_ntyp")).toInt(), 19);
    ASSERT_EQ(geoeffnet_.size(), 1u);
    EXPECT_EQ(geoeffnet_[0].form, s("bestell"));
    EXPECT_EQ(geoeffnet_[0].args, (QVariantList{0, 0, 0, auftrag_, auftrag_}));
    EXPECT_EQ(geoeffnet_[0].typ, 19);
    EXPECT_EQ(geoeffnet_[0].schluessel, s("PA-NORD"));
    EXPECT_EQ(frame::appContext().nav.akt_ntyp, 11) << "given back";
    EXPECT_EQ(frame::appContext().nav.akt_ckey, s("AU"));
    // Cancelled in the picker: nothing opens.
    antwort.clear();
    form.neuKnopf->click();
    EXPECT_EQ(geoeffnet_.size(), 1u);
    EXPECT_EQ(frame::appContext().nav.akt_ntyp, 11);
}

INSTANTIATE_TEST_SUITE_P(Engines, Bestell3FormTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());
