// The page "Texte" of the sales document form: its pages and captions, typing and the two
// buttons of a block going into the document's buffer, Cancel bringing the old texts back,
// read-only documents, and the same panel over a purchase document.
#include "tests/sales/documents/forms/FormTenant.h"

#include "frame/core/GlobalSettings.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/panels/Textbausteine.h"
#include "sales/panels/forms/BelegTexteSeite.h"
#include "ui/base/BaseEdit.h"
#include "ui/base/Binder.h"
#include "ui/base/entryparts/LookupRegistry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTabWidget>
#include <QThread>
#include <QToolButton>

namespace mivo::test {
namespace {

using sales::panels::forms::TextePanel;

// Fixture for the text page. Blocks are addressed by their kind code, for instance 401 for
// auf_mvort, 402 for auf_mendt and 410 for auf_mpreisb, so the tests do not depend on the order of
// the pages.
class TextePanelTest : public FormTenant {
protected:
    void SetUp() override {
        FormTenant::SetUp();
        createSchemaTables(*db, {"textelng"});
        sales::forms::registerBelegPanel(s("texte"), [](sales::forms::BelegSeitenKontext& k, QWidget* parent) -> sales::forms::BelegSeite* {
            return new sales::panels::forms::BelegTexteSeite(k, parent);
        });
    }
    void TearDown() override {
        // Also covers a test that ends early on an ASSERT: its picker refers to local variables
        // that no longer exist by now.
        ui::setLookupPicker({});
        sales::forms::registerBelegPanel(s("texte"), {});
        FormTenant::TearDown();
    }

public:
    // Goes from the frame to the page's content, from there to the BelegTexteSeite and on to the
    // panel inside it. A missing step gives null.
    TextePanel* texte(sales::forms::AuftragForm& f) {
        if (!f.seitenrahmen()->zeigen(s("Texte")))
            return nullptr;
        auto* page = f.seitenrahmen()->inhalt(s("Texte"));
        auto* seite = page ? page->findChild<sales::panels::forms::BelegTexteSeite*>() : nullptr;
        return seite ? seite->panel() : nullptr;
    }
    // Finds the block of a kind, or null if its page was removed. The pointer leads into the
    // panel's own list and is valid only as long as the panel.
    static const TextePanel::Block* block(TextePanel& p, int typ) {
        for (const TextePanel::Block& b : p.bloecke())
            if (b.typcode == typ)
                return &b;
        return nullptr;
    }
    // Replaces the text and confirms it. setPlainText() alone changes just the box; confirm() is
    // what carries the text into the buffer.
    static void tippen(ui::BaseEdit* e, const QString& text) {
        e->setFocus();
        e->setPlainText(text);
        e->confirm();  // as leaving the box does
    }
    QStringList titel(TextePanel& p) {
        QStringList t;
        for (int i = 0; i < p.seiten()->count(); ++i)
            t << p.seiten()->tabText(i);
        return t;
    }
};

// Follows two blocks, one typed and one cleared, from the box to the buffer and through Cancel,
// comparing buffer and database on the way.
TEST_P(TextePanelTest, BlocksEditTheDocumentInTheFormsBufferUntilOk) {
    // Saved before the form is opened, because the page takes its captions from these settings: a
    // value renames a page, an empty one removes it.
    frame::saveglobsetting(s("Preisbasis"), s("Preisstellung"));
    frame::saveglobsetting(s("Sonstige Texte 2"), QString());
    const qint64 id = belegMitZusatz(10, {{s("auf_mendt"), s("Mit Gruß")}, {s("auf_mpreisb"), s("ab Werk")}});
    auto doc = geoeffnet(id);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    TextePanel* p = texte(*f);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->ctyp(), s("auftrag"));
    EXPECT_EQ(titel(*p).join(u'|'), s("Vortext u. Endtext|Globaltext|Preisbindung|Baus. Arbeiten|Preisstellung|Grußformel|Sonstige Texte 1"));
    EXPECT_EQ(block(*p, 415), nullptr) << "the removed page takes its block along";
    ASSERT_TRUE(block(*p, 410));
    EXPECT_EQ(block(*p, 410)->edit->toPlainText(), s("ab Werk")) << "the renamed page still edits the price basis";
    EXPECT_EQ(block(*p, 402)->edit->toPlainText(), s("Mit Gruß"));
    EXPECT_EQ(block(*p, 402)->waehlen->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(block(*p, 401)->edit->tabChangesFocus()) << "a Tab is text";

    tippen(block(*p, 401)->edit, s("Sehr geehrte Damen und Herren,\tanbei"));
    const std::size_t vorher = messages.shown().size();
    block(*p, 410)->leeren->click();
    EXPECT_EQ(messages.shown().size(), vorher) << "cleared without a question";
    db::Cursor& a = doc->auftrag();
    // Both changes are in the buffer while the database, read next, still has the old price basis.
    EXPECT_EQ(a.value(s("auf_mvort")).toString(), s("Sehr geehrte Damen und Herren,\tanbei"));
    EXPECT_EQ(a.value(s("auf_mpreisb")).toString(), QString());
    EXPECT_EQ(field("auftrag", "auf_mpreisb", "auf_nid", id).toString(), s("ab Werk")) << "buffered";

    // Cancel brings the old texts back.
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(f->abbrechenClick());
    EXPECT_EQ(field("auftrag", "auf_mpreisb", "auf_nid", id).toString(), s("ab Werk"));
    EXPECT_EQ(field("auftrag", "auf_mvort", "auf_nid", id).toString(), QString());
}

// The pick button: the navigator lists the kind; with cursor insertion the block goes where the
// cursor stands, otherwise after a line break; the form's OK stores it.
TEST_P(TextePanelTest, ThePickButtonPutsTheChosenBlockAtTheCursor) {
    // The block holds a placeholder for the document's subject and a trailing blank. Inserted, it
    // must read "Halle 3", with the placeholder filled in and the blank gone.
    const qint64 gruss = insert("texte", "txt_nid", {{s("txt_ntyp"), 2}, {s("txt_mtxt"), s("<<auf_cbetreff>> ")}});
    const qint64 id = belegMitZusatz(10, {{s("auf_cbetreff"), s("Halle 3")}});
    {
        // Without the navigator as picker the user is told and nothing changes.
        auto doc = geoeffnet(id);
        auto f = form(*doc);
        ASSERT_TRUE(f->geoeffnet());
        f->show();
        TextePanel* p = texte(*f);
        ASSERT_TRUE(p);
        block(*p, 401)->edit->setFocus();
        // Set without confirm(), so the text is in the box but not in the buffer. The button takes
        // no focus, so clicking it does not make the user leave the box; the pick itself must save
        // the text before it refreshes.
        block(*p, 401)->edit->setPlainText(s("getippt"));  // still in the box, not left yet
        block(*p, 402)->waehlen->click();
        EXPECT_EQ(messages.shown().back().text, s("Auswahl nicht verfügbar"));
        EXPECT_EQ(block(*p, 401)->edit->toPlainText(), s("getippt")) << "the refresh after the pick keeps what was typed";
        EXPECT_EQ(doc->auftrag().value(s("auf_mvort")).toString(), s("getippt"));
        EXPECT_TRUE(doc->auftrag().value(s("auf_mendt")).toString().isEmpty());
        messages.answerMessage(frame::ResultYes);
        f->abbrechenClick();
    }
    std::vector<int> typen;
    // Plays the navigator: notes the kind asked for and returns the same block each time. typen is
    // declared before the form and outlives it.
    ui::setLookupPicker([&](const ui::LookupPickRequest& r) -> std::optional<ui::LookupPick> {
        typen.push_back(r.ntype);
        return ui::LookupPick{gruss, 0};
    });
    auto doc = geoeffnet(id);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    TextePanel* p = texte(*f);
    ASSERT_TRUE(p);
    const TextePanel::Block* ende = block(*p, 402);
    const std::size_t vorher = messages.shown().size();
    ende->waehlen->click();
    EXPECT_EQ(ende->edit->toPlainText(), s("Halle 3")) << "an empty block is filled without asking";

    // Switched on only now, so the first pick ran without cursor insertion.
    settings->savesetting(s(sales::panels::kCursorEinfuegen), s("1"));
    tippen(ende->edit, s("Gruß an Halle 3"));
    QTextCursor c = ende->edit->textCursor();
    // Position 5 lies behind "Gruß " with its blank. "Halle 3" goes in there, which gives "Gruß
    // Halle 3an Halle 3".
    c.setPosition(5);
    ende->edit->setTextCursor(c);
    messages.answerMessage(frame::ResultYes);
    ende->waehlen->click();
    EXPECT_EQ(ende->edit->toPlainText(), s("Gruß Halle 3an Halle 3"));
    EXPECT_EQ(typen, (std::vector<int>{402, 402}));
    // One message for two picks: only the second met a block that already had text.
    ASSERT_EQ(messages.shown().size(), vorher + 1);
    EXPECT_EQ(messages.shown().back().text, s(sales::panels::kAnhaengenFrage));
    EXPECT_TRUE(f->okClick());
    EXPECT_EQ(field("auftrag", "auf_mendt", "auf_nid", id).toString(), s("Gruß Halle 3an Halle 3"));
}

// Every block is checked: the text can be read, but neither typing, picking nor clearing is
// possible.
TEST_P(TextePanelTest, AReadOnlyDocumentShowsItsTextsOnly) {
    auto doc = geoeffnet(belegMitZusatz(11, {{s("auf_mvort"), s("Vortext")}}));
    doc->lreadonly = true;
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    TextePanel* p = texte(*f);
    ASSERT_TRUE(p);
    for (const TextePanel::Block& b : p->bloecke()) {
        SCOPED_TRACE(b.typcode);
        EXPECT_TRUE(b.edit->isReadOnly());
        EXPECT_FALSE(b.waehlen->isEnabled());
        EXPECT_FALSE(b.leeren->isEnabled());
    }
    EXPECT_EQ(block(*p, 401)->edit->toPlainText(), s("Vortext"));
}

// Any host that has its document open under the table's name: a purchase document.
TEST_P(TextePanelTest, APurchaseDocumentHostEditsItsOwnFields) {
    // The smallest host a panel needs: a session, a binder on it and the read-only answer. sitzung
    // must be declared before binder_, since members are built in that order and the binder is
    // made from the session.
    struct Einkauf : sales::panels::forms::TexteHost {
        explicit Einkauf(db::Database& d) : sitzung(d), binder_(sitzung) {}
        db::DataSession& session() override { return sitzung; }
        ui::Binder& binder() override { return binder_; }
        bool lesend() const override { return false; }
        db::DataSession sitzung;
        ui::Binder binder_;
    };
    const qint64 bes = insert("bestell", "bes_nid", {{s("bes_mpreisb"), s("frei Haus")}});
    Einkauf host(*db);
    // The alias equals the table name given to setCtyp() below, under which the panel looks for
    // its document; first() puts the cursor on the row.
    host.sitzung.openTable(s("bestell"), s("bestell"), db::OpenSpec::byKey(s("bes_nid"), bes)).first();
    // Declared after host, so it is destroyed first and never outlives the session and binder it
    // uses.
    TextePanel p(host);
    p.setCtyp(s("bestell"));
    // Needed after setCtyp(), which decides the fields the boxes belong to; the refresh then fills
    // them from the row.
    host.binder().refresh();
    EXPECT_EQ(block(p, 410)->edit->toPlainText(), s("frei Haus"));
    // Kind 412 writes bes_mglobal here, just as 410 reads bes_mpreisb above: the same kinds serve
    // both documents, only the field prefix changes.
    tippen(block(p, 412)->edit, s("Global"));
    EXPECT_EQ(host.sitzung.cursor(s("bestell"))->value(s("bes_mglobal")).toString(), s("Global"));
}

// A picture of the page when MIVO_PANEL_SHOT names a file (under Xvfb).
TEST_P(TextePanelTest, TextsPageScreenshot) {
    const QString datei = qEnvironmentVariable("MIVO_PANEL_SHOT");
    // One engine is enough for a picture, and a second run would overwrite the file.
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    auto doc = geoeffnet(belegMitZusatz(10, {{s("auf_mvort"), s("Sehr geehrte Damen und Herren,\r\n\r\nwir bedanken uns für Ihre "
                                                                  "Anfrage und bieten Ihnen wie folgt an:")},
                                             {s("auf_mendt"), s("Wir hoffen, Ihnen ein interessantes Angebot unterbreitet zu haben.")}}));
    auto f = form(*doc);
    f->move(0, 0);
    f->show();
    ASSERT_TRUE(texte(*f));
    bildschirmfoto(datei);
    messages.answerMessage(frame::ResultYes);
    f->abbrechenClick();
}

INSTANTIATE_TEST_SUITE_P(Engines, TextePanelTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
