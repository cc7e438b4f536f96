// The commands of the labour-leasing form without widgets: the block guard, the worker editor's
// access by the record lock, deleting workers with their surcharges, the invoice and the scan
// target.
#include "tests/sales/leasing/LeasingTenant.h"

#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "sales/leasing/Leihbefehle.h"
#include "sales/leasing/Leihscan.h"

#include <functional>

namespace mivo::test {
namespace {

using sales::SalesDocument;
using sales::leasing::LeihUmgebung;

class Leihbefehle : public LeasingTenant {
protected:
    void SetUp() override {
        LeasingTenant::SetUp();
        // The worker editor and the time recording are neighbours: these stand-ins record how
        // the commands call them.
        nav::registerEntryForm(s("pos_aül"), [this](const nav::EntryFormCall& c) {
            editor.push_back(c);
            return true;
        });
        nav::registerEntryForm(s("zeiterfassung"), [this](const nav::EntryFormCall& c) {
            zeiten.push_back(c);
            return true;
        });
    }
    void TearDown() override {
        nav::unregisterEntryForm(s("pos_aül"));
        nav::unregisterEntryForm(s("zeiterfassung"));
        nav::registerSubsystem(s("leiharbeit_rechnung"), {});
        LeasingTenant::TearDown();
    }

public:
    std::unique_ptr<SalesDocument> geoeffnet(qint64 id) {
        auto doc = std::make_unique<SalesDocument>(*db);
        EXPECT_EQ(sales::leasing::leihOeffnen(*doc, *sales::leasing::leihAufruf({id})), sales::BelegOeffnung::Offen);
        return doc;
    }
    LeihUmgebung umgebung() {
        LeihUmgebung u;
        u.speichern = [this] {
            ++gespeichert;
            return true;
        };
        return u;
    }
    std::vector<nav::EntryFormCall> editor, zeiten;
    int gespeichert = 0;
};

TEST_P(Leihbefehle, SettledOrLockedDocumentRefusesTheWorkerCommandsAndTimeRecording) {
    struct Fall {
        const char* name;
        QVariantMap marken;
        const char* meldung;  // nullptr: the command runs
    };
    const Fall faelle[] = {{"settled", {{s("auf_lber"), true}}, "Vorgang ist bereits abgeschlossen"},
                           {"locked", {{s("auf_lsperre"), true}}, "Vorgang ist gesperrt"},
                           {"open", {}, nullptr}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 auf = leih("L-0001", f.marken);
        const qint64 w = werker(auf, "Anton Berg");
        auto doc = geoeffnet(auf);
        editor.clear();
        zeiten.clear();
        frame::ScriptedMessageService m;
        int gestrichen = 0;
        LeihUmgebung u = umgebung();
        u.liste = [&](db::DataSession&, const QString&) {
            ++gestrichen;
            return true;  // cancelled
        };
        const bool neu = sales::leasing::neuePosition(*doc, u);
        const bool kopie = sales::leasing::kopieren(*doc, u, w);
        sales::leasing::loeschen(*doc, u, w);
        const bool zeit = sales::leasing::zeiterfassung(*doc, u);
        if (f.meldung) {
            EXPECT_FALSE(neu || kopie || zeit);
            EXPECT_EQ(m.shownTexts().count(s(f.meldung)), 4);
            EXPECT_TRUE(editor.empty());
            EXPECT_TRUE(zeiten.empty());
            EXPECT_EQ(gestrichen, 0);
        } else {
            EXPECT_TRUE(neu && kopie && zeit);
            ASSERT_EQ(editor.size(), 2u);
            EXPECT_EQ(editor[0].args, (QVariantList{0, auf}));
            EXPECT_EQ(editor[1].args, (QVariantList{0, auf, w}));
            EXPECT_FALSE(editor[0].readOnly);
            ASSERT_EQ(zeiten.size(), 1u);
            EXPECT_EQ(zeiten[0].args, QVariantList{auf});
            EXPECT_EQ(gestrichen, 1);
        }
        db->exec(s("DELETE FROM auftrag"));
    }
}

TEST_P(Leihbefehle, CopyWithoutSelectedWorkerSaysSo) {
    auto doc = geoeffnet(leih("L-0001"));
    frame::ScriptedMessageService m;
    EXPECT_FALSE(sales::leasing::kopieren(*doc, umgebung(), 0));
    EXPECT_TRUE(m.shownTexts().contains(s("Bitte wählen Sie eine Position zum Kopieren")));
    EXPECT_TRUE(editor.empty());
    EXPECT_EQ(gespeichert, 0);
}

// Another user holds the document: the worker editor opens with the lock or read-only by the
// user's choice at the lock dialog, never as if nothing were held.
TEST_P(Leihbefehle, WorkerEditorOpensOnlyWithTheLockOrReadOnly) {
    struct Fall {
        const char* name;
        bool formHaelt;
        bool offen, lesend, gesperrt;  // the lock dialog's answer
        size_t geoeffnet;
        bool editorLesend;
        int freigaben;
    };
    const Fall faelle[] = {
        {"the form holds the lock", true, false, false, false, 1, false, 0},
        {"lock taken at the dialog", false, true, false, true, 1, false, 1},
        {"read-only chosen", false, true, true, false, 1, true, 0},
        {"given up", false, false, false, false, 0, false, 0},
    };
    const qint64 auf = leih("L-0001");
    auto doc = geoeffnet(auf);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        editor.clear();
        int dialoge = 0, freigaben = 0;
        LeihUmgebung u = umgebung();
        u.haeltSperre = [&] { return f.formHaelt; };
        u.sperren = [&] {
            ++dialoge;
            frame::SperrenResult r;
            r.open = f.offen;
            r.readOnly = f.lesend;
            r.locked = f.gesperrt;
            return r;
        };
        u.freigeben = [&] { ++freigaben; };
        sales::leasing::neuePosition(*doc, u);
        EXPECT_EQ(dialoge, f.formHaelt ? 0 : 1);
        ASSERT_EQ(editor.size(), f.geoeffnet);
        if (f.geoeffnet) {
            EXPECT_EQ(editor[0].readOnly, f.editorLesend);
        }
        EXPECT_EQ(freigaben, f.freigaben);
    }
}

TEST_P(Leihbefehle, DeletingAWorkerRemovesItsSurchargeRowsOnly) {
    const qint64 auf = leih("L-0001");
    const qint64 anton = werker(auf, "Anton Berg");
    const qint64 carla = werker(auf, "Carla Dorn");
    const qint64 fremd = werker(leih("L-0002"), "Emil Falk");
    for (const qint64 w : {anton, anton, carla, fremd})
        zuschlag(w, 1, "25");
    auto doc = geoeffnet(auf);
    QStringList angeboten;
    LeihUmgebung u = umgebung();
    u.liste = [&](db::DataSession& session, const QString& caption) {
        EXPECT_EQ(caption, s("Löschen"));
        db::Cursor* c = session.cursor(s("curloeschen"));
        for (bool ok = c->first(); ok; ok = c->next())
            angeboten << c->value(s("werker")).toString() + (c->value(s("auswahl")).toBool() ? s("*") : QString());
        return false;  // confirmed with the selected worker ticked
    };
    EXPECT_EQ(sales::leasing::loeschen(*doc, u, anton), 1);
    EXPECT_EQ(angeboten, (QStringList{s("Anton Berg*"), s("Carla Dorn")}));
    EXPECT_EQ(lebende("auftragdetail2", "adt_nid", anton), 0);
    EXPECT_EQ(lebende("stundenzuschläge", "std_nadtid", anton), 0);
    EXPECT_EQ(lebende("auftragdetail2", "adt_nid", carla), 1);
    EXPECT_EQ(lebende("stundenzuschläge", "std_nadtid", carla), 1);
    EXPECT_EQ(lebende("stundenzuschläge", "std_nadtid", fremd), 1);
    // Deleted through the pipeline: marked with the deletion stamp, not gone.
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM \"stundenzuschläge\" WHERE std_nadtid = ?"), {anton}), 2);
}

TEST_P(Leihbefehle, InvoiceOpensWhatTheInvoiceSubsystemGives) {
    const qint64 auf = leih("L-0001");
    const qint64 rechnung = dokument(13, {{s("auf_cfaufnr"), s("R-1")}, {s("auf_laül"), true}, {s("auf_ndach"), auf}});
    QVariantList aufrufe;
    nav::registerSubsystem(s("leiharbeit_rechnung"), [&](const QVariantMap& args, QVariantMap& answer) {
        aufrufe << args.value(s("id"));
        answer = {{s("nauftrag"), rechnung}};
        return true;
    });
    {
        SCOPED_TRACE("without workers");
        auto doc = geoeffnet(auf);
        frame::ScriptedMessageService m;
        EXPECT_FALSE(sales::leasing::rechnung(*doc, umgebung()));
        EXPECT_TRUE(m.shownTexts().contains(s("Keine Positionen")));
        EXPECT_TRUE(aufrufe.isEmpty());
    }
    {
        SCOPED_TRACE("with a worker");
        werker(auf, "Anton Berg");
        auto doc = geoeffnet(auf);
        EXPECT_TRUE(sales::leasing::rechnung(*doc, umgebung()));
        EXPECT_EQ(aufrufe, QVariantList{auf});
        EXPECT_EQ(gespeichert, 2);
    }
    {
        SCOPED_TRACE("nothing made");
        nav::registerSubsystem(s("leiharbeit_rechnung"), [&](const QVariantMap&, QVariantMap& answer) {
            answer = {{s("nauftrag"), 0}, {s("labort"), true}};
            return true;
        });
        auto doc = geoeffnet(auf);
        EXPECT_FALSE(sales::leasing::rechnung(*doc, umgebung()));
    }
}

TEST_P(Leihbefehle, ReleaseMarkJournalIsStoredAtOnce) {
    const qint64 auf = leih("L-0001");
    auto doc = geoeffnet(auf);
    EXPECT_EQ(sales::leasing::freigabeTooltip(*doc), QString());
    sales::leasing::freigabeJournal(*doc);
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM journal WHERE jou_naufid = ? AND jou_nstatus = 5"), {auf}), 1);
    EXPECT_TRUE(sales::leasing::freigabeTooltip(*doc).contains(s("Meyer")));
}

TEST(Leihscan, ScanNameBecomesATiffFileInTheFolder) {
    struct Fall {
        const char* eingabe;
        const char* datei;
    };
    const Fall faelle[] = {{"Scan vom 29.12.2026 10:11:12", "Scan vom 29.12.2026 10_11_12.tif"},
                           {"Bericht; Teil 1", "Bericht Teil 1.tif"},
                           {" a/b?c ", "a_b_c.tif"},
                           {"Plan<1>|2", "Plan12.tif"}};
    for (const Fall& f : faelle)
        EXPECT_EQ(sales::leasing::scanZiel(s("/srv/ordner/L-0001"), s(f.eingabe)), s("/srv/ordner/L-0001/") + s(f.datei)) << f.eingabe;
}

INSTANTIATE_TEST_SUITE_P(Engines, Leihbefehle, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
