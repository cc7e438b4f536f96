#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/forms/GetFolder.h"
#include "frame/forms/UbereichDialog.h"
#include "frame/forms/UserauswahlDialog.h"
#include "tests/frame/login/TestTenant.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace mivo;
using namespace mivo::frame;

namespace {

class UserPicker : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override {
        tenant = &test::TestTenant::forEngine(GetParam());
        tenant->addPersonWithId(1, QStringLiteral("Admin"));  // user 1 always sees the full tree
        head = tenant->addPerson(QStringLiteral("hk"), {}, QStringLiteral("per_cnachname = ?, per_cvorname = ?, per_ckz = ?, per_labtlt = ?"),
                                 {QStringLiteral("Kunz"), QStringLiteral("Hans"), QStringLiteral("HK"), true});
        anna = tenant->addPerson(QStringLiteral("anna"), {}, QStringLiteral("per_cnachname = ?, per_cvorname = ?, per_ckz = ?"),
                                 {QStringLiteral("Ärger"), QStringLiteral("Anna"), QStringLiteral("AA")});
        nokz = tenant->addPerson(QStringLiteral("ohnekz"));
        tenant->addPerson(QStringLiteral("weg"), {}, QStringLiteral("per_lerledigt = ?"), {true});
        tenant->addPerson(QStringLiteral("laser"), {}, QStringLiteral("per_lmaschine = ?"), {true});
        db::Database& db = tenant->db();
        db.exec(QStringLiteral("INSERT INTO kategorien (kat_nid, kat_ntyp, kat_ctext, kat_cparent) VALUES (20, 8, 'Versand', '2'), "
                               "(21, 8, 'Montage', '10'), (22, 8, 'Büro', '2')"));
        int id = 0;
        for (auto [group, person] : {std::pair{20, head}, std::pair{20, anna}, std::pair{21, head}, std::pair{21, anna}})
            db.exec(QStringLiteral("INSERT INTO katzuordnung (akt_nid, akt_nkatid, akt_nstatus, akt_nzuord) VALUES (?, ?, 8, ?)"),
                    {++id, group, person});
    }
    QStringList texts(const QVector<UserNode>& nodes) {
        QStringList out;
        for (const UserNode& n : nodes)
            out << n.text;
        return out;
    }
    test::TestTenant* tenant = nullptr;
    qint64 head = 0, anna = 0, nokz = 0;
    ScriptedMessageService messages;
};

TEST_P(UserPicker, FullTreeListsActivePersonsInGermanOrderThenGroups) {
    const auto roots = buildUserTree(tenant->db(), {}, UserSession{});
    ASSERT_TRUE(roots);
    EXPECT_EQ(texts(*roots), (QStringList{QStringLiteral("Jeder"), QStringLiteral("Büro"), QStringLiteral("Versand"),
                                          QStringLiteral("Montage")}));
    EXPECT_EQ(texts(roots->front().children),
              (QStringList{QStringLiteral("Admin"), QStringLiteral("ohnekz"), QStringLiteral("Ärger, Anna"),
                           QStringLiteral("Kunz, Hans")}));
    UserauswahlRequest noGroups;
    noGroups.noGroups = true;
    EXPECT_EQ(buildUserTree(tenant->db(), noGroups, UserSession{})->size(), 1);
}

TEST_P(UserPicker, DepartmentHeadSeesHisGroupsAndTheirMembersOnce) {
    UserauswahlRequest request;
    request.restrictToUser = int(head);
    const auto roots = buildUserTree(tenant->db(), request, UserSession{});
    ASSERT_TRUE(roots);
    EXPECT_EQ(texts(*roots), (QStringList{QStringLiteral("Kunz, Hans"), QStringLiteral("Versand"), QStringLiteral("Montage"),
                                          QStringLiteral("anna")}));
    request.restrictToUser = 99999;
    EXPECT_FALSE(buildUserTree(tenant->db(), request, UserSession{}));  // the picker does not open
}

TEST_P(UserPicker, MultipleChoiceAnswersTagsAndShortCodes) {
    UserauswahlRequest request;
    request.multiple = true;
    request.cseluser = QStringLiteral("AA");
    auto roots = buildUserTree(tenant->db(), request, UserSession{});
    ASSERT_TRUE(roots);
    UserauswahlDialog dialog(*roots, request);
    QTreeWidget* tree = dialog.tree();
    QTreeWidgetItem* everybody = tree->topLevelItem(0);
    EXPECT_EQ(everybody->child(2)->checkState(0), Qt::Checked);  // anna, from cseluser
    everybody->child(1)->setCheckState(0, Qt::Checked);          // ohnekz: no short code
    tree->topLevelItem(2)->setCheckState(0, Qt::Checked);        // group Versand
    tree->setCurrentItem(everybody->child(2));
    dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    const UserauswahlAnswer& a = dialog.answer();
    EXPECT_FALSE(a.labort);
    EXPECT_EQ(a.cseluser2, QStringLiteral("P%1,P%2,G20").arg(nokz).arg(anna));
    EXPECT_EQ(a.cseluser, QStringLiteral("AA"));
    EXPECT_EQ(a.nuser, anna);
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("ohnekz hat kein Kürzel")});
}

TEST_P(UserPicker, BusinessUnitChooserAnswersTheChosenUnit) {
    tenant->db().exec(QStringLiteral("INSERT INTO werk (wer_nid, wer_cbez) VALUES (3, 'Nord'), (5, 'Süd')"));
    UbereichDialog dialog(tenant->db());
    EXPECT_EQ(dialog.nbereich(), 3);
    dialog.units()->setCurrentIndex(1);
    EXPECT_EQ(dialog.nbereich(), 5);
}

INSTANTIATE_TEST_SUITE_P(Engines, UserPicker, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

TEST(GetFolder, NumbersMapToFoldersTextGivesNothing) {
    EXPECT_TRUE(getfolder(QStringLiteral("26")).isEmpty());
    EXPECT_TRUE(getfolder(12345).isEmpty());
    EXPECT_FALSE(getfolder(26).isEmpty());
    EXPECT_FALSE(getfolder(5).isEmpty());
}

}  // namespace
