// The pre-calculation list: which documents it costs, its rows per document or per position
// with the post-costing's figures, the plant restriction, the print and the export.
#include "tests/production/calc/KalkTenant.h"

#include "output/PrintContext.h"
#include "production/calc/Vorkalkulation.h"
#include "tests/output/RecordingServices.h"
#include "tests/platform/report/ReportTestSupport.h"

#include <QFile>

namespace mivo::test {
namespace {

namespace c = production::calc;

// Runs the pre-calculation over a list of documents and reads the rows it leaves in the session's
// cursor `curauf`. The flag beside a document in such a list says whether it is ticked.
class Vorkalkulation : public KalkTenant {
protected:
    QStringList nummern(const c::VorkalkAuswahl& a, const std::vector<std::pair<qint64, bool>>& erg = {}) {
        auto s = session();
        liste(*s, erg);
        c::vorkalkBerechnen(*s, a, heute);
        const db::Cursor& l = *s->cursor(t("curauf"));
        QStringList out;
        // A row per position reads "number/position", a row per document just the number.
        for (int r = 0; r < l.rowCount(); ++r)
            out << text(l, r, "auf_cfaufnr") + (text(l, r, "adt_npos").isEmpty() ? QString() : u'/' + text(l, r, "adt_npos"));
        return out;
    }
    // A fixed day in place of the clock; the printed period of the unfiltered list ends on it.
    const QDate heute{2026, 4, 2};
};

TEST_P(Vorkalkulation, ChoosesTheDocumentsAsTheSelectionSays) {
    const qint64 anfrage = dokument(9, "AN-1", kunde, {2026, 3, 5});
    const qint64 angebot = dokument(10, "AG-1", andererKunde, {2026, 3, 20});
    dokument(10, "AG-0", kunde, {2026, 2, 27});  // before the period
    // Lies inside the period, yet as an order it is missing from the first two cases and appears
    // only when the caller's list names it.
    const qint64 auftrag = dokument(11, "AU-1", kunde, {2026, 3, 6});
    c::VorkalkAuswahl alle;
    alle.nurAusgewaehlte = false;
    alle.proPosition = false;
    alle.datumFiltern = true;
    alle.zeitraum = {{2026, 3, 1}, {2026, 3, 31}};
    // The selections build on one another, so each inherits the fields set before it. `markiert`
    // still carries the customer, although AG-1 belongs to another one.
    c::VorkalkAuswahl einKunde = alle;
    einKunde.kunde = kunde;
    c::VorkalkAuswahl markiert = einKunde;  // the customer does not narrow the caller's rows
    markiert.nurAusgewaehlte = true;
    c::VorkalkAuswahl einer = markiert;
    // A single document takes precedence over the three rows of the caller's list.
    einer.beleg = angebot;
    struct Fall {
        const char* was;
        c::VorkalkAuswahl wahl;
        QStringList belege;
    } faelle[] = {
        {"inquiries and offers of the period", alle, {t("AN-1"), t("AG-1")}},
        {"of one customer", einKunde, {t("AN-1")}},
        {"every row of the list, ticked or not", markiert, {t("AU-1"), t("AG-1"), t("AN-1")}},
        {"one document", einer, {t("AG-1")}},
    };
    // Order matters in the comparison: the third case returns the rows as the caller listed them,
    // AU-1 first.
    for (const Fall& f : faelle)
        EXPECT_EQ(nummern(f.wahl, {{auftrag, true}, {angebot, false}, {anfrage, false}}), f.belege) << f.was;

    // With a plant: only documents filed under their own kind in one of its folders, by number.
    const qint64 werk = insert("werk", "wer_nid", {{t("wer_ckbez"), t("Nord")}});
    const qint64 ordner = insert("kategorien", "kat_nid", {{t("kat_ctext"), t("Nord")}, {t("kat_nwerid"), werk}});
    const qint64 fremd = insert("kategorien", "kat_nid", {{t("kat_ctext"), t("Süd")}, {t("kat_nwerid"), werk + 1}});
    insert("katzuordnung", "akt_nid", {{t("akt_nzuord"), angebot}, {t("akt_nkatid"), ordner}, {t("akt_nstatus"), 10}});
    // The same filing a second time: the offer must still be listed once.
    insert("katzuordnung", "akt_nid", {{t("akt_nzuord"), angebot}, {t("akt_nkatid"), ordner}, {t("akt_nstatus"), 10}});
    insert("katzuordnung", "akt_nid", {{t("akt_nzuord"), auftrag}, {t("akt_nkatid"), ordner}, {t("akt_nstatus"), 11}});
    insert("katzuordnung", "akt_nid", {{t("akt_nzuord"), anfrage}, {t("akt_nkatid"), ordner}, {t("akt_nstatus"), 10}});  // wrong kind
    // The right kind but another plant's folder. The inquiry thus has one filing that fails on the
    // kind and one that fails on the plant, and the two must not add up to a match.
    insert("katzuordnung", "akt_nid", {{t("akt_nzuord"), anfrage}, {t("akt_nkatid"), fremd}, {t("akt_nstatus"), 9}});
    markiert.werk = werk;
    // With a plant the caller's order no longer holds: AG-1 comes before AU-1.
    EXPECT_EQ(nummern(markiert, {{auftrag, true}, {angebot, false}, {anfrage, false}}), (QStringList{t("AG-1"), t("AU-1")}));
}

TEST_P(Vorkalkulation, RowsCarryThePostCostingPerDocumentOrPosition) {
    const qint64 a = dokument(10, "AG-7", kunde);
    // The weight is chosen for its rounding: 3 x 1.005 = 3.015, which becomes 3.02.
    const qint64 p1 = position(a, "1", 3, {{t("adt_nvk"), 12.35}, {t("adt_ngew"), 1.005}, {t("adt_mpos"), t("Geländer")}});
    const qint64 p2 = position(a, "2", 2, {{t("adt_nvk"), 50}, {t("adt_ngew"), 2.5}});
    sollzeit(kalkulation(p1), arb, 60, 0, 40);
    buchung(per, arb, a, p1, tag, 2);
    buchung(per, arb, a, p2, tag, 1);
    const qint64 leer = dokument(10, "AG-8", kunde);  // no positions, no costs

    auto s = session();
    liste(*s, {{a, false}, {leer, false}});
    c::VorkalkAuswahl proBeleg;
    proBeleg.proPosition = false;
    // The document without positions still gets its row here; per position, further down, it gets
    // none.
    ASSERT_EQ(c::vorkalkBerechnen(*s, proBeleg, heute), 2);
    const db::Cursor& k = *s->cursor(t("curauf"));
    // The post-costing is run separately as the yardstick, so the list is held to its figures
    // rather than to constants.
    const auto ganz = kalk(a);
    EXPECT_EQ(zahl(k, 0, "gewicht"), dz("8.02"));  // 3.02 + 5.00, each rounded
    EXPECT_EQ(zahl(k, 0, "kost_ist"), ganz.summen.nkostgesamt);
    EXPECT_EQ(zahl(k, 0, "kost_kalk"), ganz.summen.nkostgesamt_soll);
    // Two hours on the first position and one on the second.
    EXPECT_EQ(zahl(k, 0, "nistzeit"), dz("3"));
    // The difference is target minus actual, while the percentage below rises with the actual. A
    // target of 200 and an actual of 250 give -50 and 25.00, so the two carry opposite signs.
    EXPECT_EQ(zahl(k, 0, "kost_diff"), db::Decimal::sub(ganz.summen.nkostgesamt_soll, ganz.summen.nkostgesamt).value());
    EXPECT_EQ(zahl(k, 0, "kost_proz"), c::kostenProzent(ganz.summen.nkostgesamt_soll, ganz.summen.nkostgesamt));
    // Zero marks a row that stands for the whole document.
    EXPECT_EQ(k.value(0, k.fieldIndex(t("adt_nid"))).toInt(), 0);
    EXPECT_EQ(zahl(k, 1, "gewicht"), dz("0"));
    EXPECT_EQ(zahl(k, 1, "kost_proz"), dz("0"));  // no target: no percentage

    // The default selection already works per position.
    c::VorkalkAuswahl proPos;
    ASSERT_EQ(c::vorkalkBerechnen(*s, proPos, heute), 2);
    // Fetched again because the second run has built `curauf` anew; `k` belongs to the first
    // result.
    const db::Cursor& p = *s->cursor(t("curauf"));
    // Costs one position alone, where `ganz` covered the whole document.
    const auto erste = kalk(a, p1);
    EXPECT_EQ(text(p, 0, "adt_npos"), t("1"));
    // In a row per position the subject column carries the position's own text.
    EXPECT_EQ(text(p, 0, "auf_cbetreff"), t("Geländer"));
    EXPECT_EQ(zahl(p, 0, "auf_nwert"), dz("37.05"));  // 3 x 12.35, no discount
    EXPECT_EQ(zahl(p, 0, "gewicht"), dz("3.02"));
    EXPECT_EQ(zahl(p, 0, "nistzeit"), dz("2"));
    EXPECT_EQ(zahl(p, 0, "kost_kalk"), erste.summen.nkostgesamt_soll);
    EXPECT_EQ(zahl(p, 1, "nistzeit"), dz("1"));
    EXPECT_EQ(p.value(1, p.fieldIndex(t("adt_nid"))).toInt(), p2);
    // Nothing of the post-costing was written into the order.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM auftrag WHERE auf_nkalk <> 0").toInt(), 0);
}

// Needs no database, so it is a plain TEST outside the engine runs. The percentage is (actual -
// target) / target: (100 - 300) / 300 gives -66.67. A target of 0 yields 0.00 instead of a
// division by zero.
TEST(Vorkalkprozent, ActualOverTargetAndNoTarget) {
    struct Fall {
        const char *kalk, *ist, *proz;
    } faelle[] = {{"200", "250", "25.00"}, {"300", "100", "-66.67"}, {"0", "100", "0.00"}};
    for (const Fall& f : faelle)
        EXPECT_EQ(c::kostenProzent(dz(f.kalk), dz(f.ist)).toString(), t(f.proz)) << f.kalk;
}

TEST_P(Vorkalkulation, PrintsTheListWithItsPeriod) {
    const qint64 a = dokument(10, "AG-31", kunde);
    const qint64 p = position(a, "1", 1);
    buchung(per, arb, a, p, tag, 2);
    output::PrintContext druck;
    druck.programFolder = t(MIVO_SOURCE_DIR);
    output::ReportArgs aus;
    aus.nformat = 1;
    aus.noutput = 4;
    aus.coutfile = folder.filePath(t("vk.pdf"));
    // Without the date filter the period runs from 1 January 1900 to the given day. A period that
    // fills one calendar month is printed as the month's name.
    struct Fall {
        const char* was;
        bool filter;
        sales::listen::Zeitraum z;
        const char* periode;
    } faelle[] = {
        {"whole time", false, {}, "01.01.1900 - 02.04.2026"},
        {"one month", true, {{2026, 3, 1}, {2026, 3, 31}}, "März 2026"},
    };
    for (const Fall& f : faelle) {
        c::VorkalkAuswahl w;
        w.beleg = a;
        w.datumFiltern = f.filter;
        w.zeitraum = f.z;
        auto s = session();
        ASSERT_TRUE(c::vorkalkDrucken(*s, w, druck, aus, heute)) << f.was;
        // Both rounds write to the same file, so it has to be read before the next one prints.
        const QString pdf = pdfText(aus.coutfile).simplified();
        for (const char* teil : {"Vorkalkulation", "AG-31", "Schmidt GmbH", f.periode, "80,00"})
            EXPECT_TRUE(pdf.contains(t(teil))) << f.was << ": " << teil << "\n" << pdf.toStdString();
    }
}

TEST_P(Vorkalkulation, ExportsTheActualFigures) {
    const qint64 a = dokument(10, "AG-40", kunde);
    buchung(per, arb, a, position(a, "1", 1), tag, 2);
    c::VorkalkAuswahl w;
    // Naming the document is enough; no list is put into the session first.
    w.beleg = a;
    const QString datei = folder.filePath(t("nachkalk.xlsx"));
    QString fehler;
    auto s = session();
    ASSERT_TRUE(c::vorkalkExportieren(*s, w, datei, fehler, heute)) << fehler.toStdString();
    EXPECT_GT(QFile(datei).size(), 0);
    // The export leaves no `curauf` behind in the session.
    EXPECT_EQ(s->cursor(t("curauf")), nullptr);
    // The folder `fehlt` was never created, so the file cannot be written: the call returns false
    // and puts a message in `fehler`.
    EXPECT_FALSE(c::vorkalkExportieren(*s, w, folder.filePath(t("fehlt/x.xlsx")), fehler, heute));
    EXPECT_FALSE(fehler.isEmpty());
}

// Runs each TEST_P of this suite once per value of `engines()`; without it those bodies would have
// no parameter to run with.
INSTANTIATE_TEST_SUITE_P(Engines, Vorkalkulation, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
