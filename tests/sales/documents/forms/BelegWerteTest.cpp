// The header's value block on the form: what each kind shows, which boxes are editable, and
// the value and transport boxes spreading only after typing.
#include "tests/sales/documents/forms/FormTenant.h"

#include "sales/documents/editor/Festpreisverteilung.h"
#include "sales/documents/editor/Transportverteilung.h"
#include "sales/documents/forms/BelegKopfseite.h"
#include "sales/documents/forms/BelegWerte.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseCheckBox.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QToolButton>

namespace mivo::test {
namespace {

// gespeichert() reads the position from the database, past the document's cursors. Comparing both
// tells a buffered change from a stored one.
class BelegWerteForm : public FormTenant {
public:
    QString gespeichert(qint64 adt, const char* feld) { return amount("auftragdetail", feld, "adt_nid", adt); }
    // Saves a picture of the form when MIVO_SHOT_DIR names a folder.
    void shot(QWidget& w, const char* name) {
        const QByteArray ordner = qgetenv("MIVO_SHOT_DIR");
        // Limited to one engine because the file name doesn't contain the engine: further runs
        // would overwrite the same picture.
        if (ordner.isEmpty() || GetParam() != db::Engine::SQLite)
            return;
        // Handling an event can post new ones, so several passes let the layout settle before the
        // grab.
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        w.grab().save(QDir(QString::fromLocal8Bit(ordner)).filePath(s(name)));
    }
};

TEST_P(BelegWerteForm, EachKindShowsItsPartOfTheBlock) {
    struct Fall {
        int art;
        bool werte, grad, staffel;
    };
    // Orders (11) add the degree of completion and offers (10) the graduated prices; the invoice
    // (13) has only the common part, and kind 1414 shows nothing of the block.
    for (const Fall f : {Fall{11, true, true, false}, Fall{10, true, false, true}, Fall{13, true, false, false},
                         Fall{1414, false, false, false}}) {
        SCOPED_TRACE(f.art);
        auto doc = geoeffnet(belegMitZusatz(f.art));
        auto form = this->form(*doc);
        ASSERT_TRUE(form->geoeffnet());
        form->show();
        sales::forms::BelegWerte* w = form->werte();
        w->zeigen();
        EXPECT_EQ(w->wert()->isVisibleTo(form.get()), f.werte);
        EXPECT_EQ(w->brutto->isVisibleTo(form.get()), f.werte);
        EXPECT_EQ(w->frachtkosten->isVisibleTo(form.get()), f.werte);
        EXPECT_EQ(w->festpreis->isVisibleTo(form.get()), f.werte);
        EXPECT_EQ(w->fertigstellung->isVisibleTo(form.get()), f.grad);
        EXPECT_EQ(w->staffelpreise->isVisibleTo(form.get()), f.staffel);
        EXPECT_EQ(w->frachtkosten->toolTip(), s("Frachkosten berechnen"));
    }
}

TEST_P(BelegWerteForm, AFixedPriceIsTypedAndSpreadAndTheTransportBoxSpreadsOnlyAfterTyping) {
    const qint64 id = belegMitZusatz(11, {{s("auf_cbetreff"), s("Halle")}});
    // The prices 600 and 400 add up to 1000, so the two positions hold 60 % and 40 % of whatever
    // is spread below.
    const qint64 a = position(id, "600", "1", {{s("adt_nvko"), s("600")}});
    const qint64 b = position(id, "400", "1", {{s("adt_nvko"), s("400")}});
    auto doc = geoeffnet(id);
    auto form = this->form(*doc);
    ASSERT_TRUE(form->geoeffnet());
    form->show();
    sales::forms::BelegWerte* w = form->werte();
    w->zeigen();
    EXPECT_TRUE(w->wert()->isReadOnly()) << "without a fixed price the value is computed";
    EXPECT_TRUE(w->gewicht()->isReadOnly());

    w->festpreis->click();
    EXPECT_FALSE(w->wert()->isReadOnly());
    // Queued before typing, because the question comes up while tippen() is still running.
    messages.answerMessage(frame::ResultYes);
    tippen(w->wert(), s("900"));
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown()[0].text, s(sales::kFestpreisFrage));
    EXPECT_EQ(w->wert()->text(), s("900,00"));
    // 900.00 net gives 1071.00 gross, a factor of 1.19.
    EXPECT_EQ(w->brutto->text(), s("1.071,00"));
    db::Cursor& p = doc->cursor(sales::SalesDocument::kPositionen);
    ASSERT_TRUE(p.locateById(a));
    // 600 × 900 / 1000 = 540. Only the document's buffer holds the new price; the table still has
    // 600.00.
    EXPECT_EQ(p.value(s("adt_nvk")).toDecimal().toString(2), s("540.00"));
    EXPECT_EQ(gespeichert(a, "adt_nvk"), s("600.00")) << "buffered";

    // Passing the transport box changes nothing; typing asks "by price or by weight".
    ASSERT_TRUE(fokussieren(w->transport()));
    // Leaving the box with Tab and no typing must not raise a question, so the count stays at the
    // one message from the fixed price.
    QTest::keyClick(w->transport(), Qt::Key_Tab);
    EXPECT_EQ(messages.shown().size(), 1u);
    messages.answerMessage(frame::ResultYes);
    tippen(w->transport(), s("90"));
    ASSERT_EQ(messages.shown().size(), 2u);
    EXPECT_EQ(messages.shown()[1].text, s(sales::kVerteilenFrage));
    ASSERT_TRUE(p.locateById(b));
    // 90 × 400 / 1000 = 36. The fixed price has scaled both positions alike (540 and 360), so the
    // 40 % share is the same before and after it.
    EXPECT_EQ(p.value(s("adt_ntk")).toDecimal().toString(2), s("36.00"));
    EXPECT_EQ(doc->auftrag().value(s("auf_ntk")).toDecimal().toString(2), s("90.00"));
    shot(*form, "kwerte-beleg-werte.png");

    // Cancel leaves the stored positions as they were.
    messages.answerMessage(frame::ResultYes);
    // Both spreads were only buffered, so the table must still show 600.00 and no transport share.
    form->abbrechenClick();
    EXPECT_EQ(gespeichert(a, "adt_nvk"), s("600.00"));
    EXPECT_EQ(gespeichert(b, "adt_ntk"), s("0.00"));
}

TEST_P(BelegWerteForm, AReadOnlyDocumentEditsNoFigure) {
    // A fixed price would normally open the value box for typing, as the click in the test above
    // shows. Setting it here proves that read-only wins over it.
    auto doc = geoeffnet(belegMitZusatz(11, {{s("auf_lfestpreis"), true}}));
    doc->lreadonly = true;
    auto form = this->form(*doc);
    ASSERT_TRUE(form->geoeffnet());
    form->werte()->zeigen();
    EXPECT_TRUE(form->werte()->wert()->isReadOnly());
    EXPECT_TRUE(form->werte()->transport()->isReadOnly());
    EXPECT_FALSE(form->werte()->frachtkosten->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Engines, BelegWerteForm, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
