// The open purchase orders list: which positions are open, their due date and its kind, the
// overdue working days, the sales-line choice with the link sums, the main list and the plant,
// the sort, the empty result, the typed sales-line text and the printed list.
#include "tests/purchase/lists/ListenTenant.h"

#include "output/PrintContext.h"
#include "purchase/lists/OffeneBestellungen.h"
#include "tests/output/RecordingServices.h"
#include "tests/platform/report/ReportTestSupport.h"

#include <QFile>

namespace mivo::test {
namespace {

namespace l = purchase::lists;

// A Wednesday: overdue days counted to it.
const QDate kHeute(2026, 3, 18);

class OffeneBestellungen : public ListenTenant {
protected:
    // Each row as "order|position|due date|kind (trimmed)|overdue" (and "|ordered|delivered|open" of the links with `summen`).
    QStringList liste(const l::BestellAuswahl& a, bool summen = false, db::DataSession* in = nullptr) {
        auto eigene = session();
        db::DataSession& sess = in ? *in : *eigene;
        l::bestellungenSuchen(sess, a, kHeute);
        const db::Cursor& c = *sess.cursor(s("currechnung"));
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) {
            QString z = text(c, r, "bes_nextid") + u'|' + text(c, r, "bdt_npos") + u'|' +
                        c.value(r, c.fieldIndex(s("liefertermin"))).toDate().toString(Qt::ISODate) + u'|' + text(c, r, "terminart") + u'|' +
                        QString::number(c.value(r, c.fieldIndex(s("ueberzogen"))).toInt());
            if (summen)
                for (const char* f : {"bestmenge", "liefermenge", "offen"})
                    z += u'|' + zahl(c, r, f, 0);
            out << z;
        }
        return out;
    }
};

TEST_P(OffeneBestellungen, OpenPositionsOfOpenOrdersWithTheirDueDate) {
    const qint64 b1 = bestellung("B-1", lieferant, {{s("bes_dldate"), QDate(2026, 3, 9)}, {s("bes_dldate3"), QDate(2026, 3, 11)}});
    bpos(b1, "001", "10", "10", "2");                                                         // 10 - 2 < 10: open
    bpos(b1, "002", "10", "10", "0");                                                         // delivered
    bpos(b1, "003", "10", "0", "0", {{s("bdt_dldate"), QDate(2026, 3, 16)}, {s("bdt_dldate4"), QDate(2026, 3, 13)}});
    bpos(b1, "004", "10", "0", "0", {{s("bdt_dldate"), QDate(2026, 3, 16)}});
    bpos(b1, "005", "10", "0", "0", {{s("bdt_lstorno"), true}});
    bpos(b1, "006", "10", "0", "0", {{s("row_deleted"), true}});
    const qint64 b2 = bestellung("B-2", lieferant, {{s("bes_dldate"), QDate(2026, 3, 20)}});
    bpos(b2, "001", "5");
    bpos(bestellung("B-3", lieferant), "001", "5");                                           // no date at all
    bpos(bestellung("B-4", lieferant, {{s("bes_lerledigt"), true}}), "001", "5");             // marked done
    bpos(bestellung("A-1", lieferant, {{s("bes_nstatus"), 1}}), "001", "5");                  // a price request
    // Wed 11 to Wed 18 March, both included: 5 working days, the holiday on Fri 13 not counted.
    insert("feiertag", "fei_nid", {{s("fei_ddate"), QDate(2026, 3, 13)}});
    EXPECT_EQ(liste({}), (QStringList{s("B-3|001|||0"), s("B-1|001|2026-03-11|B|5"), s("B-1|003|2026-03-13|B|3"), s("B-1|004|2026-03-16||3"),
                                      s("B-2|001|2026-03-20||0")}));
}

TEST_P(OffeneBestellungen, TheSalesLineChoiceKeepsThePositionsServingItWithTheLinkSums) {
    const qint64 auftrag = beleg(11, {{s("auf_cfaufnr"), s("4711")}});
    const qint64 p1 = position(auftrag, "10", "10", {{s("adt_npos"), s("1")}});
    const qint64 p2 = position(auftrag, "10", "10", {{s("adt_npos"), s("2")}});
    const qint64 fremd = position(beleg(11, {{s("auf_cfaufnr"), s("4712")}}), "10", "10");
    const qint64 b = bestellung("B-1", lieferant, {{s("bes_naufid"), auftrag}});
    const qint64 direkt = bpos(b, "001", "8", "3", "1", {{s("bdt_nadtid"), p1}});              // 1: serves position 1
    bpos(b, "002", "6", "0", "0", {{s("bdt_caufnr"), s("4711")}});                               // 2: for the document
    bpos(b, "003", "6", "0", "0", {{s("bdt_caufnr"), s("diverse")}});                            // several orders: not 2
    const qint64 c = bestellung("B-2", zweiter);
    const qint64 ganz = bpos(c, "001", "20");
    link(c, ganz, auftrag, 0, "7", "2", "0");                                                     // 3: the document as a whole
    const qint64 geteilt = bpos(c, "002", "20", "5");
    link(c, geteilt, auftrag, p2, "4", "1", "0");                                                 // 4: position 2
    link(c, geteilt, 0, fremd, "6", "4", "1");
    const qint64 anderer = bpos(c, "003", "20");
    link(c, anderer, 0, fremd, "9", "0", "0");                                                    // another order's position only
    l::BestellAuswahl dokument;
    dokument.vorgang = auftrag;
    l::BestellAuswahl nurP2;
    nurP2.vorgang = auftrag;
    nurP2.position = p2;
    l::BestellAuswahl nurP1 = nurP2;
    nurP1.position = p1;
    EXPECT_EQ(liste(dokument, true), (QStringList{s("B-2|001|||0|7|2|5"), s("B-2|002|||0|4|1|3"), s("B-1|001|||0|8|2|6"),
                                                  s("B-1|002|||0|6|0|6")}))
        << "supplier Alu Süd first";
    EXPECT_EQ(liste(nurP2, true), (QStringList{s("B-2|002|||0|4|1|3")}));
    EXPECT_EQ(liste(nurP1, true), (QStringList{s("B-1|001|||0|8|2|6")}));
    // Nothing chosen: every position, with the links to existing sales positions summed; none: empty sums.
    EXPECT_EQ(liste({}, true), (QStringList{s("B-2|001|||0|||"), s("B-2|002|||0|10|4|6"), s("B-2|003|||0|9|0|9"),
                                            s("B-1|001|||0|||"), s("B-1|002|||0|||"), s("B-1|003|||0|||")}));
    (void)direkt;
}

TEST_P(OffeneBestellungen, TheMainListThePlantTheFiltersAndTheSort) {
    const qint64 nord = insert("werk", "wer_nid", {{s("wer_ckbez"), s("Nord")}});
    const qint64 f = ordner("Einkauf Nord", 12, nord);
    const qint64 b1 = bestellung("B-1", lieferant, {{s("bes_dbdate"), QDate(2026, 3, 1)}, {s("bes_dldate"), QDate(2026, 3, 20)}});
    const qint64 b2 = bestellung("B-2", zweiter, {{s("bes_dbdate"), QDate(2026, 3, 5)}, {s("bes_dldate"), QDate(2026, 3, 25)}});
    const qint64 b3 = bestellung("B-3", lieferant, {{s("bes_dbdate"), QDate(2026, 2, 27)}, {s("bes_dldate"), QDate(2026, 3, 22)}});
    for (qint64 b : {b1, b2, b3})
        bpos(b, "001", "1");
    ablegen(b1, f, 12);
    ablegen(b2, f, 12);
    ablegen(b3, f, 11);  // under another type
    const QString e1 = s("B-1|001|2026-03-20||0"), e2 = s("B-2|001|2026-03-25||0"), e3 = s("B-3|001|2026-03-22||0");
    l::BestellAuswahl werk;
    werk.werk = nord;
    l::BestellAuswahl maerz;
    maerz.datumFiltern = true;
    maerz.zeitraum = {QDate(2026, 3, 1), QDate(2026, 3, 5)};
    l::BestellAuswahl nord1;
    nord1.lieferant = lieferant;
    l::BestellAuswahl termin;
    termin.nachLiefertermin = true;
    struct Fall {
        const char* was;
        l::BestellAuswahl wahl;
        QStringList zeilen;
    } faelle[] = {
        {"by supplier, then due date", {}, {e2, e1, e3}},
        {"by due date", termin, {e1, e3, e2}},
        {"plant", werk, {e2, e1}},
        {"order date, both ends", maerz, {e2, e1}},
        {"supplier", nord1, {e1, e3}},
    };
    for (const Fall& fall : faelle)
        EXPECT_EQ(liste(fall.wahl), fall.zeilen) << fall.was;
    // The main list's documents only, all its rows whether ticked or not.
    auto sess = session();
    markieren(*sess, {{b1, false}, {b3, true}});
    EXPECT_EQ(liste({}, false, sess.get()), (QStringList{e1, e3}));
}

TEST_P(OffeneBestellungen, NothingOpenSaysSoAndPrintsNothingOtherwiseTheListPrints) {
    RecordingOutputs outputs;
    output::PrintContext druck;
    druck.programFolder = s(MIVO_SOURCE_ROOT);
    auto sess = session();
    EXPECT_EQ(l::bestellungenDrucken(*sess, {}, kHeute, druck, {}), l::BestellDruck::KeinErgebnis);
    ASSERT_EQ(messages.shown().size(), 1u);
    EXPECT_EQ(messages.shown().back().text, s("Keine offenen Bestellungen gefunden"));
    EXPECT_EQ(messages.shown().back().type, frame::IconStop);
    EXPECT_TRUE(outputs.previews.empty());

    const qint64 nord = insert("werk", "wer_nid", {{s("wer_ckbez"), s("Nord")}});
    const qint64 artikel = insert("artikel", "art_nid", {{s("art_nnr"), s("ST-235")}});
    const qint64 b = bestellung("B-2026-17", lieferant, {{s("bes_dldate"), QDate(2026, 3, 9)}});
    ablegen(b, ordner("Einkauf Nord", 12, nord), 12);
    bpos(b, "001", "12", "4", "1", {{s("bdt_nartid"), artikel}, {s("bdt_mpos"), s("Flachstahl 40x10")}, {s("bdt_dldate4"), QDate(2026, 3, 11)}});
    output::ReportArgs aus;
    aus.nformat = 1;
    aus.noutput = 4;
    aus.coutfile = folder.filePath(s("ob.pdf"));
    l::BestellAuswahl w;
    w.werk = nord;
    w.datumFiltern = true;
    w.zeitraum = {QDate(2026, 3, 1), QDate(2026, 3, 31)};
    ASSERT_EQ(l::bestellungenDrucken(*sess, w, kHeute, druck, aus), l::BestellDruck::Gedruckt);
    // A copy of the printed list for a look at it when MIVO_OFFENEBESTELLUNGEN_PDF names a file.
    if (const QString ziel = qEnvironmentVariable("MIVO_OFFENEBESTELLUNGEN_PDF"); !ziel.isEmpty() && GetParam() == db::Engine::SQLite)
        QFile::copy(aus.coutfile, ziel);
    const QString text = pdfText(aus.coutfile).simplified();
    for (const char* teil : {"Offene Bestellungen", "Bestelldatum 01.03.2026 bis 31.03.2026", "Werk Nord", "Stahl Nord", "B-2026-17", "001",
                             "ST-235", "Flachstahl 40x10", "12,00", "3,00", "9,00", "11.03.2026 B", "6", "1 offene Position"})
        EXPECT_TRUE(text.contains(s(teil))) << teil << "\n" << text.toStdString();
}

TEST_P(OffeneBestellungen, TheTypedSalesLineNamesAnOrderAndItsPosition) {
    const qint64 a = beleg(11, {{s("auf_cfaufnr"), s("4711")}, {s("auf_ckonr"), s("K88")}});
    const qint64 p3 = position(a, "10", "1", {{s("adt_npos"), s("3")}});
    const qint64 strich = beleg(11, {{s("auf_cfaufnr"), s("A-100")}});
    beleg(13, {{s("auf_cfaufnr"), s("5000")}});  // an invoice is no order
    struct Fall {
        const char* text;
        qint64 vorgang, position;
        const char* fehler;
    } faelle[] = {
        {"4711", a, 0, ""},
        {"4711-3", a, p3, ""},
        {"K88-3", a, p3, ""},          // the customer's order number
        {"4711/3", a, p3, ""},         // split again at "/"
        {"A-100", strich, 0, ""},      // a number holding "-"
        {"4711-9", 0, 0, "Position nicht gefunden"},
        {"5000", 0, 0, "Auftrag nicht gefunden"},
        {"9999-1", 0, 0, "Auftrag nicht gefunden"},
    };
    for (const Fall& f : faelle) {
        const l::Vorgangswahl w = l::vorgangSuchen(*db, s(f.text));
        EXPECT_EQ(w.vorgang, f.vorgang) << f.text;
        EXPECT_EQ(w.position, f.position) << f.text;
        EXPECT_EQ(w.fehler, s(f.fehler)) << f.text;
    }
    EXPECT_TRUE(l::vorgangSuchen(*db, s("  ")).leer);
    EXPECT_EQ(l::vorgangText(*db, a, p3), s("4711-3"));
    EXPECT_EQ(l::vorgangText(*db, a, 0), s("4711"));
    EXPECT_EQ(l::vorgangText(*db, 0, 0), QString());
}

INSTANTIATE_TEST_SUITE_P(Engines, OffeneBestellungen, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
