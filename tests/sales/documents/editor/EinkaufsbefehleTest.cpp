/*
 * Checks the buttons that lead from a sales document to purchasing, bills of material, payment,
 * calculation and production. Each command is run on an opened document while recorders take the
 * place of the neighbour forms, the header picker and the folder dialog; what they note in offen
 * shows which windows would have opened, in which order and with which arguments. The picker and
 * the dialog answer with values a test sets beforehand, and beimOeffnen lets it change data while
 * a form is open. The navigator state is shared with the commands, so the tests also check that
 * borrowed values are given back.
 */
#include "tests/sales/documents/editor/DocumentTenant.h"
#include "tests/sales/documents/Vorkassedaten.h"

#include "frame/core/AppContext.h"
#include "frame/rights/Rights.h"
#include "stock/PrepaymentLock.h"
#include "sales/documents/Registration.h"
#include "sales/documents/Vorkasse.h"
#include "sales/documents/editor/Einkaufsbefehle.h"
#include "navigator/services/StartForm.h"
#include "frame/nav/Subsystems.h"

namespace mivo {
namespace {

using sales::Einkaufsknopf;
using test::s;

// The same button can react differently to read-only by kind: purchasing is locked on a read-only
// offer but stays usable on a read-only order. Buttons hidden by the kind are still expected to be
// active.
TEST(Einkaufsknoepfe, EachButtonByKindAndReadOnlyState) {
    struct Fall {
        const char* name;
        Einkaufsknopf knopf;
        int art;
        bool lesend;
        bool sichtbar, aktiv;
    };
    using K = Einkaufsknopf;
    // The rows vary kind and read-only state alone. The other settings of Knopflage keep their
    // defaults.
    const Fall faelle[] = {
        {"purchasing on offers", K::Einkauf, 10, false, true, true},
        {"purchasing read-only offer", K::Einkauf, 10, true, true, false},
        {"purchasing read-only order", K::Einkauf, 11, true, true, true},
        {"no purchasing on invoices", K::Einkauf, 13, false, false, true},
        {"bill of material read-only order", K::Stueckliste, 11, true, true, false},
        {"bill of material on inquiries", K::Stueckliste, 9, false, true, true},
        {"payment on invoices", K::Zahlung, 13, true, true, true},
        {"no payment on credit notes", K::Zahlung, 51, false, false, true},
        {"calculation read-only", K::Kalkulation, 9, true, true, true},
        {"no calculation on delivery notes", K::Kalkulation, 14, false, false, true},
        {"pre-calculation everywhere", K::Vorkalkulation, 1414, true, true, true},
        {"production on orders", K::Fertigung, 11, true, true, true},
        {"no production on offers", K::Fertigung, 10, false, false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        sales::Knopflage l;
        l.nstatus = f.art;
        l.lesend = f.lesend;
        const sales::Knopfzustand z = sales::einkaufsKnopf(f.knopf, l);
        EXPECT_EQ(z.sichtbar, f.sichtbar);
        EXPECT_EQ(z.aktiv, f.aktiv);
    }
}

// The neighbour forms recorded instead of shown, the folder dialog and the picker answered as
// scripted.
class Einkaufsbefehle : public test::DocumentTenant {
protected:
    void SetUp() override {
        DocumentTenant::SetUp();
        // The headers of the production bills of material, a table DocumentTenant does not create.
        test::createSchemaTables(*db, {"stueckliste2"});
        // The seven forms share one recorder. It notes the call and the read-only flag first and
        // runs beimOeffnen last, so what a test does there cannot alter the noted flag.
        for (const char* form : {"einkauf", "stueckliste", "zahlungen", "kalkgesamt", "kalkvorgang", "fertigung2", "auftrag"})
            nav::registerEntryForm(s(form), [this, form](const nav::EntryFormCall& call) {
                QStringList a;
                for (const QVariant& v : call.args)
                    a << v.toString();
                offen << s(form) + u'(' + a.join(u',') + u')';
                lesendBeimOeffnen = frame::appContext().nav.lreadonly;
                // Calling an empty std::function throws, so the hook is run only when a test has
                // set one.
                if (beimOeffnen)
                    beimOeffnen();
                return true;
            });
        // Plays the picker. The parent form name is read during the call, since the command sets
        // it for the picker and changes it afterwards.
        nav::registerSubsystem(s("hauptfrm"), [this](const QVariantMap& args, QVariantMap& antwort) {
            offen << s("hauptfrm(%1,%2,%3)").arg(args.value(s("typ")).toString(), args.value(s("id")).toString(),
                                                     frame::appContext().nav.cparentform);
            antwort.insert(s("nnummer"), gewaehlt);
            return true;
        });
        // Plays the folder dialog and notes the navigator key it sees. The command replaces that
        // key while the dialog is open.
        nav::registerSubsystem(s("ordner"), [this](const QVariantMap& args, QVariantMap& antwort) {
            offen << s("ordner(%1,%2)").arg(args.value(s("typ")).toString(), frame::appContext().nav.akt_ckey);
            antwort = ordnerAntwort;
            return true;
        });
        sales::registerDocumentServices();
    }
    // The recorders capture this and are held globally, so they have to be removed before the
    // fixture goes away.
    void TearDown() override {
        for (const char* form : {"einkauf", "stueckliste", "zahlungen", "kalkgesamt", "kalkvorgang", "fertigung2", "auftrag"})
            nav::unregisterEntryForm(s(form));
        nav::registerSubsystem(s("hauptfrm"), {});
        nav::registerSubsystem(s("ordner"), {});
        stock::setPrepaymentLock({});
        DocumentTenant::TearDown();
    }

public:
    // Links a header to a document, to a position, or to both. A link that is not wanted is passed
    // as 0.
    qint64 kopf(qint64 auf, qint64 adt) {
        return insert("stueckliste2", "st2_nid", {{s("st2_naufid"), auf}, {s("st2_nadtid"), adt}});
    }

    QStringList offen;
    bool lesendBeimOeffnen = true;
    // Stands for what the user does inside an open form. It is run by every recorded form, so a
    // test has to clear it once its step is done.
    std::function<void()> beimOeffnen;
    qint64 gewaehlt = -1;
    QVariantMap ordnerAntwort;
};

// Headers found through the positions count like the document's own; Yes with several goes
// through the picker of the document's headers, No makes a new one in a chosen folder.
TEST_P(Einkaufsbefehle, ProductionBillOfMaterialOffersExistingHeadersOrMakesANewOne) {
    const qint64 auf = dokument(11);
    const qint64 p1 = position(auf, "10", "1");
    const qint64 p2 = position(auf, "10", "1");
    // Both headers carry document 0 and hang on the positions alone, so they can be found no other
    // way. The header of the other document must not be counted, which gives 2 and not 3.
    kopf(0, p1);
    kopf(0, p2);
    const qint64 fremd = dokument(11);
    kopf(fremd, 0);
    EXPECT_EQ(sales::fertigungsstuecklisten(*db, auf).size(), 2);
    auto doc = geoeffnet(auf);
    ctx().nav.akt_ckey = s("K11");

    messages.answerMessage(frame::ResultYes);
    // No header has this id. It shows that the picker's answer is passed to the form as it is.
    gewaehlt = 77;
    EXPECT_TRUE(sales::fertigungsstueckliste(*doc, {}));
    EXPECT_EQ(messages.shown().back().text, s("Es sind bereits 2 Fertigungsstücklisten vorhanden, anzeigen?"));
    // The picker gets the document id negated and the form gets it plain. For document 5 the two
    // entries are "hauptfrm(9500,-5,auftrag)" and "stueckliste(77,0,5)".
    EXPECT_EQ(offen, (QStringList{s("hauptfrm(9500,%1,auftrag)").arg(-auf), s("stueckliste(77,0,%1)").arg(auf)}));
    EXPECT_EQ(ctx().nav.cparentform, s("nix"));

    offen.clear();
    messages.answerMessage(frame::ResultYes);
    // Closing the picker without a choice is answered with 0. The command then returns false and
    // does not fall back on making a new header.
    gewaehlt = 0;
    EXPECT_FALSE(sales::fertigungsstueckliste(*doc, {}));
    EXPECT_EQ(offen.size(), 1) << "picker closed without a choice";

    offen.clear();
    messages.answerMessage(frame::ResultNo);
    // The folder's number goes to the form as second argument, behind a header id of 0, which
    // stands for a new bill of material.
    ordnerAntwort = {{s("ckey"), s("F12")}, {s("nwohin"), 12}, {s("labort"), false}};
    EXPECT_TRUE(sales::fertigungsstueckliste(*doc, {}));
    EXPECT_EQ(offen, (QStringList{s("ordner(9500,F)"), s("stueckliste(0,12,%1)").arg(auf)}));
    // The dialog saw "F" as key, so the document's own key has to be put back afterwards.
    EXPECT_EQ(ctx().nav.akt_ckey, s("K11"));

    // One header of the document itself: Yes opens it directly.
    const qint64 eigen = sales::fertigungsstuecklisten(*db, fremd).front();
    auto doc2 = geoeffnet(fremd);
    offen.clear();
    messages.answerMessage(frame::ResultYes);
    EXPECT_TRUE(sales::fertigungsstueckliste(*doc2, {}));
    EXPECT_EQ(messages.shown().back().text, s("Es sind bereits 1 Fertigungsstücklisten vorhanden, anzeigen?"));
    // With a single header there is nothing to pick. An entry for the picker would make this
    // comparison fail.
    EXPECT_EQ(offen, QStringList{s("stueckliste(%1,0,%2)").arg(eigen).arg(fremd)});
}

// Three ways a new bill of material can end before its form opens. In each of them the dialog is
// the only window, the command returns false and the navigator key is restored.
TEST_P(Einkaufsbefehle, NewBillOfMaterialNeedsAFolderAndTheRightToCreateInIt) {
    struct Fall {
        const char* name;
        QVariantMap antwort;
        bool verweigert;
        const char* meldung;  // nullptr: none
    };
    // Cancelling is the user's own decision and gets no message. A missing folder and a missing
    // right are explained.
    const Fall faelle[] = {
        {"cancelled", {{s("labort"), true}}, false, nullptr},
        {"no folder", {{s("ckey"), QString()}, {s("nwohin"), 0}}, false, "Sie haben keine Kategorie gewählt"},
        {"no right", {{s("ckey"), s("FSPERR")}, {s("nwohin"), 5}}, true, "Sie haben für diesen Vorgang keine Berechtigung"},
    };
    const qint64 auf = dokument(10);
    auto doc = geoeffnet(auf);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        if (f.verweigert) {
            insert("berechtigungen", "ber_nid", {{s("ber_cobjkey"), s("FSPERR")}, {s("ber_nuser"), kUser}, {s("ber_nrecht"), 1}});
            // Rights may already have been read for this user, so they are dropped here to make
            // the new row count.
            frame::invalidateRights();
        }
        offen.clear();
        ordnerAntwort = f.antwort;
        ctx().nav.akt_ckey = s("K10");
        // The message list grows over the rounds, so silence is proved by an unchanged size and
        // not by an empty list.
        const std::size_t vorher = messages.shown().size();
        EXPECT_FALSE(sales::fertigungsstueckliste(*doc, {}));
        EXPECT_EQ(offen, QStringList{s("ordner(9500,F)")});
        EXPECT_EQ(ctx().nav.akt_ckey, s("K10"));
        if (f.meldung)
            EXPECT_EQ(messages.shown().back().text, s(f.meldung));
        else
            EXPECT_EQ(messages.shown().size(), vorher);
    }
}

// The pre-calculation works on the family's offer, else its order, else the document itself.
TEST_P(Einkaufsbefehle, PreCalculationTakesTheFamilysOfferElseOrderElseItself) {
    // The first family is a chain: the invoice points to the order and the order to the offer. The
    // search therefore has to climb two steps and not stop at the order.
    const qint64 angebot = dokument(10);
    const qint64 auftrag = dokument(11, {{s("auf_ndach"), angebot}});
    const qint64 rechnung = dokument(13, {{s("auf_ndach"), auftrag}});
    const qint64 auftrag2 = dokument(11);
    const qint64 rechnung2 = dokument(13, {{s("auf_ndach"), auftrag2}});
    const qint64 allein = dokument(13);
    struct Fall {
        qint64 beleg, erwartet;
    };
    // The second family has no offer, so its order is taken. The last invoice has no family and
    // stands for itself.
    for (const Fall& f : {Fall{rechnung, angebot}, Fall{rechnung2, auftrag2}, Fall{allein, allein}}) {
        auto doc = geoeffnet(f.beleg);
        sales::vorkalkulation(*doc, {});
        EXPECT_EQ(offen.back(), s("kalkvorgang(%1)").arg(f.erwartet));
    }
}

// After the payment form settled the invoice, the done flag shows it without a reopening; the
// purchasing form opens writable unless the prepayment is missing.
TEST_P(Einkaufsbefehle, PaymentShowsTheStoredDoneFlagAndPurchasingWaitsForPrepayment) {
    const qint64 rechnung = dokument(13);
    auto doc = geoeffnet(rechnung);
    // Writes the done flag straight into the table, past the open document, as the payment form
    // would.
    beimOeffnen = [&] { db->exec(s("UPDATE \"auftrag\" SET \"auf_lber\" = ? WHERE \"auf_nid\" = ?"), {true, rechnung}); };
    ctx().nav.lreadonly = true;
    sales::zahlung(*doc, {});
    // The purchasing form below uses the same recorder and would otherwise run this update again.
    beimOeffnen = {};
    EXPECT_EQ(offen.back(), s("zahlungen(0,0,%1,%2)").arg(kunde).arg(rechnung));
    EXPECT_FALSE(lesendBeimOeffnen);
    EXPECT_TRUE(ctx().nav.lreadonly);
    EXPECT_TRUE(doc->auftrag().value(s("auf_lber")).toBool());
    // The flag was taken over as a stored value. If it counted as an edit, the document would look
    // unsaved although the user changed nothing.
    EXPECT_FALSE(doc->session().hasPendingChanges());

    const qint64 auftrag = dokument(11, {{s("auf_nskonid"), test::vorkasseBedingung(*db)}});
    // Marks the prepayment as still open. The order is stored with a prepayment condition, and the
    // two together are what hold purchasing back.
    test::vorkasseStand(*db, auftrag, sales::kVorkasseOffen);
    auto doc2 = geoeffnet(auftrag);
    offen.clear();
    EXPECT_FALSE(sales::einkauf(*doc2, {}));
    EXPECT_TRUE(offen.isEmpty());
    EXPECT_EQ(messages.shown().back().text,
              s("Der Auftrag \"A-100\" muss erst bezahlt werden!\nAls Zahlungsbedingung ist Vorkasse hinterlegt!"));
    // The document stays open while the stored state changes. The second call goes through without
    // a reopening, so the command picks up the current state.
    db->exec(s("UPDATE \"auftragzusatz\" SET \"afz_nvbezahlt\" = ? WHERE \"afz_naufid\" = ?"), {sales::kVorkasseBezahlt, auftrag});
    EXPECT_TRUE(sales::einkauf(*doc2, {}));
    EXPECT_EQ(offen, QStringList{s("einkauf(%1)").arg(auftrag)});
    EXPECT_FALSE(lesendBeimOeffnen);

    // A payment line with id 0 leads to the document itself. With an id the payment form opens,
    // and the document id is not passed on.
    sales::zahlungszeileOeffnen(0, auftrag);
    EXPECT_EQ(offen.back(), s("auftrag(%1)").arg(auftrag));
    sales::zahlungszeileOeffnen(5, auftrag);
    EXPECT_EQ(offen.back(), s("zahlungen(5,0,0,0)"));
}

// The calculation's take-over of its price reaches the open document: as stored when nothing
// is pending, else the two fields beside the pending edits.
TEST_P(Einkaufsbefehle, CalculationsPriceReachesTheOpenDocument) {
    const qint64 auftrag = dokument(11);
    auto doc = geoeffnet(auftrag);
    // Stores price and fixed-price flag directly, in place of the calculation form. It is called
    // from beimOeffnen, so the change happens between opening the form and returning to the
    // command.
    const auto preis = [&](double wert) {
        db->exec(s("UPDATE \"auftrag\" SET \"auf_nwert\" = ?, \"auf_lfestpreis\" = ? WHERE \"auf_nid\" = ?"), {wert, true, auftrag});
    };
    beimOeffnen = [&] { preis(122.22); };
    EXPECT_TRUE(sales::kalkulation(*doc, {}));
    EXPECT_EQ(offen.back(), s("kalkgesamt(%1)").arg(auftrag));
    // Compared as decimals, so 122.22 has to arrive exactly and not merely close to it.
    EXPECT_EQ(doc->auftrag().value(s("auf_nwert")).toDecimal(), *db::Decimal::parse(s("122.22")));
    EXPECT_TRUE(doc->auftrag().value(s("auf_lfestpreis")).toBool());
    EXPECT_FALSE(doc->session().hasPendingChanges());
    // An edit made meanwhile stays beside the stored price.
    beimOeffnen = [&] {
        // Now an edit is pending when the form returns. Reloading the row would give the right
        // price but lose "Tor", so both values are checked.
        doc->auftrag().setValue(s("auf_cbetreff"), db::Value(s("Tor")));
        preis(123.45);
    };
    sales::kalkulation(*doc, {});
    // The hook refers to local variables of this test and must not be left set when they go out of
    // scope.
    beimOeffnen = {};
    EXPECT_EQ(doc->auftrag().value(s("auf_nwert")).toDecimal(), *db::Decimal::parse(s("123.45")));
    EXPECT_EQ(doc->auftrag().value(s("auf_cbetreff")).toString().trimmed(), s("Tor"));
}

// Repeats the database tests for each engine, so SQL that works on one engine alone is noticed.
INSTANTIATE_TEST_SUITE_P(Engines, Einkaufsbefehle, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo
