// A missing neighbour is told through one routine: its own text, icon and title unchanged, or
// the default sentence, and the hook named once in the support log.
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "tests/support/HookLog.h"

#include <gtest/gtest.h>

using namespace mivo::frame;

namespace {

// The expected texts hold umlauts and German quotation marks, so the UTF-8 source bytes are
// decoded before comparison.
QString s(const char* text) { return QString::fromUtf8(text); }

using mivo::test::HookLog;

// Text and icon must arrive exactly as passed, even an icon value of 0. The title has a fallback:
// the empty one of "zeilen" is shown as "mivo", while "Artikel" stays as given.
TEST(NichtVerfuegbar, ShowsTheCallersTextIconAndTitle) {
    struct Case {
        const char* hook;
        const char* text;
        int type;
        const char* title;
        const char* shownTitle;
    } const cases[] = {
        {"zeilen", "Die Auswahl der Stücklistenzeilen ist nicht verfügbar.", IconExclamation, "", "mivo"},
        {"ordner", "Die Artikelanlage ist nicht verfügbar.", IconStop, "Artikel", "Artikel"},
        {"entryForm", "nicht verfügbar", 0, "mivo", "mivo"},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so the size of 1 and the index 0 below refer to this case's
        // box alone.
        ScriptedMessageService script;
        nichtVerfuegbar(c.hook, s(c.text), c.type, s(c.title));
        ASSERT_EQ(script.shown().size(), 1u) << c.hook;
        EXPECT_EQ(script.shown()[0].kind, QStringLiteral("basemsgbox")) << c.hook;
        EXPECT_EQ(script.shown()[0].text, s(c.text)) << c.hook;
        EXPECT_EQ(script.shown()[0].type, c.type) << c.hook;
        EXPECT_EQ(script.shown()[0].title, s(c.shownTitle)) << c.hook;
    }
}

TEST(NichtVerfuegbar, WithoutTextSaysTheFunctionByTheHooksName) {
    ScriptedMessageService script;
    // The three calls cover the name alone as a literal, a QString name with an empty text and its
    // own icon, and a literal with an umlaut. An empty text counts as no text, yet the icon passed
    // beside it is still used.
    nichtVerfuegbar("tagcopy");
    nichtVerfuegbar(QStringLiteral("pos_löschen"), {}, IconExclamation);
    nichtVerfuegbar("pos_löschen");  // UTF-8 names stay whole
    ASSERT_EQ(script.shown().size(), 3u);
    EXPECT_EQ(script.shown()[0].text, s("Die Funktion „tagcopy“ ist nicht verfügbar."));
    EXPECT_EQ(script.shown()[0].type, IconInformation);
    EXPECT_EQ(script.shown()[1].text, s("Die Funktion „pos_löschen“ ist nicht verfügbar."));
    EXPECT_EQ(script.shown()[1].type, IconExclamation);
    EXPECT_EQ(script.shown()[2].text, script.shown()[1].text);
}

// For callers that place the sentence somewhere themselves: the same choice between default and
// own text, but returned, with no box opened.
TEST(NichtVerfuegbar, TheTextAsAValueShowsNothing) {
    ScriptedMessageService script;
    EXPECT_EQ(nichtVerfuegbarText("wotag"), s("Die Funktion „wotag“ ist nicht verfügbar."));
    EXPECT_EQ(nichtVerfuegbarText("smtp", s("Der SMTP-Versand ist nicht verfügbar.")),
              s("Der SMTP-Versand ist nicht verfügbar."));
    EXPECT_TRUE(script.shown().empty());
}

// Two calls show a box and two only return the text, yet the log must end with two lines, one for
// each hook. The prefixed hook names occur in no other test here; a name already reported
// elsewhere could leave its line missing.
TEST(NichtVerfuegbar, TheLogNamesEachHookOnce) {
    ScriptedMessageService script;
    HookLog log;
    nichtVerfuegbar("logtest_faxTransport", s("Der Faxversand ist nicht verfügbar."));
    nichtVerfuegbar("logtest_faxTransport", s("Der Faxversand ist nicht verfügbar."));
    // Repeats a hook that is already logged, now through the value form, so it adds neither a box
    // nor a line. The next call brings a new hook and does add a line, which shows that the value
    // form logs too.
    nichtVerfuegbarText("logtest_faxTransport");
    nichtVerfuegbarText("logtest_shell", s("Das Öffnen von Dateien ist nicht verfügbar."));
    EXPECT_EQ(script.shown().size(), 2u);  // the user is told each time
    ASSERT_EQ(HookLog::lines().size(), 2);
    EXPECT_TRUE(HookLog::lines()[0].contains(QStringLiteral("logtest_faxTransport")));
    EXPECT_TRUE(HookLog::lines()[0].contains(s("Der Faxversand ist nicht verfügbar.")));
    EXPECT_TRUE(HookLog::lines()[1].contains(QStringLiteral("logtest_shell")));
}

}  // namespace
