// The navigator's built subsystems as the program registers them: the folder picker answering a
// move and a copy, and the dialling.

#include "app/NavigatorSubsystems.h"
#include "frame/rights/Rights.h"
#include "masters/Anrufen.h"
#include "masters/forms/OrdnerForm.h"
#include "tests/frame/forms/DialogDriver.h"
#include "tests/navigator/services/TreeTenant.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/KatTreeView.h"
#include "ui/base/entryparts/LookupRegistry.h"
#include "navigator/services/EntryMove.h"
#include "frame/nav/Subsystems.h"

#include <QTreeWidgetItem>

namespace mivo {
namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

// Address folders "Alt" and "Neu" under the registry node "ADR", one folder of custom fields
// (type 20) under "Z1".
class NavigatorSubsystems : public test::TreeTenant {
protected:
    void SetUp() override {
        TreeTenant::SetUp();
        test::createSchemaTables(*db, {"berechtigungen", "sperren", "formsize", "columnsort", "uiconfig"});
        frame::invalidateRights();
        ui::setLookupTypeSource([](int code) -> std::optional<ui::LookupTypeRow> {
            ui::LookupTypeRow r;
            r.nstatus = code;
            switch (code) {
            case 1: r.key = t("ADR"); r.text = t("Adressen"); break;
            case 20: r.key = t("Z1"); r.text = t("Zusatzfelder Adressen"); break;
            default: return std::nullopt;
            }
            return r;
        });
        alt = folder(t("A"), t("ADR"), t("Alt"), 1);
        neu = folder(t("B"), t("ADR"), t("Neu"), 1);
        felder = folder(t("ZF"), t("Z1"), t("Allgemein"), 20);
        app::registerNavigatorSubsystems();
    }
    void TearDown() override {
        for (const char* name : {"ordner", "auftragsbestand", "anrufen", "hauptfrm", "lieferantenauswahl"})
            nav::registerSubsystem(t(name), {});
        ui::setLookupTypeSource({});
        masters::setTelefonie({});
        TreeTenant::TearDown();
    }
    // Moves the entry out of the shown folder "Alt" through the picker.
    navigator::MoveOutcome verschieben(qint64 eintrag) {
        navigator::MoveRequest r;
        r.listType = 1;
        r.shownFolder = alt;
        r.entries = {{eintrag, 0}};
        return navigator::eintragVerschieben(*db, {}, r, kUser);
    }
    qint64 alt = 0, neu = 0, felder = 0;
};

// The user picks "Neu" without keeping the old folder: the entry moves there.
TEST_P(NavigatorSubsystems, AMoveTakesTheFolderThePickerAnswers) {
    file(501, alt, 1);
    QStringList gezeigt;
    test::whenModalOpens([&](QWidget* dialog) {
        auto* form = qobject_cast<masters::OrdnerForm*>(dialog);
        ASSERT_NE(form, nullptr);
        for (const masters::OrdnerKnoten& k : form->knoten())
            gezeigt << k.key;
        EXPECT_TRUE(form->kopie->isVisible()) << "a move offers to keep the old folder";
        form->baum->setCurrentItem(form->baum->node(t("B")));
        form->kopie->setChecked(false);
        EXPECT_TRUE(form->okClick());
    });
    EXPECT_TRUE(verschieben(501).ok);
    gezeigt.sort();
    EXPECT_EQ(gezeigt, (QStringList{t("A"), t("ADR"), t("B")}));
    EXPECT_EQ(filings(501), QList<qint64>{neu});
    EXPECT_EQ(messages.problems(), QStringList());
}

// Cancelling the picker moves nothing.
TEST_P(NavigatorSubsystems, ACancelledPickerMovesNothing) {
    file(502, alt, 1);
    test::whenModalOpens([](QWidget* dialog) { test::click(dialog, "abbrechen"); });
    EXPECT_FALSE(verschieben(502).result);
    EXPECT_EQ(filings(502), QList<qint64>{alt});
}

// The copy's call (folders only) with one folder of the type chooses it without a dialog; the
// answer carries the caller's names.
TEST_P(NavigatorSubsystems, OneFolderIsChosenWithoutADialog) {
    QVariantMap answer;
    ASSERT_TRUE(nav::runSubsystem(t("ordner"), {{t("typ"), 20}, {t("lnocheck"), true}}, answer));
    EXPECT_EQ(answer.value(t("nwohin")).toLongLong(), felder);
    EXPECT_EQ(answer.value(t("ckey")).toString(), t("ZF"));
    EXPECT_FALSE(answer.value(t("labort")).toBool());
    EXPECT_TRUE(messages.shownTexts().isEmpty());
}

// The dialling hands number and name to the telephony.
TEST_P(NavigatorSubsystems, DiallingReachesTheTelephony) {
    QStringList gewaehlt;
    masters::setTelefonie([&](const QString& nummer, const QString& name) { gewaehlt << nummer + u'|' + name; });
    QVariantMap answer;
    EXPECT_TRUE(nav::runSubsystem(t("anrufen"), {{t("nummer"), t(" 0711 123 ")}, {t("name"), t("Becker")}}, answer));
    EXPECT_EQ(gewaehlt, QStringList{t("0711 123|Becker")});
    EXPECT_TRUE(nav::hasSubsystem(t("auftragsbestand")));
}

// The navigator as picker: the type, sub-kind and filter reach it; the answer holds the picked
// entry and the ticked ones, or -1 when the picker was left without a choice.
TEST_P(NavigatorSubsystems, TheNavigatorPicksForItsCallers) {
    std::vector<ui::LookupPickRequest> asked;
    bool waehlt = true;
    QVector<qint64> markiert{41, 42};
    ui::setLookupPicker([&](const ui::LookupPickRequest& r) -> std::optional<ui::LookupPick> {
        asked.push_back(r);
        frame::appContext().pick.gaauswahl = markiert;
        return waehlt ? std::optional<ui::LookupPick>(ui::LookupPick{41, 7}) : std::nullopt;
    });
    QVariantMap answer;
    ASSERT_TRUE(nav::runSubsystem(t("lieferantenauswahl"), {{t("typ"), 1}, {t("subtyp"), 2}, {t("mehrfach"), true}}, answer));
    EXPECT_EQ(answer.value(t("gaauswahl")).toList(), (QVariantList{qint64(41), qint64(42)}));
    EXPECT_EQ(answer.value(t("nnummer")).toLongLong(), 41);
    EXPECT_EQ(answer.value(t("npos")).toLongLong(), 7) << "the detail row chosen with it";
    markiert.clear();
    ASSERT_TRUE(nav::runSubsystem(t("lieferantenauswahl"), {{t("typ"), 1}, {t("subtyp"), 2}, {t("mehrfach"), true}}, answer));
    EXPECT_EQ(answer.value(t("gaauswahl")).toList(), QVariantList{qint64(41)}) << "none ticked: the picked one";
    waehlt = false;
    ASSERT_TRUE(nav::runSubsystem(t("hauptfrm"), {{t("typ"), 12}, {t("filter"), t("bes_nstatus = 0")}}, answer));
    EXPECT_EQ(answer.value(t("nnummer")).toLongLong(), -1);
    EXPECT_EQ(answer.value(t("npos")).toLongLong(), -1);
    EXPECT_TRUE(answer.value(t("gaauswahl")).toList().isEmpty());
    ui::setLookupPicker({});
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[0].ntype, 1);
    EXPECT_EQ(asked[0].subtype, 2);
    EXPECT_EQ(asked[2].ntype, 12);
    EXPECT_EQ(asked[2].searchText, t("filter:bes_nstatus = 0"));
}

INSTANTIATE_TEST_SUITE_P(Engines, NavigatorSubsystems, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
