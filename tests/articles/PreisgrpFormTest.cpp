#include "ArticleTenant.h"

#include "articles/forms/Preisgrp.h"
#include "platform/db/Cursor.h"
#include "ui/base/BaseTextBox.h"
#include "ui/base/KatTreeView.h"

#include <QTreeWidgetItem>

using namespace mivo;

namespace {

class PreisgrpForm : public test::ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        ordner = insert(QStringLiteral("kategorien"), QStringLiteral("kat_nid"),
                        {{QStringLiteral("kat_ckey"), QStringLiteral("PG1")},
                         {QStringLiteral("kat_cparent"), QStringLiteral("PGP")},
                         {QStringLiteral("kat_ctext"), QStringLiteral("Händler")},
                         {QStringLiteral("kat_ntyp"), 98}});
    }
    ui::FormSetup setup() {
        ui::FormSetup s;
        s.database = db.get();
        s.formName = QStringLiteral("preisgrp");
        s.typeCode = 98;
        return s;
    }
    static ui::RightsCheck alle() {
        return [](const QString&, int) { return true; };
    }
    static void eingeben(ui::BaseTextBox* box, const QString& text) {
        box->setText(text);
        ASSERT_TRUE(box->confirm());
    }
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }
    qint64 ordner = 0;
};

TEST_P(PreisgrpForm, ANewGroupWithDiscountIsSavedAndReopened) {
    qint64 id = 0;
    {
        articles::Preisgrp form(setup(), 0, ordner, alle());
        ASSERT_TRUE(form.geoeffnet());
        form.show();
        id = form.session().cursor(QStringLiteral("preisgrp"))->id();
        EXPECT_GT(id, 0);
        EXPECT_EQ(form.nummer->text().trimmed(), QString::number(id));
        EXPECT_TRUE(form.rabatt->isEnabled() && form.zuschlag->isEnabled()) << "a manual group at first";
        eingeben(form.bezeichnung, QStringLiteral("Händler"));
        eingeben(form.rabatt, QStringLiteral("5,5"));
        EXPECT_FALSE(form.zuschlag->isEnabled()) << "a discount closes the surcharge";
        EXPECT_TRUE(form.rabatt->isEnabled());
        ASSERT_TRUE(form.okClick()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT pgp_cbez FROM preisgrp WHERE pgp_nid = ?"), {id}).toString().trimmed(),
              QStringLiteral("Händler"));
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT pgp_nrab FROM preisgrp WHERE pgp_nid = ?"), {id}).toDouble(), 5.5);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ? AND akt_nkatid = ? AND "
                                   "akt_nstatus = 98"),
                    {id, ordner}),
              1)
        << "filed in the navigator's folder";

    articles::Preisgrp wieder(setup(), id, 0, alle());
    ASSERT_TRUE(wieder.geoeffnet());
    wieder.show();
    EXPECT_EQ(wieder.bezeichnung->text().trimmed(), QStringLiteral("Händler"));
    EXPECT_EQ(wieder.rabatt->text().trimmed(), QStringLiteral("5,50"));
    EXPECT_FALSE(wieder.zuschlag->isEnabled()) << "the stored discount closes the surcharge on opening";
    eingeben(wieder.rabatt, QStringLiteral("0"));
    EXPECT_TRUE(wieder.zuschlag->isEnabled());
    eingeben(wieder.zuschlag, QStringLiteral("12"));
    EXPECT_FALSE(wieder.rabatt->isEnabled()) << "a surcharge closes the discount";
    eingeben(wieder.zuschlag, QStringLiteral("0"));
    EXPECT_TRUE(wieder.rabatt->isEnabled() && wieder.zuschlag->isEnabled());
}

TEST_P(PreisgrpForm, ACancelledNewGroupLeavesNoRow) {
    {
        articles::Preisgrp form(setup(), 0, ordner, alle());
        ASSERT_TRUE(form.geoeffnet());
        form.show();
        eingeben(form.bezeichnung, QStringLiteral("Verworfen"));
        messages.answerMessage(frame::ResultYes);
        ASSERT_TRUE(form.cancelClick());
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM preisgrp")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM katzuordnung")), 0);
}

TEST_P(PreisgrpForm, AMissingGroupIsNotOpened) {
    articles::Preisgrp form(setup(), 4711, 0, alle());
    EXPECT_FALSE(form.geoeffnet());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front().text, QStringLiteral("nicht gefunden"));
    EXPECT_EQ(messages.shown().front().type & 0xF0, frame::IconStop);
}

INSTANTIATE_TEST_SUITE_P(Engines, PreisgrpForm, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
