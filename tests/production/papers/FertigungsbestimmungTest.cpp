// The production papers of an order: the regulations table, the production order of a position
// (also with two workstations at once), the print run with job tickets and the raise of the
// quantity in production, and the list form offscreen; on both engines.
#include "output/PrintContext.h"
#include "output/ReportRun.h"
#include "platform/db/DataSession.h"
#include "production/papers/Fertigungsbestimmung.h"
#include "production/papers/forms/FertigungsbestimmungForm.h"
#include "tests/production/papers/PapiereTenant.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

namespace mivo {
namespace {

using test::PapiereTest;
using namespace production::papers;

// Follows an order's positions from the list rows to the printed papers. papierzeilen reads the
// rows, angehakt ticks some of them and sets typed quantities, and regelbericht or papierlauf
// works on that vector. The production list is not printed: the fixture puts a recorder into
// papierdienste(), so the tests see which positions, quantities and choices the run asked for.
// Effects on the tenant, such as new production orders or a raised quantity in production, are
// read back from the database. The last test drives the same run through the widgets of the form.
db::Decimal dez(const char* t) { return *db::Decimal::parse(QString::fromUtf8(t)); }
// Brings cell values into one comparable form: numbers lose trailing zeros, so 50.00 reads "50",
// and texts lose the blanks around them.
QString text(const expr::Value& v) { return v.isNumber() ? v.asDecimal().normalized().toString() : v.asText().trimmed(); }

// The production lists the run asks for, recorded; `weiter` false ends the run at the first.
struct Listen {
    // Holds copies, so an entry stays as it was at the time of the call even if the run changes
    // its choices later.
    struct Aufruf {
        qint64 adtnid;
        QString menge;
        bool drucken;
        Fertiglistenwahl wahl;
    };
    std::vector<Aufruf> aufrufe;
    bool weiter = true;
};

class Papiere : public PapiereTest {
protected:
    void SetUp() override {
        PapiereTest::SetUp();
        // The hook captures this fixture and sits in a place that outlives it, so TearDown has to
        // clear it.
        papierdienste().fertigliste = [this](db::DataSession&, qint64 adt, const db::Decimal& m, bool drucken, const QString&,
                                             Fertiglistenwahl& wahl) {
            // Records the choices before gefragt is set below, so a true value in the record came
            // from the run and not from this recorder.
            listen.aufrufe.push_back({adt, m.normalized().toString(), drucken, wahl});
            // The choices are passed by reference, so the run gets them back marked as already
            // asked, as if a user had answered.
            wahl.gefragt = true;
            return listen.weiter;
        };
    }
    void TearDown() override {
        papierdienste() = {};
        PapiereTest::TearDown();
    }
    // Returns all rows of the order, including finished ones, and ticks those named in the map
    // with the quantity given there. The other rows stay in the vector unticked, so the code under
    // test has to skip them itself.
    std::vector<Papierzeile> angehakt(qint64 auf, std::map<qint64, const char*> mengen) {
        std::vector<Papierzeile> z = papierzeilen(db(), auf, false);
        for (Papierzeile& p : z)
            if (mengen.count(p.adtnid)) {
                p.auswahl = true;
                p.menge = dez(mengen[p.adtnid]);
            }
        return z;
    }
    // Each run gets a new session and a default print context, so two runs in a test share nothing
    // but the database and the recorder.
    Laufende lauf(qint64 auf, int art, const std::vector<Papierzeile>& z, bool drucken = false) {
        db::DataSession session(db());
        output::PrintContext druck;
        return papierlauf(session, auf, art, z, drucken, druck);
    }
    Listen listen;
};

// Each column of a list row comes from its own field: the position's texts, dates and
// quantities, the customer of the order and the group of the master article.
TEST_P(Papiere, AListRowCarriesEveryColumnOfItsPosition) {
    const qint64 auf = auftrag("A-7");
    const qint64 gruppe = insert("stugrp", "grp_nid", {{s("grp_cbez"), s("Blech")}});
    // The group is set on the master article and not on the position, so kostenart can be filled
    // only by way of the article.
    db().exec(s("UPDATE artikel SET art_ngrpid = ? WHERE art_nid = ?"), {gruppe, stamm});
    // The three quantities differ (4 stored, 1 in production, 2 made), as do the texts, so a
    // mix-up of two columns shows.
    const qint64 adt = position(auf, "2.1", 4,
                                {{s("adt_cposlv"), s("LV-3")}, {s("adt_cartnr"), s("T-100")}, {s("adt_cprodukt"), s("Tor")},
                                 {s("adt_mpos"), s("Schiebetor verzinkt")}, {s("adt_czgnr"), s("Z-9")}, {s("adt_dldate"), QDate(2025, 6, 30)},
                                 {s("adt_ninfert"), 1}, {s("adt_ngefertigt"), 2}, {s("adt_lplanok"), true}, {s("adt_lprodstu"), true}});
    const std::vector<Papierzeile> zeilen = papierzeilen(db(), auf, false);
    ASSERT_EQ(zeilen.size(), 1u);
    const Papierzeile& z = zeilen[0];
    EXPECT_EQ(z.adtnid, adt);
    EXPECT_EQ(z.position.trimmed(), s("2.1"));
    EXPECT_EQ(z.poslv.trimmed(), s("LV-3"));
    EXPECT_EQ(z.artikelnummer.trimmed(), s("T-100"));
    EXPECT_EQ(z.produkt.trimmed(), s("Tor"));
    EXPECT_EQ(z.text.trimmed(), s("Schiebetor verzinkt"));
    EXPECT_EQ(z.zgnr.trimmed(), s("Z-9"));
    EXPECT_EQ(z.lieferdatum, QDate(2025, 6, 30));
    EXPECT_EQ(z.kostenart.trimmed(), s("Blech"));
    EXPECT_EQ(z.gespeichert, dez("4"));
    EXPECT_EQ(z.inFertigung, dez("1"));
    EXPECT_EQ(z.gefertigt, dez("2"));
    EXPECT_TRUE(z.abgeschlossen);
    EXPECT_TRUE(z.prodstu);
    EXPECT_EQ(z.adrid, wert("auftrag", "auf_nid", auf, "auf_nadrid").toLongLong());
    // Without this line the comparison above would also hold if both sides were 0.
    EXPECT_NE(z.adrid, 0);
    // Finished: hidden when the finished rows are left out.
    EXPECT_TRUE(papierzeilen(db(), auf, true).empty());
}

TEST_P(Papiere, RegulationsTableTakesTheTypedQuantityButTimesTheStoredOne) {
    const qint64 auf = auftrag("A-100");
    // Position "2" is inserted before position "1", so the expected order cannot come from the
    // ids.
    const qint64 p1 = position(auf, "2", 4);
    const qint64 p2 = position(auf, "1", 3);
    const qint64 p3 = position(auf, "3", 9);  // not ticked
    const qint64 saegen = schritt("Sägen"), schweissen = schritt("Schweißen");
    sollzeit(p1, 2.5, 10, 1, schweissen);   // ROUND(2.5 + 10) × 4 = 50
    sollzeit(p1, 1.25, 0, 0.5, saegen);    // ROUND(0.625) = 0.63 × 4 = 2.52, not 2.50
    sollzeit(p3, 1, 1, 1, saegen);
    (void)p2;  // no target times: one row with empty step columns

    // p1 is typed as 6 but stored as 4. Its quantity column has to show 6 while its times use 4:
    // welding is 12.5 × 4 = 50, where the typed quantity would give 75.
    const Regelbericht b = regelbericht(db(), auf, angehakt(auf, {{p1, "6"}, {p2, "3"}}));
    // One row for p2 and two for p1, which has two steps; the unticked p3 adds none.
    ASSERT_EQ(b.rows.count(), 3);
    // The columns are looked up by name, so the test does not depend on their order in the table.
    const int pos = b.rows.columns().indexOf(s("adt_npos")), menge = b.rows.columns().indexOf(s("adt_nmenge")),
              arb = b.rows.columns().indexOf(s("arb_cbez")), zeit = b.rows.columns().indexOf(s("zeit")),
              kunde = b.rows.columns().indexOf(s("adr_cmatch")), bearb = b.rows.columns().indexOf(s("per_cname"));
    struct Erwartet {
        const char* pos;
        const char* arb;
        const char* menge;
        const char* zeit;
    };
    // Ordered by step (none first), then position.
    const Erwartet erwartet[] = {{"1", "", "3", "0"}, {"2", "Sägen", "6", "2.52"}, {"2", "Schweißen", "6", "50"}};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        const auto& row = b.rows.row(r);
        EXPECT_EQ(text(row[std::size_t(pos)]), s(erwartet[r].pos));
        EXPECT_EQ(text(row[std::size_t(arb)]), s(erwartet[r].arb));
        EXPECT_EQ(text(row[std::size_t(menge)]), s(erwartet[r].menge));
        EXPECT_EQ(text(row[std::size_t(zeit)]), s(erwartet[r].zeit));
        EXPECT_EQ(text(row[std::size_t(kunde)]), s("Kunde"));
        EXPECT_EQ(text(row[std::size_t(bearb)]), s("Planer"));
    }
    // 3 + 6 = 9. Adding up the rows would count p1 twice, once for each step, and give 15.
    EXPECT_EQ(b.sumMenge.normalized().toString(), s("9"));  // each position once
    EXPECT_EQ(b.sumZeit.normalized().toString(), s("52.52"));
    // The rows are sorted by step and may repeat a position, while this list holds each ticked
    // position once for the run that follows.
    ASSERT_EQ(b.lauf.size(), 2u);  // in position order
    EXPECT_EQ(b.lauf[0].adtnid, p2);
    EXPECT_EQ(b.lauf[1].adtnid, p1);
    EXPECT_EQ(b.lauf[1].rev, s("B"));

    // The printed report, read back by pdftotext.
    QTemporaryDir ordner;
    output::PrintContext druck;
    druck.programFolder = QString::fromUtf8(MIVO_SOURCE_DIR);
    output::ReportArgs pdf;
    pdf.nformat = 1;
    pdf.noutput = 4;
    pdf.coutfile = ordner.filePath(s("regeln.pdf"));
    ASSERT_TRUE(regelberichtDrucken(b, druck, pdf));
    QProcess p;
    p.start(s("pdftotext"), {s("-layout"), pdf.coutfile, s("-")});
    // This also fails if pdftotext could not be started, so the test needs the program on the
    // search path.
    ASSERT_TRUE(p.waitForFinished(20000));
    // The layout mode fills the columns with blanks; simplified() folds them and the line breaks
    // into single blanks, so parts of several words can be found.
    const QString gedruckt = QString::fromUtf8(p.readAllStandardOutput()).simplified();
    // The printed figures have a decimal comma and two places: the time 50 of the table appears as
    // "50,00" and the quantity sum 9 as "9,00".
    for (const char* teil : {"Fertigungsbestimmungen", "Auftrag A-100", "Kunde Kunde", "Schweißen", "Sägen", "2,52", "50,00", "52,52", "9,00"})
        EXPECT_TRUE(gedruckt.contains(QString::fromUtf8(teil))) << teil << "\n" << gedruckt.toStdString();

    // An order without a customer gives no rows at all, even with its position ticked.
    const qint64 ohne = auftrag("A-101", false);
    const qint64 q = position(ohne, "1", 1);
    EXPECT_EQ(regelbericht(db(), ohne, angehakt(ohne, {{q, "1"}})).rows.count(), 0);
}

TEST_P(Papiere, APositionGetsOneProductionOrderNumberedFromItsRange) {
    const qint64 auf = auftrag("A-200");
    const qint64 p = position(auf, "1", 5);
    // Without a range "F2": "F" and the id in ten digits.
    const auto erster = fertigungsauftragDerPosition(db(), p);
    ASSERT_TRUE(erster);
    EXPECT_TRUE(erster->neu);
    // The id is padded with zeros on the left, so id 12 gives "F0000000012".
    EXPECT_EQ(erster->nummer, s("F") + QString::number(erster->id).rightJustified(10, u'0'));
    EXPECT_EQ(wert("fertauftrag", "far_nid", erster->id, "far_nextid").toString().trimmed(), erster->nummer);
    // Both quantity fields start with the 5 of the position.
    EXPECT_EQ(wert("fertauftrag", "far_nid", erster->id, "far_nmenge").toDouble(), 5.0);
    EXPECT_EQ(wert("fertauftrag", "far_nid", erster->id, "far_ngmenge").toDouble(), 5.0);
    EXPECT_EQ(wert("fertauftrag", "far_nid", erster->id, "far_naufid").toLongLong(), auf);
    EXPECT_EQ(wert("fertauftrag", "far_nid", erster->id, "far_nbearb").toLongLong(), ich);
    // The second call finds the row of the first: same id, neu false, and still one row in the
    // table.
    const auto zweiter = fertigungsauftragDerPosition(db(), p);
    ASSERT_TRUE(zweiter);
    EXPECT_FALSE(zweiter->neu);
    EXPECT_EQ(zweiter->id, erster->id);
    EXPECT_EQ(anzahl("fertauftrag"), 1);

    // The range is added only now, because the part above needs it to be absent. The mask with
    // four digits and a start of 1 gives "FA-0001" for the next new order.
    insert("nummern", "num_nid", {{s("num_ckey"), s("F2")}, {s("num_cmaske"), s("FA-####")}, {s("num_nvon"), 1}, {s("num_nbis"), 9999},
                                  {s("num_ntyp"), 1}});
    // A new position is needed, since the first one would get back the production order it already
    // has.
    const auto ausBereich = fertigungsauftragDerPosition(db(), position(auf, "2", 1));
    ASSERT_TRUE(ausBereich);
    EXPECT_EQ(ausBereich->nummer, s("FA-0001"));
}

TEST_P(Papiere, TwoWorkstationsPrintingOnePositionMakeOneProductionOrder) {
    const qint64 auf = auftrag("A-300");
    const qint64 p = position(auf, "1", 2);
    // 0 until the thread is connected, 1 from just before its call, 2 once the call has returned.
    std::atomic<int> phase{0};
    qint64 andere = 0;
    // The transaction stays open over the first call, so the new production order is not yet
    // committed when the second workstation asks for the same position.
    db().begin(db::Database::TxMode::Immediate);
    const auto erster = fertigungsauftragDerPosition(db(), p);  // still uncommitted
    ASSERT_TRUE(erster);
    std::thread zweiter([&] {
        // The second workstation needs a connection of its own; on the first one it would be
        // inside the same transaction and would not have to wait.
        auto zweiteDb = scratch().connect();
        phase = 1;
        if (const auto a = fertigungsauftragDerPosition(*zweiteDb, p))  // waits for the first
            andere = a->id;
        phase = 2;
    });
    while (phase < 1)
        std::this_thread::yield();
    // Gives the second call time to return if it did not wait. A phase that is still 1 afterwards
    // shows that it is held up by the open transaction.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(phase.load(), 1);
    db().commit();
    // andere is a plain variable written by the thread, so it may be read only after the join.
    zweiter.join();
    // After the commit the waiting call returns the row of the first workstation instead of adding
    // another.
    EXPECT_EQ(andere, erster->id);
    EXPECT_EQ(anzahl("fertauftrag", s("far_nadtid = ?"), {p}), 1);
}

TEST_P(Papiere, JobTicketRunReusesTheProductionOrderAndRaisesTheTypedQuantity) {
    QTemporaryDir ordner;
    const QString zeichnung = ordner.filePath(s("zeichnung.pdf"));
    QFile f(zeichnung);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    einstellung("Lohnschein verwenden", "1");
    einstellung("Abfrage für Menge in Fertigung", "1");
    const qint64 auf = auftrag("A-400");
    // The field lists two files, one to a line, and just the first exists. That is enough to keep
    // the question about a missing drawing away, so the queued "Ja" reaches the question about the
    // quantity.
    const qint64 p = position(auf, "1", 4, {{s("adt_mdatei"), QString(zeichnung + s("\r\nweitere.dxf"))}, {s("adt_ninfert"), 1}});
    // The second pass finds the production order of the first: the number of orders stays at one,
    // while the quantity in production rises both times.
    for (int mal = 1; mal <= 2; ++mal) {
        SCOPED_TRACE(mal);
        meldungen->answerMessage(frame::ResultYes);  // raise the quantity in production
        EXPECT_EQ(lauf(auf, 1, angehakt(auf, {{p, "3"}}), true), Laufende::Gedruckt);
    }
    EXPECT_EQ(anzahl("fertauftrag", s("far_nadtid = ?"), {p}), 1);
    ASSERT_EQ(listen.aufrufe.size(), 2u);
    const Listen::Aufruf& a = listen.aufrufe[0];
    EXPECT_EQ(a.adtnid, p);
    // The list gets the typed 3 and not the stored 4.
    EXPECT_EQ(a.menge, s("3"));
    EXPECT_TRUE(a.drucken);
    // Job tickets print with the fixed choices, without asking.
    EXPECT_TRUE(a.wahl.gefragt);
    EXPECT_EQ(a.wahl.sortierung, 5);
    EXPECT_TRUE(a.wahl.zeitenAmEnde);
    EXPECT_EQ(a.wahl.kategorien.size(), 5);
    EXPECT_EQ(wert("auftragdetail", "adt_nid", p, "adt_ninfert").toDouble(), 7.0);  // 1 + 3 + 3
    EXPECT_TRUE(meldungen->problems().isEmpty()) << meldungen->problems().join(u'\n').toStdString();
}

TEST_P(Papiere, RunStopsAtItsQuestionsAndWithoutData) {
    einstellung("Abfrage für Menge in Fertigung", "1");
    const qint64 auf = auftrag("A-500");
    const qint64 p = position(auf, "1", 2);

    // Nothing ticked: "Keine Daten", no list printed.
    EXPECT_EQ(lauf(auf, 1, angehakt(auf, {})), Laufende::KeineDaten);
    EXPECT_EQ(meldungen->shownTexts().back(), s("Keine Daten"));

    // A production list that fails ends the run before the raise.
    listen.weiter = false;
    // No answer is queued, because the run ends at the failed list and does not reach the question
    // about the quantity.
    EXPECT_EQ(lauf(auf, 1, angehakt(auf, {{p, "2"}})), Laufende::Abgebrochen);
    EXPECT_EQ(wert("auftragdetail", "adt_nid", p, "adt_ninfert").toDouble(), 0.0);

    // Job tickets: a missing drawing asks, "Ja" cancels before a production order is made.
    einstellung("Lohnschein verwenden", "1");
    listen.weiter = true;
    // The question asks whether to cancel, so here the "yes" ends the run and does not let it go
    // on.
    meldungen->answerMessage(frame::ResultYes);
    EXPECT_EQ(lauf(auf, 1, angehakt(auf, {{p, "2"}})), Laufende::Abgebrochen);
    EXPECT_EQ(meldungen->shownTexts().back(), s("Die Position 1 hat keine Zeichnung hinterlegt. Ausdruck abbrechen?"));
    EXPECT_EQ(anzahl("fertauftrag"), 0);

    // An order without customer: the message, then nothing to print.
    const qint64 ohne = auftrag("A-501", false);
    const qint64 q = position(ohne, "1", 1);
    EXPECT_EQ(lauf(ohne, 1, angehakt(ohne, {{q, "1"}})), Laufende::KeineDaten);
    const QStringList t = meldungen->shownTexts();
    ASSERT_GE(t.size(), 2);
    // The message about the customer is the last but one, because "Keine Daten" follows it.
    EXPECT_EQ(t[t.size() - 2], s("Kein Kunde eingetragen"));
}

// The list form offscreen: hidden finished rows, ticks across the toggle, search, and the run
// over every ticked row.
TEST_P(Papiere, FormPrintsEveryTickedRowAndKeepsTicksAcrossTheToggle) {
    const qint64 auf = auftrag("A-600");
    const qint64 p1 = position(auf, "1", 2, {{s("adt_cprodukt"), s("Tor")}});
    // All 5 pieces are in production, so this row is struck out and counts as finished for the
    // toggle below.
    const qint64 p2 = position(auf, "2", 5, {{s("adt_cprodukt"), s("Zaun")}, {s("adt_ninfert"), 5}});  // all in production
    const qint64 p3 = position(auf, "3", 1, {{s("adt_cprodukt"), s("Geländer")}});
    using production::papers::forms::FertigungsbestimmungForm;
    ui::FormSetup setup;
    setup.database = &db();
    FertigungsbestimmungForm form(setup, auf, 1);
    ASSERT_TRUE(form.geoeffnet());
    EXPECT_EQ(form.windowTitle(), s("Fertigungsauftrag"));
    EXPECT_EQ(form.nummer->text(), s("A-600"));
    ASSERT_EQ(form.raster->rowCount(), 3);
    EXPECT_TRUE(form.raster->item(1, 1)->font().strikeOut());
    EXPECT_FALSE(form.raster->item(0, 1)->font().strikeOut());

    form.raster->item(0, 0)->setCheckState(Qt::Checked);
    form.raster->item(2, 0)->setCheckState(Qt::Checked);
    // Column 9 is the editable quantity. The 4 replaces the stored 1 of p3 and has to arrive in
    // the run below.
    form.raster->item(2, 9)->setText(s("4"));
    form.erledigte->click();
    ASSERT_EQ(form.raster->rowCount(), 2);  // the position fully in production is hidden
    EXPECT_EQ(form.raster->item(0, 0)->checkState(), Qt::Checked);
    // p3 has moved from row 2 to row 1, so its tick has to follow the position and not the row
    // number.
    EXPECT_EQ(form.raster->item(1, 0)->checkState(), Qt::Checked);
    form.erledigte->click();
    ASSERT_EQ(form.raster->rowCount(), 3);

    // The search ignores case, "ZAUN" finds "Zaun", and leaves just the unticked p2 visible. A run
    // over the visible rows alone would have nothing to print.
    form.suche->setText(s("ZAUN"));
    ASSERT_EQ(form.raster->rowCount(), 1);
    EXPECT_EQ(form.raster->item(0, 4)->text(), s("Zaun"));
    form.laufen(false);
    ASSERT_EQ(listen.aufrufe.size(), 2u);  // the ticked rows hidden by the search
    EXPECT_EQ(listen.aufrufe[0].adtnid, p1);
    EXPECT_EQ(listen.aufrufe[1].adtnid, p3);
    EXPECT_EQ(listen.aufrufe[1].menge, s("4"));
    // A run that goes through also closes the form as accepted.
    EXPECT_EQ(form.result(), int(QDialog::Accepted));
    (void)p2;

    // No order has this id. The constructor still returns, with a message shown, so a caller has
    // to ask geoeffnet() before using the form.
    FertigungsbestimmungForm fehlt(setup, auf + 999, 0);
    EXPECT_FALSE(fehlt.geoeffnet());
    EXPECT_EQ(meldungen->shownTexts().back(), s("interner Fehler"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Papiere, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
