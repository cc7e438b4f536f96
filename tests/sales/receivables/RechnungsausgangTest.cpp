// The invoice-out list: the turnover query's arguments for the choices, the period text, the
// added columns, the ticked rows, the section totals and the printed layouts.
#include "tests/sales/receivables/SkontoTenant.h"

#include "output/PrintContext.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "sales/receivables/Rechnungsausgang.h"
#include "tests/output/RecordingServices.h"
#include "tests/platform/report/ReportTestSupport.h"

#include <QTemporaryDir>

using namespace mivo;

namespace mivo::test {
namespace {

namespace R = sales::rechnungsausgang;
namespace U = sales::umsatz;

TEST(RechnungsausgangCdatum, AWholeMonthIsItsNameElseBothDates) {
    const struct {
        QDate von;
        QDate bis;
        const char* text;
    } faelle[] = {
        {QDate(2024, 3, 1), QDate(2024, 3, 31), "März 2024"},
        {QDate(2024, 3, 1), QDate(2024, 3, 30), "01.03.2024 - 30.03.2024"},
        {QDate(2024, 3, 2), QDate(2024, 3, 31), "02.03.2024 - 31.03.2024"},
        {QDate(2024, 2, 1), QDate(2024, 2, 29), "Februar 2024"},  // leap year
        {QDate(2023, 2, 1), QDate(2023, 2, 28), "Februar 2023"},
        {QDate(2024, 3, 1), QDate(2024, 4, 30), "01.03.2024 - 30.04.2024"},  // two months
        {QDate(2023, 12, 1), QDate(2024, 12, 31), "01.12.2023 - 31.12.2024"},  // a year apart
    };
    for (const auto& f : faelle)
        EXPECT_EQ(R::cdatum({f.von, f.bis}), QString::fromUtf8(f.text)) << f.text;
}

TEST(RechnungsausgangAnfrage, TurnsTheChoicesIntoTheQueryArguments) {
    const QDate heute(2026, 5, 20);
    auto gleich = [](const char* feld, db::Value wert) { return U::Bedingung{QString::fromUtf8(feld), QStringLiteral("="), wert, {}}; };

    // Without the date filter: 1 January 1900 to today and no work rows.
    R::Auswahl ohne;
    const U::Anfrage a = R::anfrage(ohne, {}, heute);
    EXPECT_EQ(a.von, QDate(1900, 1, 1));
    EXPECT_EQ(a.bis, heute);
    EXPECT_FALSE(a.lteilfertig) << "no work rows without a period, even with the box unticked";
    EXPECT_TRUE(a.belegBedingungen.empty());
    EXPECT_EQ(a.rechnungsBedingungen, std::vector<U::Bedingung>{gleich("auf_laül", db::Value(false))});
    EXPECT_FALSE(a.mahnstufe.has_value());
    EXPECT_FALSE(a.lschrott);
    EXPECT_EQ(a.corder, QStringLiteral(",faellig"));
    EXPECT_EQ(std::get<QString>(a.bereich), QString());

    // Everything chosen, opened for labour leasing.
    R::Auswahl alles;
    alles.nart = R::kUeberlassung;
    alles.zeitraum = sales::listen::Zeitraum{QDate(2026, 3, 1), QDate(2026, 3, 31)};
    alles.intern = 3;
    alles.kunde = 7;
    alles.zentrale = 8;
    alles.vertreter = 9;
    alles.buchungUngleich = true;
    alles.sparte = QStringLiteral("B");
    alles.bezahlt = 3;
    alles.mahnstufe = 0;
    alles.zahlungen = true;
    alles.nachBuchungsdatum = true;
    alles.sortierung = 4;
    alles.fertarb2 = true;
    const U::Anfrage b = R::anfrage(alles, {s("  Vertrieb Nord "), 3, false}, heute);
    EXPECT_EQ(b.von, QDate(2026, 3, 1));
    EXPECT_EQ(b.bis, QDate(2026, 3, 31));
    EXPECT_TRUE(b.lteilfertig);
    EXPECT_EQ(b.belegBedingungen,
              (std::vector<U::Bedingung>{gleich("adr_lintern", db::Value(false)), gleich("adr_nid", db::Value(qint64(7))),
                                         gleich("adr_nzentrale", db::Value(qint64(8))), gleich("auf_nvtrid1", db::Value(qint64(9))),
                                         {s("auf_deing"), s("<>"), {}, s("auf_dbudat")}, gleich("auf_csparte", db::Value(s("B")))}));
    EXPECT_EQ(b.rechnungsBedingungen,
              (std::vector<U::Bedingung>{gleich("auf_lber", db::Value(false)), gleich("auf_laül", db::Value(true))}));
    ASSERT_TRUE(b.mahnstufe.has_value());
    EXPECT_EQ(*b.mahnstufe, 0) << "a ticked level 0 keeps the documents of level 0";
    EXPECT_TRUE(b.lzahlung);
    EXPECT_TRUE(b.ldatart);
    EXPECT_FALSE(b.lkurz);
    EXPECT_TRUE(b.nfertarb2);
    EXPECT_EQ(b.corder, QStringLiteral(",adr_cmatch,auf_cfaufnr")) << "by customer, then document number";
    EXPECT_EQ(std::get<QString>(b.bereich), s("Vertrieb Nord"));

    // Unjustly shortened: no paid-state condition, the query's own rule instead; paid; the plant
    // as the area when the workspace holds several folders; a kind other than 9013 is 13.
    R::Auswahl kurz;
    kurz.nart = 14;
    kurz.bezahlt = 4;
    const U::Anfrage c = R::anfrage(kurz, {s("Nord"), 3, true}, heute);
    EXPECT_TRUE(c.lkurz);
    EXPECT_EQ(c.rechnungsBedingungen, std::vector<U::Bedingung>{gleich("auf_laül", db::Value(false))});
    EXPECT_EQ(std::get<qint64>(c.bereich), 3);
    kurz.bezahlt = 2;
    EXPECT_EQ(R::anfrage(kurz, {}, heute).rechnungsBedingungen.front(), gleich("auf_lber", db::Value(true)));

    const std::pair<int, const char*> sortierungen[] = {
        {1, ",faellig"}, {2, ",ausgang"}, {3, ",auf_cfaufnr"}, {4, ",adr_cmatch,auf_cfaufnr"}, {5, ",auf_cprojnr"}};
    for (const auto& [option, spalten] : sortierungen)
        EXPECT_EQ(R::corder(option), s(spalten)) << option;
    EXPECT_EQ(R::titel(1), s("Rechnungsausgang"));
    EXPECT_EQ(R::titel(2), s("Kontoauszug"));
    EXPECT_EQ(R::titel(3), s("Offene Posten"));
    EXPECT_EQ(R::listenart(0), 13);
    EXPECT_EQ(R::listenart(9013), 9013);
    EXPECT_EQ(R::listenart(51), 13);
}

TEST(RechnungsausgangMahnstufe, AcceptsOnlyAWholeNumberOfZeroOrMore) {
    const std::pair<const char*, std::optional<int>> faelle[] = {
        {"0", 0}, {" 2 ", 2}, {"12", 12}, {"", std::nullopt}, {"zwei", std::nullopt}, {"1,5", std::nullopt}, {"-1", std::nullopt}};
    for (const auto& [text, stufe] : faelle)
        EXPECT_EQ(R::mahnstufeLesen(s(text)), stufe) << text;
}

// A turnover query that hands out the rows the test lays down and remembers its arguments.
struct Zeile {
    int nart;
    const char* nummer;
    const char* kunde;
    const char* wert;
    const char* quotiert = "0";
    qint64 id = 0;
};

class Rechnungsausgang : public SkontoTenant {
protected:
    void SetUp() override {
        SkontoTenant::SetUp();
        createSchemaTables(*db, {"konten"});
        U::registrieren([this](db::DataSession& session, const U::Anfrage& a) {
            anfragen.push_back(a);
            db::Cursor& cur = U::ergebnisAnlegen(session);
            for (const Zeile& z : zeilen) {
                cur.append();
                cur.setValue(s("nart"), db::Value(z.nart));
                cur.setValue(s("cart"), db::Value(abschnitt(z.nart)));
                cur.setValue(s("nr_art"), db::Value(z.nart == U::kFertig ? s("Auftrag-Nr.") : s("Rechnung-Nr.")));
                cur.setValue(s("auf_nid"), db::Value(z.id));
                cur.setValue(s("auf_cfaufnr"), db::Value(s(z.nummer)));
                cur.setValue(s("adr_cmatch"), db::Value(s(z.kunde)));
                cur.setValue(s("auf_deing"), db::Value(s("05.03.2024")));
                cur.setValue(s("auf_nwert"), db::Value(*db::Decimal::parse(s(z.wert))));
                cur.setValue(s("quotiert"), db::Value(*db::Decimal::parse(s(z.quotiert))));
                cur.setValue(s("ums_nsatz"), db::Value(db::Decimal(19)));
                cur.setValue(s("rgbrutto"), db::Value(*db::Decimal::parse(s(z.wert))));
            }
            return werk;
        });
    }
    void TearDown() override {
        U::registrieren({});
        SkontoTenant::TearDown();
    }
    static QString abschnitt(int nart) {
        switch (nart) {
        case U::kRechnung: return s("Rechnungen ");
        case U::kGutschrift: return s("Gutschriften ");
        case U::kFertig: return s("fertige Arbeiten ");
        case U::kOffeneQuote: return s("offene Quotierungen ");
        case U::kSchrott: return s("Eingangsgutschriften ");
        default: return s("Zahlung");
        }
    }
    // Every kind of row, the sums known: invoices 1000 + 250.50 with 100 counted before, work
    // 400 - 40, scrap 30, credit notes 80.25, an open quota and a payment left out of the sums.
    void jedeArt() {
        zeilen = {{U::kRechnung, "R-1", "Adler", "1000.00", "100.00"}, {U::kRechnung, "R-2", "Berg", "250.50"},
                  {U::kGutschrift, "G-1", "Adler", "80.25"},           {U::kFertig, "A-1", "Adler", "400.00", "40.00"},
                  {U::kOffeneQuote, "A-2", "Berg", "70.00", "10.00"}, {U::kSchrott, "E-1", "Schrotthandel", "30.00"},
                  {U::kZahlung, "R-1", "Adler", "500.00"}};
    }
    std::vector<Zeile> zeilen;
    std::vector<U::Anfrage> anfragen;
    QString werk;
};

TEST_P(Rechnungsausgang, SectionSumsOverEveryRowKindAndTheReportValues) {
    jedeArt();
    werk = s("Nord");
    RecordingOutputs outputs;
    output::PrintContext context;
    context.programFolder = s(MIVO_SOURCE_ROOT);
    db::DataSession session(*db);
    R::Auswahl auswahl;
    auswahl.zeitraum = sales::listen::Zeitraum{QDate(2024, 3, 1), QDate(2024, 3, 31)};
    auswahl.titel = 2;
    auswahl.zahlungsBemerkungen = true;
    auswahl.offquot = true;
    ASSERT_EQ(R::drucken(session, auswahl, {}, context), R::Lauf::Gedruckt);
    ASSERT_EQ(anfragen.size(), 1u) << "one call per run";
    const R::Summen sum = R::summen(*session.cursor(s("currechnung")));
    EXPECT_EQ(sum.summe1.toString(2), s("1250.50"));
    EXPECT_EQ(sum.summe2.toString(2), s("100.00"));
    EXPECT_EQ(sum.summe3.toString(2), s("360.00"));
    EXPECT_EQ(sum.summe4.toString(2), s("30.00"));
    EXPECT_EQ(sum.summe5.toString(2), s("80.25"));
    auto wert = [&](const char* name) { return context.values.get(s(name)); };
    EXPECT_EQ(wert("summe1").asDecimal().toString(2), s("1250.50"));
    EXPECT_EQ(wert("summe3").asDecimal().toString(2), s("360.00"));
    EXPECT_EQ(wert("ctitel").asText(), s("Kontoauszug"));
    EXPECT_EQ(wert("cbereich").asText(), s("Nord"));
    EXPECT_EQ(wert("cdatum").asText(), s("März 2024"));
    EXPECT_EQ(wert("dvon").asDate(), QDate(2024, 3, 1));
    EXPECT_EQ(wert("nbemerk1").asDecimal().toString(), s("0"));
    EXPECT_EQ(wert("nbemerk2").asDecimal().toString(), s("1"));
    EXPECT_EQ(wert("noffquot").asDecimal().toString(), s("1"));
    ASSERT_EQ(outputs.previews.size(), 1u) << "always the preview";
    const QString& dump = outputs.previews.front();
    for (const char* shown : {"\"Kontoauszug Nord\"", "\"Zeitraum: März 2024\"", "\"Rechnungen\"", "\"Summe Gutschriften\"",
                              "\"1.250,50\"", "\"360,00\"", "\"80,25\"", "\"Schrotthandel\""})
        EXPECT_TRUE(dump.contains(QString::fromUtf8(shown))) << shown << "\n" << dump.toStdString();

    // Without an area name the report says "Gesamt".
    werk.clear();
    ASSERT_EQ(R::drucken(session, auswahl, {}, context), R::Lauf::Gedruckt);
    EXPECT_EQ(wert("cbereich").asText(), s("Gesamt"));
}

TEST_P(Rechnungsausgang, AddsTheDocumentsCashDiscountDaysAndAccountExceptForScrapCredits) {
    const qint64 konto = insert("konten", "kon_nid", {{s("kon_ckonto"), s("8400")}});
    const qint64 kunde1 = kunde("Adler");
    const qint64 re = auftrag("R-1", kunde1, "100", {},
                              {{s("auf_nstatus"), 13}, {s("auf_nsktag"), 10}, {s("auf_nsktag2"), 20}, {s("auf_nkonid"), konto}});
    const qint64 ohneKonto = auftrag("R-2", kunde1, "100", {}, {{s("auf_nstatus"), 13}, {s("auf_nsktag"), 7}});
    // A scrap credit's id may equal a document's: it still takes nothing.
    zeilen = {{U::kRechnung, "R-1", "Adler", "100", "0", re},
              {U::kZahlung, "R-1", "Adler", "50", "0", re},
              {U::kRechnung, "R-2", "Adler", "100", "0", ohneKonto},
              {U::kSchrott, "E-1", "Schrott", "5", "0", re}};
    db::DataSession session(*db);
    ASSERT_TRUE(U::umsaetze(session, {}).has_value());
    R::spaltenErgaenzen(session);
    const db::Cursor& c = *session.cursor(s("currechnung"));
    ASSERT_EQ(c.rowCount(), 4);
    auto zeile = [&](int r) {
        return c.value(r, c.fieldIndex(s("auf_cfaufnr"))).toString() + u'|' +
               c.value(r, c.fieldIndex(s("auf_nsktag"))).toDecimal().toString(0) + u'|' +
               c.value(r, c.fieldIndex(s("auf_nsktag2"))).toDecimal().toString(0) + u'|' +
               c.value(r, c.fieldIndex(s("kon_ckonto"))).toString().trimmed();
    };
    EXPECT_EQ(zeile(0), s("R-1|10|20|8400"));
    EXPECT_EQ(zeile(1), s("R-1|10|20|8400")) << "a payment row takes the paid invoice's";
    EXPECT_EQ(zeile(2), s("R-2|7|0|"));
    EXPECT_EQ(zeile(3), s("E-1|0|0|")) << "order kept, scrap credit left empty";
}

TEST_P(Rechnungsausgang, OnlyTheTickedInvoicesAndKeineDatenWhenNoneIsTicked) {
    jedeArt();
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        zeilen[i].id = qint64(100 + i);
    zeilen.back().id = 100;  // the payment of R-1
    RecordingOutputs outputs;
    output::PrintContext context;
    context.programFolder = s(MIVO_SOURCE_ROOT);
    db::DataSession session(*db);
    db::Cursor& erg = session.createCursor(s("curerg"), {{s("interne_id"), db::FieldType::Integer},
                                                         {s("auswahl"), db::FieldType::Logical}});
    for (qint64 id : {100, 101, 103}) {
        erg.append();
        erg.setValue(s("interne_id"), db::Value(id));
        erg.setValue(s("auswahl"), db::Value(id != 101));
    }
    R::Auswahl auswahl;
    auswahl.rechnungsauswahl = 1;
    ASSERT_EQ(R::drucken(session, auswahl, {}, context), R::Lauf::Gedruckt);
    const db::Cursor& c = *session.cursor(s("currechnung"));
    QStringList nummern;
    for (int r = 0; r < c.rowCount(); ++r)
        nummern << c.value(r, c.fieldIndex(s("auf_cfaufnr"))).toString() + u'/' +
                       QString::number(c.value(r, c.fieldIndex(s("nart"))).toInt());
    EXPECT_EQ(nummern, (QStringList{s("R-1/1"), s("A-1/2"), s("R-1/9")})) << "whatever the row's kind";

    auswahl.rechnungsauswahl = 2;
    ASSERT_EQ(R::drucken(session, auswahl, {}, context), R::Lauf::Gedruckt);
    EXPECT_EQ(session.cursor(s("currechnung"))->rowCount(), 7) << "\"Alle Rechnungen\" ignores the ticks";

    // Nothing ticked: "Keine Daten", nothing printed.
    for (int r = 0; r < erg.rowCount(); ++r)
        erg.setValue(r, erg.fieldIndex(s("auswahl")), db::Value(false));
    auswahl.rechnungsauswahl = 1;
    const std::size_t gedruckt = outputs.previews.size();
    EXPECT_EQ(R::drucken(session, auswahl, {}, context), R::Lauf::KeineDaten);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().back().text, s("Keine Daten"));
    EXPECT_EQ(outputs.previews.size(), gedruckt);

    // Without the main list the choice has no effect.
    session.close(s("curerg"));
    EXPECT_EQ(R::drucken(session, auswahl, {}, context), R::Lauf::Gedruckt);
    EXPECT_EQ(session.cursor(s("currechnung"))->rowCount(), 7);
}

TEST_P(Rechnungsausgang, WithoutTheTurnoverQueryNothingIsPrinted) {
    U::registrieren({});
    RecordingOutputs outputs;
    output::PrintContext context;
    context.programFolder = s(MIVO_SOURCE_ROOT);
    db::DataSession session(*db);
    EXPECT_EQ(R::drucken(session, {}, {}, context), R::Lauf::NichtVerfuegbar);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().back().text, s("Umsatzabfrage nicht verfügbar"));
    EXPECT_TRUE(outputs.previews.empty());
    EXPECT_EQ(session.cursor(s("currechnung")), nullptr);
}

TEST_P(Rechnungsausgang, TheDivisionListHoldsTheInvoicesLettersThenAnEmptyEntry) {
    const qint64 k = kunde("Adler");
    auftrag("R-1", k, "1", {}, {{s("auf_nstatus"), 13}, {s("auf_csparte"), s("B")}});
    auftrag("R-2", k, "1", {}, {{s("auf_nstatus"), 13}, {s("auf_csparte"), s("A")}});
    auftrag("R-3", k, "1", {}, {{s("auf_nstatus"), 13}, {s("auf_csparte"), s("B")}});
    auftrag("R-4", k, "1", {}, {{s("auf_nstatus"), 13}});
    auftrag("A-1", k, "1", {}, {{s("auf_nstatus"), 11}, {s("auf_csparte"), s("C")}});  // an order
    auftrag("R-5", k, "1", {}, {{s("auf_nstatus"), 13}, {s("auf_csparte"), s("D")}, {s("row_deleted"), true}});
    EXPECT_EQ(R::sparten(*db), (QStringList{s("A"), s("B"), QString()}));
}

TEST_P(Rechnungsausgang, ThePrintedListsShowTitleRowsAndTotals) {
    jedeArt();
    werk = s("Nord");
    QTemporaryDir ordner;
    RecordingOutputs outputs;
    db::DataSession session(*db);
    R::Auswahl auswahl;
    auswahl.zeitraum = sales::listen::Zeitraum{QDate(2024, 3, 1), QDate(2024, 3, 30)};
    for (bool zusammenfassung : {false, true}) {
        auswahl.nurZusammenfassung = zusammenfassung;
        output::PrintContext context;
        context.programFolder = s(MIVO_SOURCE_ROOT);
        ASSERT_EQ(R::drucken(session, auswahl, {}, context), R::Lauf::Gedruckt);
        ASSERT_FALSE(outputs.previews.empty());
        EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(u'\n').toStdString();
        // The same rows as a PDF, read back by pdftotext.
        const report::Rows rows = sales::listen::berichtsdaten(*session.cursor(s("currechnung")), s("currechnung"));
        output::ReportData data;
        data.rows = &rows;
        output::ReportArgs pdf;
        pdf.creport = s(zusammenfassung ? R::kReportZusammenfassung : R::kReport);
        pdf.nformat = 1;
        pdf.noutput = 4;
        pdf.coutfile = ordner.filePath(zusammenfassung ? s("zusammenfassung.pdf") : s("liste.pdf"));
        output::prg_report(context, data, pdf);
        const QString text = pdfText(pdf.coutfile).simplified();
        std::vector<const char*> erwartet{"Rechnungsausgang Nord", "Zeitraum: 01.03.2024 - 30.03.2024", "Rechnungen",
                                          "Gutschriften", "fertige Arbeiten", "Eingangsgutschriften", "1.250,50", "360,00",
                                          "80,25", "30,00"};
        if (!zusammenfassung)
            for (const char* zeile : {"R-1", "R-2", "Adler", "Berg", "Schrotthandel", "1.000,00", "250,50"})
                erwartet.push_back(zeile);
        for (const char* teil : erwartet)
            EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();
        if (zusammenfassung) {
            EXPECT_FALSE(text.contains(s("Schrotthandel"))) << "the summary has no single rows";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Engines, Rechnungsausgang, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
