#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/rights/Rights.h"
#include "sales/documents/editor/Projektfamilie.h"
#include "tests/sales/documents/BelegTenant.h"
#include "navigator/services/StartForm.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace mivo::test {
namespace {

// A project: an offer with positions 1, 1.1 and 1.1.2, the order made from it, the invoice
// of the order (whose position also names the order's position back, a cycle), a project and
// a recurring-invoice template linked to the order, a supplementary offer hanging on the order
// by auf_ndach with a delivery note of its own, and a document outside it all.
class ProjektmonitorTest : public BelegTenant {
protected:
    // The base class goes first, since the inserts below need its database. The documents are
    // created in the order of their links: a row can name another one only after that row has its
    // id.
    void SetUp() override {
        BelegTenant::SetUp();
        frame::appContext().paths.cdefpath = folder.path();
        QDir(folder.path()).mkpath(s("menu"));
        QFile f(folder.filePath(s("menu/menubaum.csv")));
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // The nstatus column ties a menu key to a document kind: 11 to K11 and 10 to K10. A
        // document that lies in no folder is checked against the key of its kind, so the test of
        // the rights depends on these keys.
        f.write("key;parent;text;icon;pos;nstatus;status2;formular;form2;table;katfield;csystem;filter\n"
                "VERTRIEB;;Vertrieb;;1;0;;;;;;1111;\n"
                "K11;VERTRIEB;Auftraege;;2;11;;auftrag;;auftrag;auf_nid;1111;\n"
                "K10;VERTRIEB;Angebote;;3;10;;auftrag;;auftrag;auf_nid;1111;\n");
        f.close();

        // The revision 2 and the supplement number 3 from auftragzusatz are both part of the node
        // text: "AN-100/2 (NA3)".
        angebot = beleg(10, {{s("auf_cfaufnr"), s("AN-100")}, {s("auf_nrev"), 2}});
        insert("auftragzusatz", "afz_nid", {{s("afz_naufid"), angebot}, {s("afz_nna"), 3}});
        const qint64 a1 = pos(angebot, "1", "Gestell");
        pos(angebot, "1.1", "Rahmen");
        pos(angebot, "1.1.2", "Schraube");
        auftrag = beleg(11, {{s("auf_cfaufnr"), s("AU-200")}, {s("auf_ndach"), angebot}});
        auftragPos = pos(auftrag, "1", "Gestell", {{s("adt_nadtid1"), a1}});
        rechnung = beleg(13, {{s("auf_cfaufnr"), s("RE-300")}, {s("auf_ndach"), auftrag}});
        const qint64 r1 = pos(rechnung, "1", "Gestell", {{s("adt_nadtid3"), auftragPos}});
        // The link back to the invoice needs the invoice position's id, hence the later UPDATE. It
        // closes a cycle between the two positions that a search following links must stop on.
        db->exec(s("UPDATE \"auftragdetail\" SET \"adt_nadtid4\" = ? WHERE \"adt_nid\" = ?"), {r1, auftragPos});
        // The project and the template are linked through different adt_nadtid columns. Their
        // kinds have no heading in the tree, so they do not show there, yet they count as members
        // of the position family.
        pos(beleg(777, {{s("auf_cfaufnr"), s("PR-1")}}), "1", "Projekt", {{s("adt_nadtid6"), auftragPos}});
        pos(beleg(53, {{s("auf_cfaufnr"), s("VO-1")}}), "1", "Vorlage", {{s("adt_nadtid2"), auftragPos}});
        // Joined to the order by auf_ndach alone, with no position link. This offer and its
        // delivery note are therefore what tells the whole project apart from the position family.
        nachtrag = beleg(10, {{s("auf_cfaufnr"), s("AN-101")}, {s("auf_ndach"), auftrag}});
        insert("auftragzusatz", "afz_nid", {{s("afz_naufid"), nachtrag}, {s("afz_nna"), 1}});
        const qint64 n1 = pos(nachtrag, "1", "Zusatzblech");
        pos(beleg(14, {{s("auf_cfaufnr"), s("LS-9")}}), "1", "Zusatzblech", {{s("adt_nadtid2"), n1}});
        fremd = beleg(11, {{s("auf_cfaufnr"), s("AU-999")}});
        pos(fremd, "1", "Fremd");
    }
    // The registered handlers refer to a list that is local to one test. They must not stay
    // registered after it, or a later call would write to a list that no longer exists.
    void TearDown() override {
        nav::unregisterEntryForm(s("auftrag"));
        nav::unregisterEntryForm(s("position"));
        BelegTenant::TearDown();
    }

public:
    // Quantity and price are fixed at 1 because no test here looks at amounts. nr and text are
    // inserted last and replace entries of the same name in v.
    qint64 pos(qint64 auf, const char* nr, const char* text, QVariantMap v = {}) {
        v.insert(s("adt_npos"), s(nr));
        v.insert(s("adt_cprodukt"), s(text));
        return position(auf, "1", "1", v);
    }
    // The tree as "level text" lines, "*" for the own document's nodes.
    QStringList baum(qint64 fuer) {
        QStringList out;
        for (const sales::ProjektKnoten& k : sales::projektbaum(*db, fuer))
            out << QStringLiteral("%1 %2%3").arg(k.ebene).arg(k.text, k.eigen ? s(" *") : QString());
        return out;
    }
    // The inserted row takes the right away from the user for this key. Without the invalidation,
    // rights read earlier could still be in use and the row would have no effect.
    void verweigern(const char* key, int recht) {
        insert("berechtigungen", "ber_nid", {{s("ber_cobjkey"), s(key)}, {s("ber_nuser"), kUser}, {s("ber_nrecht"), recht}});
        frame::invalidateRights();
    }

    qint64 angebot = 0, auftrag = 0, auftragPos = 0, rechnung = 0, nachtrag = 0, fremd = 0;
};

// The kind headings stand at level 0 and appear even when empty, as "Anfragen" does. Documents
// follow at level 2 and positions from level 3, one deeper per dot: "1.1.2" is at 3 + 2 = 5. PR-1
// and VO-1 are missing because their kinds have no heading, AU-999 because nothing links it.
TEST_P(ProjektmonitorTest, TreeShowsTheKindsInOrderWithTheProjectsDocumentsAndPositions) {
    const QStringList erwartet = {
        s("0 Anfragen"),
        s("0 Angebote"),
        s("2 AN-100/2 (NA3)"),
        s("3 1 Gestell"),
        s("4 1.1 Rahmen"),
        s("5 1.1.2 Schraube"),
        s("2 AN-101 (NA1)"),
        s("3 1 Zusatzblech"),
        s("0 Aufträge"),
        s("2 AU-200 *"),
        s("3 1 Gestell *"),
        s("0 Lieferschein"),
        s("2 LS-9"),
        s("3 1 Zusatzblech"),
        s("0 Rechnungen"),
        s("2 RE-300"),
        s("3 1 Gestell"),
        s("0 Gutschriften"),
        s("0 Packzettel"),
    };
    EXPECT_EQ(baum(auftrag), erwartet);

    // Node data: documents by their id, positions by minus theirs, each with its document's kind.
    const std::vector<sales::ProjektKnoten> knoten = sales::projektbaum(*db, auftrag);
    const auto au = std::find_if(knoten.begin(), knoten.end(), [](const auto& k) { return k.text == u"AU-200"; });
    ASSERT_NE(au, knoten.end());
    EXPECT_EQ(au->daten, auftrag);
    EXPECT_EQ(au->art, 11);
    // Relies on the tree order: the node right after a document is its first position.
    EXPECT_EQ((au + 1)->daten, -auftragPos);
    EXPECT_EQ((au + 1)->art, 11);
    EXPECT_EQ(knoten.front().daten, 0);

    // Seen from the invoice the same project shows; the unrelated order never does.
    EXPECT_EQ(baum(rechnung).filter(s("AU-")), QStringList{s("2 AU-200")});
    // For id 0 even the headings are left out.
    EXPECT_TRUE(sales::projektbaum(*db, 0).empty());
}

// With the switch on, only documents reached through position links remain. AN-101 and LS-9 depend
// on auf_ndach and disappear; the offer and the invoice stay.
TEST_P(ProjektmonitorTest, FeatureSwitchKeepsToThePositionFamily) {
    ASSERT_TRUE(frame::savetestsetting(s("Änderungen ProjectScreen"), s("1")));
    const QStringList b = baum(auftrag);
    EXPECT_FALSE(b.contains(s("2 AN-101 (NA1)")));
    EXPECT_FALSE(b.contains(s("2 LS-9")));
    EXPECT_TRUE(b.contains(s("2 AN-100/2 (NA3)")));
    EXPECT_TRUE(b.contains(s("2 RE-300")));

    // The family follows the links both ways and ends on the cycle; a document without linked
    // positions is its own family.
    auto familie = sales::positionsfamilie(*db, angebot);
    EXPECT_EQ(familie.size(), 5u);  // offer, order, invoice, project, template
    EXPECT_EQ(sales::positionsfamilie(*db, fremd), std::vector<qint64>{fremd});
}

TEST_P(ProjektmonitorTest, DoubleClickOpensWithinTheRights) {
    // What a form receives when it is opened, together with the navigation context at that moment.
    // The context has to be copied inside the handler because it is set back before
    // projektKnotenOeffnen() returns.
    struct Aufruf {
        QString form;
        qint64 id = 0;
        bool readOnly = false, lreadonly = false, modal = false;
        QString ckey;
        int ntyp = 0;
    };
    std::vector<Aufruf> aufrufe;
    for (const char* form : {"auftrag", "position"})
        nav::registerEntryForm(s(form), [&aufrufe](const nav::EntryFormCall& c) {
            const frame::NavContext& nav = frame::appContext().nav;
            aufrufe.push_back({c.form, c.args.value(0).toLongLong(), c.readOnly, nav.lreadonly, c.modal, nav.akt_ckey, nav.akt_ntyp});
            return true;
        });
    // The order is filed in two folders of its kind; the offer in none (the registry's key).
    const qint64 f1 = insert("kategorien", "kat_nid", {{s("kat_ckey"), s("A_1")}, {s("kat_ntyp"), 11}});
    const qint64 f2 = insert("kategorien", "kat_nid", {{s("kat_ckey"), s("A_2")}, {s("kat_ntyp"), 11}});
    // A folder of kind 10 that also holds the order. It must not count for a document of kind 11,
    // so its key may never turn up in a recorded call.
    const qint64 andere = insert("kategorien", "kat_nid", {{s("kat_ckey"), s("A_X")}, {s("kat_ntyp"), 10}});
    for (qint64 k : {f1, f2, andere})
        insert("katzuordnung", "akt_nid", {{s("akt_nkatid"), k}, {s("akt_nzuord"), auftrag}, {s("akt_nstatus"), 11}});
    // Right 2 decides about editing and right 24 about opening. The order lacks right 2 in both
    // folders and opens read-only; the offer lacks right 24 on its kind's key and does not open.
    verweigern("A_1", 2);
    verweigern("A_2", 2);
    verweigern("K10", 24);

    frame::NavContext& nav = frame::appContext().nav;
    // Recognisable values that the calls must put back, whether a form opens or not.
    nav.akt_ckey = s("VORHER");
    nav.akt_ntyp = 5;

    // daten is a document id, a negated position id or 0 for a heading. The sign picks the form:
    // -auftragPos opens "position" with the positive id. When neither folder grants right 2 the
    // key handed over is A_2.
    struct Fall {
        const char* name;
        qint64 daten;
        int art;
        bool geoeffnet;
        const char* form;
        qint64 id;
        bool nurLesen;
        const char* ckey;
    };
    const Fall faelle[] = {
        {"kind node", 0, 0, false, "", 0, false, ""},
        {"order: right 24, no right 2 on either folder", auftrag, 11, true, "auftrag", auftrag, true, "A_2"},
        {"order's position", -auftragPos, 11, true, "position", auftragPos, true, "A_2"},
        {"offer without right 24 on the registry key", angebot, 10, false, "", 0, false, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        aufrufe.clear();
        EXPECT_EQ(sales::projektKnotenOeffnen(*db, f.daten, f.art), f.geoeffnet);
        // A refusal is silent: the return value is the only sign of it.
        EXPECT_EQ(messages.shown().size(), 0u);
        ASSERT_EQ(aufrufe.size(), f.geoeffnet ? 1u : 0u);
        if (f.geoeffnet) {
            EXPECT_EQ(aufrufe[0].form, s(f.form));
            EXPECT_EQ(aufrufe[0].id, f.id);
            EXPECT_TRUE(aufrufe[0].modal);
            EXPECT_EQ(aufrufe[0].readOnly, f.nurLesen);
            EXPECT_EQ(aufrufe[0].lreadonly, f.nurLesen);
            EXPECT_EQ(aufrufe[0].ckey, s(f.ckey));
            EXPECT_EQ(aufrufe[0].ntyp, f.art);
        }
        EXPECT_EQ(nav.akt_ckey, s("VORHER"));
        EXPECT_EQ(nav.akt_ntyp, 5);
        EXPECT_FALSE(nav.lreadonly);
    }

    // With right 2 back on one folder the order opens for editing.
    db->exec(s("DELETE FROM \"berechtigungen\" WHERE \"ber_cobjkey\" = 'A_1'"));
    frame::invalidateRights();
    aufrufe.clear();
    EXPECT_TRUE(sales::projektKnotenOeffnen(*db, auftrag, 11));
    ASSERT_EQ(aufrufe.size(), 1u);
    // A_2 still denies right 2, so one folder that grants it is enough for editing.
    EXPECT_FALSE(aufrufe[0].readOnly);
}

// Each test runs once per engine from engines(), since the family search and the rights both work
// on stored rows.
INSTANTIATE_TEST_SUITE_P(Engines, ProjektmonitorTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
