/*
 * Opens the text-block form for different type codes and checks which controls show, what OK
 * refuses and which rows it writes. The fixture stores two languages, from which the form builds
 * its language tabs. The main text is expected in texte and the second language in textelng,
 * linked by the id of the main row. Refusals are checked twice, by the message shown and by an
 * unchanged row count.
 */
#include "Bildschirmfoto.h"
#include "tests/masters/properties/PropertiesTenant.h"

#include "masters/properties/forms/TexteForm.h"
#include "platform/db/Cursor.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/BaseTextBox.h"

#include <QComboBox>
#include <QDir>
#include <QTabBar>

using namespace mivo;
using namespace mivo::masters::properties;
using test::s;

namespace {

class TexteFormTest : public test::PropertiesTenant {
protected:
    void SetUp() override {
        PropertiesTenant::SetUp();
        deutsch = insert("sprachen", "spr_nid", {{s("spr_csprache"), s("DEU")}, {s("spr_clang"), s("Deutsch")}});
        englisch = insert("sprachen", "spr_nid", {{s("spr_csprache"), s("ENG")}, {s("spr_clang"), s("Englisch")}});
    }
    ui::FormSetup setup(int typ) {
        ui::FormSetup f;
        f.database = db.get();
        f.formName = s("texte");
        f.typeCode = typ;
        return f;
    }
    std::unique_ptr<forms::TexteForm> oeffnen(qint64 nid, int typ) {
        auto f = std::make_unique<forms::TexteForm>(setup(typ), nid, 0, typ, [](const QString&, int) { return true; });
        f->resize(900, 560);
        // isVisible() is true only when the parents are shown too, so the visibility checks need a
        // form that is really on screen.
        f->show();
        return f;
    }
    static void eingeben(ui::BaseTextBox* b, const QString& t) {
        b->setText(t);
        ASSERT_TRUE(b->confirm());
    }
    // Ids of the two language rows; the English one later picks out the translated text in
    // textelng.
    qint64 deutsch = 0, englisch = 0;
};

TEST_P(TexteFormTest, EachKindShowsItsControls) {
    // One expected picture per type code: which groups of controls are visible. The fee flag also
    // covers the interest box, and the flags column also covers the user box.
    struct Fall {
        int typ;
        bool stufe, gebuehr, flaggen, rechnungsart;
    };
    for (const Fall& f : {Fall{404, true, true, false, false}, Fall{405, true, false, false, false}, Fall{406, false, false, false, false},
                          Fall{401, false, false, true, true}, Fall{490, false, false, true, false}}) {
        auto form = oeffnen(0, f.typ);
        ASSERT_TRUE(form->geoeffnet());
        // The kind is the type code less 400, so 404 gives 4 and 490 gives 90.
        EXPECT_EQ(form->art(), f.typ - 400);
        EXPECT_EQ(form->mahnstufe->isVisible(), f.stufe) << f.typ;
        EXPECT_EQ(form->mahngebuehr->isVisible(), f.gebuehr) << f.typ;
        EXPECT_EQ(form->verzugszinsen->isVisible(), f.gebuehr) << f.typ;
        EXPECT_EQ(form->flaggen.front()->isVisible(), f.flaggen) << f.typ;
        EXPECT_EQ(form->user->isVisible(), f.flaggen) << f.typ;
        EXPECT_EQ(form->rechnungsart->isVisible(), f.rechnungsart) << f.typ;
    }
    auto zwoelf = oeffnen(0, 412);
    EXPECT_EQ(zwoelf->textart->currentText(), QString()) << "kind 12 has no name in the list";
    auto vier = oeffnen(0, 404);
    EXPECT_EQ(vier->textart->currentText(), s("Vortext Mahnung"));
}

TEST_P(TexteFormTest, ASecondDunningTextOfOneLevelIsRefused) {
    // The stored row occupies level 1 of kind 4, the kind that type code 404 opens.
    insert("texte", "txt_nid", {{s("txt_ntyp"), 4}, {s("txt_ntyp2"), 1}, {s("txt_cbez"), s("1. Mahnung")}});
    auto form = oeffnen(0, 404);
    eingeben(form->bezeichnung, s("Noch eine 1. Mahnung"));
    eingeben(form->mahnstufe, s("1"));
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(form->okClick());
    EXPECT_TRUE(messages.shownTexts().contains(s("Ein Text für diese Mahnstufe ist bereits vorhanden"))) << messages.shownTexts().join(s(" | ")).toStdString();
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM texte WHERE txt_ntyp = 4")), 1);
    // The same form is used again after the refusal. Level 2 is free, so the second OK adds a row
    // and the count goes from 1 to 2.
    eingeben(form->mahnstufe, s("2"));
    EXPECT_TRUE(form->okClick()) << messages.shownTexts().join(s(" | ")).toStdString();
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM texte WHERE txt_ntyp = 4")), 2);
}

TEST_P(TexteFormTest, TheSecondLanguagePageEditsOneLanguageRow) {
    auto form = oeffnen(0, 401);
    ASSERT_EQ(form->sprachen->count(), 2);
    EXPECT_EQ(form->sprachen->tabText(1), s("Englisch"));
    form->text->setPlainText(s("Sehr geehrte Damen und Herren"));
    // Each page change has to put away the text of the page being left and load the other one.
    // Going 0, 1, 0, 1 shows that both texts survive, and it visits page 1 twice, which matters
    // for the row count after saving.
    form->spracheWaehlen(1);
    form->text->setPlainText(s("Dear Sirs"));
    form->spracheWaehlen(0);
    EXPECT_EQ(form->text->toPlainText(), s("Sehr geehrte Damen und Herren"));
    form->spracheWaehlen(1);
    EXPECT_EQ(form->text->toPlainText(), s("Dear Sirs"));
    form->bezeichnung->setText(s("Anschreiben Angebot"));
    form->flaggen.front()->setChecked(true);
    test::bildschirmfoto(*form, s("97_texte"));
    ASSERT_TRUE(form->okClick()) << messages.shownTexts().join(s(" | ")).toStdString();
    // The table was empty before this save, so the highest id is the row just written.
    const qint64 id = scalar(s("SELECT MAX(txt_nid) FROM texte")).toLongLong();
    EXPECT_EQ(scalar(s("SELECT txt_mtxt FROM texte WHERE txt_nid = ?"), {id}).toString(), s("Sehr geehrte Damen und Herren"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM textelng WHERE tes_ntxtid = ?"), {id}), 1) << "opening the page twice makes one row";
    // Page 1 is the English tab, so its text must carry the English language id.
    EXPECT_EQ(scalar(s("SELECT tes_mtxt FROM textelng WHERE tes_ntxtid = ? AND tes_nsprid = ?"), {id, englisch}).toString(), s("Dear Sirs"));
}

TEST_P(TexteFormTest, APlaceholderThatIsNoNameIsRefused) {
    auto form = oeffnen(0, 409);
    // The part between the brackets is a calculation and not a plain field name. The message has
    // to quote the placeholder as typed, so that the user can find it in the text.
    form->text->setPlainText(s("Betrag <<nbetrag * 2>>"));
    messages.answerMessage(frame::ResultOk);
    EXPECT_FALSE(form->okClick());
    EXPECT_TRUE(messages.shownTexts().join(s("|")).contains(s("<<nbetrag * 2>>")));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM texte")), 0);
}

TEST_P(TexteFormTest, ClearingTheInvoiceFlagDisablesTheChooserAtOnce) {
    auto form = oeffnen(0, 402);
    // The box at index 3 controls whether the invoice kind can be chosen.
    QCheckBox* rechnungen = form->flaggen.at(3);
    EXPECT_FALSE(form->rechnungsart->isEnabled());
    EXPECT_EQ(form->rechnungsart->currentText(), s("Alle")) << "a new block shows every invoice kind";
    // click() acts like the user's mouse and emits clicked(), which setChecked() would not do.
    rechnungen->click();
    EXPECT_TRUE(form->rechnungsart->isEnabled());
    rechnungen->click();
    EXPECT_FALSE(form->rechnungsart->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Engines, TexteFormTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
