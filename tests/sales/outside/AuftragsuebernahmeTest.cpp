// The take-over at start: which mode words open what, and how the picker's answers decide
// between an existing document, a new one and ending the program.
#include "tests/sales/outside/OutsideTenant.h"

#include "frame/nav/EntryForms.h"
#include "frame/nav/Subsystems.h"
#include "sales/outside/Auftragsuebernahme.h"

namespace mivo::test {
namespace {

using sales::outside::auftraguebernahme;

// A plain TEST without a tenant, because the lookup needs only the word.
TEST(Uebernahmeart, ModeWordsMatchTrimmedInAnyCaseButExactly) {
    // Blanks around the word and its case do not matter, but a prefix ("ang") or a longer word
    // ("angebotx") finds nothing.
    const std::pair<const char*, int> faelle[] = {{"ANGEBOT ", 10}, {" anfrage", 9}, {"Auftrag", 11}, {"projekt", 777},
                                                  {"vorgang", 1111}, {"preisanfrage", 19}, {"bestellung", 12},
                                                  {"angebotx", 0}, {"ang", 0}, {"", 0}};
    for (const auto& [wort, typ] : faelle) {
        const auto art = sales::outside::uebernahmeart(s(wort));
        // No match is compared as 0, the value the table gives to unknown words.
        EXPECT_EQ(art ? art->typ : 0, typ) << wort;
    }
}

// The navigator's picker and the folder picker answer as the test says; the opened forms are
// recorded.
class AuftragsuebernahmeTest : public OutsideTenant {
protected:
    void SetUp() override {
        OutsideTenant::SetUp();
        for (const char* form : {"auftrag", "projekt", "bestell"})
            nav::registerEntryForm(s(form), [this](const nav::EntryFormCall& call) {
                // Records a call as "form:arg,arg,...", for example
                // "auftrag:42,0,0,0,0,/eingang/a.eml". A bool argument appears as "false", which
                // tells it apart from a 0.
                geoeffnet << call.form + u':' + [&] {
                    QStringList a;
                    for (const QVariant& v : call.args)
                        a << v.toString();
                    return a.join(u',');
                }();
                return true;
            });
        // The handlers capture this fixture, so they must not outlive it; TearDown takes them out
        // again.
        nav::registerSubsystem(s("hauptfrm"), [this](const QVariantMap& args, QVariantMap& answer) {
            gefragt << s("hauptfrm %1").arg(args.value(s("typ")).toInt());
            // The number the user would have picked; 0 stands for closing the picker without a
            // choice.
            answer.insert(s("nnummer"), gewaehlt);
            return true;
        });
        nav::registerSubsystem(s("ordner"), [this](const QVariantMap& args, QVariantMap& answer) {
            // lnocheck: a kind with one folder takes it without showing the picker; every plant.
            gefragt << s("ordner %1 %2 %3 %4")
                           .arg(args.value(s("typ")).toInt())
                           .arg(args.value(s("ckey")).toString())
                           .arg(args.value(s("lnocheck")).toBool())
                           .arg(args.value(s("werk")).toInt());
            answer = ordnerAntwort;
            // Without a folder in the test's answer the caller's own start value goes back
            // unchanged, as if the user had chosen nothing. This keeps "nothing set" apart from a
            // deliberate 0.
            if (!answer.contains(s("nwohin")))
                answer.insert(s("nwohin"), args.value(s("nwohin")));
            return true;
        });
    }
    void TearDown() override {
        for (const char* form : {"auftrag", "projekt", "bestell"})
            nav::unregisterEntryForm(s(form));
        // An empty function replaces the handler that still points to this fixture.
        nav::registerSubsystem(s("hauptfrm"), {});
        nav::registerSubsystem(s("ordner"), {});
        OutsideTenant::TearDown();
    }
    QStringList geoeffnet;
    QStringList gefragt;
    qint64 gewaehlt = 0;
    QVariantMap ordnerAntwort;
};

TEST_P(AuftragsuebernahmeTest, AnExistingDocumentIsOpenedWithTheItem) {
    gewaehlt = 42;
    // The answer has to be queued before the call that asks the question. Yes means attaching to
    // an existing document.
    messages.answerMessage(frame::ResultYes);
    EXPECT_FALSE(auftraguebernahme(s("ANGEBOT "), s("/eingang/a.eml")));
    EXPECT_EQ(messages.shownTexts(), QStringList{s("Möchten Sie dieses Dokument an ein bestehendes Angebot anhängen")});
    EXPECT_EQ(gefragt, QStringList{s("hauptfrm 10")});
    // The picked number is the first argument and the item the last.
    EXPECT_EQ(geoeffnet, QStringList{s("auftrag:42,0,0,0,0,/eingang/a.eml")});
    // Set although the call returned false: the form opens first, so the return value alone does
    // not tell whether the program is to end.
    EXPECT_TRUE(ctx().run.lbeenden);

    gewaehlt = 0;
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(auftraguebernahme(s("projekt"), s("x"))) << "nothing picked ends the program";
    EXPECT_EQ(messages.shownTexts().last(), s("Sie haben keinen Auftrag ausgewählt !"));

    // No answer is queued here, since purchase kinds go straight to the picker.
    gewaehlt = 7;
    EXPECT_FALSE(auftraguebernahme(s("bestellung"), s("x")));
    EXPECT_EQ(geoeffnet.last(), s("bestell:7,0,0,0,0,false,x")) << "no question: purchase kinds never make a document";
}

TEST_P(AuftragsuebernahmeTest, ANewDocumentIsMadeInTheChosenFolder) {
    // antwort is what the folder picker returns and lquit the expected result of the call; an
    // empty geoeffnet or meldung means that no form or no message is expected.
    struct Fall {
        const char* name;
        QVariantMap antwort;
        bool lquit;
        const char* geoeffnet;
        const char* meldung;
    };
    // Folder 5 arrives as the second argument, the document kind 10 as the third. An answer of 0
    // is a valid choice and opens the form; a missing nwohin leads to the message, and labort ends
    // without one.
    const Fall faelle[] = {
        {"folder", {{s("nwohin"), 5}, {s("ckey"), s("A2_1")}, {s("ckategorie"), s("Nord")}}, false, "auftrag:0,5,10,0,0,x", ""},
        {"no folder", {{s("nwohin"), 0}, {s("ckey"), s("A2")}}, false, "auftrag:0,0,10,0,0,x", ""},
        {"cancelled", {{s("labort"), true}}, true, "", ""},
        {"nothing set", {{s("ckey"), s("A2")}}, true, "", "Sie müssen eine Kategorie auswählen"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        geoeffnet.clear();
        gefragt.clear();
        ordnerAntwort = f.antwort;
        messages.answerMessage(frame::ResultNo);
        const int vorher = int(messages.shownTexts().size());
        EXPECT_EQ(auftraguebernahme(s("angebot"), s("x")), f.lquit);
        // Kind 10, key A2, lnocheck true (shown as 1), plant 0. The key is A2 in all four rounds,
        // so the A2_1 answered in the first does not become the next start key.
        EXPECT_EQ(gefragt, QStringList{s("ordner 10 A2 1 0")});
        EXPECT_EQ(geoeffnet, *f.geoeffnet ? QStringList{s(f.geoeffnet)} : QStringList());
        // Messages pile up over the cases, so only those after vorher count; the + 1 skips the
        // question itself.
        EXPECT_EQ(messages.shownTexts().mid(vorher + 1), *f.meldung ? QStringList{s(f.meldung)} : QStringList());
    }
    EXPECT_EQ(ctx().nav.akt_ckey, s("A2"));
}

TEST_P(AuftragsuebernahmeTest, NoItemOrAnUnknownWordOpensNothingAndTheProgramGoesOn) {
    // An item of blanks counts as no item, even with a valid mode word.
    EXPECT_FALSE(auftraguebernahme(s("angebot"), s("  ")));
    EXPECT_FALSE(auftraguebernahme(s("angebotx"), s("x")));
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_TRUE(gefragt.isEmpty());
    // Not even the question may appear, so item and word must be checked before it.
    EXPECT_TRUE(messages.shownTexts().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Engines, AuftragsuebernahmeTest, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
