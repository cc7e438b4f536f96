#include "ArticleTenant.h"

#include "articles/forms/Artgrp.h"
#include "articles/forms/RabattgrenzenModell.h"
#include "platform/db/Cursor.h"
#include "ui/base/BaseTextBox.h"

#include <QDir>
#include <QTableView>

using namespace mivo;

namespace {

class ArtgrpForm : public test::ArticleTenant {
protected:
    void SetUp() override {
        ArticleTenant::SetUp();
        test::createSchemaTables(*db, {"artgrp", "rabattgrenze"});
        ordner = insert(QStringLiteral("kategorien"), QStringLiteral("kat_nid"),
                        {{QStringLiteral("kat_ckey"), QStringLiteral("AG1")},
                         {QStringLiteral("kat_cparent"), QStringLiteral("AGR")},
                         {QStringLiteral("kat_ctext"), QStringLiteral("Stahl")},
                         {QStringLiteral("kat_ntyp"), 9001}});
        haendler = preisgruppe(QStringLiteral("Händler"));
        endkunde = preisgruppe(QStringLiteral("Endkunde"));
    }
    qint64 preisgruppe(const QString& name) {
        return insert(QStringLiteral("preisgrp"), QStringLiteral("pgp_nid"), {{QStringLiteral("pgp_cbez"), name}});
    }
    ui::FormSetup setup() {
        ui::FormSetup s;
        s.database = db.get();
        s.formName = QStringLiteral("artgrp");
        s.typeCode = 9001;
        return s;
    }
    static ui::RightsCheck alle() {
        return [](const QString&, int) { return true; };
    }
    // The grid as the user sees it: price group and limit per row, in the shown order.
    static QStringList zeilen(const articles::Artgrp& form) {
        QStringList rows;
        const QAbstractItemModel* m = form.grenzen->model();
        for (int r = 0; r < m->rowCount(); ++r)
            rows << m->index(r, 0).data().toString() + QLatin1Char('=') + m->index(r, 1).data().toString();
        return rows;
    }
    // Limit rows stored per price group.
    QMap<qint64, QString> gespeichert(qint64 group) {
        QMap<qint64, QString> rows;
        QSqlQuery q = db->exec(QStringLiteral("SELECT rag_npgpid, rag_nrabatt FROM rabattgrenze WHERE rag_nagrid = ? AND "
                                              "row_deleted = ?"),
                               {group, false});
        while (q.next()) {
            EXPECT_FALSE(rows.contains(q.value(0).toLongLong())) << "one row per price group";
            rows.insert(q.value(0).toLongLong(), QString::number(q.value(1).toDouble()));
        }
        return rows;
    }
    qint64 ordner = 0, haendler = 0, endkunde = 0;
};

TEST_P(ArtgrpForm, ANewGroupGetsOneEmptyLimitPerPriceGroupAndAddsOnesForNewPriceGroups) {
    qint64 id = 0;
    {
        articles::Artgrp form(setup(), 0, ordner, alle());
        ASSERT_TRUE(form.geoeffnet());
        form.show();
        id = form.nAgrID;
        EXPECT_GT(id, 0);
        EXPECT_EQ(form.nummer->text().trimmed(), QString::number(id));
        EXPECT_EQ(zeilen(form), (QStringList{QStringLiteral("Händler=0,00"), QStringLiteral("Endkunde=0,00")}));
        EXPECT_FALSE(form.grenzen->model()->flags(form.grenzen->model()->index(0, 0)) & Qt::ItemIsEditable)
            << "the price group is shown, not edited";
        form.bezeichnung->setText(QStringLiteral("Profile"));
        ASSERT_TRUE(form.bezeichnung->confirm());
        ASSERT_TRUE(form.okClick()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT agr_cbez FROM artgrp WHERE agr_nid = ?"), {id}).toString().trimmed(),
              QStringLiteral("Profile"));
    EXPECT_EQ(gespeichert(id), (QMap<qint64, QString>{{haendler, QStringLiteral("0")}, {endkunde, QStringLiteral("0")}}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ? AND akt_nkatid = ?"),
                     {id, ordner})
                  .toInt(),
              1);

    // A price group added since: reopening shows it with an empty limit; a limit entered is kept.
    const qint64 export_ = preisgruppe(QStringLiteral("Export"));
    {
        articles::Artgrp form(setup(), id, 0, alle());
        ASSERT_TRUE(form.geoeffnet());
        form.show();
        EXPECT_EQ(form.bezeichnung->text().trimmed(), QStringLiteral("Profile"));
        EXPECT_EQ(zeilen(form), (QStringList{QStringLiteral("Händler=0,00"), QStringLiteral("Endkunde=0,00"),
                                             QStringLiteral("Export=0,00")}));
        QAbstractItemModel* m = form.grenzen->model();
        EXPECT_TRUE(m->setData(m->index(2, 1), QStringLiteral("12,5"), Qt::EditRole));
        EXPECT_FALSE(m->setData(m->index(0, 1), QStringLiteral("viel"), Qt::EditRole)) << "not a number";
        EXPECT_EQ(messages.shown().size(), 1u);
        if (GetParam() == db::Engine::SQLite) {
            QDir().mkpath(QStringLiteral("/tmp/shots/art-a"));
            form.grab().save(QStringLiteral("/tmp/shots/art-a/artgrp.png"));
        }
        ASSERT_TRUE(form.okClick()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_EQ(gespeichert(id), (QMap<qint64, QString>{{haendler, QStringLiteral("0")},
                                                      {endkunde, QStringLiteral("0")},
                                                      {export_, QStringLiteral("12.5")}}));

    articles::Artgrp wieder(setup(), id, 0, alle());
    ASSERT_TRUE(wieder.geoeffnet());
    wieder.show();
    EXPECT_EQ(zeilen(wieder).last(), QStringLiteral("Export=12,50"));
    EXPECT_FALSE(wieder.session().hasPendingChanges()) << "every price group has its row now";
}

TEST_P(ArtgrpForm, ACancelledNewGroupLeavesNoRows) {
    {
        articles::Artgrp form(setup(), 0, ordner, alle());
        ASSERT_TRUE(form.geoeffnet());
        form.show();
        messages.answerMessage(frame::ResultYes);
        ASSERT_TRUE(form.cancelClick());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM artgrp")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM rabattgrenze")).toInt(), 0);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM katzuordnung")).toInt(), 0);
}

TEST_P(ArtgrpForm, AMissingGroupIsNotOpened) {
    articles::Artgrp form(setup(), 4711, 0, alle());
    EXPECT_FALSE(form.geoeffnet());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front().text, QStringLiteral("nicht gefunden"));
    EXPECT_EQ(messages.shown().front().type & 0xF0, frame::IconStop);
}

INSTANTIATE_TEST_SUITE_P(Engines, ArtgrpForm, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
