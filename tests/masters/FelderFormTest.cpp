#include "FolderFieldsTenant.h"

#include "masters/ExportName.h"
#include "masters/forms/FelderForm.h"
#include "masters/forms/Kdzusatz2Form.h"
#include "platform/db/Cursor.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/KatTreeView.h"

#include <QDir>
#include <QTreeWidgetItem>

using namespace mivo;

namespace {

class CustomFieldForms : public test::FolderFieldsTenant {
protected:
    qint64 definition(const QString& caption, const QString& exportName, int type, int kind = 1) {
        return insert(QStringLiteral("felder"), QStringLiteral("fel_nid"),
                      {{QStringLiteral("fel_cbez"), caption}, {QStringLiteral("fel_cname"), exportName},
                       {QStringLiteral("fel_ntype"), type}, {QStringLiteral("fel_nart"), kind}});
    }
    static void eingeben(ui::BaseTextBox* box, const QString& text) {
        box->setText(text);
        ASSERT_TRUE(box->confirm());
    }
    static void waehlen(ui::BaseCombo* combo, int index) {
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    int choiceRows(int feld, bool lfeld) {
        return count(QStringLiteral("SELECT COUNT(*) FROM kdzusatz2 WHERE kd2_nfeld = ? AND kd2_lfeld = ?"), {feld, lfeld});
    }
};

TEST_P(CustomFieldForms, ExportNamesAdmitLettersUmlautsDigitsAndUnderscoresOnceOverAllTypes) {
    const qint64 farbe = definition(QStringLiteral("Farbe"), QStringLiteral("Farbe"), 120);
    const QString refused = QStringLiteral("Folgende Zeichen dürfen nicht verwendet werden: \"%1\"");
    struct Case {
        QString name;
        qint64 own;
        QString message;  // empty: accepted
    };
    const std::vector<Case> cases = {
        {QStringLiteral("Länge_ÄÖÜäöü_09"), 0, {}},
        {QString(), 0, {}},
        {QStringLiteral("   "), 0, {}},
        {QStringLiteral("Straße"), 0, refused.arg(QStringLiteral("ß"))},
        {QStringLiteral("Ort Name"), 0, refused.arg(QStringLiteral(" "))},
        {QStringLiteral("Maß ß-x.y"), 0, refused.arg(QStringLiteral("ß ß-."))},
        {QStringLiteral("FARBE"), 0, QStringLiteral("Dieser Name wird bereits verwendet!")},
        {QStringLiteral(" farbe "), 0, QStringLiteral("Dieser Name wird bereits verwendet!")},
        {QStringLiteral("FARBE"), farbe, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const masters::ExportNameVerdict v = masters::checkExportName(*db, c.name, c.own);
        EXPECT_EQ(v.accepted, c.message.isEmpty());
        EXPECT_EQ(v.message, c.message);
    }
}

TEST_P(CustomFieldForms, ANewDefinitionIsSavedWithItsTypeAndFolderAndReopened) {
    const qint64 ordner = folder(QStringLiteral("TD1"), QStringLiteral("Z2"), QStringLiteral("Maße"), 120);
    folder(QStringLiteral("ZA"), QStringLiteral("Z1"), QStringLiteral("Adressen"), 20);
    frame::appContext().nav.akt_ntyp = 120;
    qint64 id = 0;
    {
        masters::FelderForm form(setup(QStringLiteral("felder")), 0, 0, [](const QString&, int) { return true; });
        ASSERT_TRUE(form.geoeffnet());
        form.show();
        id = form.session().cursor(QStringLiteral("felder"))->id();
        EXPECT_EQ(form.nummer->text().trimmed(), QString::number(id));
        EXPECT_FALSE(form.nummer->focusPolicy() & Qt::TabFocus);
        EXPECT_EQ(form.feldart->currentIndex(), 0) << "a new definition is a text field";
        EXPECT_FALSE(form.auswahl->isEnabled());
        ASSERT_NE(form.ordner->node(QStringLiteral("TD1")), nullptr) << "the folders of the caller's type";
        EXPECT_EQ(form.ordner->node(QStringLiteral("ZA")), nullptr);
        eingeben(form.bezeichnung, QStringLiteral("Wandstärke"));
        eingeben(form.exportName, QStringLiteral("Wandstärke_mm"));
        waehlen(form.feldart, 4);
        EXPECT_TRUE(form.auswahl->isEnabled()) << "a choice field has a list to edit";
        form.ordner->node(QStringLiteral("TD1"))->setCheckState(0, Qt::Checked);
        if (GetParam() == db::Engine::SQLite) {
            QDir().mkpath(QStringLiteral("/tmp/shots/addr-b"));
            form.grab().save(QStringLiteral("/tmp/shots/addr-b/felder.png"));
        }
        ASSERT_TRUE(form.okClick()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT fel_cbez FROM felder WHERE fel_nid = ?"), {id}).toString(), QStringLiteral("Wandstärke"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT fel_cname FROM felder WHERE fel_nid = ?"), {id}).toString(), QStringLiteral("Wandstärke_mm"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT fel_nart FROM felder WHERE fel_nid = ?"), {id}).toInt(), 5);
    EXPECT_EQ(scalar(QStringLiteral("SELECT fel_ntype FROM felder WHERE fel_nid = ?"), {id}).toInt(), 120);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ? AND akt_nkatid = ? AND akt_nstatus = 120"),
                    {id, ordner}),
              1);

    masters::FelderForm wieder(setup(QStringLiteral("felder")), id, 0, [](const QString&, int) { return true; });
    ASSERT_TRUE(wieder.geoeffnet());
    wieder.show();
    EXPECT_EQ(wieder.bezeichnung->text().trimmed(), QStringLiteral("Wandstärke"));
    EXPECT_EQ(wieder.feldart->currentIndex(), 4);
    EXPECT_TRUE(wieder.auswahl->isEnabled());
    EXPECT_EQ(wieder.ordner->node(QStringLiteral("TD1"))->checkState(0), Qt::Checked);
    waehlen(wieder.feldart, 0);
    EXPECT_FALSE(wieder.auswahl->isEnabled()) << "another kind closes the list";
}

TEST_P(CustomFieldForms, ARefusedExportNameIsToldAndNothingIsSaved) {
    definition(QStringLiteral("Gewicht"), QStringLiteral("Gewicht"), 20);
    frame::appContext().nav.akt_ntyp = 0;  // no type: addresses
    masters::FelderForm form(setup(QStringLiteral("felder")), 0, 0, [](const QString&, int) { return true; });
    ASSERT_TRUE(form.geoeffnet());
    form.show();
    EXPECT_EQ(form.typ(), 20);
    eingeben(form.bezeichnung, QStringLiteral("Masse"));
    for (const QString& name : {QStringLiteral("Maß"), QStringLiteral("GEWICHT")}) {
        form.exportName->setText(name);
        const std::size_t before = messages.shown().size();
        EXPECT_FALSE(form.exportName->verlassen());
        ASSERT_EQ(messages.shown().size(), before + 1);
        EXPECT_EQ(messages.shown().back().title, QStringLiteral("Zusatzfelder"));
        EXPECT_EQ(messages.shown().back().type & 0xF0, frame::IconExclamation);
        EXPECT_EQ(form.exportName->text(), name) << "the value stays in the box";
        EXPECT_FALSE(form.okClick());
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM felder")), 1);
    form.exportName->setText(QStringLiteral("Masse"));
    ASSERT_TRUE(form.okClick()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM felder WHERE fel_ntype = 20 AND fel_cname = 'Masse'")), 1);
}

TEST_P(CustomFieldForms, AMissingDefinitionIsNotOpened) {
    masters::FelderForm form(setup(QStringLiteral("felder")), 4711, 0, [](const QString&, int) { return true; });
    EXPECT_FALSE(form.geoeffnet());
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().front().text, QStringLiteral("nicht gefunden"));
    EXPECT_EQ(messages.shown().front().type & 0xF0, frame::IconStop);
}

TEST_P(CustomFieldForms, AChoiceKeyMadeOnFirstUseIsGoneAfterCancelAndKeptByOk) {
    {
        masters::Kdzusatz2Form form(setup(QStringLiteral("kdzusatz2")), -12, false);
        ASSERT_TRUE(form.geoeffnet());
        form.show();
        EXPECT_EQ(form.titel->text(), QStringLiteral("Auswahl Freifeld Nr.-12"));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Freifelder"));
        messages.answerMessage(frame::ResultYes);
        ASSERT_TRUE(form.cancelClick());
    }
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM kdzusatz2")), 0) << "the key made on first use is gone";

    for (const QString& lines : {QStringLiteral("rot\ngrün"), QStringLiteral("rot\ngrün\nblau")}) {
        masters::Kdzusatz2Form form(setup(QStringLiteral("kdzusatz2")), -12, false);
        ASSERT_TRUE(form.geoeffnet());
        form.show();
        form.auswahl->setPlainText(lines);
        ASSERT_TRUE(form.auswahl->confirm());
        form.nurAuswahl->click();
        ASSERT_TRUE(form.okClick()) << messages.shownTexts().join(QStringLiteral(" | ")).toStdString();
    }
    EXPECT_EQ(choiceRows(-12, false), 1) << "one row per key";
    EXPECT_EQ(scalar(QStringLiteral("SELECT kd2_mauswahl FROM kdzusatz2")).toString(), QStringLiteral("rot\ngrün\nblau"));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT kd2_lauswahl FROM kdzusatz2")).toBool()) << "ticked twice";

    masters::Kdzusatz2Form flex(setup(QStringLiteral("kdzusatz2")), -12, true);
    ASSERT_TRUE(flex.geoeffnet());
    EXPECT_TRUE(flex.auswahl->toPlainText().isEmpty()) << "a flex field's list is another key";
    ASSERT_TRUE(flex.okClick());
    EXPECT_EQ(choiceRows(-12, true), 1);
    EXPECT_EQ(choiceRows(-12, false), 1);
}

INSTANTIATE_TEST_SUITE_P(Engines, CustomFieldForms, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
