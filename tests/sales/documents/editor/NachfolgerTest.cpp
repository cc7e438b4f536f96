/*
 * Checks how a sales document gets its successor: first the button rules as a plain table without
 * a database, then the whole command against each engine from test::engines(). The command passes
 * its own checks and questions, asks the picker, runs the take-over if no existing successor was
 * picked, and opens the entry form. The fixture replaces the last three by recorders, so a test
 * scripts the answers, runs one button and reads from the lists how far the command came. Document
 * kinds appear as their numbers, and 2011 is a target only: such a document is stored as kind 11
 * with auf_lprod set.
 */
#include "tests/sales/documents/editor/DocumentTenant.h"
#include "tests/sales/documents/Vorkassedaten.h"

#include "frame/core/AppContext.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "stock/PrepaymentLock.h"
#include "sales/documents/Registration.h"
#include "sales/documents/Vorkasse.h"
#include "sales/documents/editor/Nachfolger.h"
#include "sales/documents/editor/Nachfolgerwahl.h"
#include "navigator/services/StartForm.h"
#include "frame/nav/Subsystems.h"

namespace mivo {
namespace {

using sales::Nachfolgeknopf;
using test::s;

// Needs no fixture, because nachfolgeKnopf and nachfolgeArt work from the Knopflage passed in
// alone. Both get the same input, so a row fixes the look of a button and its target together.
TEST(NachfolgerKnoepfe, EachButtonByKindFlagsAndReadOnlyState) {
    using K = Nachfolgeknopf;
    struct Fall {
        const char* name;
        K knopf;
        int art;
        // The rows fill these flags by position, so a new flag in the middle would shift the
        // values of every row.
        bool lprod, labruf, lesend, lockfuncpos, rgAusLs;
        bool sichtbar, aktiv;
        const char* text;  // nullptr: the opening's caption stays
        // The target is independent of visibility: the order button on an offer is hidden yet
        // still yields 11, and the project's main button is visible yet yields 0.
        int ziel;
    };
    // Read-only alone does not disable a button. For the inquiry's main button, lesend with
    // lockfuncpos gives inactive, and lesend without lockfuncpos gives active; the order's and
    // invoice's main buttons stay active even with both. The production button is inactive with
    // lesend although lockfuncpos is off. For a call-off order the target depends on lprod: 11
    // without it, 2011 with it.
    const Fall faelle[] = {
        {"inquiry main", K::Haupt, 9, false, false, false, true, false, true, true, nullptr, 10},
        {"inquiry main read-only", K::Haupt, 9, false, false, true, true, false, true, false, nullptr, 10},
        {"inquiry main read-only, position functions free", K::Haupt, 9, false, false, true, false, false, true, true, nullptr, 10},
        {"offer main", K::Haupt, 10, false, false, false, true, false, true, true, nullptr, 11},
        {"order main", K::Haupt, 11, false, false, false, true, false, true, true, "Lieferschein", 14},
        {"read-only order keeps its main button", K::Haupt, 11, false, false, true, true, false, true, true, "Lieferschein", 14},
        {"call-off order", K::Haupt, 11, false, true, false, true, false, true, true, "Abrufauftrag", 11},
        {"call-off production order", K::Haupt, 11, true, true, false, true, false, true, true, "Abrufauftrag", 2011},
        {"coating delivery note", K::Haupt, 114, false, false, false, true, false, true, true, "Lieferschein", 14},
        {"delivery note main", K::Haupt, 14, false, false, false, true, false, true, true, nullptr, 13},
        {"read-only invoice keeps its main button", K::Haupt, 13, false, false, true, true, false, true, true, nullptr, 51},
        {"recurring template", K::Haupt, 53, false, false, false, true, false, true, true, nullptr, 13},
        {"credit note has none", K::Haupt, 51, false, false, false, true, false, false, true, nullptr, 0},
        {"burn order has none", K::Haupt, 666, false, false, false, true, false, false, true, nullptr, 0},
        {"packing slip has none", K::Haupt, 1414, false, false, false, true, false, false, true, nullptr, 0},
        {"project: not supported", K::Haupt, 777, false, false, false, true, false, true, true, nullptr, 0},
        {"order from inquiry", K::Auftrag, 9, false, false, false, true, false, true, true, "Auftrag", 11},
        {"no order button on offers", K::Auftrag, 10, false, false, false, true, false, false, true, "Auftrag", 11},
        {"invoice from order", K::Rechnung, 11, false, false, false, true, false, true, true, "Rechnung", 13},
        {"invoices only from delivery notes", K::Rechnung, 11, false, false, false, true, true, false, true, "Rechnung", 13},
        {"production order", K::Produktion, 11, false, false, false, true, false, true, true, "Prod.-auftrag", 2011},
        {"production order read-only", K::Produktion, 11, false, false, true, false, false, true, false, "Prod.-auftrag", 2011},
        {"no production order from one", K::Produktion, 11, true, false, false, true, false, false, true, "Prod.-auftrag", 2011},
        {"packing slip", K::Packzettel, 11, false, false, false, true, false, true, true, "Packzettel", 1414},
        {"supplementary offer", K::Angebot, 11, false, false, true, true, false, true, false, "Angebot", 10},
        {"to stock from production order", K::Lager, 11, true, false, false, true, false, true, true, "Aufs Lager", 214},
        {"to stock ignores call-off", K::Lager, 11, true, true, false, true, false, true, true, "Aufs Lager", 214},
        {"to stock from coating production", K::Lager, 114, true, false, false, true, false, true, true, "Aufs Lager", 214},
        {"no stock delivery from plain order", K::Lager, 11, false, false, false, true, false, false, true, "Aufs Lager", 0},
        {"cancellation invoice", K::Storno, 13, false, false, true, true, false, true, true, "Storno-Rg", 13},
        {"credit note from delivery note", K::Storno, 14, false, false, false, true, false, true, true, "Gutschrift", 51},
        {"no cancellation on orders", K::Storno, 11, false, false, false, true, false, false, true, "Storno-Rg", 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        sales::Knopflage l;
        l.nstatus = f.art;
        l.lprod = f.lprod;
        l.labruf = f.labruf;
        l.lesend = f.lesend;
        l.llockfuncpos = f.lockfuncpos;
        l.rechnungAusLieferschein = f.rgAusLs;
        const sales::Knopfzustand z = sales::nachfolgeKnopf(f.knopf, l);
        EXPECT_EQ(z.sichtbar, f.sichtbar);
        EXPECT_EQ(z.aktiv, f.aktiv);
        // A null text in the table is compared with an empty QString, which tells the form to
        // leave its caption alone.
        EXPECT_EQ(z.text, f.text ? s(f.text) : QString());
        EXPECT_EQ(sales::nachfolgeArt(f.knopf, l), f.ziel);
    }
}

// A stored document, the picker and take-over recorded and answered as scripted, the forms the
// command opens recorded instead of shown.
class Nachfolger : public test::DocumentTenant {
protected:
    void SetUp() override {
        DocumentTenant::SetUp();
        // The answer steers the command: 0 means make a new successor, a positive number is the id
        // of an existing one to open, and -1 is a cancel.
        sales::setNachfolgerwahl([this](db::DataSession&, qint64 quelle, int ziel) {
            wahlen << s("%1>%2").arg(quelle).arg(ziel);
            return wahlAntwort;
        });
        // Plays the take-over: it notes source and target, then either reports an abort or really
        // stores a document, so that tests can count and look up the result.
        nav::registerSubsystem(s("posueber"), [this](const QVariantMap& args, QVariantMap& antwort) {
            const qint64 quelle = args.value(s("id")).toLongLong();
            const int ziel = args.value(s("typ")).toInt();
            uebernahmen << s("%1>%2").arg(quelle).arg(ziel);
            if (uebernahmeAbbrechen) {
                // The cancel is an answer with labort set, not a failed call; the handler returns
                // true both ways.
                antwort = {{s("nauftrag"), -1}, {s("labort"), true}};
                return true;
            }
            // Target 2011 is turned into kind 11 with auf_lprod true, while another target is
            // stored under its own number. auf_ndach points back to the source.
            const qint64 neu = dokument(ziel == 2011 ? 11 : ziel, {{s("auf_ndach"), quelle}, {s("auf_lprod"), ziel == 2011}});
            frame::appContext().nav.akt_ckey = s("K%1").arg(ziel);  // the take-over files it
            antwort = {{s("nauftrag"), neu}, {s("nkat"), 42}, {s("ckey"), s("K%1").arg(ziel)}, {s("labort"), false}};
            return true;
        });
        // Joins the form's arguments with commas, so one string comparison covers document id,
        // category and the last argument, as in "57,42,-2" for a new document 57.
        nav::registerEntryForm(s("auftrag"), [this](const nav::EntryFormCall& call) {
            QStringList a;
            for (const QVariant& v : call.args)
                a << v.toString();
            geoeffnet << a.join(u',');
            return true;
        });
        sales::registerDocumentServices();
        // Writes to the tenant's database, so it has to come after the base SetUp.
        vorkasse = test::vorkasseBedingung(*db);
    }
    // The recorders hold a pointer to this fixture and are registered outside it, so they must be
    // gone before it is destroyed; a later call would otherwise reach a dead object.
    void TearDown() override {
        sales::setNachfolgerwahl({});
        nav::registerSubsystem(s("posueber"), {});
        nav::unregisterEntryForm(s("auftrag"));
        stock::setPrepaymentLock({});
        DocumentTenant::TearDown();
    }

public:
    // Opens the stored document, runs one button and lets the document go again, so what tests
    // check afterwards is what reached the database. The qualified name is needed because the list
    // geoeffnet hides the base class's method.
    bool ausfuehren(qint64 auf, Nachfolgeknopf knopf) {
        auto doc = DocumentTenant::geoeffnet(auf);
        return sales::nachfolgerErstellen(*doc, knopf);
    }
    bool feld(qint64 auf, const char* name) { return DocumentTenant::field("auftrag", name, "auf_nid", auf).toBool(); }
    int belege() { return count(s("SELECT COUNT(*) FROM \"auftrag\"")); }

    // Picker calls and take-overs are noted as "source>target", for example "5>14". The lists grow
    // until a test clears them.
    QStringList wahlen, uebernahmen, geoeffnet;
    int wahlAntwort = 0;
    bool uebernahmeAbbrechen = false;
    qint64 vorkasse = 0;  // a payment term asking for prepayment
};

// An inquiry may go on without positions, unlike the order and invoice in the refusal cases. Both
// of its buttons have to run through picker, take-over and form.
TEST_P(Nachfolger, InquiryWithoutPositionsBecomesOfferOrOrderAndItsFormOpens) {
    struct Fall {
        Nachfolgeknopf knopf;
        int ziel;
    };
    for (const Fall& f : {Fall{Nachfolgeknopf::Haupt, 10}, Fall{Nachfolgeknopf::Auftrag, 11}}) {
        SCOPED_TRACE(f.ziel);
        // One fixture serves both rounds, so the lists must be emptied for the exact comparisons
        // below.
        wahlen.clear();
        uebernahmen.clear();
        geoeffnet.clear();
        const qint64 anfrage = dokument(9);
        frame::NavContext& nav = ctx().nav;
        // Set to values that the command has to replace: success clears lreadonly, and the key
        // becomes the one the take-over filed, not "K9".
        nav.lreadonly = true;
        nav.akt_ckey = s("K9");
        ASSERT_TRUE(ausfuehren(anfrage, f.knopf));
        const QString schritt = s("%1>%2").arg(anfrage).arg(f.ziel);
        EXPECT_EQ(wahlen, QStringList{schritt});
        EXPECT_EQ(uebernahmen, QStringList{schritt});
        // The take-over stored the newest document, so the highest id is the successor.
        const qint64 neu = db->scalar(s("SELECT MAX(\"auf_nid\") FROM \"auftrag\"")).toLongLong();
        // The 42 is the nkat from the take-over's answer, passed on to the form.
        EXPECT_EQ(geoeffnet, QStringList{s("%1,42,-2").arg(neu)});
        EXPECT_FALSE(nav.lreadonly);
        EXPECT_EQ(nav.akt_ckey, s("K%1").arg(f.ziel));
        EXPECT_EQ(nav.akt_nid, neu);
        EXPECT_FALSE(messages.shownTexts().contains(s("Keine Positionen")));
    }
}

TEST_P(Nachfolger, ExistingSuccessorOpensUnchangedWithoutTakeOver) {
    const qint64 auftrag = dokument(11);
    position(auftrag, "10", "1");
    const qint64 lieferschein = dokument(14, {{s("auf_ndach"), auftrag}});
    // A positive answer names the successor to open, so the take-over must not run.
    wahlAntwort = int(lieferschein);
    const int vorher = belege();
    ctx().nav.akt_ckey = s("K11");
    ASSERT_TRUE(ausfuehren(auftrag, Nachfolgeknopf::Haupt));
    EXPECT_EQ(wahlen, QStringList{s("%1>14").arg(auftrag)});
    EXPECT_TRUE(uebernahmen.isEmpty());
    // Without a take-over there is no category to hand on, so the second argument is 0 where a new
    // successor has 42.
    EXPECT_EQ(geoeffnet, QStringList{s("%1,0,-2").arg(lieferschein)});
    EXPECT_EQ(belege(), vorher);
    // The old key "K11" belongs to the source and must not stay behind; with no take-over to
    // supply another, it is emptied.
    EXPECT_EQ(ctx().nav.akt_ckey, QString());
}

// Every way out before the successor opens: nothing is made, nothing opens, the global flags
// are as before.
TEST_P(Nachfolger, RefusalsAndCancelsLeaveEverythingAsBefore) {
    struct Fall {
        const char* name;
        int art;
        QVariantMap felder;
        // Says whether the source gets a position. Cases about later checks need one, otherwise
        // the command would already stop at "Keine Positionen".
        bool mitPosition;
        Nachfolgeknopf knopf;
        std::vector<int> antworten;  // scripted message answers
        int wahl;
        bool uebernahmeAbbrechen;
        bool vorkasse;
        const char* meldung;  // last message shown; nullptr: none at all
        // Separates refusals by the command's own checks, which come before the picker, from
        // cancels in the picker or the take-over.
        bool gewaehlt;        // the picker was asked
    };
    using K = Nachfolgeknopf;
    // The cases follow the command's path. The inquiry with the Storno button shows that the
    // exemption from the position check hangs on the button as well as on the kind, since the same
    // inquiry passes with Haupt and Auftrag. The last two cases get as far as the picker and end
    // without a message.
    const Fall faelle[] = {
        {"order without positions", 11, {}, false, K::Haupt, {}, 0, false, false, "Keine Positionen", false},
        {"invoice without positions", 13, {}, false, K::Haupt, {}, 0, false, false, "Keine Positionen", false},
        {"order without positions, invoice", 11, {}, false, K::Rechnung, {}, 0, false, false, "Keine Positionen", false},
        {"inquiry without positions, cancellation checks them", 9, {}, false, K::Storno, {}, 0, false, false, "Keine Positionen", false},
        {"project kind", 777, {}, true, K::Haupt, {}, 0, false, false, "Funktion nicht unterstützt", false},
        {"prepayment not paid", 11, {}, true, K::Haupt, {}, 0, false, true,
         "Der Auftrag \"A-100\" muss erst bezahlt werden!\nAls Zahlungsbedingung ist Vorkasse hinterlegt!", false},
        {"delivery note without charge, No", 14, {{s("auf_lohne"), true}}, true, K::Haupt, {frame::ResultNo}, 0, false, false,
         "Der Lieferschein ist auf ohne Berechnung, trotzdem fortfahren", false},
        {"order without charge, invoice No", 11, {{s("auf_lohne"), true}}, true, K::Rechnung, {frame::ResultNo}, 0, false, false,
         "Der Vorgang ist auf ohne Berechnung, trotzdem fortfahren", false},
        {"picker cancelled", 11, {}, true, K::Haupt, {}, -1, false, false, nullptr, true},
        {"take-over cancelled", 14, {}, true, K::Haupt, {}, 0, true, false, nullptr, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        wahlen.clear();
        uebernahmen.clear();
        geoeffnet.clear();
        QVariantMap felder = f.felder;
        // Prepayment needs two things here: a payment term that asks for it on the document and an
        // open payment state stored for that document.
        if (f.vorkasse)
            felder.insert(s("auf_nskonid"), vorkasse);
        const qint64 auf = dokument(f.art, felder);
        if (f.vorkasse)
            test::vorkasseStand(*db, auf, sales::kVorkasseOffen);
        if (f.mitPosition)
            position(auf, "10", "1");
        // Answers are queued before the command runs, because the question is asked and answered
        // inside the call.
        for (int a : f.antworten)
            messages.answerMessage(a);
        wahlAntwort = f.wahl;
        uebernahmeAbbrechen = f.uebernahmeAbbrechen;
        frame::NavContext& nav = ctx().nav;
        // Values that a successful run would change, so finding them again proves that the command
        // left the navigation state alone or put it back.
        nav.lreadonly = true;
        nav.akt_ckey = s("VORHER");
        const std::size_t gezeigt = messages.shown().size();
        // Counted after the source was stored, so the source itself does not show up as a
        // difference.
        const int vorher = belege();
        EXPECT_FALSE(ausfuehren(auf, f.knopf));
        EXPECT_EQ(belege(), vorher);
        EXPECT_TRUE(geoeffnet.isEmpty());
        EXPECT_EQ(!wahlen.isEmpty(), f.gewaehlt);
        EXPECT_TRUE(nav.lreadonly);
        EXPECT_EQ(nav.akt_ckey, s("VORHER"));
        if (f.meldung) {
            // Guards back(): without a new message it would return one from an earlier case, or
            // fail on an empty list.
            ASSERT_GT(messages.shown().size(), gezeigt);
            EXPECT_EQ(messages.shown().back().text, s(f.meldung));
        } else {
            EXPECT_EQ(messages.shown().size(), gezeigt);
        }
    }
}

// The offer's "not successful" mark goes only with a successor made from it: No keeps it and
// saves nothing, a cancelled take-over after Yes keeps it, a made order clears it.
TEST_P(Nachfolger, NotSuccessfulOfferLosesItsMarkOnlyWithTheSuccessor) {
    // The three attempts share this offer and build on each other: the mark must outlive the first
    // two for the question to come up again in the third.
    const qint64 angebot = dokument(10, {{s("auf_lohne"), true}});
    position(angebot, "10", "1");
    const QString frage = s("Angebot hat Status 'nicht erfolgreich',trotzdem erstellen ?");

    messages.answerMessage(frame::ResultNo);
    EXPECT_FALSE(ausfuehren(angebot, Nachfolgeknopf::Haupt));
    // No ends the command before the picker, so the take-over is not reached either.
    EXPECT_TRUE(wahlen.isEmpty());
    EXPECT_TRUE(feld(angebot, "auf_lohne"));

    messages.answerMessage(frame::ResultYes);
    uebernahmeAbbrechen = true;
    EXPECT_FALSE(ausfuehren(angebot, Nachfolgeknopf::Haupt));
    // Shows that Yes led as far as the take-over, so the mark was kept in spite of the
    // confirmation and not because the command stopped early.
    EXPECT_EQ(uebernahmen.size(), 1);
    EXPECT_TRUE(feld(angebot, "auf_lohne"));

    messages.answerMessage(frame::ResultYes);
    uebernahmeAbbrechen = false;
    EXPECT_TRUE(ausfuehren(angebot, Nachfolgeknopf::Haupt));
    EXPECT_FALSE(feld(angebot, "auf_lohne"));
    EXPECT_EQ(geoeffnet.size(), 1);
    int fragen = 0;
    // Filters by text, since other messages may be in the list as well. Three attempts must give
    // three questions, each with the same title and buttons.
    for (const frame::ShownDialog& d : messages.shown())
        if (d.text == frage) {
            ++fragen;
            EXPECT_EQ(d.title, s("nicht erfolgreich"));
            EXPECT_EQ(d.type, frame::ButtonsYesNo | frame::IconQuestion);
        }
    EXPECT_EQ(fragen, 3);
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'\n').toStdString();
}

// Runs the same production order step under both values of the setting and expects auf_lpruefk to
// follow it.
TEST_P(Nachfolger, ProductionOrderMarksTheOrderCheckedOnlyWithTheSetting) {
    for (const char* wert : {"0", "1"}) {
        SCOPED_TRACE(wert);
        frame::saveglobsetting(s("prodauftragKaufmann"), s(wert));
        const qint64 auftrag = dokument(11);
        position(auftrag, "10", "1");
        ASSERT_TRUE(ausfuehren(auftrag, Nachfolgeknopf::Produktion));
        // Looks at the last entry only, because the list is not cleared and holds the first
        // round's take-over in the second.
        EXPECT_EQ(uebernahmen.back(), s("%1>2011").arg(auftrag));
        // With "0" the comparison yields false and the mark must be missing; with "1" it yields
        // true and the mark must be set.
        EXPECT_EQ(feld(auftrag, "auf_lpruefk"), s(wert) == u"1");
    }
}

TEST_P(Nachfolger, WithoutPickerNothingIsMade) {
    // Removes the picker that SetUp installed. The command must then stop with a message and not
    // treat the lack of a picker as the answer 0, which would start a take-over.
    sales::setNachfolgerwahl({});
    const qint64 auftrag = dokument(11);
    // The position gets the order past the check for positions, so the message seen is the one
    // about the picker.
    position(auftrag, "10", "1");
    const int vorher = belege();
    EXPECT_FALSE(ausfuehren(auftrag, Nachfolgeknopf::Haupt));
    EXPECT_EQ(messages.shown().back().text, s("Nachfolgerauswahl nicht verfügbar"));
    EXPECT_TRUE(uebernahmen.isEmpty());
    EXPECT_EQ(belege(), vorher);
}

// Covers the TEST_P cases only; the button table above is a plain TEST and runs once, whatever the
// number of engines.
INSTANTIATE_TEST_SUITE_P(Engines, Nachfolger, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
