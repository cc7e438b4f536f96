// Documents made from a project through the successor picker and the take-over, and the week
// labels of the header; on both engines.
#include "tests/office/projects/ProjektTenant.h"

#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "frame/rights/Rights.h"
#include "office/projects/ProjektNeuvorgang.h"
#include "office/projects/ProjektSpeichern.h"
#include "output/Druckdefinitionen.h"
#include "sales/documents/editor/Nachfolgerwahl.h"
#include "sales/followup/TakeOver.h"

#include <QFile>

namespace mivo {
namespace {

using test::s;
namespace pj = office::projects;

// Fixture that replaces both dialogs of the flow with lambdas: the picker answers with wahl, and
// the subsystem posueber runs a real TakeOver unless abbrechen is set. A test sets these two
// members, calls neuvorgang or neuvorgangKnopf, then reads gefragt and geoeffnet.
class ProjektVorgang : public test::ProjektTenant {
protected:
    void SetUp() override {
        ProjektTenant::SetUp();
        test::createSchemaTables(*db, {"auftragzusatz", "adtzusatz", "posgruppen", "poszuordnung", "posschritte", "artikel", "journal",
                                       "berechtigungen", "preisklasse_auftrag", "aufgaeb", "versand", "versanddetail", "bestell",
                                       "bestelldetails", "auftragbestell", "buchungen", "zahlungen", "schluesselmarke",
                                       "aenderung_katzuordnung"});
        frame::invalidateRights();
        insert("umsatzsteuer", "ums_nid", {{s("ums_nsatz"), 19}, {s("ums_nart"), 1}, {s("ums_nguel"), s("2000-01-01")}});
        QDir(folder.path()).mkpath(s("menu"));
        QFile f(folder.filePath(s("menu/menubaum.csv")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QString text = s("key;parent;text;icon;pos;nstatus;status2;formular;form2;table;katfield;csystem;filter\n"
                         "VERTRIEB;;Vertrieb;;1;0;;;;;;1111;\n");
        // One menu row per document kind. arg() replaces each %1 of the row at once, so kind 10
        // gives key K10, text "Art 10", pos and nstatus 10, with auftrag as form and table.
        for (int kind : {10, 11, 13, 14})
            text += s("K%1;VERTRIEB;Art %1;;%1;%1;;auftrag;;auftrag;auf_nid;1111;\n").arg(kind);
        f.write(text.toUtf8());
        f.close();
        // The ranges use the same keys as the menu rows. Kind 14 gets the mask 14-####, whose
        // first number is the 14-0001 expected below.
        for (int kind : {10, 11, 13, 14})
            zaehlerBereich(s("K%1").arg(kind), s("%1-####").arg(kind));
        output::setzeStandarddefinitionen({{3, 13, s("Rechnung"), {}, 10, 1, 0}});
        sales::followup::TakeOverDienste d;
        d.gettext = [](int, const QString&, qint64, int, int) { return QString(); };
        d.copycalculation = [](db::DataSession&, qint64, qint64, qint64, qint64, bool) { return 0; };
        sales::followup::setTakeOverDienste(std::move(d));
        // The picker answers from the test; the take-over takes every offered row.
        sales::setNachfolgerwahl([this](db::DataSession&, qint64 quelle, int art) {
            gefragt.emplace_back(quelle, art);
            return wahl;
        });
        // Cancelling is told through labort in the answer, not through the return value, which is
        // true on both paths.
        nav::registerSubsystem(s("posueber"), [this](const QVariantMap& args, QVariantMap& answer) {
            if (abbrechen) {
                answer = {{s("labort"), true}, {s("nauftrag"), -1}};
                return true;
            }
            sales::followup::TakeOver t(*db);
            sales::followup::Aufruf a;
            a.nid = args.value(s("id")).toLongLong();
            a.nstatus = args.value(s("typ")).toInt();
            // A fixed date keeps the result independent of the day the test runs.
            a.ddatum = QDate(2026, 3, 10);
            EXPECT_TRUE(t.starten(a));
            const sales::followup::Ergebnis e = t.ok();
            // A failed ok() answers with document 0, while the cancelled path above answers with
            // -1.
            answer = {{s("nauftrag"), e.ok ? e.nauftrag : 0}, {s("ckey"), e.ckey}, {s("labort"), false}};
            return true;
        });
        nav::registerEntryForm(s("auftrag"), [this](const nav::EntryFormCall& call) {
            geoeffnet << call.args.value(0).toLongLong();
            return true;
        });
    }
    // The picker, subsystem and form lambdas hold this, so they are taken out before the fixture
    // is destroyed. The base goes last, in the reverse order of SetUp.
    void TearDown() override {
        nav::unregisterEntryForm(s("auftrag"));
        nav::registerSubsystem(s("posueber"), {});
        sales::setNachfolgerwahl({});
        sales::followup::setTakeOverDienste({});
        output::setzeStandarddefinitionen({});
        ProjektTenant::TearDown();
    }
    void zaehlerBereich(const QString& key, const QString& maske) {
        db->exec(s("INSERT INTO \"nummern\" (\"num_nid\", \"num_ckey\", \"num_cmaske\", \"num_nvon\", \"num_nbis\", \"num_ntyp\")"
                   " VALUES (?, ?, ?, 1, 9999, 1)"),
                 {db->nextId(s("nummern"), s("num_nid")), key, maske});
    }
    // A saved project with one calculation position.
    std::unique_ptr<pj::Projekt> mitPosition() {
        bereich("P-####", 0);
        const qint64 k = kunde("4711", "KUNDE", {{s("adr_numsart"), 1}});
        auto p = oeffnen(0, k);
        EXPECT_TRUE(p);
        wertSetzen(*p);
        p->auftrag().setValue(s("auf_deing"), QDate(2026, 3, 1));
        // The position refers to its project through adt_naufid, so the project is saved before
        // the row is inserted.
        EXPECT_TRUE(pj::projektSpeichern(*p));
        insert("auftragdetail", "adt_nid", {{s("adt_naufid"), p->nid}, {s("adt_npos"), s("001")}, {s("adt_nmenge"), s("2")},
                                            {s("adt_nvk"), s("10.00")}});
        return p;
    }
    int belege(int art) { return count(s("SELECT COUNT(*) FROM \"auftrag\" WHERE \"auf_nstatus\" = ?"), {art}); }

    // What the picker returns: 0 goes on to the take-over and a new document, the id of a document
    // opens that one, -1 cancels.
    qint64 wahl = 0;
    // Read only inside posueber, so it has an effect only when wahl lets the flow get that far.
    bool abbrechen = false;
    // Source document and wanted kind of each picker call, in call order.
    std::vector<std::pair<qint64, int>> gefragt;
    // Ids handed to the entry form auftrag, which is recorded here instead of being opened.
    QList<qint64> geoeffnet;
};

// wahl stays 0, so both passes create a document. Each must hang below the project through
// auf_nprojekt and auf_ndach, whichever number it carries.
TEST_P(ProjektVorgang, OfferCarriesTheProjectNumberADeliveryNoteItsOwn) {
    auto p = mitPosition();
    ASSERT_TRUE(p);
    const QString projektNr = wert(*p, "auf_cfaufnr");
    struct Fall {
        int art;
        const char* nummer;  // empty: the project's number
    } const faelle[] = {{pj::vorgang::kAngebot, ""}, {pj::vorgang::kLieferschein, "14-0001"}};
    for (const Fall& f : faelle) {
        ASSERT_TRUE(pj::neuvorgangKnopf(*p, f.art)) << f.art << gezeigt().toStdString();
        ASSERT_FALSE(geoeffnet.isEmpty());
        const qint64 beleg = geoeffnet.back();
        EXPECT_EQ(text(beleg, "auf_nstatus"), QString::number(f.art));
        // *f.nummer looks at the first character: an empty literal gives the terminating zero and
        // so selects the project's number.
        EXPECT_EQ(text(beleg, "auf_cfaufnr"), *f.nummer ? s(f.nummer) : projektNr) << f.art;
        EXPECT_EQ(feld(beleg, "auf_nprojekt").toLongLong(), p->nid) << f.art;
        EXPECT_EQ(feld(beleg, "auf_ndach").toLongLong(), p->nid) << f.art;
        // Navigation has moved on to the new document, while the project object has to be back on
        // its own row for the next pass.
        EXPECT_EQ(context->context().nav.akt_nid, beleg);
        EXPECT_EQ(p->auftrag().id(), p->nid) << "the project is current again";
    }
    // One picker call per button press, and the first asked for kind 10 with the project as
    // source.
    EXPECT_EQ(gefragt.size(), 2u);
    EXPECT_EQ(gefragt.front(), std::make_pair(p->nid, 10));
}

TEST_P(ProjektVorgang, ChosenDocumentOpensUnchangedAndCancelMakesNothing) {
    auto p = mitPosition();
    ASSERT_TRUE(p);
    const qint64 vorhanden = insert("auftrag", "auf_nid", {{s("auf_nstatus"), 11}, {s("auf_cfaufnr"), s("A-9")}, {s("auf_ndach"), p->nid}});
    wahl = vorhanden;
    ASSERT_TRUE(pj::neuvorgang(*p, pj::vorgang::kAuftrag));
    EXPECT_EQ(geoeffnet, QList<qint64>{vorhanden});
    // The take-over would have copied the project's one position, so a count of 0 shows that it
    // was not run for an existing document.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"auftragdetail\" WHERE \"adt_naufid\" = ?"), {vorhanden}), 0) << "no positions added";
    // Set to true beforehand, because a flag merely reset to false would otherwise look the same
    // as one restored.
    context->context().nav.lreadonly = true;
    wahl = -1;
    EXPECT_FALSE(pj::neuvorgang(*p, pj::vorgang::kRechnung));
    // With 0 the picker lets the call through, so this time it is the take-over that cancels.
    wahl = 0;
    abbrechen = true;
    EXPECT_FALSE(pj::neuvorgang(*p, pj::vorgang::kRechnung));
    EXPECT_EQ(belege(13), 0);
    // Still the one opening from the chosen document; neither cancelled call reached the form.
    EXPECT_EQ(geoeffnet.size(), 1);
    EXPECT_TRUE(context->context().nav.lreadonly) << "the read-only flag is given back";
    EXPECT_EQ(p->auftrag().id(), p->nid);
}

INSTANTIATE_TEST_SUITE_P(Engines, ProjektVorgang, ::testing::ValuesIn(test::engines()), test::EngineParamName());

// An ISO week belongs to the year of its Thursday. 1 January 2021 is a Friday and still lies in
// week 53 of 2020; 29 December 2025 is the Monday of the week holding 1 January 2026, hence week
// 1. A null date has week number 0.
TEST(Kalenderwoche, IsoWeekWithoutYearAndEmptyDateZero) {
    const struct {
        QDate datum;
        const char* text;
    } faelle[] = {{QDate(2021, 1, 1), "KW 53"}, {QDate(2025, 12, 29), "KW 1"}, {QDate(2026, 3, 2), "KW 10"}, {QDate(), "KW 0"}};
    for (const auto& f : faelle)
        EXPECT_EQ(pj::kalenderwoche(f.datum), s(f.text)) << f.text;
}

}  // namespace
}  // namespace mivo
