// The page "Bürgschaft" of final invoices: the document's guarantees with their guarantor, and
// "Neu", "Bearbeiten", double click and "Löschen" through the guarantee form.
#include "tests/sales/documents/forms/FormTenant.h"

#include "frame/dialogs/MessageService.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/panels/forms/BuergschaftenPanel.h"
#include "navigator/services/StartForm.h"

#include <QApplication>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

namespace mivo::test {
namespace {

namespace forms = sales::forms;

// Drives the guarantee page inside a real document form, with a recorder standing in for the
// guarantee entry form. A test inserts a document with its guarantees, opens the form, brings the
// page up through zeigen() and clicks its controls. Each call to the entry form lands in aufrufe
// together with the navigation state at that moment, so the state during a call can be told apart
// from the state after it. Answers to message boxes are set before the click that raises the
// question.
class BuergschaftenPanelTest : public FormTenant {
protected:
    void SetUp() override {
        FormTenant::SetUp();
        forms::buergschaftenRegistrieren();
        // Type and key are copied during the call, because the panel is expected to put the old
        // values back once the call returns.
        nav::registerEntryForm(s("bürgschaft"), [this](const nav::EntryFormCall& call) {
            aufrufe.push_back({call.args, ctx().nav.akt_ntyp, ctx().nav.akt_ckey});
            return true;
        });
    }
    // The recorder captures this fixture, so it has to be unregistered before the fixture is
    // destroyed.
    void TearDown() override {
        forms::registerBelegPanel(s("buergschaft"), {});
        nav::unregisterEntryForm(s("bürgschaft"));
        FormTenant::TearDown();
    }

public:
    // Yields null when the page can't be shown or holds no panel, so callers assert on the result.
    // Pending events run first, before the panel is looked up.
    forms::BuergschaftenPanel* zeigen(forms::AuftragForm& f) {
        if (!f.seitenrahmen()->zeigen(s("Bürgschaft")))
            return nullptr;
        QApplication::processEvents();
        forms::BelegSeite* inhalt = f.seitenrahmen()->inhalt(s("Bürgschaft"));
        return inhalt ? inhalt->findChild<forms::BuergschaftenPanel*>() : nullptr;
    }
    // Returns the new row's key. The guarantor id goes in unchecked, which lets tests store ids
    // without an address, such as 987654 or 0.
    qint64 buergschaft(qint64 auf, const char* nr, qint64 geber) {
        return insert("bürgschaft", "brg_nid", {{s("brg_naufid"), auf}, {s("brg_cbelegnr"), s(nr)}, {s("brg_nadrid"), geber}});
    }
    struct Aufruf {
        QVariantList args;
        int typ;
        QString key;
    };
    // In call order, so back() is the latest call.
    std::vector<Aufruf> aufrufe;
};

// Listed with guarantor (empty when the address is gone); "Neu" and "Bearbeiten" open the form
// with type 8000 and key "BRG" and restore them; "Löschen" asks and No keeps everything.
TEST_P(BuergschaftenPanelTest, ListAndCommands) {
    const qint64 auf = belegMitZusatz(sales::belegart::kRechnung, {{s("auf_nrgtyp"), 2}});
    const qint64 bank = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("HAUSBANK")}});
    const qint64 a = buergschaft(auf, "BG-1", bank);
    const qint64 b = buergschaft(auf, "BG-2", 987654);
    // Belongs to another document and must not be listed: three guarantees are stored, but two
    // rows are expected.
    buergschaft(belegMitZusatz(13, {{s("auf_nrgtyp"), 2}}), "fremd", bank);
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    forms::BuergschaftenPanel* p = zeigen(*f);
    ASSERT_NE(p, nullptr);
    // Set once form and page are open, so that nothing done while opening them can replace the
    // values. Both must be back after the three calls below.
    ctx().nav.akt_ntyp = 13;
    ctx().nav.akt_ckey = s("RE");
    QTableWidget* l = p->liste();
    ASSERT_EQ(l->rowCount(), 2);
    EXPECT_EQ(l->columnCount(), 2);
    EXPECT_EQ(l->horizontalHeaderItem(0)->text(), s("BelegNr"));
    EXPECT_EQ(l->horizontalHeaderItem(1)->text(), s("Bürgschaftsgeber"));
    EXPECT_EQ(l->item(0, 0)->text(), s("BG-1"));
    EXPECT_EQ(l->item(0, 1)->text(), s("HAUSBANK"));
    EXPECT_EQ(l->item(1, 1)->text(), QString());
    EXPECT_EQ(l->selectionBehavior(), QAbstractItemView::SelectRows);

    p->neuKnopf()->click();
    ASSERT_EQ(aufrufe.size(), 1u);
    // A new guarantee passes the document id as third argument, while editing passes just the
    // guarantee's own key.
    EXPECT_EQ(aufrufe[0].args, (QVariantList{0, 0, auf}));
    EXPECT_EQ(aufrufe[0].typ, 8000);
    EXPECT_EQ(aufrufe[0].key, s("BRG"));
    l->selectRow(1);
    p->bearbeitenKnopf()->click();
    EXPECT_EQ(aufrufe.back().args, (QVariantList{b}));
    // Row 1 is still selected here, yet the expected key is that of row 0: the double-clicked row
    // counts, not the selection.
    emit l->cellDoubleClicked(0, 0);
    EXPECT_EQ(aufrufe.back().args, (QVariantList{a}));
    EXPECT_EQ(ctx().nav.akt_ntyp, 13);
    EXPECT_EQ(ctx().nav.akt_ckey, s("RE"));

    l->selectRow(0);
    messages.answerMessage(frame::ResultNo);
    p->loeschenKnopf()->click();
    EXPECT_EQ(messages.shownTexts().back(), s("Möchten Sie wirklich löschen?"));
    EXPECT_EQ(l->rowCount(), 2);
    messages.answerMessage(frame::ResultYes);
    // Relies on row 0 still being selected after the refused deletion; no row is selected again in
    // between.
    p->loeschenKnopf()->click();
    EXPECT_EQ(l->rowCount(), 1);
    EXPECT_EQ(l->item(0, 0)->text(), s("BG-2"));
    // Deleting marks the row and keeps it in the table, so the list has to leave out marked rows.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"bürgschaft\" WHERE \"brg_nid\" = ? AND \"row_deleted\" = ?"), {a, true}), 1);
    messages.answerMessage(frame::ResultYes);
    f->abbrechenClick();
}

// Without guarantees: empty, "Bearbeiten" and "Löschen" do nothing, "Neu" still opens the form;
// a guarantee stored meanwhile shows at the next showing of the page.
TEST_P(BuergschaftenPanelTest, EmptyListAndRefresh) {
    const qint64 auf = belegMitZusatz(sales::belegart::kRechnung, {{s("auf_nrgtyp"), 2}});
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    forms::BuergschaftenPanel* p = zeigen(*f);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->liste()->rowCount(), 0);
    // Counted after opening, so messages shown until then don't matter and only the two clicks are
    // measured.
    const size_t gezeigt = messages.shown().size();
    p->bearbeitenKnopf()->click();
    p->loeschenKnopf()->click();
    EXPECT_TRUE(aufrufe.empty());
    EXPECT_EQ(messages.shown().size(), gezeigt);
    p->neuKnopf()->click();
    EXPECT_EQ(aufrufe.size(), 1u);
    // The recorder stores nothing, so this insert is the sole source of the row expected below.
    buergschaft(auf, "BG-9", 0);
    // The list is reread when the page is shown, so the test leaves the page and returns. The
    // panel must be the same object as before, not a rebuilt one.
    f->seitenrahmen()->zeigen(s("Daten"));
    ASSERT_EQ(zeigen(*f), p);
    EXPECT_EQ(p->liste()->rowCount(), 1);
    messages.answerMessage(frame::ResultYes);
    f->abbrechenClick();
}

// A picture of the page (MIVO_PANEL_SHOT_BUERGSCHAFT names the file; under Xvfb).
TEST_P(BuergschaftenPanelTest, Screenshot) {
    const QString datei = qEnvironmentVariable("MIVO_PANEL_SHOT_BUERGSCHAFT");
    // Limited to one engine, since every engine's run would write to the same file.
    if (datei.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    const qint64 auf = belegMitZusatz(sales::belegart::kRechnung, {{s("auf_nrgtyp"), 2}});
    const qint64 bank = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("SPARKASSE MUSTERSTADT")}});
    buergschaft(auf, "BG-2027-001", bank);
    buergschaft(auf, "BG-2027-002", insert("adresse", "adr_nid", {{s("adr_cmatch"), s("KREDITVERSICHERUNG AG")}}));
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    f->move(0, 0);
    f->show();
    ASSERT_NE(zeigen(*f), nullptr);
    bildschirmfoto(datei);
    messages.answerMessage(frame::ResultYes);
    f->abbrechenClick();
}

INSTANTIATE_TEST_SUITE_P(Engines, BuergschaftenPanelTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
