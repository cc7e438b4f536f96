// The quota pages on screen: "Quoten" of an order with its command, "Quot. Aufträge" of an
// invoice, and the dialogs `quotproz`, `position_zeit` and `inpmenge2`.
#include "tests/sales/documents/forms/FormTenant.h"

#include "frame/core/LocalSettings.h"
#include "sales/documents/editor/Quoten.h"
#include "sales/documents/forms/AuftragForm.h"
#include "sales/documents/forms/BelegQuotenSeite.h"
#include "sales/documents/forms/BelegSeitenrahmen.h"
#include "sales/positions/forms/InpmengeDialog.h"
#include "sales/positions/forms/PositionZeitDialog.h"
#include "sales/quotas/Belegquoten.h"
#include "sales/quotas/Positionsquoten.h"
#include "sales/quotas/forms/QuotaufPanel.h"
#include "sales/quotas/forms/QuotprozDialog.h"
#include "tests/support/Bildschirmfoto.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseGrid.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QRadioButton>

namespace mivo::test {
namespace {

namespace forms = sales::forms;
namespace A = mivo::fields::auftrag;

// Opens the pages inside a real order form and the dialogs on their own, and works them through
// clicks and grid edits.
class QuotenSeitenTest : public FormTenant {
protected:
    void SetUp() override {
        FormTenant::SetUp();
        createSchemaTables(*db, {"auftragplan", "arbeitsschritte"});
        // The pages are registered under their keys before a test builds a form.
        forms::registerBelegPanel(s("quoten"), [](forms::BelegSeitenKontext& k, QWidget* parent) {
            return static_cast<forms::BelegSeite*>(new forms::BelegQuotenSeite(k, parent));
        });
        forms::registerBelegPanel(s("quotauf"), [](forms::BelegSeitenKontext& k, QWidget* parent) {
            return static_cast<forms::BelegSeite*>(new sales::quotas::forms::QuotaufPanel(k, parent));
        });
        // The command hands over the order's value and date, from which a new quota takes its
        // amount and its month.
        forms::registerBelegBefehl(s("Quote hinzufügen"), [](forms::BelegSeitenKontext& k) {
            sales::quotas::belegquoteHinzufuegen(sales::belegQuoten(k.doc.session(), k.doc.aufnid), k.doc.aufnid,
                                                 k.doc.auftrag().value(s(A::auf_nwert)).toDecimal(),
                                                 k.doc.auftrag().value(s(A::auf_deing)).toDate());
        });
    }
    void TearDown() override {
        // The registrations belong to no test object and would outlast this one, so empty entries
        // take their place before the base is torn down.
        forms::registerBelegPanel(s("quoten"), {});
        forms::registerBelegPanel(s("quotauf"), {});
        forms::registerBelegBefehl(s("Quote hinzufügen"), {});
        FormTenant::TearDown();
    }

public:
    // Shows the page with this caption and searches the widgets below its content for the wanted
    // type. The content widget itself is not matched. The result is null when the page cannot be
    // shown, is empty or holds no such widget, so callers must check it.
    template <class Seite>
    Seite* zeigen(forms::AuftragForm& f, const char* caption) {
        if (!f.seitenrahmen()->zeigen(s(caption)))
            return nullptr;
        forms::BelegSeite* inhalt = f.seitenrahmen()->inhalt(s(caption));
        return inhalt ? inhalt->findChild<Seite*>() : nullptr;
    }
    // A cell as shown (German number format).
    static QString zelle(ui::BaseGrid* g, int r, int c) { return g->model()->index(r, c).data().toString().trimmed(); }
    // Writes through the model with the edit role, as a cell editor does, so the page's own checks
    // run. A failed ASSERT ends only this helper, not the calling test. A month the page refuses
    // still passes here, since setData reports true for it.
    static void tippen(ui::BaseGrid* g, int r, int c, const char* text) {
        ASSERT_TRUE(g->model()->setData(g->model()->index(r, c), s(text), Qt::EditRole));
    }
    ui::FormSetup setup() {
        ui::FormSetup st;
        st.database = db.get();
        return st;
    }
    qint64 auftrag() {
        return belegMitZusatz(11, {{s("auf_nwert"), s("1000")}, {s("auf_cfaufnr"), s("AU-9")}, {s("auf_deing"), QDate(2026, 3, 10)}});
    }
};

TEST_P(QuotenSeitenTest, QuotenseiteFuegtHinzuUndRechnetNach) {
    const qint64 auf = auftrag();
    // The document is declared before the form that works on it, so it is destroyed after the
    // form.
    auto doc = geoeffnet(auf);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    auto* seite = zeigen<forms::BelegQuotenSeite>(*f, "Quoten");
    ASSERT_TRUE(seite);
    seite->hinzufuegen()->click();
    ui::BaseGrid* g = seite->grid();
    ASSERT_EQ(g->model()->rowCount(), 1);
    // Columns 0, 2 and 3 hold month, percentage and value. The first quota takes March from the
    // order date and all of the 1000.
    EXPECT_EQ(zelle(g, 0, 0), s("3"));
    EXPECT_EQ(zelle(g, 0, 2), s("100,00"));
    EXPECT_EQ(zelle(g, 0, 3), s("1000,00"));
    // 25 % of 1000 brings the value to 250,00 at once.
    tippen(g, 0, 2, "25");
    EXPECT_EQ(zelle(g, 0, 3), s("250,00"));
    // A month of 13 is refused in the cell.
    tippen(g, 0, 0, "13");
    EXPECT_EQ(messages.shownTexts().back(), s("ungültiger Monat"));
    // The refused month falls back to 0, not to the 3 that stood there before.
    EXPECT_EQ(zelle(g, 0, 0), s("0"));
    EXPECT_TRUE(f->abbrechenClick());
}

TEST_P(QuotenSeitenTest, QuotierteAuftraegeEinerRechnung) {
    const qint64 auf = auftrag();
    const qint64 quelle = position(auf, "100", "10", {{s("adt_npos"), s("2")}});
    // This quota has no percentage. The settlement manages with value and quantity, 1000 / 10 =
    // 100 per piece.
    insert("auftragquoten", "auq_nid", {{s("auq_naufid"), auf}, {s("auq_nadtid"), quelle}, {s("auq_nmonat"), 3}, {s("auq_njahr"), 2026},
                                        {s("auq_nwert"), 1000}, {s("auq_nmenge"), 10}});
    // The invoice date lies after the quota's month of March.
    const qint64 rg = belegMitZusatz(13, {{s("auf_deing"), QDate(2026, 4, 2)}});
    position(rg, "100", "6", {{s("adt_npos"), s("1")}, {s("adt_nadtid2"), quelle}});
    auto doc = geoeffnet(rg);
    auto f = form(*doc);
    ASSERT_TRUE(f->geoeffnet());
    f->show();
    auto* p = zeigen<sales::quotas::forms::QuotaufPanel>(*f, "Quot. Aufträge");
    ASSERT_TRUE(p);
    ASSERT_EQ(p->grid1()->model()->rowCount(), 1);
    EXPECT_EQ(p->grid1()->model()->columnCount(), 6);
    QStringList koepfe;
    for (int c = 0; c < 6; ++c)
        koepfe << p->grid1()->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(koepfe.join(u'|'), s("Rechnung Pos.|Auftrag|Pos.|Monat|Jahr|Quotierung"));
    EXPECT_EQ(p->grid2()->model()->headerData(2, Qt::Horizontal).toString(), s("Berechnet"));
    EXPECT_EQ(zelle(p->grid1(), 0, 1), s("AU-9"));
    // Six billed pieces at the quoted 100 each, well inside the pool of 1000.
    EXPECT_EQ(zelle(p->grid1(), 0, 5), s("600,00"));
    ASSERT_EQ(p->grid2()->model()->rowCount(), 1);
    EXPECT_EQ(zelle(p->grid2(), 0, 2), s("600,00"));
    // Without the turnover query the month's report says so.
    p->monatDrucken();
    EXPECT_EQ(messages.shownTexts().back(), s("Umsatzabfrage nicht verfügbar"));
    // The report that could not run has left the document on the invoice. Despite its name,
    // auftrag() returns whichever document is open.
    EXPECT_EQ(doc->auftrag().id(), rg);
    EXPECT_TRUE(f->abbrechenClick());
}

TEST_P(QuotenSeitenTest, QuotprozSpeichertErstNachDerPruefung) {
    const qint64 auf = auftrag();
    const qint64 adt = position(auf, "25", "4", {{s("adt_npos"), s("1")}});
    sales::quotas::forms::QuotprozDialog d(setup(), adt);
    ASSERT_TRUE(d.geoeffnet());
    // The title joins order number and position number.
    EXPECT_EQ(d.windowTitle(), s("AU-9/1"));
    d.hinzufuegen()->click();
    tippen(d.grid(), 0, 2, "50");
    // The percentage is of the position's 4 × 25 = 100, not of the order's 1000, so half is 50,00.
    EXPECT_EQ(zelle(d.grid(), 0, 3), s("50,00"));
    EXPECT_EQ(zelle(d.grid(), 0, 4), s("2,00"));  // a quota quantity has two decimals
    // Set in the cursor and not in the grid, so the bad month is still there when OK checks the
    // rows.
    d.quoten().quoten().setValue(s("auq_nmonat"), db::Value(13));
    EXPECT_FALSE(d.okClick());
    EXPECT_EQ(messages.shownTexts().back(), s("ungültiger Monat"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragquoten\"")), 0);
    // After the refusal the dialog keeps its row, so correcting the month is enough for the next
    // OK to save it.
    d.quoten().quoten().setValue(s("auq_nmonat"), db::Value(4));
    EXPECT_TRUE(d.okClick());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragquoten\" WHERE \"auq_nmonat\" = 4 AND \"auq_nadtid\" = ?"), {adt}), 1);
}

TEST_P(QuotenSeitenTest, ArbeitsschrittzeitInStundenWirdInMinutenGespeichert) {
    const qint64 schritt = insert("arbeitsschritte", "arb_nid", {{s("arb_ckbez"), s("Sägen")}, {s("arb_nstdsatz"), s("48.50")}, {s("arb_nferid"), 3}});
    // The unit is read from this setting when the dialog opens, so it must be saved first; 2
    // selects hours.
    frame::savesetting(s("minstd"), s("2"));
    // The id 0 opens a new entry. The checks below find 77 in sol_nfarid and 5 in sol_nadtid.
    forms::PositionZeitDialog d(setup(), 0, 77, 5);
    ASSERT_TRUE(d.geoeffnet());
    EXPECT_TRUE(d.stunden->isChecked());
    EXPECT_EQ(d.te->value(), 0.0);
    d.te->setValue(1.5);
    d.arbeitsschritt->setCurrentIndex(d.arbeitsschritt->findText(s("Sägen")));
    // Setting the index from code is not a user's choice, so the signal is sent by hand. The
    // dialog answers it by taking over the hourly rate of the step.
    emit d.arbeitsschritt->userChanged();
    EXPECT_EQ(d.vorgabe->text(), s("48.50"));
    ASSERT_TRUE(d.okClick());
    // The dialog is not asked for the new id, so the highest one in the table stands for the row
    // just saved.
    const qint64 id = db->scalar(s("SELECT MAX(\"sol_nid\") FROM \"sollzeit\"")).toLongLong();
    // The database holds minutes whatever unit is shown: 1.5 hours × 60 = 90.00.
    EXPECT_EQ(amount("sollzeit", "sol_nte", "sol_nid", id), s("90.00"));
    // The quantity was never entered and is stored as 1.
    EXPECT_EQ(amount("sollzeit", "sol_nmenge", "sol_nid", id), s("1.00"));
    EXPECT_EQ(field("sollzeit", "sol_nfarid", "sol_nid", id).toInt(), 77);
    EXPECT_EQ(field("sollzeit", "sol_nadtid", "sol_nid", id).toInt(), 5);
    EXPECT_EQ(field("sollzeit", "sol_narbid", "sol_nid", id).toInt(), schritt);
    EXPECT_EQ(amount("sollzeit", "sol_nstdsatz", "sol_nid", id), s("48.50"));
    // Like the rate, this 3 comes from the chosen step and not from an entry in the dialog.
    EXPECT_EQ(field("sollzeit", "sol_nferid", "sol_nid", id).toInt(), 3);
    // A stored 100 minutes read as 1.67 hours; minutes show them unchanged, and the unit stays.
    db->exec(s("UPDATE \"sollzeit\" SET \"sol_nte\" = 100 WHERE \"sol_nid\" = ?"), {id});
    forms::PositionZeitDialog wieder(setup(), id, 0, 0);
    ASSERT_TRUE(wieder.geoeffnet());
    EXPECT_DOUBLE_EQ(wieder.te->value(), 1.67);
    wieder.minuten->click();
    // The exact 100 shows that switching does not work from the rounded display, since 1.67 × 60
    // would give 100.2.
    EXPECT_DOUBLE_EQ(wieder.te->value(), 100.0);
    // This dialog was never confirmed, so the choice of unit is remembered without OK. It replaces
    // the 2 saved at the start.
    EXPECT_EQ(frame::getsetting(s("minstd"), s("1")).toString(), s("1"));
}

TEST_P(QuotenSeitenTest, FertigmeldungSchreibtNurBeimOkZurueck) {
    forms::Fertigmeldung werte{db::Decimal(3), false, db::Decimal(10), false, false, s("Schweißen")};
    {
        // The dialog works on the caller's values, which therefore live outside this block and are
        // read again after it has gone.
        forms::InpmengeDialog d(setup(), forms::InpmengeDialog::Art::ArbeitsschrittFenster, werte);
        d.show();
        d.fertig->setChecked(true);
        d.close();  // the close box is refused
        EXPECT_TRUE(d.isVisible());
        // The ticked box exists only on screen so far; the caller's value changes with OK.
        EXPECT_FALSE(werte.lfertig);
        EXPECT_TRUE(d.okClick());
    }
    EXPECT_EQ(werte.nistmenge.toString(0), s("3"));
    EXPECT_EQ(werte.nistmenge2.toString(0), s("10"));
    EXPECT_TRUE(werte.lfertig);
    // A flag nobody touched comes back as it went in.
    EXPECT_FALSE(werte.lqs);
}

// Pictures of the quota pages and of `position_zeit` (MIVO_PANEL_SHOT_QUOTEN names the file's
// stem; under Xvfb).
TEST_P(QuotenSeitenTest, Screenshot) {
    const QString stamm = qEnvironmentVariable("MIVO_PANEL_SHOT_QUOTEN");
    // The file names do not contain the engine, so a single engine takes the pictures and the
    // others cannot overwrite them.
    if (stamm.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    const qint64 auf = auftrag();
    const qint64 quelle = position(auf, "100", "10", {{s("adt_npos"), s("2")}});
    // A stored quota of the whole order gives the page a row before the click adds another.
    insert("auftragquoten", "auq_nid", {{s("auq_naufid"), auf}, {s("auq_nadtid"), 0}, {s("auq_nmonat"), 3}, {s("auq_njahr"), 2026},
                                        {s("auq_nproz"), 60}, {s("auq_nwert"), 600}});
    {
        auto doc = geoeffnet(auf);
        auto f = form(*doc);
        ASSERT_TRUE(f->geoeffnet());
        f->move(0, 0);
        f->show();
        auto* seite = zeigen<forms::BelegQuotenSeite>(*f, "Quoten");
        ASSERT_TRUE(seite);
        seite->hinzufuegen()->click();
        bildschirmfoto(stamm + s("-quoten.png"));
        f->abbrechenClick();
    }
    const qint64 rg = belegMitZusatz(13, {{s("auf_deing"), QDate(2026, 4, 2)}});
    position(rg, "100", "6", {{s("adt_npos"), s("1")}, {s("adt_nadtid2"), quelle}});
    // Inserted only after the first picture, because a position quota changes what is settled:
    // from here on the order's own 60 % quota is left aside.
    insert("auftragquoten", "auq_nid", {{s("auq_naufid"), auf}, {s("auq_nadtid"), quelle}, {s("auq_nmonat"), 3}, {s("auq_njahr"), 2026},
                                        {s("auq_nwert"), 1000}, {s("auq_nmenge"), 10}});
    {
        auto doc = geoeffnet(rg);
        auto f = form(*doc);
        ASSERT_TRUE(f->geoeffnet());
        f->move(0, 0);
        f->show();
        ASSERT_TRUE(zeigen<sales::quotas::forms::QuotaufPanel>(*f, "Quot. Aufträge"));
        bildschirmfoto(stamm + s("-quotauf.png"));
        f->abbrechenClick();
    }
    {
        insert("arbeitsschritte", "arb_nid", {{s("arb_ckbez"), s("Sägen")}, {s("arb_nstdsatz"), s("48.50")}});
        forms::PositionZeitDialog d(setup(), 0, 77, 5);
        ASSERT_TRUE(d.geoeffnet());
        d.move(0, 0);
        d.show();
        bildschirmfoto(stamm + s("-position_zeit.png"));
        // The dialog is left through cancel, so the picture adds no time entry.
        d.cancelClick();
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, QuotenSeitenTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
