#include "tests/sales/leasing/rates/LeasingTenant.h"

#include "sales/leasing/rates/forms/PosAuelForm.h"
#include "sales/leasing/rates/forms/PosRegForm.h"
#include "tests/support/Bildschirmfoto.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseGrid.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QDir>

namespace mivo::test {
namespace {

using sales::leasing::forms::PosAuelForm;
using sales::leasing::forms::PosRegForm;

class LeasingFormsTest : public LeasingTenant {
public:
    ui::FormSetup setup(const char* name) {
        ui::FormSetup f;
        f.database = db.get();
        f.formName = s(name);
        return f;
    }
    static void eingeben(ui::BaseTextBox* box, const QString& text) {
        box->setFocus();
        box->setText(text);
        ASSERT_TRUE(box->confirm());
    }
    static QString wert(db::Cursor& c, const char* feld) { return c.value(s(feld)).toDecimal().toString(2); }
    // With MIVO_LEASING_SCREENSHOTS = a folder the shown dialog is photographed there (under Xvfb).
    static void foto(QWidget& w, const char* name) {
        const QString ordner = qEnvironmentVariable("MIVO_LEASING_SCREENSHOTS");
        if (ordner.isEmpty())
            return;
        w.raise();
        w.activateWindow();
        bildschirmfoto(QDir(ordner).filePath(s(name)));
    }
};

TEST_P(LeasingFormsTest, TheWorkerDialogProposesTheBaseRateAndEditsOnlyTheSurcharges) {
    const qint64 quelle = satz(vertrag, 21, "30.00", "20.00", {{5, "25"}, {6, "50", "7.50"}});
    PosAuelForm f(setup("pos_aül"), *db, {0, vertrag, quelle});
    ASSERT_TRUE(f.geoeffnet()) << meldungen().toStdString();
    f.show();
    db::Cursor& c = f.satz().satz();
    EXPECT_TRUE(f.werker->isVisible());
    EXPECT_EQ(f.werker->value(), 21);

    // Leaving the normal rate unchanged keeps a typed base rate; a change replaces it.
    eingeben(f.basisstundensatz, s("33,00"));
    eingeben(f.normalstunden, s("30,00"));
    EXPECT_EQ(wert(c, "adt_npreis2"), s("33.00"));
    eingeben(f.normalstunden, s("50,00"));
    EXPECT_EQ(wert(c, "adt_npreis2"), s("40.00"));
    EXPECT_EQ(f.basisstundensatz->text(), s("40,00"));

    // Names are read-only, percentage and fixed amount editable.
    QAbstractItemModel* m = f.zuschlaege->model();
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), s("Bezeichnung"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), s("Zuschlag in %"));
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), s("Festbetrag"));
    EXPECT_EQ(m->index(2, 0).data().toString().trimmed(), s("Feiertag"));
    EXPECT_FALSE(m->flags(m->index(0, 0)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(m->index(0, 1)) & Qt::ItemIsEditable);
    EXPECT_TRUE(m->flags(m->index(0, 2)) & Qt::ItemIsEditable);
    ASSERT_TRUE(m->setData(m->index(0, 1), s("30"), Qt::EditRole));
    foto(f, "pos_auel.png");
    ASSERT_TRUE(f.okClick()) << meldungen().toStdString();
    const qint64 neu = f.satz().id();
    EXPECT_EQ(amount("auftragdetail2", "adt_npreis", "adt_nid", neu), s("50.00"));
    EXPECT_EQ(amount("auftragdetail2", "adt_npreis2", "adt_nid", neu), s("40.00"));
    EXPECT_EQ(zuschlaege(neu), (QStringList{s("5:30.00/0.00"), s("6:50.00/7.50"), s("7:100.00/8.00")}));
}

TEST_P(LeasingFormsTest, TheWorkerBoxIsHiddenInTheEditionWithoutPersons) {
    context->context().run.nsystem = 3;
    PosAuelForm f(setup("pos_aül"), *db, {0, vertrag, 0});
    ASSERT_TRUE(f.geoeffnet());
    f.show();
    EXPECT_FALSE(f.werker->isVisible());
    EXPECT_FALSE(f.werkerLabel->isVisible());
}

TEST_P(LeasingFormsTest, TheHourDialogShowsTheAreaOfTheWageTypeAndStoresTheHourlyRate) {
    PosRegForm f(setup("pos_reg"), *db, {0, rechnung, 0, 0});
    ASSERT_TRUE(f.geoeffnet()) << meldungen().toStdString();
    f.show();
    EXPECT_FALSE(f.gruppe->isVisible()) << "no groups, no group list";
    EXPECT_EQ(f.lohnart->currentText().trimmed(), s("Normalstunden"));
    EXPECT_TRUE(f.normalBereich->isVisible());
    EXPECT_FALSE(f.lohnartBereich->isVisible());

    emit f.lohnart->activated(f.lohnart->findText(s("Nachtzuschlag")));
    EXPECT_EQ(f.positionstext->toPlainText(), s("Nachtzuschlag"));
    EXPECT_TRUE(f.lohnartBereich->isVisible());
    EXPECT_FALSE(f.normalBereich->isVisible());
    eingeben(f.menge, s("8"));
    eingeben(f.basisstundensatz, s("40,00"));
    eingeben(f.zuschlagssatz, s("125"));
    EXPECT_EQ(f.stundensatz->text(), s("50,00"));
    foto(f, "pos_reg.png");
    ASSERT_TRUE(f.okClick()) << meldungen().toStdString();
    const qint64 id = f.position().id();
    EXPECT_EQ(posBetrag("adt_nrab", id), s("-25.00"));
    EXPECT_EQ(posBetrag("adt_nvk", id), s("50.00"));
    EXPECT_EQ(posFeld("adt_nlohid", id).toInt(), 5);
    EXPECT_EQ(posFeld("adt_cprodukt", id).toString().trimmed(), s("Nachtzuschlag"));

    // Opened again it shows what was stored; back to normal hours shows the normal rate alone.
    PosRegForm wieder(setup("pos_reg"), *db, {id, 0, 0, 0});
    ASSERT_TRUE(wieder.geoeffnet());
    wieder.show();
    EXPECT_EQ(wieder.zuschlagssatz->text(), s("125,00"));
    emit wieder.lohnart->activated(wieder.lohnart->findText(s("Normalstunden")));
    EXPECT_TRUE(wieder.normalBereich->isVisible());
    EXPECT_EQ(wieder.normalstundensatz->text(), s("40,00"));
    ASSERT_TRUE(wieder.okClick()) << meldungen().toStdString();
    EXPECT_EQ(posBetrag("adt_nvk", id), s("40.00"));
    EXPECT_EQ(posBetrag("adt_nrab", id), s("0.00"));
}

TEST_P(LeasingFormsTest, AGroupedDocumentShowsItsGroupsAndALockedOneOpensReadOnly) {
    const qint64 g = insert("posgruppen", "pog_nid", {{s("pog_naufid"), rechnung}, {s("pog_cgrp"), s("März")}, {s("pog_nsort"), 1}});
    {
        PosRegForm f(setup("pos_reg"), *db, {0, rechnung, 0, g});
        ASSERT_TRUE(f.geoeffnet());
        f.show();
        EXPECT_TRUE(f.gruppe->isVisible());
        EXPECT_EQ(f.gruppe->currentText().trimmed(), s("März"));
        EXPECT_EQ(f.gruppe->focusPolicy(), Qt::ClickFocus) << "skipped by the Tab key";
        EXPECT_EQ(f.positionsNr->focusPolicy(), Qt::ClickFocus);
    }
    db->exec(s("UPDATE auftrag SET auf_lsperre = ") + db->trueLiteral() + s(" WHERE auf_nid = ?"), {rechnung});
    PosRegForm f(setup("pos_reg"), *db, {0, rechnung, 0, 0});
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_TRUE(f.lreadonly());
    EXPECT_FALSE(f.lohnart->isEnabled());
    EXPECT_TRUE(f.zuschlagssatz->isReadOnly());
    EXPECT_TRUE(f.basisstundensatz->isReadOnly());
}

INSTANTIATE_TEST_SUITE_P(Engines, LeasingFormsTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
