// The take-over dialog offscreen: the grid's rows and colours, the quantity cell, "Alles
// übernehmen" and "Alle Mengen auf 0 ", Cancel; the documents of one article and the choice
// "Einkauf". Both engines.
#include "frame/core/AppContext.h"
#include "frame/core/LocalSettings.h"
#include "platform/db/StoredValues.h"
#include "purchase/takeover/forms/ArtikelbelegeForm.h"
#include "purchase/takeover/forms/EinkaufAuswahlForm.h"
#include "purchase/takeover/forms/PositionsuebernahmeForm.h"
#include "tests/purchase/takeover/TakeoverTenant.h"
#include "tests/support/Bildschirmfoto.h"

#include <QDir>

#include <QCheckBox>
#include <QPushButton>
#include <QTableWidget>

namespace mivo {
namespace {

using test::TakeoverTest;
using namespace purchase::takeover;
using namespace purchase::takeover::forms;

// Runs against each database engine the suite is instantiated with. TakeoverTest supplies the
// tenant data helpers and the message stub; this class adds only the form setup and an optional
// picture.
class Uebernahmedialog : public TakeoverTest {
protected:
    ui::FormSetup setup(const char* name, int typ) {
        ui::FormSetup f;
        f.database = &db();
        f.formName = s(name);
        f.typeCode = typ;
        return f;
    }
    // Under Xvfb with MIVO_TAKEOVER_SCREENSHOTS naming a folder: the form as the user sees it.
    void foto(QWidget& form, const char* name) {
        // An unset variable reads as an empty string, so an ordinary run takes no pictures.
        // Limiting it to SQLite keeps the other engine's run from writing the same file names
        // again.
        const QString ordner = qEnvironmentVariable("MIVO_TAKEOVER_SCREENSHOTS");
        if (ordner.isEmpty() || GetParam() != db::Engine::SQLite)
            return;
        form.show();
        test::bildschirmfoto(QDir(ordner).filePath(s(name)));
        form.hide();
    }
};

TEST_P(Uebernahmedialog, RowsColoursAndTheQuantityCell) {
    // The stock of 8 is the threshold for the colour checks on row 1, which proposes 5 and is
    // later raised to 9.
    const qint64 blech = insert("artikel", "art_nid", {{s("art_cname"), s("Blech")}, {s("art_nbestand"), s("8")}});
    const qint64 q = beleg(1, lieferant("A"));
    // Row 0 covers three things at once: 10 less the 4 in bdt_nmenge3 gives the proposal 6, the 60
    // characters are cut to 50 in the grid, and without an article the stock cell stays empty
    // instead of showing 0.
    position(q, "001", "10", {{s("bdt_nmenge3"), s("4")}, {s("bdt_mpos"), QString(60, u'x')}, {s("bdt_cartnr"), s("L-1")}});
    position(q, "002", "5", {{s("bdt_nartid"), blech}});
    PositionsuebernahmeForm form(setup("posueber2", 12), q, 12, 19, dialoge());
    ASSERT_TRUE(form.geoeffnet());
    EXPECT_EQ(form.windowTitle(), s("Positionen übernehmen"));
    // Has to be an ASSERT: item() returns null for a row that does not exist, and the checks below
    // dereference it.
    ASSERT_EQ(form.grid->rowCount(), 2);
    EXPECT_EQ(form.grid->horizontalHeaderItem(PositionsuebernahmeForm::kZuUebernehmen)->text(), s("zu übern. Menge"));
    EXPECT_EQ(form.grid->item(0, PositionsuebernahmeForm::kText)->text().size(), 50);
    EXPECT_EQ(form.grid->item(0, PositionsuebernahmeForm::kBestellnr)->text(), s("L-1"));
    EXPECT_EQ(form.grid->item(0, PositionsuebernahmeForm::kZuUebernehmen)->text(), s("6"));
    EXPECT_EQ(form.grid->item(0, PositionsuebernahmeForm::kMenge)->background().color(), QColor(255, 128, 128));
    EXPECT_EQ(form.grid->item(1, PositionsuebernahmeForm::kMenge)->background().color(), QColor(228, 228, 228));
    EXPECT_TRUE(form.grid->item(0, PositionsuebernahmeForm::kBestand)->text().isEmpty());
    // 5 of a stock of 8: green bold; 9 is more than the stock.
    EXPECT_EQ(form.grid->item(1, PositionsuebernahmeForm::kZuUebernehmen)->foreground().color(), QColor(55, 198, 84));
    // Column 0 is tested because the bold font reaches beyond the quantity cell.
    EXPECT_TRUE(form.grid->item(1, 0)->font().bold());
    foto(form, "posueber2.png");
    form.mengeGeaendert(1, s("9"));
    EXPECT_EQ(form.grid->item(1, PositionsuebernahmeForm::kZuUebernehmen)->foreground().color(), QColor(Qt::black));

    struct Fall {
        const char* eingabe;
        const char* zeigt;
        bool meldung;
    };
    // The cases share one cell and depend on their order: "abc" and "-1" are refused with a
    // message and fall back to the 7,5 left by the first case. 7,5 is more than the open 6 and is
    // still accepted here without a message. An empty entry counts as 0, also silently.
    const Fall faelle[] = {{"7,5", "7,5", false}, {"abc", "7,5", true}, {"-1", "7,5", true}, {"", "0", false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        // Messages accumulate over the whole test, so each case compares the growth, not the
        // total.
        const std::size_t vorher = meldungen->shown().size();
        // setText emits itemChanged just as a finished edit does, so the form has already
        // corrected the cell when the next line reads it.
        form.grid->item(0, PositionsuebernahmeForm::kZuUebernehmen)->setText(s(f.eingabe));
        EXPECT_EQ(form.grid->item(0, PositionsuebernahmeForm::kZuUebernehmen)->text(), s(f.zeigt));
        EXPECT_EQ(meldungen->shown().size(), vorher + (f.meldung ? 1 : 0));
    }
    EXPECT_FALSE(form.grid->item(0, PositionsuebernahmeForm::kMenge)->flags() & Qt::ItemIsEditable);
    form.alleAufNullClick();
    // Row 1 shows the effect, since row 0 was already at 0 after the last case.
    EXPECT_EQ(form.grid->item(1, PositionsuebernahmeForm::kZuUebernehmen)->text(), s("0"));
    EXPECT_EQ(form.grid->currentRow(), 0);
    ASSERT_TRUE(form.cancelClick());
    EXPECT_FALSE(form.ergebnis());
    // The one document is the source itself; cancelling has created no second one.
    EXPECT_EQ(anzahl("bestell"), 1);
}

TEST_P(Uebernahmedialog, AllesUebernehmenAsksAndMakesTheDocument) {
    const qint64 q = beleg(1, lieferant("A"));
    // Taking over everything uses the full 10 although only 6 are open, which is what raises the
    // "Menge überschritten" question.
    position(q, "010", "10", {{s("bdt_nmenge3"), s("4")}});
    position(q, "020", "3");
    // Must be stored before the form is built, because the check box takes its initial state from
    // it.
    frame::savesetting(s("posnummern"), s("1"));
    PositionsuebernahmeForm form(setup("posueber2", 12), q, 12, 19, dialoge());
    ASSERT_TRUE(form.geoeffnet());
    EXPECT_TRUE(form.posnummern->isChecked());
    form.posnummern->click();  // off, and remembered
    // The default passed here is "1", so "0" can only come from the value stored by the click.
    EXPECT_EQ(frame::getsetting(s("posnummern"), s("1")).toString(), s("0"));
    // Answers are queued before the click that needs them and are used up in this order.
    meldungen->answerMessage(frame::ResultYes);  // "Menge überschritten"
    meldungen->answerMessage(frame::ResultYes);  // the price request is done
    form.allesUebernehmenClick();
    ASSERT_TRUE(form.ergebnis());
    EXPECT_EQ(meldungen->shown().front().title, s("Menge überschritten"));
    EXPECT_EQ(form.ergebnis()->anzahl, 2);
    // With the position numbers switched off, the source's 010 and 020 become 001 and 002.
    EXPECT_EQ(anzahl("bestelldetails", s("bdt_nbesid = ? AND bdt_npos = '001' AND bdt_nmenge = 10"), {form.ergebnis()->nbestell}), 1);
    EXPECT_EQ(anzahl("bestelldetails", s("bdt_nbesid = ? AND bdt_npos = '002' AND bdt_nmenge = 3"), {form.ergebnis()->nbestell}), 1);
}

TEST_P(Uebernahmedialog, DocumentsOfOneArticleAndTheChoiceEinkauf) {
    const qint64 a = lieferant("A");
    const qint64 blech = insert("artikel", "art_nid", {{s("art_cname"), s("Blech")}});
    const qint64 q = beleg(0, a, {{s("bes_nextid"), s("B-1")}});
    // Two positions with the same article in one document must still give a single row in the
    // list.
    position(q, "001", "1", {{s("bdt_nartid"), blech}});
    position(q, "002", "1", {{s("bdt_nartid"), blech}});
    std::vector<qint64> geoeffnet;
    // Records the ids instead of opening a form; the vector is captured by reference and has to
    // outlive the forms using it.
    const auto oeffnen = [&geoeffnet](qint64 id, bool) { geoeffnet.push_back(id); };
    ArtikelbelegDialoge dl;
    dl.ordner = [](int) { return std::optional<QString>(QStringLiteral("BES")); };
    dl.recht = [](const QString&, int) { return true; };

    // The constructor itself asks whether to create a new document, so the answer must be waiting
    // before the form is built.
    meldungen->answerMessage(frame::ResultNo);
    ArtikelbelegeForm liste(setup("bestell2", 12), -blech, 0, a, dl, oeffnen);
    ASSERT_TRUE(liste.geoeffnet());
    EXPECT_EQ(meldungen->shownTexts().value(0), s("Möchten Sie eine neue Bestellung erstellen ?"));
    ASSERT_EQ(liste.grid->rowCount(), 1);
    EXPECT_EQ(liste.grid->item(0, 0)->text(), s("B-1"));
    EXPECT_EQ(liste.grid->horizontalHeaderItem(4)->text(), s("bestellt"));
    foto(liste, "bestell2.png");
    liste.doppelklick(0);
    // Only the double-clicked document is there, so answering No opened nothing.
    EXPECT_EQ(geoeffnet, std::vector<qint64>({q}));

    meldungen->answerMessage(frame::ResultNo);
    ArtikelbelegeForm leer(setup("bestell2", 19), -blech, 1, a, dl, oeffnen);
    ASSERT_TRUE(leer.geoeffnet());
    EXPECT_EQ(leer.grid->rowCount(), 0);
    EXPECT_EQ(leer.windowTitle(), s("Preisanfrage"));

    meldungen->answerMessage(frame::ResultYes);
    // With Yes the list does not open; the new document's id goes straight to the callback, as
    // entry 1 after the one from the double click.
    ArtikelbelegeForm neu(setup("bestell2", 19), -blech, 1, a, dl, oeffnen);
    EXPECT_FALSE(neu.geoeffnet());
    ASSERT_EQ(geoeffnet.size(), 2u);
    EXPECT_EQ(wert("bestell", "bes_nid", geoeffnet[1], "bes_nstatus").toInt(), 1);

    // "Einkauf": each choice makes its kind.
    frame::appContext().tenant.database = &db();
    std::vector<qint64> auswahl;
    EinkaufAuswahlForm einkauf(a, blech, dl, [&auswahl](qint64 id) { auswahl.push_back(id); });
    // Pairs each button's object name with the bes_nstatus expected in the new document. The four
    // values differ, so a click that reported no new id would fail against the previous document's
    // status.
    for (const auto& [knopf, art] : {std::pair{"Preisanfrage", 1}, std::pair{"Bestellung", 0}, std::pair{"Materialanfrage", 11},
                                     std::pair{"Materialanforderung", 10}}) {
        SCOPED_TRACE(knopf);
        auto* b = einkauf.findChild<QPushButton*>(s(knopf));
        ASSERT_TRUE(b);
        b->click();
        ASSERT_FALSE(auswahl.empty());
        EXPECT_EQ(wert("bestell", "bes_nid", auswahl.back(), "bes_nstatus").toInt(), art);
        EXPECT_EQ(anzahl("bestelldetails", s("bdt_nbesid = ? AND bdt_nartid = ?"), {auswahl.back(), blech}), 1);
    }
}

// Every TEST_P above runs once per engine returned by test::engines().
INSTANTIATE_TEST_SUITE_P(Engines, Uebernahmedialog, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
