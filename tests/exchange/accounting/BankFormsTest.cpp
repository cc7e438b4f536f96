#include "exchange/forms/AbzuegeForm.h"
#include "exchange/forms/KassenbuchForm.h"
#include "exchange/forms/KontenForm.h"
#include "exchange/forms/KontoauszugForm.h"
#include "frame/nav/EntryForms.h"
#include "frame/nav/MenuBaum.h"
#include "sales/receivables/forms/ZahlungForm.h"
#include "tests/exchange/accounting/BankFormulare.h"
#include "ui/base/BaseButton.h"
#include "tests/support/Tippen.h"
#include "ui/base/BaseCombo.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseTextBox.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>

namespace mivo {
namespace {

using test::s;
namespace F = exchange::forms;

using test::BankFormulare;
using test::foto;

// The navigator opens the entry forms of ledger accounts and cash-book entries by the names its
// registry gives; the toolbar's "MT940" and the payment form reach theirs by name.
TEST_P(BankFormulare, ReachedByTheirNames) {
    const auto rows = nav::readMenuBaum(s(MIVO_SOURCE_DIR "/menu/menubaum.csv")).rows;
    for (int typ : {3001, 67}) {
        const nav::MenuBaumRow* row = nav::findType(rows, typ);
        ASSERT_NE(row, nullptr) << typ;
        EXPECT_TRUE(nav::entryFormRegistered(row->formular)) << row->formular.toStdString();
    }
    EXPECT_EQ(nav::findType(rows, 67)->formular, s("kassenbuch"));
    EXPECT_EQ(nav::findType(rows, 3001)->formular, s("konten"));
    for (const char* name : {"kauszug", "abzuege"})
        EXPECT_TRUE(nav::entryFormRegistered(s(name))) << name;
}

TEST_P(BankFormulare, AccountFormAndItsImport) {
    insert("steuerart", "sta_nid", {{s("sta_cart"), s("Inland")}});
    F::KontenForm f(setup("konten"), 0, 0, alle());
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_TRUE(f.nummer->locked());
    f.show();
    foto("konten.png");
    QString gewaehlt;
    f.dateiWaehlen = [&] { return gewaehlt; };
    f.importieren();
    EXPECT_TRUE(messages.shownTexts().isEmpty()) << "no file, nothing happens";
    gewaehlt = datei("konten.csv", "1200;Bank\r\n4970;Geb\xfchren\r\n");
    f.importieren();
    EXPECT_EQ(messages.shownTexts().value(0), s("2 neue Konten angelegt\n0 Konten aktualisiert"));
    gewaehlt = datei("schlecht.csv", "4971;x\r\n;y\r\n");
    f.importieren();
    EXPECT_EQ(messages.shownTexts().value(1), s("Zeile 2: Die Kontonummer fehlt.\nEs wurde nichts importiert."));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"konten\"")), 2);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"konten\" WHERE \"kon_cbez\" = ?"), {s("Gebühren")}), 1) << "cp1252";

    // The cost type is picked by typing into its lookup and stored on OK.
    const qint64 material = insert("stugrp", "grp_nid", {{s("grp_cbez"), s("Materialkosten")}});
    test::tippen(f.konto, s("4000"));
    test::tippen(f.kostenart->textBox(), s("Materialk"));
    EXPECT_EQ(f.kostenart->displayValue(), s("Materialkosten"));
    f.okButton()->click();
    EXPECT_EQ(db->scalar(s("SELECT \"kon_ngrpid\" FROM \"konten\" WHERE \"kon_ckonto\" = ?"), {s("4000")}).toLongLong(), material)
        << messages.shownTexts().join(u'|').toStdString();

    F::KontenForm fehlt(setup("konten"), 999, 0, alle());
    EXPECT_FALSE(fehlt.geoeffnet());
    EXPECT_EQ(messages.shownTexts().value(2), s("nicht gefunden"));
}

// No year folder: told, nothing written; a new entry is written on OK only, with its balance,
// and locked; "Ändern" takes a typed opening balance; an invoice sets the receipt once chosen.
TEST_P(BankFormulare, CashBookEntry) {
    {
        F::KassenbuchForm ohne(setup("kassenbuch"), 0, 0, alle());
        EXPECT_FALSE(ohne.geoeffnet());
        EXPECT_EQ(messages.shownTexts().value(0), s("Bitte wählen Sie das Jahr für den Eintrag"));
    }
    const qint64 ordner = jahr();
    const qint64 lieferant = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Stahl Nord")}});
    const qint64 lieferanten = insert("kategorien", "kat_nid", {{s("kat_ctext"), s("Lieferanten")}, {s("kat_ntyp"), 1}, {s("kat_nart"), 2}});
    insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), lieferant}, {s("akt_nkatid"), lieferanten}, {s("akt_nstatus"), 1}});
    qint64 id = 0;
    {
        F::KassenbuchForm f(setup("kassenbuch"), 0, ordner, alle());
        ASSERT_TRUE(f.geoeffnet());
        f.show();
        EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"kassenbuch\"")), 0) << "nothing before OK";
        EXPECT_TRUE(f.anfangsbestand->locked());
        f.aendern->click();
        EXPECT_FALSE(f.anfangsbestand->locked());
        f.anfangsbestand->setText(s("500,00"));
        ASSERT_TRUE(f.anfangsbestand->confirm());
        f.einnahmen->setText(s("100,00"));
        ASSERT_TRUE(f.einnahmen->confirm());
        f.ausgaben->setText(s("30,00"));
        ASSERT_TRUE(f.ausgaben->confirm());
        EXPECT_EQ(f.aktuellerBestand().toString(2), s("570.00"));
        foto("kassenbuch.png");
        ASSERT_TRUE(f.okClick());
        id = db->scalar(s("SELECT MAX(\"kas_nid\") FROM \"kassenbuch\"")).toLongLong();
    }
    EXPECT_EQ(amount("kassenbuch", "kas_nanfangsbestand", "kas_nid", id), s("570.00"));
    EXPECT_TRUE(db::storedBool(field("kassenbuch", "kas_lgesperrt", "kas_nid", id)));
    {
        F::KassenbuchForm f(setup("kassenbuch"), id, 0, alle());
        ASSERT_TRUE(f.geoeffnet()) << "the entry's own year folder";
        EXPECT_FALSE(f.einnahmen->isEnabled()) << "locked";
        EXPECT_FALSE(f.rechnung->isEnabled());
    }
    {
        F::KassenbuchForm f(setup("kassenbuch"), 0, ordner, alle());
        ASSERT_TRUE(f.geoeffnet());
        EXPECT_EQ(f.anfangsbestand->text(), s("570,00"));
        // Customer, invoice and supplier are picked by typing into their lookups; the supplier box
        // offers the addresses of the supplier folders only.
        test::tippen(f.kunde->textBox(), s("Becker"));
        test::tippen(f.rechnung->textBox(), s("RE-1"));
        EXPECT_EQ(f.aktuellerBestand().toString(2), s("1760.00")) << "570.00 + 1,190.00";
        test::tippen(f.lieferant->textBox(), s("Becker"));
        EXPECT_EQ(f.lieferant->value(), 0) << "a customer is no supplier";
        test::tippen(f.lieferant->textBox(), s("Stahl Nord"));
        EXPECT_EQ(f.lieferant->value(), lieferant);
        f.okButton()->click();
        const qint64 neu = db->scalar(s("SELECT MAX(\"kas_nid\") FROM \"kassenbuch\"")).toLongLong();
        ASSERT_NE(neu, id);
        EXPECT_EQ(field("kassenbuch", "kas_nadrid", "kas_nid", neu).toInt(), kunde);
        EXPECT_EQ(field("kassenbuch", "kas_naufid", "kas_nid", neu).toInt(), rechnung);
        EXPECT_EQ(field("kassenbuch", "kas_nadrid2", "kas_nid", neu).toInt(), lieferant);
        EXPECT_EQ(amount("kassenbuch", "kas_nein", "kas_nid", neu), s("1190.00"));
    }
}

// The payment form's hidden "weitere Abzüge" opens the dialog after a ticked invoice only and
// counts its sum.
TEST_P(BankFormulare, DeductionsFromThePaymentForm) {
    const qint64 gebuehr = insert("konten", "kon_nid", {{s("kon_cbez"), s("Gebühren")}, {s("kon_nart"), 2}});
    insert("konten", "kon_nid", {{s("kon_cbez"), s("Bank")}, {s("kon_nart"), 1}});
    ui::FormSetup z = setup("zahlungen");
    sales::ZahlungForm f(z, 0, 0, kunde, rechnung);
    ASSERT_TRUE(f.geoeffnet());
    EXPECT_FALSE(f.weitereAbzuege->isVisibleTo(&f)) << "hidden in the standard layout";
    // In the current year: a date of an earlier year asks first whether it is meant.
    f.datum->setText(QDate(QDate::currentDate().year(), 3, 5).toString(s("dd.MM.yyyy")));
    ASSERT_TRUE(f.datum->confirm());
    f.betrag->setText(s("1180,00"));
    ASSERT_TRUE(f.betrag->confirm());
    f.betragVerlassen();
    f.abzuegeOeffnen();
    EXPECT_EQ(messages.shownTexts().value(0), s("Bitte wählen Sie erst eine zu bezahlende Rechnung aus!"));
    f.liste->item(0, 0)->setCheckState(Qt::Checked);
    bool gezeigt = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<F::AbzuegeForm*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        gezeigt = true;
        ASSERT_EQ(d->betraege.size(), 1u) << "no line for the bank account";
        d->show();
        foto("abzuege.png");
        d->betraege[0]->setText(s("10,00"));
        d->ok();
    });
    f.abzuegeOeffnen();
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(f.differenz->text(), s("0,00")) << "1,180.00 + 10.00 deductions against 1,190.00";
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"abzuege\" WHERE \"abz_nkonid\" = ?"), {gebuehr}), 1);
}

TEST_P(BankFormulare, StatementFormPagesAndBooking) {
    const QByteArray text = ":20:X\r\n:25:37040044/111\r\n:28C:1\r\n:60F:C260305EUR0,00\r\n:61:260305C1190,00NTRF\r\n:86:166?20RE-1\r\n-\r\n"
                            ":20:X\r\n:25:37040044/222\r\n:28C:2\r\n:60F:C260305EUR0,00\r\n:61:260305C5,00NTRF\r\n:86:166?20ohne\r\n-\r\n"
                            ":20:X\r\n:25:37040044/111\r\n:28C:3\r\n:60F:C260306EUR0,00\r\n:61:260306C7,00NTRF\r\n:86:166?20nichts\r\n-\r\n";
    {
        F::KontoauszugForm schlecht(setup("kauszug"), datei("kaputt.sta", ":20:X\r\n:25:3704X/1\r\n"));
        EXPECT_FALSE(schlecht.geoeffnet());
        EXPECT_EQ(messages.shownTexts().value(0), s("Zeile 2: Die Bankleitzahl „3704X“ besteht nicht aus Ziffern.\nEs wurde nichts gebucht."));
    }
    F::KontoauszugForm f(setup("kauszug"), datei("auszug.sta", text));
    ASSERT_TRUE(f.geoeffnet());
    ASSERT_EQ(f.seiten->count(), 3);
    EXPECT_EQ(f.seiten->tabText(0), s("111"));
    EXPECT_EQ(f.seiten->tabText(1), s("222"));
    EXPECT_EQ(f.grid->rowCount(), 1) << "page 1 shows its own rows";
    EXPECT_EQ(f.grid->item(0, 2)->text(), s("RE-1"));
    EXPECT_EQ(f.grid->item(0, 10)->checkState(), Qt::Checked);
    f.show();
    foto("kauszug.png");
    // Another open invoice typed into the row's invoice lookup takes the row.
    const qint64 zweite = beleg(13, "RE-2", "1000");
    db->exec(s("UPDATE \"auftrag\" SET \"auf_nwertv\" = \"auf_nwert\""));
    f.grid->setCurrentCell(0, 0);
    test::tippen(f.rechnung->textBox(), s("RE-2"));
    EXPECT_EQ(f.grid->item(0, 2)->text(), s("RE-2"));
    f.seiten->setCurrentIndex(1);
    EXPECT_EQ(f.grid->item(0, 1)->foreground().color(), QColor(Qt::red)) << "unmatched";
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"zahlungen\"")), 0) << "nothing before Buchen";
    messages.answerMessage(frame::ResultOk);
    EXPECT_TRUE(f.buchen());
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"zahlungen\"")), 1);
    EXPECT_TRUE(bezahlt(zweite));
    EXPECT_FALSE(bezahlt(rechnung));
    EXPECT_EQ(field("zahlungen", "zah_ckonto", "zah_naufid", zweite).toString().trimmed(), s("1"));
}

INSTANTIATE_TEST_SUITE_P(Engines, BankFormulare, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
