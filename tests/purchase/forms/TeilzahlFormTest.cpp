// The payment list of an incoming invoice and its booking editor, offscreen: opening writes
// nothing, the full payment at the paid date only on Yes, deleting, the editor's defaults,
// amounts and refusals.
#include "tests/purchase/ZahlungsTenant.h"

#include "purchase/forms/TeilzahlForm.h"
#include "tests/support/Bildschirmfoto.h"
#include "tests/support/Nachschlagetypen.h"
#include "tests/support/Spaltenkoepfe.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QHeaderView>
#include <QTableWidget>
#include <QTimer>

namespace mivo::test {
namespace {

using purchase::forms::Teilzahl2Form;
using purchase::forms::TeilzahlForm;

class TeilzahlFormTest : public ZahlungsTenant {
protected:
    Nachschlagetypen typen;
    ui::FormSetup setup(const char* name) {
        ui::FormSetup f;
        f.database = db.get();
        f.formName = s(name);
        f.typeCode = 32;
        return f;
    }
    QStringList zeilenText(TeilzahlForm& form) {
        QStringList out;
        for (int r = 0; r < form.grid->rowCount(); ++r) {
            QStringList z;
            for (int c = 0; c < form.grid->columnCount(); ++c)
                z << form.grid->item(r, c)->text();
            out << z.join(u' ');
        }
        return out;
    }
    static void tippen(ui::BaseTextBox* box, const QString& text) {
        box->setText(text);
        box->confirm();
    }
};

TEST_P(TeilzahlFormTest, OpeningAPaidInvoiceWithoutBookingsBooksOnlyOnYes) {
    const QDate bezahltAm(2026, 2, 20);
    for (const bool ja : {false, true}) {
        SCOPED_TRACE(ja);
        const qint64 erg = rechnung("1000.00", "1190.00", {{"erg_dbezahlt", bezahltAm}});
        const int historie = zeilen("histuser");
        messages.answerMessage(ja ? frame::ResultYes : frame::ResultNo);
        TeilzahlForm form(setup("teilzahl"), erg);
        ASSERT_TRUE(form.geoeffnet());
        EXPECT_EQ(messages.shown().back().text, s("Zahlung zum Bezahlt-Datum buchen?"));
        EXPECT_EQ(spaltenkoepfe(*form.grid), (QStringList{s("Datum"), s("Art"), s("Netto"), s("Brutto")}));
        EXPECT_EQ(roheKoepfe(*form.grid), QStringList{});
        EXPECT_EQ(abgeschnitteneKoepfe(*form.grid), QStringList{});
        EXPECT_EQ(bezahlt(erg), bezahltAm);
        if (ja) {
            EXPECT_EQ(buchungen(erg), s("AZ 1000.00/1190.00"));
            EXPECT_EQ(zeilenText(form), QStringList{s("20.02.2026 AZ 1000,00 1190,00")});
        } else {
            EXPECT_EQ(buchungen(erg), QString());
            EXPECT_EQ(zeilen("histuser"), historie);
            // OK after looking writes nothing either.
            EXPECT_TRUE(form.okClick());
            EXPECT_EQ(bezahlt(erg), bezahltAm);
            EXPECT_EQ(zeilen("histuser"), historie);
        }
    }
}

// Bookings short of the gross: opening keeps the paid date; deleting one makes the list follow.
TEST_P(TeilzahlFormTest, OpeningKeepsThePaidDateDeletingMakesItFollow) {
    const qint64 erg = rechnung("1000.00", "1190.00", {{"erg_dbezahlt", QDate(2026, 2, 20)}});
    buchung(erg, "AZ", "420.17", "500.00");
    TeilzahlForm form(setup("teilzahl"), erg);
    ASSERT_TRUE(form.geoeffnet());
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(bezahlt(erg), QDate(2026, 2, 20));
    EXPECT_TRUE(form.cancelButton()->isHidden());
    messages.answerMessage(frame::ResultYes);
    form.loeschen();
    EXPECT_EQ(messages.shown().back().text, s("Wirklich löschen"));
    EXPECT_EQ(messages.shown().back().title, s("Löschen"));
    EXPECT_EQ(buchungen(erg), QString());
    EXPECT_EQ(bezahlt(erg), QDate());
    EXPECT_EQ(form.grid->rowCount(), 0);
    EXPECT_FALSE(form.loeschenKnopf->isEnabled());
}

TEST_P(TeilzahlFormTest, MissingRecordsDoNotOpen) {
    {
        TeilzahlForm form(setup("teilzahl"), 4711);
        EXPECT_FALSE(form.geoeffnet());
        EXPECT_EQ(messages.shown().back().text, s("interner Fehler"));
    }
    {
        Teilzahl2Form form(setup("teilzahl2"), 4711, 0);
        EXPECT_FALSE(form.geoeffnet());
        EXPECT_EQ(messages.shown().back().text, s("interner Fehler"));
    }
    {
        Teilzahl2Form form(setup("teilzahl2"), 0, 4711);
        EXPECT_FALSE(form.geoeffnet());
        EXPECT_EQ(messages.shown().back().text, s("Rechnung nicht gefunden, zwischenzeitlich gelöscht ?"));
    }
    EXPECT_EQ(zeilen("buchungen"), 0);
}

TEST_P(TeilzahlFormTest, TheEditorFillsInAndComputesAtTheInvoicesRate) {
    insert("konten", "kon_nid", {{"kon_ckonto", "1200"}, {"kon_nart", 1}});
    insert("konten", "kon_nid", {{"kon_ckonto", "3736"}, {"kon_nart", 3}});
    const qint64 erg = rechnung("1000.00", "1190.00");
    Teilzahl2Form form(setup("teilzahl2"), 0, erg);
    ASSERT_TRUE(form.geoeffnet());
    EXPECT_EQ(form.windowTitle(), s("Ausgangszahlungen"));
    EXPECT_EQ(form.art->currentText(), s("Zahlung"));
    EXPECT_EQ(form.gegenkonto->text().trimmed(), s("70001"));
    EXPECT_EQ(form.konto->displayValue(), s("1200"));
    EXPECT_TRUE(form.anzeigen->isHidden());
    tippen(form.brutto, s("119"));
    EXPECT_EQ(form.netto->value().toDecimal().toString(2), s("100.00"));
    EXPECT_EQ(form.mwst->text(), s("19,00"));
    tippen(form.netto, s("200"));
    EXPECT_EQ(form.brutto->value().toDecimal().toString(2), s("238.00"));
    EXPECT_EQ(form.mwst->text(), s("38,00"));
    ASSERT_TRUE(form.okClick());
    EXPECT_EQ(buchungen(erg), s("AZ 200.00/238.00"));
    EXPECT_EQ(datum(db->scalar(s("SELECT \"buc_ddatum\" FROM \"buchungen\""))), QDate::currentDate());
}

// The invoice and the account are picked by typing into their lookups: another invoice brings
// its supplier's creditor account, the account is stored by its number.
TEST_P(TeilzahlFormTest, TheEditorPicksInvoiceAndAccountThroughTheirLookups) {
    insert("konten", "kon_nid", {{"kon_ckonto", "1200"}, {"kon_nart", 1}});
    insert("konten", "kon_nid", {{"kon_ckonto", "1800"}, {"kon_nart", 1}});
    const qint64 sued = insert("adresse", "adr_nid", {{"adr_cmatch", "Blech Süd"}, {"adr_ckred", "70002"}});
    const qint64 erg = rechnung("1000.00", "1190.00");
    const qint64 andere = rechnung("500.00", "595.00", {{"erg_crgnr", "R-200"}, {"erg_nadrid", sued}});
    Teilzahl2Form form(setup("teilzahl2"), 0, erg);
    ASSERT_TRUE(form.geoeffnet());
    ASSERT_TRUE(form.rechnung->isEnabled() && form.konto->isEnabled());
    EXPECT_EQ(form.rechnung->displayValue(), s("R-100"));
    test::tippen(form.rechnung->textBox(), s("R-200"));
    EXPECT_EQ(form.rechnung->value(), andere);
    EXPECT_EQ(form.gegenkonto->text().trimmed(), s("70002"));
    test::tippen(form.konto->textBox(), s("1800"));
    EXPECT_EQ(form.konto->displayValue(), s("1800"));
    test::tippen(form.brutto, s("119"));
    EXPECT_TRUE(messages.shown().empty());
    form.okButton()->click();
    EXPECT_EQ(buchungen(andere), s("AZ 100.00/119.00"));
    EXPECT_EQ(buchungen(erg), QString());
    EXPECT_EQ(db->scalar(s("SELECT \"buc_ckonto2\" FROM \"buchungen\"")).toString().trimmed(), s("1800"));
    EXPECT_EQ(db->scalar(s("SELECT \"buc_ckonto1\" FROM \"buchungen\"")).toString().trimmed(), s("70002"));
}

// "Rechnungs-Nr." offers the incoming invoices, not the credit notes, which are entries of
// their own type; a booking already made on a credit note shows its number and keeps it on OK.
TEST_P(TeilzahlFormTest, TheInvoiceLookupOffersInvoicesAndKeepsABookedCreditNote) {
    const qint64 erg = rechnung("1000.00", "1190.00");
    const qint64 gutschrift = rechnung("100.00", "119.00", {{"erg_crgnr", "G-300"}, {"erg_nart", 1}});
    {
        Teilzahl2Form form(setup("teilzahl2"), 0, 0);
        ASSERT_TRUE(form.geoeffnet());
        const struct {
            const char* getippt;
            qint64 gewaehlt;
        } faelle[] = {{"G-300", 0}, {"R-100", erg}};
        for (const auto& f : faelle) {
            SCOPED_TRACE(f.getippt);
            if (!f.gewaehlt)
                messages.answerMessage(frame::ResultOk);
            const std::size_t vorher = messages.shown().size();
            test::tippen(form.rechnung->textBox(), s(f.getippt));
            EXPECT_EQ(form.rechnung->value(), f.gewaehlt);
            EXPECT_EQ(messages.shown().size(), vorher + (f.gewaehlt ? 0 : 1)) << "a credit note is no entry of the list";
        }
        form.cancelClick();
    }
    const qint64 buchung = insert("buchungen", "buc_nid", {{"buc_nergid", gutschrift}, {"buc_cart", "AZ"}, {"buc_nbetragbrutto", "119.00"},
                                                           {"buc_nbetragnetto", "100.00"}});
    Teilzahl2Form form(setup("teilzahl2"), buchung, 0);
    ASSERT_TRUE(form.geoeffnet());
    EXPECT_EQ(form.rechnung->displayValue(), s("G-300"));
    const std::size_t vorher = messages.shown().size();
    form.okButton()->click();
    EXPECT_EQ(messages.shown().size(), vorher) << messages.shownTexts().join(s(" | ")).toStdString();
    EXPECT_EQ(buchungen(gutschrift), s("AZ 100.00/119.00"));
}

TEST_P(TeilzahlFormTest, TheEditorRefusesABookingWithoutInvoice) {
    Teilzahl2Form form(setup("teilzahl2"), 0, 0);
    ASSERT_TRUE(form.geoeffnet());
    EXPECT_FALSE(form.okClick());
    EXPECT_EQ(messages.shown().back().text, s("Bitte geben Sie eine Eingangsrechnung ein"));
    EXPECT_EQ(zeilen("buchungen"), 0);
}

// Pictures of both forms when MIVO_SHOT_TEILZAHL names a file stem (under Xvfb).
TEST_P(TeilzahlFormTest, Screenshot) {
    const QString stamm = qEnvironmentVariable("MIVO_SHOT_TEILZAHL");
    if (stamm.isEmpty() || GetParam() != db::Engine::SQLite)
        GTEST_SKIP() << "no screenshot asked";
    insert("konten", "kon_nid", {{"kon_ckonto", "1200"}, {"kon_nart", 1}});
    const qint64 erg = rechnung("1000.00", "1190.00", {{"erg_crgnr", "RE-2026-0815"}});
    buchung(erg, "AZ", "420.17", "500.00", QDate(2026, 3, 2));
    buchung(erg, "SK", "20.00", "23.80", QDate(2026, 3, 9));
    TeilzahlForm liste(setup("teilzahl"), erg);
    ASSERT_TRUE(liste.geoeffnet());
    liste.move(0, 0);
    liste.show();
    bildschirmfoto(stamm + s("-teilzahl.png"));
    liste.hide();
    Teilzahl2Form editor(setup("teilzahl2"), db->scalar(s("SELECT MIN(\"buc_nid\") FROM \"buchungen\"")).toLongLong(), 0);
    ASSERT_TRUE(editor.geoeffnet());
    editor.move(0, 0);
    editor.show();
    bildschirmfoto(stamm + s("-teilzahl2.png"));
}

INSTANTIATE_TEST_SUITE_P(Engines, TeilzahlFormTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
