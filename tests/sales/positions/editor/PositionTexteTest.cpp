/*
 * Checks how the texts of a position depend on each other: the short text cut from the long text,
 * the production note merged from a text block, and the headed texts kept as rows of their own.
 * The parameterized tests open an editor on a stored position, call the sales functions on it and
 * read the buffered values back. Text pickers and the memo editor are replaced through dienste, so
 * no dialog is needed. Only the headed texts are followed through saving into the table.
 */
#include "tests/sales/positions/editor/OptionenTenant.h"

#include "frame/dialogs/MessageService.h"
#include "sales/positions/editor/PositionSpeichern.h"
#include "sales/positions/editor/PositionTexte.h"

namespace mivo::test {
namespace {

using PositionTexte = OptionenTenant;

TEST(Kurztext, FirstLineOfTheLongText) {
    // The result holds at most 50 characters. In the third case the cut falls after "endet" at 49,
    // since " an" would reach 52; the single long word has no space to break at and is cut hard at
    // 50. An empty first line gives an empty result, the second line is not used instead.
    struct Fall {
        const char* lang;
        const char* kurz;
    } faelle[] = {
        {"Schraube M8\r\nverzinkt", "Schraube M8"},
        {"  Welle  \nzweite", "Welle"},
        {"Eine Zeile mit siebzig Zeichen ohne Umbruch endet an einer Wortgrenze gut",
         "Eine Zeile mit siebzig Zeichen ohne Umbruch endet"},
        {"Einwortohneleerzeichendasvielzulangistundabgeschnittenwirdjawohl", "Einwortohneleerzeichendasvielzulangistundabgeschni"},
        {"\nzweite Zeile", ""},
        {"", ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.lang);
        const QString kurz = sales::ersteZeile(QString::fromUtf8(f.lang));
        EXPECT_EQ(kurz, QString::fromUtf8(f.kurz));
        EXPECT_LE(kurz.size(), 50);
    }
}

// Leaving the long text, the production note and the memo editor, by the setting.
TEST_P(PositionTexte, ShortTextFollowsTheLongText) {
    // Each value selects one of the three sales functions called in the loop; getippt reaches only
    // the Langtext one.
    enum Weg { Langtext, Hinweis, Editor };
    struct Fall {
        const char* name;
        const char* einstellung;
        const char* kurzVorher;
        const char* lang;
        Weg weg;
        bool getippt;
        const char* kurzNachher;
    } faelle[] = {
        {"typed into an empty position", "0", "", "Flansch\nDN 50", Langtext, true, "Flansch"},
        {"setting 1: stays empty", "1", "", "Flansch", Langtext, true, ""},
        {"setting 1: the production note fills it", "1", "", "Flansch", Hinweis, false, "Flansch"},
        {"entered and left without typing", "0", "Alt", "Neu", Langtext, false, "Alt"},
        {"typed: replaces the short text", "0", "Alt", "Neu", Langtext, true, "Neu"},
        {"empty first line keeps it", "0", "Alt", "\nNeu", Langtext, true, "Alt"},
        {"production note with a short text", "0", "Alt", "Neu", Hinweis, false, "Alt"},
        {"memo editor: always, also empty", "1", "Alt", "\nNeu", Editor, false, ""},
    };
    // The memo editor is replaced by a function that changes nothing, so the Editor case derives
    // its short text from the adt_mpos stored below.
    dienste([](sales::PositionDienste& d) { d.textBearbeiten = [](db::DataSession&, const QString&, const QString&) {}; });
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // The setting is written before the editor is opened, and each case gets its own document
        // and position, so no short text carries over from the case before.
        global("Kurztext nicht überschreiben", f.einstellung);
        auto edit = editor(pos(dokument(11), "1", "1", {{s("adt_cprodukt"), s(f.kurzVorher)}, {s("adt_mpos"), s(f.lang)}}));
        if (f.weg == Langtext)
            sales::kurztextNachLangtext(*edit, f.getippt);
        else if (f.weg == Hinweis)
            sales::kurztextNachHinweistext(*edit);
        else
            ASSERT_TRUE(sales::positionstextBearbeiten(*edit));
        EXPECT_EQ(edit->position().value(s("adt_cprodukt")).toString().trimmed(), s(f.kurzNachher));
    }
}

// A production note's fields are filled from the open records; a field outside the expression
// language is refused with a message and the note stays; an existing note is appended to on Yes.
TEST_P(PositionTexte, ProductionNoteMergesFields) {
    // The two fields come from different records: the number from the document, the quantity from
    // the position.
    const qint64 vorlage = insert("texte", "txt_nid", {{s("txt_ntyp"), 16}, {s("txt_mtxt"), s("Auftrag <<auftrag.auf_cfaufnr>>: <<adt_nmenge>> Stk")}});
    const qint64 fremd = insert("texte", "txt_nid", {{s("txt_mtxt"), s("<<FILETOSTR('c:\\geheim.txt')>>")}});
    // Captured by reference, so later assignments change what the picker returns; 0 stands for
    // nothing picked.
    qint64 gewaehlt = 0;
    std::vector<int> typen;
    dienste([&](sales::PositionDienste& d) {
        d.textWaehlen = [&](int typ) {
            typen.push_back(typ);
            return gewaehlt;
        };
    });
    // AU-77 takes the place of the fixture's default A-100, and both it and the quantity 3 must
    // reappear in the merged text.
    auto edit = editor(pos(dokument(11, {{s("auf_cfaufnr"), s("AU-77")}}), "1", "3"));
    EXPECT_FALSE(sales::hinweistextEinfuegen(*edit));  // nothing picked
    gewaehlt = vorlage;
    ASSERT_TRUE(sales::hinweistextEinfuegen(*edit));  // an empty note asks nothing
    EXPECT_EQ(edit->position().value(s("adt_mtext2")).toString(), s("Auftrag AU-77: 3 Stk"));
    EXPECT_TRUE(messages.shownTexts().isEmpty());

    // Yes joins the old note and the newly merged text with a CR LF, which gives the same line
    // twice.
    messages.answerMessage(frame::ResultYes);
    ASSERT_TRUE(sales::hinweistextEinfuegen(*edit));
    EXPECT_EQ(edit->position().value(s("adt_mtext2")).toString(), s("Auftrag AU-77: 3 Stk\r\nAuftrag AU-77: 3 Stk"));
    EXPECT_EQ(messages.shown().back().title, s("Anhängen"));
    // No does not cancel: the new text replaces the doubled note, so a single line is left and the
    // call still returns true.
    messages.answerMessage(frame::ResultNo);
    ASSERT_TRUE(sales::hinweistextEinfuegen(*edit));
    EXPECT_EQ(edit->position().value(s("adt_mtext2")).toString(), s("Auftrag AU-77: 3 Stk"));

    gewaehlt = fremd;
    EXPECT_FALSE(sales::hinweistextEinfuegen(*edit));
    EXPECT_EQ(edit->position().value(s("adt_mtext2")).toString(), s("Auftrag AU-77: 3 Stk"));
    EXPECT_TRUE(messages.shownTexts().last().startsWith(s("Der Text enthält ein Feld, das nicht berechnet werden kann")));
    // One entry for each of the five calls, including the one with nothing picked and the refused
    // one; the picker is asked for type 416 each time.
    EXPECT_EQ(typen, (std::vector<int>{416, 416, 416, 416, 416}));
}

// Headed texts: added for document and position, filled from a text block unmerged and trimmed,
// stored with the position; deleting on an empty list does nothing.
TEST_P(PositionTexte, HeadedTexts) {
    const qint64 baustein = insert("texte", "txt_nid", {{s("txt_mtxt"), s("  Baustein <<x>>  ")}});
    // The block is handed out for type 409 only; a request for another type would get 0, as if
    // nothing were picked.
    dienste([&](sales::PositionDienste& d) { d.textWaehlen = [&](int typ) { return typ == 409 ? baustein : 0; }; });
    const qint64 auf = dokument(10);
    const qint64 p = pos(auf, "1", "1");
    auto edit = editor(p);
    EXPECT_FALSE(sales::textblockLoeschen(*edit));
    sales::textblockHinzufuegen(*edit);
    // Names the first row, so that the check after saving can tell it from the second.
    sales::postexte(*edit).setValue(s("pot_cname"), db::Value(s("Prüfung")));
    ASSERT_TRUE(sales::texthinzufuegen(*edit));
    sales::textblockHinzufuegen(*edit);
    // Deleting takes the row added last and leaves the named one with its text.
    ASSERT_TRUE(sales::textblockLoeschen(*edit));  // the second row
    // Added rows stay in the editor's buffer; the table is still empty for this position until
    // positionSpeichern.
    EXPECT_EQ(zeilen("postexte", "pot_nadtid = ?", {p}), 0);
    ASSERT_TRUE(sales::positionSpeichern(*edit));
    EXPECT_EQ(zeilen("postexte", "pot_nadtid = ? AND pot_naufid = ? AND row_deleted = ?", {p, auf, false}), 1);
    // The outer blanks are gone but the markers are still there: a headed text is not merged,
    // unlike a production note.
    EXPECT_EQ(zeilen("postexte", "pot_mtext = 'Baustein <<x>>' AND pot_cname = 'Prüfung'"), 1);
}

// Repeats the TEST_P cases for every entry of engines(); the Kurztext test is a plain TEST and
// stays outside.
INSTANTIATE_TEST_SUITE_P(Engines, PositionTexte, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
