// Bank statements and account lists as banks and accounting programs write them, read through
// their forms as the user opens them: the rows the form shows, what "Buchen" or "Importieren"
// stores and the message shown.
#include "exchange/forms/KontenForm.h"
#include "exchange/forms/KontoauszugForm.h"
#include "tests/exchange/accounting/BankFormulare.h"
#include "ui/base/BaseButton.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>

namespace mivo {
namespace {

using test::s;
namespace F = exchange::forms;

class BankDateien : public test::BankFormulare {
public:
    static QString fixture(const char* pfad) { return s(MIVO_SOURCE_ROOT "/tests/exchange/accounting/") + s(pfad); }
    // "invoice|amount|statement" of the stored payments.
    QStringList zahlungen() {
        QStringList out;
        auto q = db->exec(s("SELECT a.\"auf_cfaufnr\", z.\"zah_nbetrag\", z.\"zah_ckonto\" FROM \"zahlungen\" z "
                            "JOIN \"auftrag\" a ON a.\"auf_nid\" = z.\"zah_naufid\" ORDER BY z.\"zah_nid\""));
        while (q.next())
            out << s("%1|%2|%3").arg(q.value(0).toString().trimmed(), db::storedDecimal(q.value(1)).toString(2), q.value(2).toString().trimmed());
        return out;
    }
    QStringList konten() {
        QStringList out;
        auto q = db->exec(s("SELECT \"kon_ckonto\", \"kon_cbez\", \"kon_nart\" FROM \"konten\" ORDER BY \"kon_nid\""));
        while (q.next())
            out << s("%1 %2 %3").arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed()).arg(q.value(2).toInt());
        return out;
    }
};

// "nr|name|invoice|statement date|statement number|value date|amount|fee|ticked|opening|closing|page|purpose"
QString zeileText(const exchange::accounting::Auszugszeile& z) {
    return s("%1|%2|%3|%4|%5|%6|%7|%8").arg(z.nr).arg(z.name, z.rechnungnr, z.auszugdatum.toString(Qt::ISODate), z.auszug,
                                                z.valuta.toString(Qt::ISODate), z.betrag.toString(2), z.gebuehr.toString(2)) +
           s("|%1|%2|%3|%4|%5").arg(z.buchen ? s("ja") : s("nein"), z.anfangssaldo.toString(2), z.endsaldo.toString(2)).arg(z.nrkonto).arg(z.referenz);
}

// Pages continued by :60M:, each entry under its own :28C:, purposes over several lines and
// subfields; the ticked rows booked on their invoices with the statement number they stand under.
TEST_P(BankDateien, StatementFilesOfSeveralBanksBooked) {
    beleg(13, "RE-7", "420.17");
    beleg(13, "RE-8", "1000");
    beleg(13, "RE-9", "2000");
    db->exec(s("UPDATE \"auftrag\" SET \"auf_nwertv\" = \"auf_nwert\""));
    const struct {
        const char* datei;
        int seiten;
        QStringList zeilen;
        QString zweck;  // of the first row, as the form shows it
        QStringList gebucht;
        QStringList meldungen;
    } faelle[] = {
        {"mt940/sparkasse_seiten.sta",
         1,
         {s("1|Becker|RE-1|2024-03-05|00012/001|2024-03-05|1190.00|0.00|ja|10000.00|11440.00|1|"
            "EREF+NOTPROVIDED\rSVWZ+Rechnung RE-1 Kd 10001\rBecker GmbH\r"),
          s("2|Becker|RE-7|2024-03-05|00012/002|2024-03-06|500.00|0.00|ja|10000.00|11440.00|1|EREF+NOTPROVIDED\rSVWZ+Abschlag RE-7\rHoffmann KG\r")},
         s("EREF+NOTPROVIDED\nSVWZ+Rechnung RE-1 Kd 10001\nBecker GmbH\n"),
         {s("RE-1|1190.00|00012/001"), s("RE-7|500.00|00012/002")},
         {s("Rechnung RE-1 wird auf bezahlt gesetzt"), s("Rechnung RE-7 wird auf bezahlt gesetzt")}},
        {"mt940/genossenschaft_ein_block.sta",
         2,
         {s("1|Becker|RE-8|2024-03-01|5/1|2024-03-01|1190.00|0.00|ja|-120.50|1089.51|1|RE-8 Becker\rKunde 10001\rBECKER GMBH\r"),
          s("2|||2024-03-01|5/2|2024-03-02|0.01|0.00|nein|-120.50|1089.51|1|Testbuchung\r"),
          s("3|||2024-03-01|3/1|2024-03-02|35.00|0.00|nein|0.00|35.00|2|Zinsen\r")},
         s("RE-8 Becker\nKunde 10001\nBECKER GMBH\n"),
         {s("RE-8|1190.00|5/1")},
         {s("Rechnung RE-8 wird auf bezahlt gesetzt")}},
        {"mt940/swift_umschlag.sta",
         1,
         {s("1|Becker|RE-9|2024-03-04|00034/00001|2024-03-04|2380.00|5.00|ja|0.00|2380.00|1|"
            "Zahlung Rechnung RE-9 abzueglich Gebuehren, Kunde Becker\r")},
         s("Zahlung Rechnung RE-9 abzueglich Gebuehren, Kunde Becker\n"),
         {s("RE-9|2380.00|00034/00001")},
         {s("Rechnung RE-9 wird auf bezahlt gesetzt")}},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.datei);
        db->exec(s("DELETE FROM \"buchungen\""));
        db->exec(s("DELETE FROM \"zahlungen\""));
        db->exec(s("UPDATE \"auftrag\" SET \"auf_lber\" = ") + db->falseLiteral());
        const int gezeigt = int(messages.shownTexts().size());
        F::KontoauszugForm f(setup("kauszug"), fixture(fall.datei));
        ASSERT_TRUE(f.geoeffnet()) << messages.shownTexts().join(s(" / ")).toStdString();
        QStringList zeilen;
        for (const auto& z : f.zeilen)
            zeilen << zeileText(z);
        EXPECT_EQ(zeilen.join(u'\n').toStdString(), fall.zeilen.join(u'\n').toStdString());
        EXPECT_EQ(f.seiten->count(), fall.seiten);
        EXPECT_EQ(f.zweck->toPlainText(), fall.zweck) << "one line per subfield";
        f.show();
        QTest::mouseClick(f.buchenButton, Qt::LeftButton);
        EXPECT_EQ(zahlungen(), fall.gebucht);
        EXPECT_EQ(messages.shownTexts().mid(gezeigt).join(u'\n').toStdString(), fall.meldungen.join(u'\n').toStdString());
    }
}

// Quoted exports with a title line, lists with further fields and long names, lines without a
// name (they change nothing and are named), UTF-8: the accounts as stored and the message.
TEST_P(BankDateien, AccountListsImported) {
    const struct {
        const char* datei;
        QStringList konten;
        QString meldung;
    } faelle[] = {
        {"konten/kontenplan_zitiert.csv",
         {s("1200 Bank Giro 1"), s("8400 Erlöse 19 % USt 0"), s("Konto Beschriftung 0"), s("8300 Erlöse 7 % USt 0"),
          s("1590 Durchlaufende Posten; Sammel 0")},
         s("3 neue Konten angelegt\n2 Konten aktualisiert")},
        {"konten/fibu_export.csv",
         {s("1200 Bank 1"), s("8400 Erlöse 19 % 0"), s("1800 Postbank 0"), s("4970 Nebenkosten des Geldverkehrs m 0")},
         s("2 neue Konten angelegt\n1 Konten aktualisiert")},
        {"konten/beschaedigt.csv",
         {s("1200 Bank Giro 1"), s("8400 Erlöse 19 % 0"), s("4980 Betriebsbedarf 0")},
         s("1 neue Konten angelegt\n1 Konten aktualisiert\nZeile 2: Konto 8400 ohne Bezeichnung, nicht übernommen\n"
           "Zeile 3: Konto 8401 ohne Bezeichnung, nicht übernommen")},
        {"konten/utf8.csv", {s("1200 Bank 1"), s("8400 Erlöse 19 % 0"), s("8410 Erlöse Ausland 0")}, s("1 neue Konten angelegt\n0 Konten aktualisiert")},
    };
    for (const auto& fall : faelle) {
        SCOPED_TRACE(fall.datei);
        db->exec(s("DELETE FROM \"konten\""));
        insert("konten", "kon_nid", {{s("kon_ckonto"), s("1200")}, {s("kon_cbez"), s("Bank")}, {s("kon_nart"), 1}});
        insert("konten", "kon_nid", {{s("kon_ckonto"), s("8400")}, {s("kon_cbez"), s("Erlöse 19 %")}, {s("kon_nart"), 0}});
        const int gezeigt = int(messages.shownTexts().size());
        F::KontenForm f(setup("konten"), 0, 0, alle());
        ASSERT_TRUE(f.geoeffnet());
        f.dateiWaehlen = [&] { return fixture(fall.datei); };
        f.show();
        QTest::mouseClick(f.importButton, Qt::LeftButton);
        EXPECT_EQ(messages.shownTexts().mid(gezeigt), QStringList{fall.meldung});
        EXPECT_EQ(konten(), fall.konten);
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, BankDateien, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
