// The incoming invoice list: which documents it takes, invoices before credit notes whatever
// the sort, the cost centre's share of a document, the business unit's folders, and the
// printed list.
#include "tests/purchase/lists/ListenTenant.h"

#include "output/PrintContext.h"
#include "purchase/lists/Rechnungseingang.h"
#include "tests/output/RecordingServices.h"
#include "tests/platform/report/ReportTestSupport.h"

#include <QFile>

namespace mivo::test {
namespace {

namespace l = purchase::lists;

class Rechnungseingang : public ListenTenant {
protected:
    // Each row as "caption|number" (and the amounts with `betraege`).
    QStringList liste(const l::RechnungseingangAuswahl& a, bool betraege = false) {
        auto sess = session();
        l::rechnungenSuchen(*sess, a);
        const db::Cursor& c = *sess->cursor(s("currechnung"));
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) {
            QString z = text(c, r, "cart") + u'|' + text(c, r, "erg_crgnr");
            if (betraege)
                for (const char* f : {"erg_nrab", "erg_nrgnetto", "erg_nrgnetto2", "erg_nmwst", "erg_nrgbrutto"})
                    z += u'|' + zahl(c, r, f, 2);
            out << z;
        }
        return out;
    }
};

TEST_P(Rechnungseingang, TakesKindsZeroAndOneUnderEveryFilterCreditNotesLast) {
    eingang("R-3", lieferant, 0, QDate(2026, 3, 20), {{s("erg_dnetto"), QDate(2026, 4, 1)}, {s("erg_dbezahlt"), QDate(2026, 4, 2)}});
    eingang("R-1", zweiter, 0, QDate(2026, 3, 5), {{s("erg_dnetto"), QDate(2026, 4, 20)}});
    eingang("G-1", lieferant, 1, QDate(2026, 2, 1), {{s("erg_dnetto"), QDate(2026, 1, 1)}});
    eingang("R-2", lieferant, 0, QDate(2026, 2, 27), {{s("erg_dnetto"), QDate(2026, 5, 1)}});
    eingang("P-1", lieferant, -10, QDate(2026, 3, 6));  // an unfinished check
    eingang("R-9", lieferant, 0, QDate(2026, 3, 6), {{s("row_deleted"), true}});
    const QString rg = s("Eingangsrechnungen"), gs = s("Eingangsgutschriften");
    l::RechnungseingangAuswahl maerz;
    maerz.datumFiltern = true;
    maerz.zeitraum = {QDate(2026, 3, 5), QDate(2026, 3, 20)};
    l::RechnungseingangAuswahl ohneFilter = maerz;
    ohneFilter.datumFiltern = false;  // the pickers' period does not count then
    l::RechnungseingangAuswahl nord;
    nord.lieferant = lieferant;
    nord.sortierung = 2;
    l::RechnungseingangAuswahl bezahlt, offen, nachLieferant;
    bezahlt.zahlung = 2;
    offen.zahlung = 3;
    nachLieferant.sortierung = 3;
    struct Fall {
        const char* was;
        l::RechnungseingangAuswahl wahl;
        QStringList zeilen;
    } faelle[] = {
        {"by due date", {}, {rg + s("|R-3"), rg + s("|R-1"), rg + s("|R-2"), gs + s("|G-1")}},
        {"period, both ends", maerz, {rg + s("|R-3"), rg + s("|R-1")}},
        {"period not ticked", ohneFilter, {rg + s("|R-3"), rg + s("|R-1"), rg + s("|R-2"), gs + s("|G-1")}},
        {"one supplier by invoice date", nord, {rg + s("|R-2"), rg + s("|R-3"), gs + s("|G-1")}},
        {"paid", bezahlt, {rg + s("|R-3")}},
        {"not paid", offen, {rg + s("|R-1"), rg + s("|R-2"), gs + s("|G-1")}},
        {"by supplier, then number", nachLieferant, {rg + s("|R-1"), rg + s("|R-2"), rg + s("|R-3"), gs + s("|G-1")}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(liste(f.wahl), f.zeilen) << f.was;
    // The caption is padded to 80 characters for the report's group.
    auto sess = session();
    l::rechnungenSuchen(*sess, {});
    const db::Cursor& c = *sess->cursor(s("currechnung"));
    EXPECT_EQ(c.value(0, c.fieldIndex(s("cart"))).toString().size(), 80);
    EXPECT_EQ(c.value(0, c.fieldIndex(s("nart"))).toInt(), 1);
    EXPECT_EQ(text(c, 0, "adr_cdeb"), s("70001"));
}

TEST_P(Rechnungseingang, TheFoldersCostCentreTurnsAmountsIntoItsShare) {
    const qint64 montage = insert("kostst", "kos_nid", {{s("kos_nr"), s(" 4711 ")}, {s("kos_cbez"), s("Montage")}});
    const qint64 ohneNummer = insert("kostst", "kos_nid", {{s("kos_nr"), s("")}});
    const QVariantMap voll{{s("erg_nrab"), s("5.00")},    {s("erg_nrgnetto2"), s("300.00")}, {s("erg_nrgnetto"), s("295.00")},
                           {s("erg_nmwst"), s("56.05")}, {s("erg_nrgbrutto"), s("351.05")}};
    const qint64 a = eingang("R-1", lieferant, 0, QDate(2026, 3, 2), voll);
    eingang("R-2", lieferant, 0, QDate(2026, 3, 3), voll);
    const auto linie = [&](qint64 rg, const char* stelle, const char* menge, const char* preis, qint64 bdt = 0) {
        insert("materf", "maf_nid", {{s("maf_nergid"), rg}, {s("maf_ckostst"), s(stelle)}, {s("maf_nmenge"), s(menge)},
                                     {s("maf_npreis"), s(preis)}, {s("maf_nbdtid"), bdt}});
    };
    linie(a, "4711", "4", "20.00");
    linie(a, "4711 ", "0.5", "40.00");
    linie(a, "0815", "1", "500.00");             // another cost centre
    linie(a, "4711", "1", "999.00", -33);        // a line of an unfinished check
    const QString eigene = s("|5.00|295.00|300.00|56.05|351.05");
    const QString rg = s("Eingangsrechnungen");
    struct Fall {
        const char* was;
        qint64 stelle;
        QStringList zeilen;
    } faelle[] = {
        // R-2 has no line of the cost centre: no share in it, listed with zero amounts.
        {"share at 19 %, no discount", montage, {rg + s("|R-1|0.00|100.00|100.00|19.00|119.00"), rg + s("|R-2|0.00|0.00|0.00|0.00|0.00")}},
        {"no cost centre", 0, {rg + s("|R-1") + eigene, rg + s("|R-2") + eigene}},
        {"a cost centre without number", ohneNummer, {rg + s("|R-1") + eigene, rg + s("|R-2") + eigene}},
    };
    for (const Fall& f : faelle) {
        l::RechnungseingangAuswahl w;
        w.kostenstelle = f.stelle;
        EXPECT_EQ(liste(w, true), f.zeilen) << f.was;
    }
}

TEST_P(Rechnungseingang, ABusinessUnitListsADocumentOncePerFolderBeginningWithTheText) {
    const qint64 nord = insert("werk", "wer_nid", {{s("wer_ckbez"), s("Nord")}});
    const qint64 sued = insert("werk", "wer_nid", {{s("wer_ckbez"), s("Süd")}});
    const qint64 halle1 = ordner("Halle 1", 32, nord), halle2 = ordner("Halle 2", 32, nord), buero = ordner("Büro", 32, nord);
    const qint64 fremd = ordner("Halle 1", 32, sued);
    const qint64 r1 = eingang("R-1", lieferant, 0, QDate(2026, 3, 2));
    const qint64 r2 = eingang("R-2", lieferant, 0, QDate(2026, 3, 3));
    const qint64 g1 = eingang("G-1", lieferant, 1, QDate(2026, 3, 1));
    ablegen(r1, halle1, 32);
    ablegen(r1, halle2, 32);
    ablegen(r2, buero, 32);
    ablegen(g1, halle2, 32);
    ablegen(eingang("R-3", lieferant, 0, QDate(2026, 3, 4)), fremd, 32);
    ablegen(eingang("R-4", lieferant, 0, QDate(2026, 3, 5)), halle1, 12);  // filed under another type
    l::RechnungseingangAuswahl alle;
    alle.bereich = nord;
    l::RechnungseingangAuswahl hallen = alle;
    hallen.ordnertext = s("Halle ");
    EXPECT_EQ(liste(alle), (QStringList{s("Eingangsrechnungen Büro|R-2"), s("Eingangsrechnungen Halle 1|R-1"), s("Eingangsrechnungen Halle 2|R-1"),
                                        s("Eingangsgutschriften Halle 2|G-1")}));
    EXPECT_EQ(liste(hallen), (QStringList{s("Eingangsrechnungen Halle 1|R-1"), s("Eingangsrechnungen Halle 2|R-1"),
                                          s("Eingangsgutschriften Halle 2|G-1")}));
    auto sess = session();
    l::rechnungenSuchen(*sess, hallen);
    const db::Cursor& c = *sess->cursor(s("currechnung"));
    EXPECT_EQ(c.value(0, c.fieldIndex(s("kat_nwerid"))).toInt(), nord);
}

TEST_P(Rechnungseingang, PrintsTheListWithItsValuesAlsoEmpty) {
    insert("werk", "wer_nid", {{s("wer_ckbez"), s("Nord")}});
    const qint64 konto = insert("konten", "kon_nid", {{s("kon_ckonto"), s("3400")}});
    eingang("RE-7781", lieferant, 0, QDate(2026, 3, 2),
            {{s("erg_nkonid"), konto}, {s("erg_nrgnetto"), s("100.00")}, {s("erg_nmwst"), s("19.00")}, {s("erg_nrgbrutto"), s("119.00")},
             {s("erg_mbem"), s("Skonto nicht gezogen")}});
    eingang("GS-12", lieferant, 1, QDate(2026, 3, 9), {{s("erg_nrgnetto"), s("-10.00")}, {s("erg_nmwst"), s("-1.90")}, {s("erg_nrgbrutto"), s("-11.90")}});
    output::PrintContext druck;
    druck.programFolder = s(MIVO_SOURCE_ROOT);
    output::ReportArgs aus;
    aus.nformat = 1;
    aus.noutput = 4;
    aus.coutfile = folder.filePath(s("re.pdf"));
    l::RechnungseingangAuswahl w;
    w.datumFiltern = true;
    w.zeitraum = {QDate(2026, 3, 1), QDate(2026, 3, 31)};
    w.bemerkungen = true;
    w.bereich = 0;
    auto sess = session();
    ASSERT_TRUE(l::rechnungenDrucken(*sess, w, druck, aus));
    // A copy of the printed list for a look at it when MIVO_RECHNUNGSEINGANG_PDF names a file.
    if (const QString ziel = qEnvironmentVariable("MIVO_RECHNUNGSEINGANG_PDF"); !ziel.isEmpty() && GetParam() == db::Engine::SQLite)
        QFile::copy(aus.coutfile, ziel);
    const QString text = pdfText(aus.coutfile).simplified();
    for (const char* teil : {"Rechnungseingang", "Zeitraum 01.03.2026 bis 31.03.2026", "Eingangsrechnungen", "Eingangsgutschriften",
                             "RE-7781", "GS-12", "Stahl Nord", "70001", "3400", "100,00", "19,00", "119,00", "-11,90",
                             "Skonto nicht gezogen", "107,10"})
        EXPECT_TRUE(text.contains(s(teil))) << teil << "\n" << text.toStdString();
    EXPECT_LT(text.indexOf(s("RE-7781")), text.indexOf(s("GS-12")));

    // Nothing matching: the report still runs, with no rows.
    RecordingOutputs outputs;
    w.zeitraum = {QDate(2025, 1, 1), QDate(2025, 1, 31)};
    ASSERT_TRUE(l::rechnungenDrucken(*sess, w, druck, {}));
    EXPECT_EQ(sess->cursor(s("currechnung"))->rowCount(), 0);
    EXPECT_TRUE(messages.shown().empty());
}

INSTANTIATE_TEST_SUITE_P(Engines, Rechnungseingang, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
