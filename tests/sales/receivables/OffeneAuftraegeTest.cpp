// The open-orders and remaining-stock list in the current state: which positions it lists and
// how, the recompute question, the open-amount total, the printed layouts, the price right and
// the refused choices.
#include "tests/sales/receivables/OffenTenant.h"

#include "output/PrintContext.h"
#include "sales/receivables/OffeneAuftraege.h"
#include "tests/output/RecordingServices.h"
#include "tests/platform/report/ReportTestSupport.h"

#include <functional>

using namespace mivo;

namespace mivo::test {
namespace {

namespace oa = sales::offene;

// Builds orders with given stored quantities, runs the open-orders search or print on them and
// compares rows, totals, messages and PDF text with fixed expectations. The search leaves its
// result in the session's cursor `currechnung`, which zeilen() turns into strings. Today's date is
// passed in rather than read from the clock, so a key date equal to it gives the current state and
// an earlier one the key-date state. The derived fixture further down reuses the same orders and
// choices, but goes through the print call and reads the written PDF back.
class OffeneAuftraege : public OffenTenant {
protected:
    // Later than the 1 March booking date that auftragMit() uses, so those orders also exist at a
    // key date one day earlier.
    const QDate heute{2026, 4, 1};

    // The starting point of the cases: the key date is today, everything else stays at the
    // defaults of AuftragsAuswahl. Tests change single fields on the returned copy.
    oa::AuftragsAuswahl auswahl() {
        oa::AuftragsAuswahl a;
        a.stichtag = heute;
        return a;
    }
    // Searches in a session of its own and returns the rows. `ergebnis` receives the totals when
    // it is given, and `neu` is the answer to the recompute question.
    QStringList liste(const oa::AuftragsAuswahl& a, oa::Ergebnis* ergebnis = nullptr, bool neu = false) {
        auto sess = session();
        oa::Ablauf ablauf;
        // With this callback set the question does not reach the message service, so these calls
        // leave no entry in messages.shown().
        ablauf.neuErmitteln = [neu] { return neu; };
        const oa::Ergebnis e = oa::suchen(*sess, a, heute, ablauf);
        if (ergebnis)
            *ergebnis = e;
        // The cursor belongs to the session, so the rows are copied into strings before the
        // session ends with this method.
        return zeilen(*sess->cursor(s("currechnung")));
    }
    // An order of the customer with one position of 10 at the given state.
    qint64 auftragMit(const char* nummer, qint64 an, const char* geliefert, const char* beschichtet, const char* berechnet,
                      QVariantMap kopf = {}, QVariantMap position = {}, bool zusatz = true) {
        const qint64 a = doc(11, nummer, QDate(2026, 3, 1), an, std::move(kopf));
        // The three quantities are inserted last and replace equal keys in `position`; a caller
        // sets them through the parameters. They are stored as given, with no successor documents
        // behind them, so a recompute would not find them borne out.
        position.insert(s("adt_ngeliefert"), s(geliefert));
        position.insert(s("adt_nbeschichtet"), s(beschichtet));
        position.insert(s("adt_nberechnet"), s(berechnet));
        pos(a, "1", "10", std::move(position), zusatz);
        return a;
    }
};

TEST_P(OffeneAuftraege, ListsTheOpenPositionsByTheChoices) {
    // Open is 10 - 7 = 3, since more is coated than delivered; open2 is delivered less invoiced, 5
    // - 0 = 5.
    auftragMit("A-1", adler, "5", "7", "0");                                     // open 3
    // Nothing is left to deliver (open 0), but 10 - 5 = 5 are delivered and not invoiced. That
    // remainder alone keeps the order in the default list.
    auftragMit("A-2", adler, "10", "0", "5");                                    // delivered, half invoiced
    auftragMit("A-3", adler, "10", "0", "10");                                   // done in full: never listed
    auftragMit("A-4", berg, "0", "0", "0", {{s("auf_lber"), true}});             // marked done
    auftragMit("A-5", berg, "0", "0", "0", {{s("auf_lprod"), true}});            // production order
    auftragMit("A-6", berg, "0", "0", "0", {}, {{s("adt_nvko"), s("0")}, {s("adt_nvk"), s("0")}});  // zero price
    auftragMit("A-7", berg, "0", "0", "0", {{s("auf_lstorno"), true}});          // cancelled order
    auftragMit("A-8", berg, "0", "0", "0", {}, {{s("adt_lstorno"), true}});      // cancelled position
    auftragMit("A-9", berg, "0", "0", "0", {}, {}, false);                       // no extension row
    const qint64 markiert = auftragMit("A-10", berg, "0", "0", "0");
    // pos() writes the extension row with nothing but its link, so the flag has to be set
    // afterwards. The literal for true comes from the database object because the test runs on
    // several engines. A-10 appears in none of the expected lists.
    db->exec(s("UPDATE adtzusatz SET adz_lrestbestand = %1 WHERE adz_nadtid IN (SELECT adt_nid FROM auftragdetail WHERE adt_naufid = ?)")
                 .arg(db->trueLiteral()),
             {markiert});
    auftragMit("A-11", berg, "0", "0", "0", {{s("row_deleted"), true}});
    doc(13, "R-1", QDate(2026, 3, 1), berg);  // another kind

    // Expected rows as order|position|delivered|coated|invoiced|open|open2. Adler's orders come
    // before Berg's because the default order goes by customer.
    const QString a1 = s("A-1|1|5|7|0|3|5"), a2 = s("A-2|1|10|0|5|0|5"), a4 = s("A-4|1|0|0|0|10|0"), a5 = s("A-5|1|0|0|0|10|0"),
                  a6 = s("A-6|1|0|0|0|10|0");
    struct Fall {
        const char* was;
        // Changes the choices in one respect per case. Mind the direction of the flags: setting
        // erledigteNichtPruefen or produktionNichtPruefen to false adds rows, while setting
        // rechnungsstatusNichtPruefen to true removes A-2, which is listed for its uninvoiced
        // deliveries alone.
        std::function<void(oa::AuftragsAuswahl&)> wahl;
        QStringList zeilen;
    } faelle[] = {
        {"the defaults", [](oa::AuftragsAuswahl&) {}, {a1, a2, a6}},
        {"invoice state not checked", [](oa::AuftragsAuswahl& a) { a.rechnungsstatusNichtPruefen = true; }, {a1, a6}},
        {"done orders too", [](oa::AuftragsAuswahl& a) { a.erledigteNichtPruefen = false; }, {a1, a2, a4, a6}},
        {"production orders too", [](oa::AuftragsAuswahl& a) { a.produktionNichtPruefen = false; }, {a1, a2, a5, a6}},
        {"zero prices only", [](oa::AuftragsAuswahl& a) { a.nurNullpreise = true; }, {a6}},
        {"one customer", [this](oa::AuftragsAuswahl& a) { a.kunde = adler; }, {a1, a2}},
        {"remaining stock, kind 1", [](oa::AuftragsAuswahl& a) { a.nstatus = 1; }, {a1, a2, a6}},
    };
    for (const Fall& f : faelle) {
        // Fresh choices for every case, so that a flag set by one case does not carry over into
        // the next.
        oa::AuftragsAuswahl a = auswahl();
        f.wahl(a);
        EXPECT_EQ(liste(a), f.zeilen) << f.was;
    }
    // In the key-date state the marked position and the one without extension row stay out too.
    oa::AuftragsAuswahl a = auswahl();
    // One day before `heute` is enough to switch the search to the key-date state. A-4 then
    // appears although erledigteNichtPruefen keeps its default, while the production order A-5
    // still stays out.
    a.stichtag = heute.addDays(-1);
    EXPECT_EQ(liste(a), (QStringList{a1, a2, a4, a6})) << "the key-date state does not leave done orders out";
}

TEST_P(OffeneAuftraege, PeriodAppliesToTheEntryDateOrTheDeliveryDate) {
    const QDate maerz(2026, 3, 10), april(2026, 4, 10);
    // doc() also takes the booking date as the entry date when none is given, so A-1 counts as
    // entered in March and A-2 as entered in April.
    const qint64 a = doc(11, "A-1", maerz, adler, {{s("auf_dldate"), april}});
    pos(a, "1", "5");                                   // no date of its own: the order's April
    pos(a, "2", "5", {{s("adt_dldate"), maerz}});       // March
    const qint64 b = doc(11, "A-2", april, adler, {{s("auf_dldate"), maerz}});
    pos(b, "1", "5");                                   // the order's March
    pos(b, "2", "5", {{s("adt_dldate"), april}});
    oa::AuftragsAuswahl w = auswahl();
    w.datumFiltern = true;
    w.von = QDate(2026, 3, 1);
    w.bis = QDate(2026, 3, 31);
    // Both positions of A-1 are listed whatever their delivery dates; A-2 was entered in April and
    // drops out with both of its positions.
    EXPECT_EQ(liste(w), (QStringList{s("A-1|1|0|0|0|5|0"), s("A-1|2|0|0|0|5|0")})) << "entry date";
    w.datumsart = oa::Datumsart::Liefertermin;
    // The two conditions add up. A-1 position 1 falls back to the order's April date and drops
    // out; A-2 position 1 is due in March, but its order was entered in April.
    EXPECT_EQ(liste(w), (QStringList{s("A-1|2|0|0|0|5|0")})) << "delivery date within orders entered in the period";
}

TEST_P(OffeneAuftraege, SortsByDeliveryDateWhenAsked) {
    // The lower order number belongs to the customer who sorts later, so sorting by number and
    // sorting by customer give different results.
    const qint64 a = doc(11, "A-1", QDate(2026, 3, 1), berg);
    pos(a, "1", "5", {{s("adt_dldate"), QDate(2026, 5, 1)}});
    const qint64 b = doc(11, "A-2", QDate(2026, 3, 1), adler);
    pos(b, "1", "5", {{s("adt_dldate"), QDate(2026, 6, 1)}});
    pos(b, "2", "5", {{s("adt_dldate"), QDate(2026, 4, 1)}});
    oa::AuftragsAuswahl w = auswahl();
    // Adler comes before Berg, and within A-2 the position number decides, not the delivery date:
    // position 1 is due in June and still precedes position 2, due in April.
    EXPECT_EQ(liste(w), (QStringList{s("A-2|1|0|0|0|5|0"), s("A-2|2|0|0|0|5|0"), s("A-1|1|0|0|0|5|0")})) << "by customer";
    w.nachLiefertermin = true;
    // The dates now run across customers and orders: 1 April, 1 May, 1 June. A-2 is split around
    // A-1.
    EXPECT_EQ(liste(w), (QStringList{s("A-2|2|0|0|0|5|0"), s("A-1|1|0|0|0|5|0"), s("A-2|1|0|0|0|5|0")}));
}

TEST_P(OffeneAuftraege, InAPlantOnlyOrdersFiledInItsFolders) {
    const qint64 nord = insert("werk", "wer_nid", {{s("wer_ckbez"), s("Nord")}});
    const qint64 ordnerNord = ordner("Nord", 11, nord);
    // The link between document and folder carries a document type of its own. It has to be 11
    // like the order's kind; the same folder with type 14 does not count for A-2, and A-3 is not
    // filed at all.
    ablegen(auftragMit("A-1", adler, "0", "0", "0"), ordnerNord, 11);
    ablegen(auftragMit("A-2", adler, "0", "0", "0"), ordnerNord, 14);  // filed under another type
    auftragMit("A-3", adler, "0", "0", "0");
    oa::AuftragsAuswahl w = auswahl();
    w.werk = nord;
    auto sess = session();
    // The Ablauf is filled by position: text callback, step callback, recompute question. The
    // empty step callback is allowed here, and the question is answered with No.
    oa::suchen(*sess, w, heute, {[](const QString&) {}, {}, [] { return false; }});
    const db::Cursor& c = *sess->cursor(s("currechnung"));
    EXPECT_EQ(zeilen(c), QStringList{s("A-1|1|0|0|0|10|0")});
    // The plant id travels along in the result rows, taken from the folder's plant.
    EXPECT_EQ(c.value(0, c.fieldIndex(s("kat_nwerid"))).toInt(), nord);
}

TEST_P(OffeneAuftraege, TheRecomputeQuestionRunsThePositionCheckOnTheChosenOrders) {
    // Stored state that the successors no longer bear out.
    const qint64 a = auftragMit("A-1", adler, "0", "0", "0");
    // count() returns the single number a query yields and serves here to fetch the position id,
    // which works because the order has exactly one position.
    const qint64 p = count(s("SELECT adt_nid FROM auftragdetail WHERE adt_naufid = ?"), {a});
    // The delivery note takes 4 of the 10, but inserting it does not touch the order position,
    // whose stored delivered quantity remains 0 until a position check runs.
    folge(doc(14, "LS-1", QDate(2026, 3, 2), adler), p, "4");
    auftragMit("A-2", berg, "0", "0", "0");
    auftragMit("A-3", berg, "0", "0", "0", {{s("auf_lstorno"), true}});  // not checked
    EXPECT_EQ(liste(auswahl()).first(), s("A-1|1|0|0|0|10|0")) << "No keeps the stored state";

    auto sess = session();
    std::vector<std::pair<int, int>> schritte;
    QStringList texte;
    // Yes to the recompute, with the texts and steps recorded for the checks below.
    oa::Ablauf ablauf{[&](const QString& t) { texte << t; }, [&](int i, int n) { schritte.emplace_back(i, n); }, [] { return true; }};
    oa::AuftragsAuswahl w = auswahl();
    // Restricts the recompute as well as the list: A-2 and A-3 belong to Berg, which leaves one
    // order to check.
    w.kunde = adler;
    const oa::Ergebnis e = oa::suchen(*sess, w, heute, ablauf);
    EXPECT_FALSE(e.stichtag);
    EXPECT_EQ(e.neuBerechnet, 1) << "only the orders meeting the header conditions";
    // Steps are reported as current and total, counted from 1.
    EXPECT_EQ(schritte, (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(texte, QStringList{s("Daten werden abgefragt")});
    // After the check 4 are delivered, so open is 10 - 4 = 6 and open2 is 4 - 0 = 4.
    EXPECT_EQ(zeilen(*sess->cursor(s("currechnung"))), QStringList{s("A-1|1|4|0|0|6|4")});
    EXPECT_EQ(field("auftragdetail", "adt_ngeliefert", "adt_nid", p).toDouble(), 4) << "written to the tables";

    // Through the message service: the question with its caption; a key date before today asks nothing.
    messages.answerMessage(frame::ResultNo);
    // Without an Ablauf the search puts the question through the message service, so the answer
    // has to be queued beforehand.
    oa::suchen(*sess, auswahl(), heute);
    // ASSERT rather than EXPECT, because back() on an empty list would be undefined. The count of
    // 1 also shows that the earlier searches with a callback asked nothing here.
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().back().text, s("Möchten Sie die berechneten Positionen neu ermitteln lassen ?"));
    EXPECT_EQ(messages.shown().back().title, s("Neuberechnung"));
    oa::AuftragsAuswahl vorher = auswahl();
    vorher.stichtag = heute.addDays(-1);
    EXPECT_TRUE(oa::suchen(*sess, vorher, heute).stichtag);
    // Still the one message from before.
    EXPECT_EQ(messages.shown().size(), 1u);
}

TEST_P(OffeneAuftraege, OpenAmountTotalCountsEachOrderOnce) {
    auftragMit("A-1", adler, "0", "0", "0", {{s("auf_nrestwert"), s("100.50")}});
    const qint64 a2 = auftragMit("A-2", adler, "0", "0", "0", {{s("auf_nrestwert"), s("20.00")}});
    // Both rows of A-2 carry the order's open amount. Adding up by row would give 100.50 + 20.00 +
    // 20.00 = 140.50 instead of 120.50.
    pos(a2, "2", "3");  // a second row of the same order
    oa::Ergebnis e;
    liste(auswahl(), &e);
    EXPECT_EQ(e.gnRestwert.toString(2), s("120.50"));
}

// Adds the way through printing: pdf() prints with the given choices and returns the text of the
// file, and `werte` keeps the value of `lwerte` that the print left in its context.
class OffeneAuftraegeDruck : public OffeneAuftraege {
protected:
    // Returns an empty string when the print is refused and "kein PDF" when it reports success
    // without a file, so the two outcomes can be told apart. `darfNichtPreis` is a denial: true
    // takes the price right away.
    QString pdf(const oa::AuftragsAuswahl& a, bool darfNichtPreis = false) {
        context->context().user.ldarfnichtpreis = darfNichtPreis;
        output::PrintContext druck;
        druck.programFolder = s(MIVO_SOURCE_ROOT);
        output::ReportArgs aus;
        aus.nformat = 1;
        aus.noutput = 4;
        aus.coutfile = folder.filePath(s("liste.pdf"));
        // Calls within one test share the file name; without removing it, the file of an earlier
        // print could pass for the result of this one.
        QFile::remove(aus.coutfile);
        auto sess = session();
        oa::Ablauf ablauf;
        ablauf.neuErmitteln = [] { return false; };
        if (!oa::drucken(*sess, a, heute, ablauf, druck, aus))
            return {};
        // Reached after a successful print alone; after a refusal `werte` still holds the value of
        // the previous call.
        werte = QString::number(druck.values.get(s("lwerte")).asNumber());
        return QFile::exists(aus.coutfile) ? pdfText(aus.coutfile).simplified() : s("kein PDF");
    }
    QString werte;
};

TEST_P(OffeneAuftraegeDruck, PrintsTheOpenOrdersAndTheRemainingStockWithTheirTotals) {
    const qint64 nord = insert("werk", "wer_nid", {{s("wer_ckbez"), s("Nord")}});
    const qint64 art = insert("artikel", "art_nid", {{s("art_nnr"), s("ART-77")}});
    // Open is 10 - 7 = 3, worth 3 x 12.50 = 37.50. Delivered and not invoiced is 5 - 2 = 3 and
    // therefore has the same value.
    ablegen(auftragMit("A-100", adler, "5", "7", "2", {{s("auf_nrestwert"), s("250.00")}},
                       {{s("adt_nartid2"), art}, {s("adt_mpos"), s("Welle gehärtet")}, {s("adt_nvk"), s("12.50")}}),
            ordner("Nord", 11, nord), 11);
    oa::AuftragsAuswahl w = auswahl();
    w.werk = nord;
    const QString liste = pdf(w);
    for (const char* teil : {"Offene Aufträge", "Werk Nord", "Adler", "A-100", "ART-77", "Welle gehärtet", "10,00", "5,00", "3,00",
                             "37,50", "1 offene Position", "Offener Auftragswert", "250,00"})
        EXPECT_TRUE(liste.contains(s(teil))) << teil << "\n" << liste.toStdString();
    EXPECT_EQ(werte, s("1"));

    // The same order and choices in the remaining-stock layout, which also shows the coated 7 and
    // the invoiced 2.
    w.nstatus = 1;
    const QString rest = pdf(w);
    for (const char* teil : {"Restbestandsliste", "beschichtet", "A-100", "7,00", "2,00", "3,00", "37,50", "Geliefert, nicht berechnet",
                             "1 Position im Restbestand"})
        EXPECT_TRUE(rest.contains(s(teil))) << teil << "\n" << rest.toStdString();

    // At a key date no open-amount total: the open amounts are today's.
    w.nstatus = 0;
    w.stichtag = QDate(2026, 3, 31);
    const QString stich = pdf(w);
    EXPECT_TRUE(stich.contains(s("Stichtag 31.03.2026"))) << stich.toStdString();
    EXPECT_FALSE(stich.contains(s("Offener Auftragswert")));
}

TEST_P(OffeneAuftraegeDruck, AUserWithoutPriceRightsGetsNoValues) {
    auftragMit("A-100", adler, "5", "0", "0", {{s("auf_nrestwert"), s("250.00")}}, {{s("adt_nvk"), s("12.50")}});
    oa::AuftragsAuswahl w = auswahl();
    const QString liste = pdf(w, true);
    EXPECT_EQ(werte, s("0"));
    // Makes sure the list itself was printed; the missing amounts below would also be missing from
    // an empty text.
    EXPECT_TRUE(liste.contains(s("A-100"))) << liste.toStdString();
    // 62,50 would be the open value, (10 - 5) x 12.50, and 250,00 the order's open amount.
    for (const char* teil : {"62,50", "250,00", "Wert offen"})
        EXPECT_FALSE(liste.contains(s(teil))) << teil << "\n" << liste.toStdString();
}

TEST_P(OffeneAuftraegeDruck, RefusedChoicesPrintAndWriteNothing) {
    const qint64 a = auftragMit("A-1", adler, "0", "0", "0");
    const qint64 p = count(s("SELECT adt_nid FROM auftragdetail WHERE adt_naufid = ?"), {a});
    folge(doc(14, "LS-1", QDate(2026, 3, 2), adler), p, "4");  // a recompute would write
    const qint64 weg = kunde("Weg");
    // The customer's row stays in the table with its deletion mark, so the id still leads to a
    // record and the mark is what makes the choice invalid.
    db->exec(s("UPDATE adresse SET row_deleted = %1 WHERE adr_nid = ?").arg(db->trueLiteral()), {weg});
    oa::AuftragsAuswahl falsch = auswahl();
    falsch.datumFiltern = true;
    falsch.von = QDate(2026, 3, 31);
    falsch.bis = QDate(2026, 3, 1);
    oa::AuftragsAuswahl fort = auswahl();
    fort.kunde = weg;
    struct Fall {
        const char* was;
        oa::AuftragsAuswahl wahl;
        const char* meldung;
    } faelle[] = {
        {"bis before von", falsch, "Das Datum „bis“ liegt vor dem Datum „von“. Bitte korrigieren Sie den Zeitraum."},
        {"customer gone", fort, "Der gewählte Kunde ist nicht mehr vorhanden. Bitte wählen Sie den Kunden neu."},
    };
    for (const Fall& f : faelle) {
        // An empty string means that drucken() returned false.
        EXPECT_EQ(pdf(f.wahl), QString()) << f.was;
        EXPECT_EQ(messages.shown().back().text, s(f.meldung)) << f.was;
        EXPECT_FALSE(QFile::exists(folder.filePath(s("liste.pdf")))) << f.was;
    }
    EXPECT_EQ(field("auftragdetail", "adt_ngeliefert", "adt_nid", p).toDouble(), 0);

    // Without the position check of the follow-up documents.
    sales::offene::setPositionspruefung({});
    // pdf() answers the recompute question with No, yet the missing check alone is enough to
    // refuse the print. The registration is shared by the whole process; SetUp() sets it again for
    // the next test.
    EXPECT_EQ(pdf(auswahl()), QString());
    EXPECT_EQ(messages.shown().back().text, s("Die Positionsprüfung ist nicht verfügbar."));
    EXPECT_FALSE(QFile::exists(folder.filePath(s("liste.pdf"))));
}

// Runs the tests once per engine. Tests of a derived fixture form a suite of their own in
// GoogleTest, so OffeneAuftraegeDruck needs the second instantiation below.
INSTANTIATE_TEST_SUITE_P(Engines, OffeneAuftraege, ::testing::ValuesIn(engines()), EngineParamName());
INSTANTIATE_TEST_SUITE_P(Engines, OffeneAuftraegeDruck, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
