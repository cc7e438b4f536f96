#include "exchange/accounting/Kontoauszug.h"
#include "exchange/accounting/Mt940.h"
#include "tests/sales/receivables/ZahlungTenant.h"

#include <QFile>

namespace mivo {
namespace {

using test::s;
namespace A = exchange::accounting;

QString datei(const char* name) {
    QFile f(QStringLiteral(MIVO_MT940_FIXTURES "/") + QString::fromUtf8(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return QString::fromLatin1(f.readAll());
}

// The field grammar: balances, entries with and without entry date and funds code, the
// instructed amount, subfields each followed by a carriage return, CR LF and LF alone.
TEST(Mt940Lesen, FieldsOfTheStatement) {
    const A::Mt940Datei d = A::mt940Lesen(datei("konto_a.sta"));
    ASSERT_TRUE(d.fehler.isEmpty()) << d.fehler.toStdString();
    ASSERT_EQ(d.auszuege.size(), 1u);
    const A::Mt940Auszug& a = d.auszuege[0];
    EXPECT_EQ(a.blz, s("37040044"));
    EXPECT_EQ(a.konto, s("0532013000"));
    EXPECT_EQ(a.nummer, s("00001/001"));
    EXPECT_EQ(a.datum, QDate(2023, 1, 31));
    EXPECT_EQ(a.waehrung, s("EUR"));
    EXPECT_EQ(a.anfangssaldo.toString(2), s("1234.56"));
    EXPECT_EQ(a.endsaldo.toString(2), s("-100.00"));
    ASSERT_EQ(a.umsaetze.size(), 4u);
    EXPECT_EQ(a.umsaetze[0].valuta, QDate(2023, 1, 31));
    EXPECT_EQ(a.umsaetze[0].kennung, s("C")) << "funds code R dropped";
    EXPECT_EQ(a.umsaetze[0].betrag.toString(2), s("1190.00"));
    EXPECT_EQ(a.umsaetze[0].zweck, s("Zahlung RE-\r1 danke\rBecker GmbH\r"));
    EXPECT_EQ(a.umsaetze[0].zweckFlach, s("Zahlung RE-1 danke"));
    EXPECT_EQ(a.umsaetze[1].kennung, s("D"));
    EXPECT_EQ(a.umsaetze[2].valuta, QDate(2023, 2, 1)) << "no entry date";
    EXPECT_TRUE(a.umsaetze[2].gutschrift());
    EXPECT_EQ(a.umsaetze[2].betragOrg.toString(2), s("1505.00"));

    const A::Mt940Datei lf = A::mt940Lesen(datei("konto_lf.sta"));
    ASSERT_TRUE(lf.fehler.isEmpty());
    ASSERT_EQ(lf.auszuege.size(), 1u);
    EXPECT_EQ(lf.auszuege[0].endsaldo.toString(2), s("100.00")) << "LF alone splits lines";
    EXPECT_EQ(lf.auszuege[0].umsaetze[0].zweck, s("Gutschrift ohne Rechnung\r")) << "a free text as one piece";
}

TEST(Mt940Lesen, BadInputNamesTheLine) {
    const struct {
        const char* text;
        const char* fehler;
    } faelle[] = {
        {":20:X\n:25:3704XX44/1\n:60F:C230131EUR1,00\n-\n", "Zeile 2: Die Bankleitzahl „3704XX44“ besteht nicht aus Ziffern."},
        {":20:X\n:25:37040044/1\n:60F:C2301EUR1,00\n-\n", "Zeile 3: Der Anfangssaldo ist nicht lesbar."},
        {":20:X\n:25:37040044/1\n:60F:C230131EUR1,00\n:61:2301XXC1,00NTRF\n-\n", "Zeile 4: Der Umsatz ist nicht lesbar."},
        {":20:X\n:25:37040044/1\n:61:230131C1,00NTRF\n-\n", "Zeile 1: Dem Kontoauszug fehlt der Anfangssaldo (:60F:)."},
        {"kein Auszug\n", "Die Datei enthält keinen Kontoauszug im MT940-Format."},
        {":20:X\n:25:37040044/1\n:28C:1\n:60F:C230131EUR1,00\n:61:230131C1,00NTRF\n:86:?20abgeschnit",
         "Zeile 1: Der Kontoauszug bricht ab, ihm fehlt der Schlusssaldo (:62F:): Die Datei ist unvollständig."},
        {":20:X\n:25:37040044/1\n:60F:C230131EUR1,00\n:61:230131C1,00NTRF\n:61:230131RC0,50NTRF\n:62F:C230131EUR3,00\n-\n",
         "Zeile 6: Anfangssaldo 1,00 und Umsätze 0,50 ergeben nicht den Schlusssaldo 3,00: Die Datei ist beschädigt oder unvollständig."},
        {":20:X\n:25:37040044/1\n:28C:1/1\n:60F:C230131EUR1,00\n:62M:C230131EUR1,00\n-\n"
         ":20:X\n:25:37040044/1\n:28C:1/3\n:60M:C230131EUR5,00\n:62F:C230131EUR5,00\n-\n",
         "Zeile 10: Der Zwischensaldo 5,00 schließt nicht an den Schlusssaldo 1,00 der vorigen Seite an: Eine Seite des Kontoauszugs fehlt."},
    };
    for (const auto& f : faelle) {
        const A::Mt940Datei d = A::mt940Lesen(s(f.text));
        EXPECT_EQ(d.fehler, s(f.fehler)) << f.text;
    }
}

QString quelle(const char* name) { return QStringLiteral(MIVO_MT940_FIXTURES "/") + QString::fromUtf8(name); }

// Statements as banks write them, read from the file: a statement over two pages (:60M:, :62M:)
// each closed by "-"; pages one after another in one block, each entry under its own :28C:, a
// reversal, a second account; a SWIFT envelope with the account as IBAN and a free :86: text.
// Statements: "blz/konto number date opening closing"; entries: "number mark amount value date
// instructed amount | purpose".
TEST(Mt940Lesen, StatementsAsBanksWriteThem) {
    const struct {
        const char* datei;
        QStringList auszuege, umsaetze;
    } faelle[] = {
        {"sparkasse_seiten.sta",
         {s("37050198/1234567890 00012/001 2024-03-05 10000.00 11440.00")},
         {s("00012/001 C 1190.00 2024-03-05 0.00 | EREF+NOTPROVIDED\rSVWZ+Rechnung RE-1 Kd 10001\rBecker GmbH\r"),
          s("00012/001 D 250.00 2024-03-05 0.00 | EREF+4711\rMREF+M-1\rSVWZ+Strom März\rStadtwerke Köln\r"),
          s("00012/002 C 500.00 2024-03-06 0.00 | EREF+NOTPROVIDED\rSVWZ+Abschlag RE-7\rHoffmann KG\r")}},
        {"genossenschaft_ein_block.sta",
         {s("76090500/0001234567 5/1 2024-03-01 -120.50 1089.51"), s("76090500/0007654321 3/1 2024-03-01 0.00 35.00")},
         {s("5/1 C 1190.00 2024-03-01 0.00 | RE-8 Becker\rKunde 10001\rBECKER GMBH\r"), s("5/2 C 0.01 2024-03-02 0.00 | Testbuchung\r"),
          s("5/2 RD 20.00 2024-03-02 0.00 | Storno Kontofuehrung\r"), s("3/1 C 35.00 2024-03-02 0.00 | Zinsen\r")}},
        {"swift_umschlag.sta",
         {s("/DE89370400440532013000 00034/00001 2024-03-04 0.00 2380.00")},
         {s("00034/00001 C 2380.00 2024-03-04 2385.00 | Zahlung Rechnung RE-9 abzueglich Gebuehren, Kunde Becker\r")}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.datei);
        const A::Mt940Datei d = A::mt940LesenAusDatei(quelle(f.datei));
        ASSERT_TRUE(d.fehler.isEmpty()) << d.fehler.toStdString();
        QStringList auszuege, umsaetze;
        for (const A::Mt940Auszug& a : d.auszuege) {
            auszuege << s("%1/%2 %3 %4 %5 %6").arg(a.blz, a.konto, a.nummer, a.datum.toString(Qt::ISODate), a.anfangssaldo.toString(2),
                                                   a.endsaldo.toString(2));
            for (const A::Mt940Umsatz& u : a.umsaetze)
                umsaetze << s("%1 %2 %3 %4 %5 | %6").arg(u.auszug, u.kennung, u.betrag.toString(2), u.valuta.toString(Qt::ISODate),
                                                          u.betragOrg.toString(2), u.zweck);
        }
        EXPECT_EQ(auszuege, f.auszuege);
        EXPECT_EQ(umsaetze, f.umsaetze);
    }
    // A file that begins with a later page: that page is a statement of its own.
    const A::Mt940Datei spaeter = A::mt940Lesen(s(":20:X\n:25:37040044/1\n:28C:4/2\n:60M:C230131EUR7,00\n:61:230131C1,00NTRF\n:86:x\n"
                                                  ":62F:C230131EUR8,00\n-\n"));
    ASSERT_TRUE(spaeter.fehler.isEmpty()) << spaeter.fehler.toStdString();
    ASSERT_EQ(spaeter.auszuege.size(), 1u);
    EXPECT_EQ(spaeter.auszuege[0].anfangssaldo.toString(2), s("7.00"));
    EXPECT_EQ(spaeter.auszuege[0].umsaetze.at(0).auszug, s("4/2"));
}

class Kontoauszug : public test::ZahlungTenant {
protected:
    void SetUp() override {
        ZahlungTenant::SetUp();
        db->exec(s("UPDATE \"auftrag\" SET \"auf_nwertv\" = \"auf_nwert\""));
    }

public:
    std::vector<A::Auszugszeile> zeilen(const QString& text) {
        const A::Mt940Datei d = A::mt940Lesen(text);
        EXPECT_TRUE(d.fehler.isEmpty()) << d.fehler.toStdString();
        return A::auszugszeilen(*db, d, A::Bankleitzahlen::ausDatei(blzDatei()));
    }
    QString blzDatei() {
        const QString pfad = folder.filePath(s("blz.txt"));
        QFile f(pfad);
        if (f.open(QIODevice::WriteOnly))
            f.write("37040044;Beispielbank Köln\n");
        return pfad;
    }
};

// RE-1 (1,190.00 gross) is named across two subfields: matched and ticked; "RE-12 und RE-123"
// names neither RE-1 nor (whole word) anything open but RE-12; the debit is not listed.
TEST_P(Kontoauszug, CreditsMatchedByWholeNumberAndBooked) {
    const qint64 re12 = beleg(13, "RE-12", "500");
    db->exec(s("UPDATE \"auftrag\" SET \"auf_nwertv\" = \"auf_nwert\""));
    const auto z = zeilen(datei("konto_a.sta"));
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[0].regId, rechnung);
    EXPECT_EQ(z[0].name, s("Becker"));
    EXPECT_EQ(z[0].bank, s("Beispielbank Köln"));
    EXPECT_EQ(z[0].rgbetrag.toString(2), s("1190.00"));
    EXPECT_TRUE(z[0].buchen) << z[0].hinweis.toStdString();
    EXPECT_EQ(z[1].regId, re12) << "whole word: RE-1 is not in RE-12 or RE-123";
    EXPECT_EQ(z[1].gebuehr.toString(2), s("2.50"));
    EXPECT_FALSE(z[1].buchen);
    EXPECT_EQ(z[1].hinweis, s("Betrag weicht ab"));

    messages.answerMessage(frame::ResultOk);
    auto ses = session();
    const A::BuchenErgebnis r = A::auszugBuchen(*ses, z, einstellungen);
    ASSERT_TRUE(r.fehler.isEmpty()) << r.fehler.toStdString();
    EXPECT_EQ(r.gebucht, 1);
    EXPECT_TRUE(bezahlt(rechnung));
    EXPECT_EQ(buchungen(rechnung), QStringList{s("ZA 1000.00/1190.00")});
    EXPECT_FALSE(bezahlt(re12));

    // The same file again: RE-1 is paid and drops out of the candidates; the entry is unmatched.
    const auto wieder = zeilen(datei("konto_a.sta"));
    EXPECT_EQ(wieder[0].regId, 0);
    EXPECT_FALSE(wieder[0].buchen);
    EXPECT_EQ(wieder[0].hinweis, s("bereits gebucht"));
}

// Two entries naming one invoice, an earlier payment and a re-imported entry are flagged, unticked.
TEST_P(Kontoauszug, DoubtfulRowsAreNotTicked) {
    const QString zwei = s(":20:X\n:25:37040044/1\n:28C:7\n:60F:C230131EUR0,00\n"
                           ":61:230131C1190,00NTRF\n:86:RE-1\n:61:230131C1190,00NTRF\n:86:re-1\n-\n");
    auto z = zeilen(zwei);
    ASSERT_EQ(z.size(), 2u);
    for (const auto& r : z) {
        EXPECT_EQ(r.regId, rechnung) << "case ignored";
        EXPECT_FALSE(r.buchen);
        EXPECT_EQ(r.hinweis, s("Rechnung mehrfach im Auszug"));
    }
    insert("zahlungen", "zah_nid", {{s("zah_naufid"), rechnung}, {s("zah_nbetrag"), 200}, {s("zah_ckonto"), s("7")},
                                    {s("zah_ddatum"), QDate(2023, 1, 31)}});
    const auto teil = zeilen(s(":20:X\n:25:37040044/1\n:28C:8\n:60F:C230131EUR0,00\n:61:230131C500,00NTRF\n:86:RE-1\n-\n"));
    EXPECT_EQ(teil[0].betragOP.toString(2), s("300.00"));
    EXPECT_FALSE(teil[0].buchen);
    insert("zahlungen", "zah_nid", {{s("zah_naufid"), 0}, {s("zah_nbetrag"), 500}, {s("zah_ckonto"), s("8")},
                                    {s("zah_ddatum"), QDate(2023, 1, 31)}});
    EXPECT_EQ(zeilen(s(":20:X\n:25:37040044/1\n:28C:8\n:60F:C230131EUR0,00\n:61:230131C500,00NTRF\n:86:RE-1\n-\n"))[0].hinweis,
              s("bereits gebucht"));
}

// Pages go up when the account changes: A, B, A gives three.
TEST_P(Kontoauszug, PagesPerAccountChange) {
    QString text;
    for (const char* konto : {"111", "222", "111"})
        text += s(":20:X\n:25:37040044/%1\n:28C:1\n:60F:C230131EUR0,00\n:61:230131C1,00NTRF\n:86:x\n-\n").arg(s(konto));
    const auto z = zeilen(text);
    ASSERT_EQ(z.size(), 3u);
    EXPECT_EQ(z[0].nrkonto, 1);
    EXPECT_EQ(z[1].nrkonto, 2);
    EXPECT_EQ(z[2].nrkonto, 3);
}

INSTANTIATE_TEST_SUITE_P(Engines, Kontoauszug, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
