// The article form's routing and bill-of-material pages as the program registers them, on a new
// tenant, clicked as a user clicks: "aus Fertigungsauftrag" copies the set times of the
// production order the navigator picks onto the article, and "Editieren" of the bill of material
// opens the price adjustment of its lines.
#include "articles/bom/forms/AnpassungForm.h"
#include "articles/costing/forms/VorgabezeitenSeite.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/forms/ArtikelSeitenrahmen.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Database.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/OffeneFenster.h"
#include "tests/support/SchemaTables.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

#include <optional>
#include <tuple>

#include <gtest/gtest.h>

namespace mivo::test {
namespace {

using articles::costing::VorgabezeitenSeite;

QString s(const char* t) { return QString::fromUtf8(t); }

class RoutingCallers : public ProgramTenant {
protected:
    void SetUp() override {
        ProgramTenant::SetUp();
        context->context().paths.cdefpath = s(MIVO_SOURCE_DIR);
        artikel = insertKeyedRow(*db, s("artikel"), s("art_nid"), {{s("art_nnr"), s("RO-1")}, {s("art_ckbez"), s("Rahmen")}, {s("art_nfert"), 1}});
        insertKeyedRow(*db, s("artzusatz"), s("arz_nid"), {{s("arz_nartid"), artikel}});
        schritt = insertKeyedRow(*db, s("arbeitsschritte"), s("arb_nid"),
                                 {{s("arb_ckbez"), s("Sägen")}, {s("arb_cbez"), s("Sägen")}, {s("arb_nstdsatz"), 60}});
    }
    void TearDown() override {
        ui::setLookupPicker({});
        alleSchliessen<articles::ArtikelForm>();
        ProgramTenant::TearDown();
    }
    articles::ArtikelForm* oeffnen() {
        EXPECT_TRUE(nav::openEntryForm({s("artikel"), {artikel}, false, false})) << messages.shownTexts().join(u'|').toStdString();
        return offen<articles::ArtikelForm>();
    }
    int zeiten(const char* where, const QVariantList& werte) {
        return db->scalar(s("SELECT COUNT(*) FROM sollzeit WHERE row_deleted = %1 AND ").arg(db->falseLiteral()) + s(where), werte).toInt();
    }

    frame::ScriptedMessageService messages;
    qint64 artikel = 0, schritt = 0;
};

TEST_P(RoutingCallers, FromAProductionOrderCopiesItsSetTimesOntoTheArticle) {
    const qint64 auftrag = insertKeyedRow(*db, s("fertauftrag"), s("far_nid"), {{s("far_cbez"), s("FA-7")}});
    const qint64 leer = insertKeyedRow(*db, s("fertauftrag"), s("far_nid"), {{s("far_cbez"), s("FA-8")}});
    for (const auto& [te, pos, bem] : {std::tuple{5, 1, "Kanten"}, std::tuple{7, 2, "Entgraten"}})
        insertKeyedRow(*db, s("sollzeit"), s("sol_nid"),
                       {{s("sol_nfarid"), auftrag}, {s("sol_narbid"), schritt}, {s("sol_nte"), te}, {s("sol_npos"), pos},
                        {s("sol_mbem"), s(bem)}, {s("sol_nmenge"), 1}, {s("sol_nstdsatz"), 60}});
    std::vector<int> typen;
    std::optional<ui::LookupPick> antwort;
    ui::setLookupPicker([&](const ui::LookupPickRequest& r) {
        typen.push_back(r.ntype);
        return antwort;
    });
    articles::ArtikelForm* form = oeffnen();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->seiten->zeigen(s("Lohnkosten")));
    auto* seite = form->findChild<VorgabezeitenSeite*>();
    ASSERT_NE(seite, nullptr);
    ASSERT_TRUE(seite->fertigungsauftrag->isEnabled());

    // Left without a choice: nothing is copied.
    QTest::mouseClick(seite->fertigungsauftrag, Qt::LeftButton);
    EXPECT_EQ(typen, std::vector<int>{9501}) << "the navigator lists production orders";
    EXPECT_EQ(zeiten("sol_nartid = ?", {artikel}), 0);

    antwort = ui::LookupPick{leer, 0};
    QTest::mouseClick(seite->fertigungsauftrag, Qt::LeftButton);
    EXPECT_EQ(messages.shownTexts().last(), s("Der gewählte Fertigungsauftrag hat keine Vorgabezeiten."));
    EXPECT_EQ(zeiten("sol_nartid = ?", {artikel}), 0);

    antwort = ui::LookupPick{auftrag, 0};
    QTest::mouseClick(seite->fertigungsauftrag, Qt::LeftButton);
    EXPECT_EQ(zeiten("sol_nartid = ? AND sol_nfarid = 0", {artikel}), 2) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(zeiten("sol_nartid = ? AND sol_nte = 7 AND sol_npos = 2 AND sol_narbid = ?", {artikel, schritt}), 1);
    EXPECT_EQ(zeiten("sol_nfarid = ?", {auftrag}), 2) << "the production order keeps its own";
    EXPECT_EQ(seite->zeilen().size(), 2u) << "listed at once";

    // Without the navigator's picker the page says so and copies nothing.
    ui::setLookupPicker({});
    const auto vorher = messages.shownTexts().size();
    QTest::mouseClick(seite->fertigungsauftrag, Qt::LeftButton);
    EXPECT_GT(messages.shownTexts().size(), vorher);
    EXPECT_EQ(zeiten("sol_nartid = ?", {artikel}), 2);
}

TEST_P(RoutingCallers, EditingTheBillOfMaterialOpensThePriceAdjustmentOfItsLines) {
    const qint64 teil = insertKeyedRow(*db, s("artikel"), s("art_nid"), {{s("art_nnr"), s("BL-1")}, {s("art_ckbez"), s("Blech")}, {s("art_nek"), 4}});
    insertKeyedRow(*db, s("stueckliste"), s("stu_nid"),
                   {{s("stu_nartid"), artikel}, {s("stu_nuartid"), teil}, {s("stu_nmenge"), 2}, {s("stu_nek"), 4}, {s("stu_cpos"), s("001")}});
    articles::ArtikelForm* form = oeffnen();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->seiten->zeigen(s("Stückliste")));
    auto* editieren = form->findChild<QPushButton*>(s("cmdeditieren"));
    ASSERT_NE(editieren, nullptr);
    int zeilen = -1;
    EXPECT_TRUE(modalGesehen<articles::bom::AnpassungForm>([&] { QTest::mouseClick(editieren, Qt::LeftButton); },
                                                            [&](articles::bom::AnpassungForm& f) { zeilen = f.grid->rowCount(); }))
        << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(zeilen, 1) << "the owner's line";
    EXPECT_FALSE(messages.shownTexts().join(u'|').contains(s("nicht verfügbar")));
}

INSTANTIATE_TEST_SUITE_P(Engines, RoutingCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
