// What cancel does after the standard cancel closed the form: a saved new document removed with
// everything that hangs on it, on request only, in one transaction.
#include "frame/core/AppEvents.h"
#include "sales/documents/editor/BelegAbbrechen.h"
#include "tests/sales/documents/editor/OkTenant.h"

namespace mivo {
namespace {

using test::s;
using frame::ResultNo;
using frame::ResultYes;

// Compared word for word, so that the question is told apart from other messages the cancel may
// show.
const QString kFrage = QStringLiteral("Der neue Vorgang wurde bereits gespeichert. Wollen Sie den gespeicherten Datensatz löschen?");

// anlegen() fills the tables, reste() counts what is left in them and alle() gives the text
// expected for one count per table. A dependant table added to one of the three has to be added to
// the others, or the comparison fails or the table goes unchecked.
class AbbrechenTest : public test::OkTenant {
protected:
    // A stored document with one row in every dependant table, and the same for another
    // document that must stay untouched.
    struct Beleg {
        // Dependants hang on one of three keys: the document, its position, or the article made
        // for that position.
        qint64 id = 0, pos = 0, art = 0;
    };
    // The rows are built from the top down, because each level needs the id of the one above: the
    // document gives the position its key, the position is entered in the article's art_nadtid,
    // and the article's id goes into stueckliste, sollzeit and artzusatz. Each table gets a single
    // row per document, so its count can only be 1 or 0.
    Beleg anlegen(int kind) {
        Beleg b;
        b.id = dokument(kind);
        b.pos = lagerposition(b.id);
        b.art = insert("artikel", "art_nid", {{s("art_nnr"), s("Kalk")}, {s("art_nadtid"), b.pos}});
        insert("stueckliste", "stu_nid", {{s("stu_nartid"), b.art}});
        insert("sollzeit", "sol_nid", {{s("sol_nartid"), b.art}});
        insert("artzusatz", "arz_nid", {{s("arz_nartid"), b.art}});
        insert("adtzusatz", "adz_nid", {{s("adz_nadtid"), b.pos}});
        insert("planung", "pla_nid", {{s("pla_nadtid"), b.pos}});
        insert("auftragzusatz", "afz_nid", {{s("afz_naufid"), b.id}});
        insert("auftragquoten", "auq_nid", {{s("auq_naufid"), b.id}});
        insert("aufgaben", "auf_nid", {{s("auf_naufid"), b.id}});
        insert("versand", "ver_nid", {{s("ver_naufid"), b.id}});
        insert("versanddetail", "vdt_nid", {{s("vdt_naufid"), b.id}});
        insert("tagplan", "tag_nid", {{s("tag_naufid"), b.id}});
        insert("kapares", "krs_nid", {{s("krs_naufid"), b.id}});
        insert("katzuordnung", "akt_nid", {{s("akt_nzuord"), b.id}, {s("akt_nstatus"), kind}, {s("akt_nkatid"), 1}});
        return b;
    }
    // Live rows of the document in each dependant table, in one text.
    QString reste(const Beleg& b) {
        // Each entry holds a table, its condition and the id bound to the placeholder. The order
        // has to match the text in alle(), since the two are compared as whole strings.
        const std::tuple<const char*, const char*, qint64> links[] = {
            {"auftrag", "\"auf_nid\" = ?", b.id},           {"auftragdetail", "\"adt_naufid\" = ?", b.id},
            {"artikel", "\"art_nadtid\" = ?", b.pos},        {"stueckliste", "\"stu_nartid\" = ?", b.art},
            {"sollzeit", "\"sol_nartid\" = ?", b.art},       {"artzusatz", "\"arz_nartid\" = ?", b.art},
            {"adtzusatz", "\"adz_nadtid\" = ?", b.pos},      {"planung", "\"pla_nadtid\" = ?", b.pos},
            {"auftragzusatz", "\"afz_naufid\" = ?", b.id},   {"auftragquoten", "\"auq_naufid\" = ?", b.id},
            {"aufgaben", "\"auf_naufid\" = ?", b.id},        {"versand", "\"ver_naufid\" = ?", b.id},
            {"versanddetail", "\"vdt_naufid\" = ?", b.id},   {"tagplan", "\"tag_naufid\" = ?", b.id},
            {"kapares", "\"krs_naufid\" = ?", b.id},         {"katzuordnung", "\"akt_nzuord\" = ?", b.id}};
        QStringList out;
        for (const auto& [tabelle, wo, id] : links)
            out << QStringLiteral("%1 %2").arg(s(tabelle)).arg(lebend(tabelle, wo, {id}));
        // Comparing one text instead of sixteen numbers makes a failure show at once which tables
        // still hold rows, as in "auftrag 0 auftragdetail 0 artikel 1".
        return out.join(u' ');
    }
    static QString alle(int n) {
        // QString::arg replaces every occurrence of the lowest marker, so the single arg(n) fills
        // in all sixteen counts.
        return QStringLiteral("auftrag %1 auftragdetail %1 artikel %1 stueckliste %1 sollzeit %1 artzusatz %1 adtzusatz %1 planung %1 "
                              "auftragzusatz %1 auftragquoten %1 aufgaben %1 versand %1 versanddetail %1 tagplan %1 kapares %1 "
                              "katzuordnung %1")
            .arg(n);
    }
};

TEST_P(AbbrechenTest, ASavedNewDocumentGoesWithItsDependantsOnlyWhenAskedFor) {
    struct Fall {
        const char* name;
        const char* einstellung;
        bool neu, gespeichert;
        std::vector<int> antworten;
        bool gefragt;
        int bleibt;  // rows left in each table
    };
    // The question needs three things together: setting 1, a new document and a saved one. Each of
    // the last three cases takes one of them away and expects neither a question nor a deletion.
    const Fall faelle[] = {
        {"new, saved, setting 1, Yes", "1", true, true, {ResultYes}, true, 0},
        {"new, saved, setting 1, No", "1", true, true, {ResultNo}, true, 1},
        {"new, saved, setting 0", "0", true, true, {}, false, 1},
        {"new, never saved", "1", true, false, {}, false, 1},
        {"opened for editing", "1", false, true, {}, false, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        global("VorgangAbbruchDelete", f.einstellung);
        // The second document has the same rows under other ids. It must keep all of them in each
        // case, which shows that the deletion follows the keys and does not empty whole tables.
        const Beleg b = anlegen(11), anderer = anlegen(11);
        auto doc = formular(b.id);
        // The two flags stand in for what the form would have recorded. The rows exist in the
        // database in every case, also in "never saved", so only the flags decide.
        doc->lneuerdatensatz = f.neu;
        doc->stand.lsaved = f.gespeichert;
        for (int a : f.antworten)
            messages.answerMessage(a);
        const std::size_t vorher = messages.shown().size();
        EXPECT_TRUE(sales::nachAbbrechen(*doc));
        // Messages of earlier cases stay in the list, so the last one counts only if the list has
        // grown. The size is compared first, which also keeps back() from being called on an empty
        // list.
        EXPECT_EQ(messages.shown().size() > vorher && messages.shown().back().text == kFrage, f.gefragt);
        EXPECT_EQ(reste(b), alle(f.bleibt));
        EXPECT_EQ(reste(anderer), alle(1));
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

// A new document the form stored for its position editors but left without a position goes on
// cancel without a question, whatever the setting; an invoice keeps a number it drew.
TEST_P(AbbrechenTest, AnEmptySavedNewDocumentGoesWithoutAQuestion) {
    struct Fall {
        const char* name;
        int kind;
        const char* nummer;
        bool mitPosition, neu;
        bool bleibt;
    };
    // A number protects only the invoice: kind 13 with RE-1 stays and without a number goes, while
    // the order goes even with AU-1. The last case has no position either, but stays because it is
    // not new.
    const Fall faelle[] = {
        {"order without positions", 11, "", false, true, false},
        {"order with a number, without positions", 11, "AU-1", false, true, false},
        {"invoice with its number", 13, "RE-1", false, true, true},
        {"invoice without a number", 13, "", false, true, false},
        {"order with a position", 11, "", true, true, true},
        {"opened for editing", 11, "", false, false, true},
    };
    // With setting 0 the deletion on request is out of play, so whatever disappears here does so
    // because the document has no position.
    global("VorgangAbbruchDelete", "0");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const qint64 id = dokument(f.kind, {{s("auf_cfaufnr"), s(f.nummer)}});
        insert("auftragzusatz", "afz_nid", {{s("afz_naufid"), id}});
        if (f.mitPosition)
            lagerposition(id);
        auto doc = formular(id);
        doc->lneuerdatensatz = f.neu;
        doc->stand.lsaved = true;
        const std::size_t vorher = messages.shown().size();
        EXPECT_TRUE(sales::nachAbbrechen(*doc));
        // The count must not move in any case, whether the document goes or stays.
        EXPECT_EQ(messages.shown().size(), vorher);
        EXPECT_EQ(lebend("auftrag", "\"auf_nid\" = ?", {id}), f.bleibt ? 1 : 0);
        EXPECT_EQ(lebend("auftragzusatz", "\"afz_naufid\" = ?", {id}), f.bleibt ? 1 : 0);
    }
}

// The trigger makes one dependant table refuse the change in the middle of the deletion. Rows
// already removed from other tables have to come back with the rollback.
TEST_P(AbbrechenTest, AFailingDeletionRemovesNothing) {
    global("VorgangAbbruchDelete", "1");
    const Beleg b = anlegen(11);
    auto doc = formular(b.id);
    doc->lneuerdatensatz = true;
    doc->stand.lsaved = true;
    // A SQLite trigger handles a single event, so two are made. Both events are blocked so that
    // the deletion fails whether it removes rows or only marks them as deleted.
    if (db->engine() == db::Engine::SQLite) {
        for (const char* art : {"UPDATE", "DELETE"})
            db->exec(QStringLiteral("CREATE TRIGGER fail_kap_%1 BEFORE %1 ON kapares BEGIN SELECT RAISE(ABORT, 'eingespielter Fehler'); END")
                         .arg(s(art)));
    } else {
        // PostgreSQL needs the function before the trigger that calls it; one trigger then covers
        // both events.
        db->exec(s("CREATE OR REPLACE FUNCTION fail_kap() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'eingespielter Fehler'; END $$ LANGUAGE plpgsql"));
        db->exec(s("CREATE TRIGGER fail_kap BEFORE UPDATE OR DELETE ON kapares FOR EACH ROW EXECUTE FUNCTION fail_kap()"));
    }
    messages.answerMessage(ResultYes);
    // The cancel reports success even though the deletion failed; the user learns of the failure
    // from the message alone.
    EXPECT_TRUE(sales::nachAbbrechen(*doc));
    // Only the beginning is compared, so the text after it may differ between the engines.
    EXPECT_TRUE(messages.shown().back().text.startsWith(s("Der Vorgang konnte nicht gelöscht werden; er bleibt gespeichert.")));
    EXPECT_EQ(reste(b), alle(1));
}

TEST_P(AbbrechenTest, AChangedDocumentRechecksItsStateAndALockedOneRefreshesTheList) {
    const qint64 id = dokument(14, {{s("auf_lsperre"), true}});
    auto doc = formular(id);
    doc->changed = true;
    frame::AppContext& ctx = frame::appContext();
    // Set beforehand so that the check below proves the cancel clears it.
    ctx.nav.lreadonly = true;
    EXPECT_TRUE(sales::nachAbbrechen(*doc));
    // One recheck is expected, for this document with its kind 14.
    EXPECT_EQ(geprueft, (std::vector<Pruefung>{{id, 0, 14, false}}));
    EXPECT_TRUE(ctx.refresh.laktualisieren);
    EXPECT_FALSE(ctx.nav.lreadonly);

    // The recorded rechecks and the application context outlive the first cancel, so both are
    // reset before the counter-example, a document neither changed nor locked.
    geprueft.clear();
    ctx.refresh.laktualisieren = false;
    auto unveraendert = formular(dokument(14));
    EXPECT_TRUE(sales::nachAbbrechen(*unveraendert));
    EXPECT_TRUE(geprueft.empty());
    EXPECT_FALSE(ctx.refresh.laktualisieren);
    EXPECT_TRUE(messages.shown().empty());

    // A new document never stored, or one removed by the cancel, has no state to recheck.
    auto nieGespeichert = formular(0, 11);
    // The case only means something while the document has no stored id; the recheck then has to
    // be skipped although `changed` is set.
    ASSERT_EQ(nieGespeichert->stand.nid, 0);
    nieGespeichert->changed = true;
    EXPECT_TRUE(sales::nachAbbrechen(*nieGespeichert));
    global("VorgangAbbruchDelete", "1");
    auto entfernt = formular(dokument(11));
    entfernt->lneuerdatensatz = entfernt->stand.lsaved = entfernt->changed = true;
    messages.answerMessage(ResultYes);
    EXPECT_TRUE(sales::nachAbbrechen(*entfernt));
    EXPECT_TRUE(geprueft.empty());
}

// A document saved while its form was open is read again by the list after the cancel, whether
// it stays or goes; a cancel that saved nothing leaves the list alone.
TEST_P(AbbrechenTest, ASavedDocumentHasTheListReadAgainInFull) {
    // With setting 0 the saved new offer with a position stays without a question, while the one
    // without positions is still removed, so both outcomes are covered.
    global("VorgangAbbruchDelete", "0");
    frame::RefreshRequests& flags = frame::appContext().refresh;
    int angefordert = 0;
    // The event object is shared by the whole application and the lambda writes to a local
    // counter. It has to be disconnected before the test returns, so no ASSERT, which returns
    // early, may stand between here and the disconnect.
    const QMetaObject::Connection c =
        QObject::connect(&frame::appEvents(), &frame::AppEvents::listRefreshRequested, [&angefordert] { ++angefordert; });
    struct Fall {
        const char* name;
        bool neu, gespeichert, mitPosition;
        bool liste;
    };
    const Fall faelle[] = {
        {"saved new offer with a position: stays", true, true, true, true},
        {"saved new offer without positions: removed", true, true, false, true},
        {"saved while editing", false, true, true, true},
        {"nothing saved", false, false, true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Both flags live in the shared context, so a case expecting false would otherwise see the
        // true of the case before it.
        flags.laktualisieren = flags.labfrageneu = false;
        angefordert = 0;
        const qint64 id = dokument(10);
        if (f.mitPosition)
            lagerposition(id);
        auto doc = formular(id);
        doc->lneuerdatensatz = f.neu;
        doc->stand.lsaved = f.gespeichert;
        EXPECT_TRUE(sales::nachAbbrechen(*doc));
        EXPECT_EQ(flags.laktualisieren, f.liste);
        EXPECT_EQ(flags.labfrageneu, f.liste);
        // Exactly one request is expected, so a second one sent by the same cancel would fail as
        // well.
        EXPECT_EQ(angefordert, f.liste ? 1 : 0);
    }
    QObject::disconnect(c);
}

INSTANTIATE_TEST_SUITE_P(Engines, AbbrechenTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
