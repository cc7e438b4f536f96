#include "exchange/accounting/Abzuege.h"
#include "exchange/accounting/Kassenbuch.h"
#include "exchange/accounting/Konten.h"
#include "tests/sales/receivables/ZahlungTenant.h"

namespace mivo {
namespace {

using test::s;
namespace A = exchange::accounting;

class KontenKassen : public test::ZahlungTenant {
protected:
    void SetUp() override {
        ZahlungTenant::SetUp();
        test::createSchemaTables(*db, {"kassenbuch"});
    }

public:
    QStringList konten() {
        QStringList out;
        auto q = db->exec(s("SELECT \"kon_ckonto\", \"kon_cbez\", \"kon_nart\" FROM \"konten\" ORDER BY \"kon_nid\""));
        while (q.next())
            out << s("%1 %2 %3").arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed()).arg(q.value(2).toInt());
        return out;
    }
    A::KontenImportErgebnis importieren(const QByteArray& inhalt) {
        auto ses = session();
        return A::kontenImportieren(*ses, inhalt);
    }
};

// Quotes, a title line imported as an account, a repeat renaming, names cut to 30, cp1252.
TEST_P(KontenKassen, AccountsImportedInOneGo) {
    insert("konten", "kon_nid", {{s("kon_ckonto"), s("1200")}, {s("kon_cbez"), s("Bank alt")}, {s("kon_nart"), 1}});
    const auto r = importieren("Konto;Name\r\n\"1200\";\"Bank; Giro\";x\r\n4970;Geb\xfchren\r\n4970;" + QByteArray(40, 'N') + "\r\n");
    ASSERT_TRUE(r.fehler.isEmpty()) << r.fehler.toStdString();
    EXPECT_EQ(r.meldung(), s("2 neue Konten angelegt\n2 Konten aktualisiert"));
    EXPECT_EQ(konten(), (QStringList{s("1200 Bank; Giro 1"), s("Konto Name 0"), s("4970 ") + QString(30, QLatin1Char('N')) + s(" 0")}));
    EXPECT_EQ(importieren("120;x\r\n").neu, 1) << "exact number, not a prefix of 1200";
}

TEST_P(KontenKassen, BadAccountLineImportsNothing) {
    const struct {
        QByteArray inhalt;
        const char* fehler;
    } faelle[] = {{"4970;Gebühren\r\n;ohne Nummer\r\n", "Zeile 2: Die Kontonummer fehlt."},
                  {"12345678901;zu lang\r\n", "Zeile 1: Die Kontonummer „12345678901“ ist länger als 10 Zeichen."}};
    for (const auto& f : faelle) {
        EXPECT_EQ(importieren(f.inhalt).fehler, s(f.fehler));
        EXPECT_TRUE(konten().isEmpty());
    }
    auto ses = session();
    EXPECT_EQ(A::kontenImportierenAusDatei(*ses, folder.filePath(s("fehlt.csv"))).fehler.left(10), s("Die Datei "));
}

// Bank accounts get no line; a 0 line without a row writes none; a stored row set to 0 keeps 0.
TEST_P(KontenKassen, DeductionsPerAccount) {
    insert("konten", "kon_nid", {{s("kon_cbez"), s("Bank")}, {s("kon_nart"), 1}});
    const qint64 gebuehr = insert("konten", "kon_nid", {{s("kon_cbez"), s("Gebühren")}, {s("kon_nart"), 2}});
    const qint64 importiert = insert("konten", "kon_nid", {{s("kon_cbez"), s("Importiert")}, {s("kon_nart"), 0}});
    const qint64 zah = zahlung("1000");
    auto zeilen = A::abzugszeilen(*db, zah);
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0].konto, gebuehr);
    EXPECT_EQ(zeilen[1].konto, importiert);
    zeilen[0].betrag = db::Decimal::parse(u"12.50").value();
    auto ses = session();
    ASSERT_TRUE(A::abzuegeSpeichern(*ses, zah, zeilen));
    EXPECT_EQ(A::abzugssumme(*db, zah).toString(2), s("12.50"));
    zeilen = A::abzugszeilen(*db, zah);
    EXPECT_EQ(zeilen[0].betrag.toString(2), s("12.50"));
    zeilen[0].betrag = db::Decimal();
    ASSERT_TRUE(A::abzuegeSpeichern(*ses, zah, zeilen));
    EXPECT_EQ(A::abzugssumme(*db, zah).toString(2), s("0.00"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"abzuege\"")), 1) << "the row stays with 0";
    zeilen[0].abzug = 9999;
    zeilen[0].betrag = db::Decimal::parse(u"1").value();
    EXPECT_FALSE(A::abzuegeSpeichern(*ses, zah, zeilen)) << "a stored row gone";
}

// 500.00 opening, +100.00, −30.00 → 570.00; a change of the first entry carries to the later
// ones; a locked entry keeps its amounts.
TEST_P(KontenKassen, CashBookRunningBalance) {
    auto ses = session();
    A::Kassenbucheintrag e;
    e.buchung = QDate(2026, 3, 2);
    e.ein = db::Decimal::parse(u"100").value();
    e.aus = db::Decimal::parse(u"30").value();
    const qint64 erster = A::kassenbuchSpeichern(*ses, e, db::Decimal::parse(u"500").value());
    EXPECT_EQ(test::t(A::kassenAnfangsbestand(*db, 0)), s("570.00"));
    A::Kassenbucheintrag zweiter;
    zweiter.aus = db::Decimal::parse(u"70").value();
    const qint64 z = A::kassenbuchSpeichern(*ses, zweiter);
    EXPECT_EQ(amount("kassenbuch", "kas_nanfangsbestand", "kas_nid", z), s("500.00"));
    EXPECT_EQ(test::t(A::kassenAnfangsbestand(*db, z)), s("570.00"));

    e.id = erster;
    e.ein = db::Decimal::parse(u"999").value();  // locked: ignored
    A::kassenbuchSpeichern(*ses, e, db::Decimal::parse(u"600").value());
    EXPECT_EQ(amount("kassenbuch", "kas_nanfangsbestand", "kas_nid", erster), s("670.00"));
    EXPECT_EQ(amount("kassenbuch", "kas_nanfangsbestand", "kas_nid", z), s("600.00")) << "later entry recomputed";
    EXPECT_EQ(test::t(A::kassenRechnungsbetrag(*db, rechnung)), s("1190.00"));
}

INSTANTIATE_TEST_SUITE_P(Engines, KontenKassen, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
