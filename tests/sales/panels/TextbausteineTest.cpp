// Text blocks of a document: which field each block is, the pages' captions from the global
// settings, and a picked block put into the document's buffer (append, replace, at the cursor,
// in the document's language, with its merge fields filled).
#include "sales/panels/Textbausteine.h"
#include "tests/sales/documents/BelegTenant.h"

#include "platform/db/Cursor.h"

namespace mivo {
namespace {

using test::s;
using sales::panels::Cursorstelle;

// Checks how neutext puts a picked text block into a document row, on each engine that
// test::engines() lists. SetUp stores four blocks through text(); a test opens a document with
// geoeffnet() and gives neutext a picker lambda that returns one of their ids. The result is read
// through the same cursor, because the text goes into the session's buffer and not into the table.
// An answer to the append question has to be queued in messages before neutext runs. The last two
// tests also check the field names per table and the page captions.
class Textbausteine : public test::BelegTenant {
protected:
    // The base fixture has to be set up first because db is used right after it, and the three
    // tables have to exist before text() inserts into them.
    void SetUp() override {
        BelegTenant::SetUp();
        test::createSchemaTables(*db, {"texte", "textelng", "bestell"});
        basis = text(2, "Mit freundlichen Grüßen");
        // Covers the translation cases in one block: language 2 has a real text, language 3 only
        // blanks, and any other language has no row.
        uebersetzt = text(2, "Mit freundlichen Grüßen", {{2, "Kind regards"}, {3, "   "}});
        nummer = text(10, "Preise gelten für Auftrag <<auf_cfaufnr>> ab Werk");
        // No field has this name, so filling the block fails; the second test relies on that.
        kaputt = text(10, "Gültig bis <<gibtsnicht>>");
    }

public:
    // Inserts the master row first, since each translation row needs its id in tes_ntxtid. The
    // returned id is the master's, which is what a picker hands to neutext.
    qint64 text(int art, const char* inhalt, std::vector<std::pair<int, const char*>> sprachen = {}) {
        const qint64 id = insert("texte", "txt_nid", {{s("txt_ntyp"), art}, {s("txt_mtxt"), s(inhalt)}});
        for (const auto& [sprache, t] : sprachen)
            insert("textelng", "tes_nid", {{s("tes_ntxtid"), id}, {s("tes_nsprid"), sprache}, {s("tes_mtxt"), s(t)}});
        return id;
    }
    // The document row as a form's session holds it, with the block text in the buffer.
    db::Cursor& geoeffnet(db::DataSession& session, const char* tabelle, const char* key, qint64 id) {
        // The cursor is opened under the table's own name, and neutext later receives just the
        // session and that name. The reference comes from the session, so the session has to
        // outlive every use of it.
        db::Cursor& c = session.openTable(s(tabelle), s(tabelle), db::OpenSpec::byKey(s(key), id));
        c.first();
        return c;
    }
    qint64 basis = 0, uebersetzt = 0, nummer = 0, kaputt = 0;
};

TEST_P(Textbausteine, APickedBlockIsAppendedReplacedOrPutAtTheCursor) {
    struct Fall {
        const char* name;
        int typ;
        const char* alt;        // the block in the buffer
        int sprache;
        bool cursorEinstellung;
        // Position and length of the text as the box shows it. The length can exceed the buffer:
        // {6, 6} on "abc" means three blanks were typed that the buffer does not hold yet.
        std::optional<Cursorstelle> cursor;
        // A value other than 0 is queued as the answer and also means that exactly one question
        // must appear.
        int antwort;            // 0: no question expected
        const char* waehle;     // "basis", "uebersetzt", "nummer", "fehlt", "keiner"
        const char* erwartet;
    };
    // Appending trims the old text on both sides and adds a line break: "  Sehr geehrte Damen  "
    // becomes "Sehr geehrte Damen\r\n" plus the block. At a cursor nothing is trimmed or added:
    // {5, 8} splits "abcdefgh" into "abcde" and "fgh" around the block. The cursor counts only
    // while the setting is on, so {1, 3} with the setting off still appends at the end.
    const Fall faelle[] = {
        {"empty end text fills without asking", 402, "", 0, false, std::nullopt, 0, "basis", "Mit freundlichen Grüßen"},
        {"yes appends after a line break", 402, "  Sehr geehrte Damen  ", 0, false, std::nullopt, frame::ResultYes, "basis",
         "Sehr geehrte Damen\r\nMit freundlichen Grüßen"},
        {"no replaces", 402, "Alt", 0, false, std::nullopt, frame::ResultNo, "basis", "Mit freundlichen Grüßen"},
        {"yes at the cursor after the fifth of eight", 402, "abcdefgh", 0, true, Cursorstelle{5, 8}, frame::ResultYes, "basis",
         "abcdeMit freundlichen Grüßenfgh"},
        {"blanks typed at the end stay before the cursor", 402, "abc", 0, true, Cursorstelle{6, 6}, frame::ResultYes, "basis",
         "abc   Mit freundlichen Grüßen"},
        {"cursor given but insertion off: a line break", 402, "abc", 0, false, Cursorstelle{1, 3}, frame::ResultYes, "basis",
         "abc\r\nMit freundlichen Grüßen"},
        {"language 0 takes the master text", 402, "", 0, false, std::nullopt, 0, "uebersetzt", "Mit freundlichen Grüßen"},
        {"the document's language takes its translation", 402, "", 2, false, std::nullopt, 0, "uebersetzt", "Kind regards"},
        {"an empty translation takes the master text", 402, "", 3, false, std::nullopt, 0, "uebersetzt", "Mit freundlichen Grüßen"},
        {"a language without translation takes the master text", 402, "", 4, false, std::nullopt, 0, "uebersetzt",
         "Mit freundlichen Grüßen"},
        {"a block missing from the master and No empties the block", 402, "Alt", 0, false, std::nullopt, frame::ResultNo, "fehlt", ""},
        {"the merge field takes the document number", 410, "", 0, false, std::nullopt, 0, "nummer",
         "Preise gelten für Auftrag AU-4711 ab Werk"},
        {"a cancelled picker changes nothing", 402, "Alt", 0, false, std::nullopt, 0, "keiner", "Alt"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case gets a new document, so no text or language carries over from the case before.
        const qint64 id = beleg(10, {{s("auf_cfaufnr"), s("AU-4711")}, {s("auf_nsprid"), f.sprache}});
        // Written in both directions, because a "1" from an earlier case would otherwise stay in
        // force.
        settings->savesetting(s(sales::panels::kCursorEinfuegen), s(f.cursorEinstellung ? "1" : "0"));
        db::DataSession session(*db);
        db::Cursor& c = geoeffnet(session, "auftrag", "auf_nid", id);
        const sales::panels::Textblock* block = sales::panels::blockZuTyp(f.typ);
        ASSERT_TRUE(block);
        const QString feld = sales::panels::blockFeld(*block, s("auftrag"));
        // Sets the old text in the buffer alone; the table row has no text, which the last check
        // of the loop depends on.
        c.setValue(feld, db::Value::memo(s(f.alt)));
        // 999999 is an id without a row in texte, while -1 is the picker's sign for cancelled. The
        // two must stay distinct: the first still counts as written, the second does not.
        const std::map<std::string, qint64> ids = {{"basis", basis}, {"uebersetzt", uebersetzt}, {"nummer", nummer},
                                                   {"fehlt", 999999}, {"keiner", -1}};
        // Starts at a value no case uses as its kind, so a picker that is never called fails the
        // comparison below.
        int gefragt = -1;
        // The list of shown messages grows over all cases, so only the difference belongs to this
        // one.
        const std::size_t vorher = messages.shown().size();
        if (f.antwort)
            messages.answerMessage(f.antwort);
        const bool geschrieben = sales::panels::neutext(session, s("auftrag"), f.typ, f.cursor, [&](int typ) {
            gefragt = typ;
            return ids.at(f.waehle);
        });
        EXPECT_EQ(gefragt, f.typ) << "the picker lists the blocks of the kind";
        EXPECT_EQ(geschrieben, std::string(f.waehle) != "keiner");
        EXPECT_EQ(c.value(feld).toString(), s(f.erwartet));
        // Has to be an ASSERT: with one new message proved, back() below is this case's question
        // and not an older one.
        ASSERT_EQ(messages.shown().size() - vorher, f.antwort ? 1u : 0u);
        if (f.antwort) {
            EXPECT_EQ(messages.shown().back().text, s(sales::panels::kAnhaengenFrage));
            EXPECT_EQ(messages.shown().back().title, s(sales::panels::kAnhaengenTitel));
        }
        EXPECT_EQ(field("auftrag", feld.toUtf8().constData(), "auf_nid", id).toString(), QString()) << "nothing is committed";
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

// A kind outside the table and a merge field that cannot be computed: the user is told and the
// document stays as it was.
TEST_P(Textbausteine, BadKindsAndBrokenMergeFieldsLeaveTheDocumentUnchanged) {
    const qint64 id = beleg(10, {{s("auf_mpreisb"), s("Alt")}, {s("auf_mglobal"), s("Global")}});
    db::DataSession session(*db);
    db::Cursor& c = geoeffnet(session, "auftrag", "auf_nid", id);
    bool gewaehlt = false;
    // 409 lies between 402 and 410, which both have a block, so the known kinds are not one
    // unbroken range.
    for (const int typ : {409, 400, 416, 0}) {
        SCOPED_TRACE(typ);
        const std::size_t vorher = messages.shown().size();
        EXPECT_FALSE(sales::panels::neutext(session, s("auftrag"), typ, std::nullopt, [&](int) {
            gewaehlt = true;
            return basis;
        }));
        ASSERT_GT(messages.shown().size(), vorher);
        EXPECT_TRUE(messages.shown().back().text.contains(s(sales::panels::kArtFehlt))) << messages.shown().back().text.toStdString();
    }
    EXPECT_FALSE(gewaehlt) << "nothing is picked for a kind the panel has no block for";
    EXPECT_FALSE(c.hasPendingChanges());

    const std::size_t vorher = messages.shown().size();
    // The buffer already holds "Alt", which would normally raise the append question. Only the
    // error may appear, so the merge fields are filled before the user is asked, and no answer is
    // queued.
    EXPECT_FALSE(sales::panels::neutext(session, s("auftrag"), 410, std::nullopt, [&](int) { return kaputt; }));
    ASSERT_EQ(messages.shown().size(), vorher + 1) << "told once, no append question";
    EXPECT_TRUE(messages.shown().back().detail.contains(s("gibtsnicht")));
    EXPECT_EQ(c.value(s("auf_mpreisb")).toString(), s("Alt"));
    EXPECT_FALSE(c.hasPendingChanges());
}

// A purchase document: every block is its `bes_` field and the language is `bes_nsprid`.
TEST_P(Textbausteine, APurchaseDocumentEditsItsOwnFields) {
    // Language 2 here against 0 in the sales row tells the two apart: taking the language from the
    // wrong row would give the German text instead of "Kind regards".
    const qint64 bes = insert("bestell", "bes_nid", {{s("bes_nsprid"), 2}, {s("bes_mendt"), s("Alt")}});
    // A sales document with the same id on the same session stays untouched.
    db->exec(s("INSERT INTO \"auftrag\" (\"auf_nid\", \"auf_nsprid\") VALUES (?, 0)"), {bes});
    db::DataSession session(*db);
    db::Cursor& b = geoeffnet(session, "bestell", "bes_nid", bes);
    db::Cursor& a = geoeffnet(session, "auftrag", "auf_nid", bes);
    // bes_mendt is not empty, so the question comes, and No makes the block replace "Alt".
    messages.answerMessage(frame::ResultNo);
    EXPECT_TRUE(sales::panels::neutext(session, s("bestell"), 402, std::nullopt, [&](int) { return uebersetzt; }));
    EXPECT_EQ(b.value(s("bes_mendt")).toString(), s("Kind regards"));
    EXPECT_FALSE(a.hasPendingChanges());
    QStringList felder;
    for (const sales::panels::Textblock& block : sales::panels::textbloecke()) {
        // mid(4) cuts off the four-character prefix. What remains must be the same for a table
        // name the panel does not know, so the table decides only the prefix.
        EXPECT_EQ(sales::panels::blockFeld(block, s("bestell")).mid(4), sales::panels::blockFeld(block, s("irgendwas")).mid(4));
        felder << sales::panels::blockFeld(block, s("bestell"));
    }
    // The order counts too: bes_mendt in second place is kind 402, bes_mpreisb in sixth is kind
    // 410.
    EXPECT_EQ(felder.join(u','), s("bes_mvort,bes_mendt,bes_mglobal,bes_mpreist,bes_mbautxt,bes_mpreisb,bes_mgrusst,bes_msonst1,bes_msonst2"));
}

// Pages 2 to 8 are named by the global setting of their caption; an empty value removes the page.
TEST_P(Textbausteine, PageCaptionsComeFromTheGlobalSettings) {
    frame::saveglobsetting(s("Preisbasis"), QString());
    frame::saveglobsetting(s("Grußformel"), s("Schlussformel"));
    // Emptied like "Preisbasis" above, but this caption must survive: the first page is fixed and
    // its title serves the first two blocks.
    frame::saveglobsetting(s("Vortext u. Endtext"), QString());
    QStringList titel;
    // A removed page yields no title and is written as "-", so it keeps its place and the sixth
    // entry shows which block lost its page.
    for (const sales::panels::Textblock& block : sales::panels::textbloecke())
        titel << sales::panels::seitenTitel(block).value_or(s("-"));
    EXPECT_EQ(titel.join(u'|'), s("Vortext u. Endtext|Vortext u. Endtext|Globaltext|Preisbindung|Baus. Arbeiten|-|Schlussformel|"
                                  "Sonstige Texte 1|Sonstige Texte 2"));
}

INSTANTIATE_TEST_SUITE_P(Engines, Textbausteine, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
