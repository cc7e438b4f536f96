#include "tests/sales/shipping/VersandTenant.h"

#include "articles/Abmessungen.h"
#include "frame/core/GlobalSettings.h"
#include "frame/procs/OrderBom.h"
#include "output/PrintContext.h"
#include "sales/shipping/Packzettel.h"
#include "tests/output/RecordingServices.h"
#include "tests/platform/report/ReportTestSupport.h"

#include <map>

namespace mivo::test {
namespace {

namespace pz = sales::packzettel;
using frame::OrderBomLine;

db::Decimal d(const char* text) { return *db::Decimal::parse(QString::fromUtf8(text)); }

// The order bill of material as the fixture hands it out: per position, its lines with and
// without the explosion of assemblies; the calls are recorded.
struct Stuecklisten {
    struct Satz {
        std::vector<OrderBomLine> aufgeloest, oben;
    };
    std::map<qint64, Satz> je;
    std::vector<std::pair<qint64, bool>> aufrufe;

    Stuecklisten() {
        frame::setOrderBom([this](db::DataSession&, qint64 adtid, const db::Decimal& menge, bool ohne) {
            aufrufe.emplace_back(adtid, ohne);
            std::vector<OrderBomLine> linien = ohne ? je[adtid].oben : je[adtid].aufgeloest;
            for (OrderBomLine& l : linien)
                l.nmenge2 = menge;
            return linien;
        });
    }
    ~Stuecklisten() { frame::setOrderBom({}); }
};

OrderBomLine linie(qint64 id, qint64 eltern, qint64 artikel, const char* text, const char* menge) {
    OrderBomLine l;
    l.stu_nid = id;
    l.stu_nstuid2 = eltern;
    l.stu_nuartid = artikel;
    l.stu_cartbez = QString::fromUtf8(text);
    l.stu_nmenge = d(menge);
    return l;
}

class PackzettelTest : public VersandTenant {
protected:
    void SetUp() override {
        VersandTenant::SetUp();
        frame::saveglobsetting(s("Baugruppen in Packzettel"), s("0"));
        frame::saveglobsetting(s("Keine Stücklistenteile auf Packzettel"), s("0"));
        schraube = artikel("SCH-M8", {{s("art_cname"), s("Schraube M8")}, {s("art_neinid2"), stueck}, {s("art_cdin"), s("DIN 933")}});
        platte = artikel("PL-10", {{s("art_cname"), s("Platte 10 mm")}, {s("art_neinid2"), stueck}});
        rahmen = artikel("RA-1", {{s("art_cname"), s("Rahmen geschweißt")}, {s("art_neinid2"), stueck}});
        auf = auftrag(spedition, {{s("auf_cfaufnr"), s("A-4711")}, {s("auf_dldate"), QDate(2026, 2, 2)}});
    }

public:
    // A position of 2 pieces whose calculation holds 3 screws and an assembly of 2 plates.
    qint64 rahmenPosition(qint64 beleg, QVariantMap v = {}) {
        v.insert(s("adt_npos"), v.value(s("adt_npos"), s("1")));
        v.insert(s("adt_mpos"), s("Rahmen komplett"));
        v.insert(s("adt_nartid2"), rahmen);
        v.insert(s("adt_neinid"), stueck);
        const qint64 p = position(beleg, "100", "2", v);
        bom.je[p] = {{linie(1, 0, schraube, "", "3"), linie(2, 0, rahmen, "", "1"), linie(3, 2, platte, "", "2")},
                     {linie(1, 0, schraube, "", "3"), linie(2, 0, rahmen, "", "1")}};
        return p;
    }
    // "text|article number|unit|quantity" per printed line.
    QStringList gedruckt(const pz::Einstellungen& e, qint64 beleg = 0) {
        const auto rows = pz::zeilen(*db, beleg ? beleg : auf, e);
        if (!rows)
            return {s("<nichts>")};
        QStringList out;
        const auto spalte = [&](const char* name) { return int(rows->columns().indexOf(s(name))); };
        for (int r = 0; r < rows->count(); ++r) {
            const auto& row = rows->row(r);
            out << s("%1|%2|%3|%4")
                       .arg(row[std::size_t(spalte("bezeichnung_kurz"))].asText().trimmed(),
                            row[std::size_t(spalte("art_nnr"))].asText().trimmed(), row[std::size_t(spalte("einheit"))].asText(),
                            row[std::size_t(spalte("menge"))].asDecimal().normalized().toString());
        }
        return out;
    }

    Stuecklisten bom;
    qint64 schraube = 0, platte = 0, rahmen = 0, auf = 0;
};

// The settings decide what a position packs: its exploded bill of material (the assembly itself
// gone), its top-level lines, or the position alone.
TEST_P(PackzettelTest, SettingsDecideTheLines) {
    const qint64 p = rahmenPosition(auf);
    struct Fall {
        const char* name;
        pz::Einstellungen e;
        QStringList zeilen;
        bool ohneAufloesung;
    };
    for (const Fall& f : {Fall{"exploded", {false, false}, {s("Platte 10 mm|PL-10|Stk|4"), s("Schraube M8|SCH-M8|Stk|6")}, false},
                          Fall{"assemblies as lines", {true, false}, {s("Rahmen geschweißt|RA-1|Stk|2"), s("Schraube M8|SCH-M8|Stk|6")}, true},
                          Fall{"no bill of material", {false, true}, {s("Rahmen komplett|RA-1|Stk|2")}, false}}) {
        SCOPED_TRACE(f.name);
        bom.aufrufe.clear();
        EXPECT_EQ(gedruckt(f.e), f.zeilen);
        if (f.e.keineStueckliste)
            EXPECT_TRUE(bom.aufrufe.empty());
        else
            EXPECT_EQ(bom.aufrufe, (std::vector<std::pair<qint64, bool>>{{p, f.ohneAufloesung}}));
    }
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(u'\n').toStdString();
}

// Equal lines of different positions merge; a position without usable lines packs itself (with
// its article's name when its text is empty); a line with quantity 0 goes; a position taken
// from an order position packs the order position's bill of material.
TEST_P(PackzettelTest, MergedLinesAndPositionsWithoutBillOfMaterial) {
    rahmenPosition(auf, {{s("adt_npos"), s("1")}});
    const qint64 zweite = position(auf, "10", "4", {{s("adt_npos"), s("2")}, {s("adt_nartid2"), schraube}});
    bom.je[zweite] = {{linie(9, 0, schraube, "", "1"), linie(10, 0, 0, "Beipack", "0")}, {}};
    const qint64 ohneArtikel = position(auf, "5", "3", {{s("adt_npos"), s("3")}, {s("adt_mpos"), s("Montageanleitung")}});
    bom.je[ohneArtikel] = {};
    const qint64 leer = position(auf, "5", "1", {{s("adt_npos"), s("4")}, {s("adt_nartid2"), platte}, {s("adt_neinid"), stueck}});
    bom.je[leer] = {{linie(0, 0, 0, "  ", "1")}, {}};  // no article, no text: not usable

    EXPECT_EQ(gedruckt({}), (QStringList{s("Montageanleitung|||3"), s("Platte 10 mm|PL-10|Stk|5"), s("Schraube M8|SCH-M8|Stk|10")}));

    const qint64 lieferschein = dokument(sales::belegart::kLieferschein, {{s("auf_cfaufnr"), s("L-1")}});
    const qint64 auftragsposition = rahmenPosition(dokument(sales::belegart::kAuftrag));
    position(lieferschein, "100", "1", {{s("adt_nadtid2"), auftragsposition}, {s("adt_mpos"), s("Rahmen")}});
    bom.aufrufe.clear();
    EXPECT_EQ(gedruckt({}, lieferschein), (QStringList{s("Platte 10 mm|PL-10|Stk|2"), s("Schraube M8|SCH-M8|Stk|3")}));
    ASSERT_EQ(bom.aufrufe.size(), 1u);
    EXPECT_EQ(bom.aufrufe.front().first, auftragsposition);
}

// The header columns, the line's dimension text cut to 30 characters and its delivery date
// falling back to the document's.
TEST_P(PackzettelTest, HeaderDimensionsAndDates) {
    const qint64 adr = adresse("BEARB", {{s("adr_cname"), s("Schulz")}, {s("adr_cvname"), s("Anna")}, {s("adr_ctel1"), s("030 55")}});
    db->exec(s("UPDATE \"person\" SET \"per_nadrid\" = ?, \"per_cnachname\" = ? WHERE \"per_nid\" = ?"), {adr, s("Schulz"), kUser});
    db->exec(s("UPDATE \"auftrag\" SET \"auf_nbearb\" = ?, \"auf_ckonr\" = ? WHERE \"auf_nid\" = ?"), {kUser, s("B-77"), auf});
    position(auf, "10", "1", {{s("adt_mpos"), s("Blech")}, {s("adt_nbreit"), 200}, {s("adt_nhoch"), 1000}, {s("adt_ndick"), 3}});
    const auto rows = pz::zeilen(*db, auf, {false, true});
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->count(), 1);
    const auto wert = [&](const char* name) { return rows->row(0)[std::size_t(rows->columns().indexOf(s(name)))]; };
    EXPECT_EQ(wert("auf_cfaufnr").asText().trimmed(), s("A-4711"));
    EXPECT_EQ(wert("auf_ckonr").asText().trimmed(), s("B-77"));
    EXPECT_EQ(wert("adr_ckdnr").asText().trimmed(), s("10001"));
    EXPECT_EQ(wert("per_cnachname").asText().trimmed(), s("Schulz"));
    EXPECT_EQ(wert("a1_adr_cvname").asText().trimmed(), s("Anna"));
    EXPECT_EQ(wert("a1_adr_ctel1").asText().trimmed(), s("030 55"));
    EXPECT_EQ(wert("a2_adr_cname").asText().trimmed(), QString()) << "no second clerk";
    EXPECT_EQ(wert("abmessungen").asText(), articles::abmessungen2(db::Decimal(200), db::Decimal(1000), db::Decimal(3)).left(30));
    EXPECT_FALSE(wert("abmessungen").asText().isEmpty());
    EXPECT_EQ(wert("liefertermin").asDate(), QDate(2026, 2, 2));
    EXPECT_EQ(wert("pos").asDecimal().toString(), s("1"));
}

// Nothing to print: a missing document or one without positions says "Keine Daten"; a bill of
// material nobody provides is named, and nothing is printed.
TEST_P(PackzettelTest, NothingToPrint) {
    RecordingOutputs outputs;
    output::PrintContext context;
    context.programFolder = frame::appContext().paths.cdefpath;
    const qint64 ohnePositionen = auftrag(spedition);
    for (qint64 id : {ohnePositionen, qint64(98765), qint64(0)}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(pz::packzettel(*db, id, context));
        ASSERT_FALSE(messages.shown().empty());
        EXPECT_EQ(messages.shown().back().text, s("Keine Daten"));
        EXPECT_EQ(messages.shown().back().title, s("Tessavorn"));
    }
    rahmenPosition(auf);
    frame::setOrderBom({});
    EXPECT_FALSE(pz::packzettel(*db, auf, context));
    EXPECT_EQ(messages.shown().back().text, s("Stückliste nicht verfügbar"));
    EXPECT_TRUE(outputs.previews.empty());
}

// The slip as a PDF: header and merged lines with their quantities.
TEST_P(PackzettelTest, PrintsThePdf) {
    rahmenPosition(auf);
    RecordingOutputs outputs;
    output::PrintContext context;
    context.programFolder = s(MIVO_SOURCE_ROOT);
    output::ReportArgs pdf;
    pdf.nformat = 1;
    pdf.noutput = 4;
    pdf.coutfile = folder.filePath(s("packzettel.pdf"));
    ASSERT_TRUE(pz::packzettel(*db, auf, context, pdf));
    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(u'\n').toStdString();
    const QString text = pdfText(pdf.coutfile).simplified();
    for (const char* teil : {"Packzettel", "A-4711", "10001", "14467 Potsdam", "4,000 Stk PL-10 Platte 10 mm",
                             "6,000 Stk SCH-M8 Schraube M8", "DIN 933", "02.02.2026", "2 Zeilen"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(teil))) << teil << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(s("Rahmen geschweißt"))) << "the exploded assembly itself is not packed";
}

INSTANTIATE_TEST_SUITE_P(Engines, PackzettelTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
