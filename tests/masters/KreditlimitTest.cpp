// The credit-limit check: its sums, skip rules and window over a small document fixture, one
// table of cases on each engine; the window's texts; an unknown address.
#include "frame/dialogs/ScriptedMessageService.h"
#include "masters/Kreditlimit.h"
#include "masters/LimitWindow.h"
#include "schema/Fields.h"
#include "tests/masters/LimitFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace mivo;
using namespace mivo::test::limits;
namespace F = mivo::fields;
namespace O = F::auftrag;
namespace D = F::auftragdetail;

namespace {

// Handed to the check as today, so the days left do not depend on the day the tests run.
const QDate kToday(2026, 3, 2);

// Takes the place of the limit window while it exists and records each call. The destructor sets
// the window back to none rather than to an earlier one, so two of these must not overlap.
struct RecordingWindow : masters::LimitWindow {
    RecordingWindow() { masters::setLimitWindow(this); }
    ~RecordingWindow() override { masters::setLimitWindow(nullptr); }
    void setBusy(bool on) override { busy.push_back(on); }
    void show(const masters::LimitWindowValues& values) override { shown.push_back(values); }
    std::vector<bool> busy;
    std::vector<masters::LimitWindowValues> shown;
};

QString field(const char* name) { return QString::fromLatin1(name); }

// What a call is made with: the address and the order of `naufid`.
struct Call {
    qint64 address = 0;
    // 0 means no particular order; a real key limits the check to that order when the case sets
    // useOrder.
    qint64 order = 0;
};

// The sums as texts with their two decimals; aufvolumen as the caller's variable shows it.
struct Sums {
    // aufvolumen is a text even in the result: without the volume option it reads "nicht
    // berechnet" instead of a number.
    const char *aufbestand, *offlief, *offrech, *offgut, *aufvolumen, *lief, *rech;
};

// Limit 1000; an order of 10 at 100 (document discount 10 % already in the price, separate
// discount 10 %), 4 of them delivered, 1 invoiced, an open invoice of 200 and credit notes:
// 600 + 300 + 200 - creditNotes.
Call golden(LimitDocuments& f, double creditNotes, const QDate& until = {}) {
    const QVariantMap discounts{{field(O::auf_nrab), 10.0}, {field(O::auf_nrab2), 10.0}};
    Call c;
    c.address = f.address(1000, until);
    c.order = f.document(c.address, 11, 1000, discounts);
    // The key of this position ties the delivery and invoice positions below to the order. Of 10
    // pieces 4 are delivered, leaving 6 at 100 = 600; of those 4 one is invoiced, leaving 3 at 100
    // = 300.
    const qint64 p = f.position(c.order, 10, 100);
    f.position(f.document(c.address, 14, 400, discounts), 4, 100, p);
    // Linked to the order position, not to the delivery position. The open invoice counts with its
    // document value of 200, not with its position of 100.
    f.position(f.document(c.address, 13, 200, discounts), 1, 100, p);
    f.document(c.address, 51, creditNotes);
    return c;
}

// Starts from the default settings and changes only what the case needs, so a case shows just the
// switch it is about.
masters::LimitSettings with(std::function<void(masters::LimitSettings&)> set) {
    masters::LimitSettings s;
    set(s);
    return s;
}

// One row of the table. The members are filled by position, so a new one belongs at the end or
// each case shifts. Leaving out the sums means that the check is expected to be skipped.
struct Case {
    const char* name;
    std::function<Call(LimitDocuments&)> setUp;
    masters::LimitSettings settings = {};
    bool lshow = true;
    bool lvolumen = false;
    bool useOrder = false;  // naufid = the set-up's order
    bool ldarfnichtpreis = false;
    std::optional<Sums> sums = std::nullopt;  // none: skipped
    const char* difference = nullptr;         // the window's difference; null: no window
    const char* hint = "";
};

// The last number is the invoices less the credit notes: 200 - 150 = 50 here, and 200 - 50 = 150
// in the second set.
const Sums kGolden{"600.00", "300.00", "200.00", "150.00", "nicht berechnet", "400.00", "50.00"};
const Sums kGolden50{"600.00", "300.00", "200.00", "50.00", "nicht berechnet", "400.00", "150.00"};

// The cases are independent, as the loop clears the tenant before each. Most build on golden() and
// add the documents that their rule should count or ignore, so a wrong sum differs by a
// recognisable amount.
std::vector<Case> cases() {
    return {
        {"950 against 1000: no window; the document discount is not taken twice",
         [](LimitDocuments& f) { return golden(f, 150); }, {}, true, false, false, false, kGolden},
        {"credit notes 50: 1050 against 1000 opens the window with -50",
         [](LimitDocuments& f) { return golden(f, 50); }, {}, true, false, false, false, kGolden50, "-50.00"},
        {"a user who may not see prices is warned all the same",
         [](LimitDocuments& f) { return golden(f, 50); }, {}, true, false, false, true, kGolden50, "-50.00"},
        {"without the window nothing is skipped and nothing opens",
         [](LimitDocuments& f) { return golden(f, 50); }, with([](auto& s) { s.nolimit = true; }), false, false, false,
         false, kGolden50},
        {"nolimit skips the check with the window", [](LimitDocuments& f) { return golden(f, 50); },
         with([](auto& s) { s.nolimit = true; })},
        {"volume: the separate discount applies to positions, done documents count",
         [](LimitDocuments& f) {
             // With the volume option the separate discount of 10 % lowers the positions: 600
             // becomes 540 and 300 becomes 270, while the invoice stays at 200. The done order
             // enters the volume only: 1000 + 80 = 1080.
             Call c = golden(f, 150);
             f.document(c.address, 11, 80, {{field(O::auf_lber), true}});
             return c;
         },
         {}, false, true, false, false, Sums{"540.00", "270.00", "200.00", "150.00", "1080.00", "400.00", "50.00"}},
        {"aufsum: the open order stock is the value of the orders not done",
         [](LimitDocuments& f) {
             // Of the two extra orders the cancelled one counts with 250 and the done one with 99
             // does not. The position-based 600 from golden() is replaced, not added to.
             Call c = golden(f, 150);
             f.document(c.address, 11, 0, {{field(O::auf_nwert), 250.0}, {field(O::auf_lstorno), true}});
             f.document(c.address, 11, 0, {{field(O::auf_nwert), 99.0}, {field(O::auf_lber), true}});
             return c;
         },
         with([](auto& s) { s.aufsum = true; }), false, false, false, false,
         Sums{"250.00", "300.00", "200.00", "150.00", "nicht berechnet", "400.00", "50.00"}},
        {"kreditaddition: an open position at the document value",
         [](LimitDocuments& f) {
             // The position price of 100 is ignored here: quantity 2 times the document value
             // 12.50 gives 25.
             Call c;
             c.address = f.address(1000);
             f.position(f.document(c.address, 11, 12.5), 2, 100);
             return c;
         },
         with([](auto& s) { s.kreditaddition = true; }), false, false, false, false,
         Sums{"25.00", "0.00", "0.00", "0.00", "nicht berechnet", "0.00", "0.00"}},
        {"naufid: only that order, the totals only of documents made from it",
         [](LimitDocuments& f) {
             // The other order has 5 pieces at 100 and one delivered, and none of it may appear in
             // the open sums. The delivery total drops from 400 to 70, as only the last note names
             // the chosen order in auf_ndach; the open invoice and the credit note still count.
             Call c = golden(f, 150);
             const qint64 other = f.document(c.address, 11, 500);
             const qint64 p = f.position(other, 5, 100);
             f.position(f.document(c.address, 14, 100, {{field(O::auf_ndach), other}}), 1, 100, p);
             f.position(f.document(c.address, 14, 70, {{field(O::auf_ndach), c.order}}), 0, 100, 0);
             return c;
         },
         {}, false, false, true, false, Sums{"600.00", "300.00", "200.00", "150.00", "nicht berechnet", "70.00", "0.00"}},
        {"delivery positions of quantity or price 0, down-payment and done invoices do not count",
         [](LimitDocuments& f) {
             // The order stays at 10 times 50 = 500. If the delivered 2 at price 0 counted, it
             // would fall to 400. Of the invoices only 30 is open, but the invoice total is 70 +
             // 30 = 100: auf_nrgtyp 3 drops out of the open sum and not out of the total, while
             // the done 80 drops out of both.
             Call c;
             c.address = f.address(1000);
             const qint64 p = f.position(f.document(c.address, 11, 500), 10, 50);
             const qint64 note = f.document(c.address, 14, 0);
             f.position(note, 0, 50, p);
             f.position(note, 2, 0, p);
             f.document(c.address, 13, 70, {{field(O::auf_nrgtyp), 3}});
             f.document(c.address, 13, 80, {{field(O::auf_lber), true}});
             f.document(c.address, 13, 30, {{field(O::auf_nrgtyp), 2}});
             return c;
         },
         {}, true, false, false, false, Sums{"500.00", "0.00", "30.00", "0.00", "nicht berechnet", "0.00", "100.00"}},
        {"alternative, cancelled, internal and subtotal positions, call-offs and cancelled documents do not count",
         [](LimitDocuments& f) {
             // Each excluded position is worth 1000, so a single one slipping through would be
             // plain to see in the sum.
             Call c;
             c.address = f.address(1000);
             const qint64 order = f.document(c.address, 11, 0);
             for (const char* flag : {D::adt_laktiv, D::adt_lstorno, D::adt_lintpos, D::adt_lzwischen2})
                 f.position(order, 1, 1000, 0, {{field(flag), true}});
             f.position(f.document(c.address, 11, 0, {{field(O::auf_labruf), true}}), 1, 1000);
             f.position(f.document(c.address, 11, 0, {{field(O::auf_lstorno), true}}), 1, 1000);
             // A document of type 10 adds nothing to the order stock either; the orders in this
             // table are of type 11.
             f.position(f.document(c.address, 10, 0), 1, 1000);
             // The only position that counts: 1.5 times 0.33 is 0.495, which comes out as 0.50
             // with two decimals.
             f.position(order, 1.5, 0.33);
             return c;
         },
         {}, true, false, false, false, Sums{"0.50", "0.00", "0.00", "0.00", "nicht berechnet", "0.00", "0.00"}},
        {"limit 0 is no limit under limitAenderungen 0",
         [](LimitDocuments& f) {
             // Without a limit the check is skipped before summing, so the case lists no sums
             // although an invoice of 10 is open.
             Call c;
             c.address = f.address(0);
             f.document(c.address, 13, 10);
             return c;
         }},
        {"limit 0 counts under limitAenderungen 1",
         [](LimitDocuments& f) {
             // The same data as in the case before; the setting alone turns 0 into a real limit,
             // and the open 10 exceeds it by 10.
             Call c;
             c.address = f.address(0);
             f.document(c.address, 13, 10);
             return c;
         },
         with([](auto& s) { s.limitAenderungen = true; }), true, false, false, false,
         Sums{"0.00", "0.00", "10.00", "0.00", "nicht berechnet", "0.00", "10.00"}, "-10.00"},
        {"keine Limitprüfung skips under limitAenderungen 1",
         [](LimitDocuments& f) {
             // The true marks the address as exempt. An invoice of 1000 against a limit of 100
             // would open the window otherwise.
             Call c;
             c.address = f.address(100, {}, true);
             f.document(c.address, 13, 1000);
             return c;
         },
         with([](auto& s) { s.limitAenderungen = true; })},
        {"the limit's end in 5 days opens the window below the limit",
         [](LimitDocuments& f) { return golden(f, 150, kToday.addDays(5)); }, {}, true, false, false, false, kGolden,
         "50.00", "Kreditlimit läuft in 5 Tagen ab"},
        {"an end 7 days ahead opens nothing", [](LimitDocuments& f) { return golden(f, 150, kToday.addDays(7)); }, {},
         true, false, false, false, kGolden},
    };
}

class KreditlimitTest : public ::testing::TestWithParam<db::Engine> {
protected:
    // Built once per test, before the body runs, and shared by all cases of the loop.
    LimitTenant tenant{GetParam()};
};

}  // namespace

// Runs the whole table inside one test per engine. The ASSERT checks leave the test at once, so
// cases after such a failure do not run; the EXPECT checks let the loop go on.
TEST_P(KreditlimitTest, SumsSkipRulesAndWindowFollowTheDocuments) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        tenant.clear();
        LimitDocuments f(tenant.db());
        const Call call = c.setUp(f);
        // Made anew in each round, so its records start empty; it is also removed when the round
        // ends early by continue.
        RecordingWindow window;
        frame::ScriptedMessageService messages;
        masters::LimitEnvironment env;
        env.settings = c.settings;
        env.today = kToday;
        env.ldarfnichtpreis = c.ldarfnichtpreis;
        // The order key is passed only if the case asks for it; 0 checks the whole address.
        const auto sums = masters::limit(tenant.db(), env, call.address, c.lshow, c.lvolumen, c.useOrder ? call.order : 0);
        EXPECT_TRUE(messages.shown().empty());
        ASSERT_EQ(sums.has_value(), c.sums.has_value());
        if (!sums) {
            EXPECT_TRUE(window.shown.empty());
            EXPECT_TRUE(window.busy.empty()) << "a skipped check sums nothing";
            continue;
        }
        EXPECT_EQ(sums->aufbestand.toString(), QString::fromUtf8(c.sums->aufbestand));
        EXPECT_EQ(sums->offlief.toString(), QString::fromUtf8(c.sums->offlief));
        EXPECT_EQ(sums->offrech.toString(), QString::fromUtf8(c.sums->offrech));
        EXPECT_EQ(sums->offgut.toString(), QString::fromUtf8(c.sums->offgut));
        EXPECT_EQ(sums->aufvolumenText(), QString::fromUtf8(c.sums->aufvolumen));
        EXPECT_EQ(sums->lief_gesamt.toString(), QString::fromUtf8(c.sums->lief));
        EXPECT_EQ(sums->rech_gesamt.toString(), QString::fromUtf8(c.sums->rech));
        // Busy is switched on and off exactly once around the summing, also when no window was
        // asked for.
        EXPECT_EQ(window.busy, (std::vector<bool>{true, false}));
        if (!c.difference) {
            EXPECT_TRUE(window.shown.empty());
            continue;
        }
        ASSERT_EQ(window.shown.size(), 1u);
        const masters::LimitWindowValues& w = window.shown.front();
        EXPECT_EQ(w.differenz(), dec(c.difference));
        // Exceeded means strictly below zero. The case with 5 days left opens the window at a
        // difference of +50, so an open window alone does not mean that the limit is exceeded.
        EXPECT_EQ(w.ueberschritten(), w.differenz().sign() < 0);
        // The window has to show the same sums that the caller gets back, not a second
        // calculation.
        EXPECT_EQ(w.offeneAuftraege, sums->aufbestand);
        EXPECT_EQ(w.offeneLieferscheine, sums->offlief);
        EXPECT_EQ(w.offeneRechnungen, sums->offrech);
        EXPECT_EQ(w.offeneGutschriften, sums->offgut);
        EXPECT_EQ(w.hinweis(), QString::fromUtf8(c.hint));
        EXPECT_EQ(w.betraegeVerborgen, c.ldarfnichtpreis);
        if (c.ldarfnichtpreis) {
            EXPECT_EQ(w.betrag(w.differenz()), QStringLiteral("*"));
        }
    }
}

// golden() fills another address, so sums of 0 also show that its documents are not picked up for
// the unknown one. The state is compared before and after to show that the check only reads.
TEST_P(KreditlimitTest, AnUnknownAddressIsReportedWithSumsOf0AndNothingWritten) {
    LimitDocuments f(tenant.db());
    golden(f, 50);
    const QString before = tenant.state();
    RecordingWindow window;
    frame::ScriptedMessageService messages;
    masters::LimitEnvironment env;
    env.today = kToday;
    // Under this setting a limit of 0 does not skip the check, so sums come back instead of
    // nothing.
    env.settings.limitAenderungen = true;
    const auto sums = masters::limit(tenant.db(), env, 999999, true, true);
    ASSERT_TRUE(sums.has_value());
    EXPECT_EQ(sums->exposure(), db::Decimal());
    // The volume option is on, so the text is a number, not "nicht berechnet".
    EXPECT_EQ(sums->aufvolumenText(), QStringLiteral("0.00"));
    EXPECT_EQ(sums->aufbestand.toString(), QStringLiteral("0.00"));
    EXPECT_TRUE(window.shown.empty());
    EXPECT_EQ(messages.shownTexts(), QStringList{QStringLiteral("Die Adresse mit der Nummer 999999 gibt es nicht.")});
    EXPECT_EQ(tenant.state(), before);
}

INSTANTIATE_TEST_SUITE_P(Engines, KreditlimitTest, ::testing::ValuesIn(test::engines()), test::EngineParamName());

TEST(LimitWindowTest, TheHintFollowsTheDaysLeftAndAmountsTakeTheMask) {
    struct Row {
        int days;
        const char* hint;
    };
    masters::LimitWindowValues v;
    v.today = kToday;
    EXPECT_EQ(v.hinweis(), QString()) << "no validity date: the line is hidden";
    // Covers both edges of the range: the last day still counts as valid, day 6 is the last with a
    // hint and day 7 the first without. One day left keeps the plural wording.
    for (const Row r : {Row{-1, "Kreditlimit ist nicht mehr gültig"}, Row{0, "Kreditlimit läuft heute ab"},
                        Row{1, "Kreditlimit läuft in 1 Tagen ab"}, Row{6, "Kreditlimit läuft in 6 Tagen ab"},
                        Row{7, ""}, Row{30, ""}}) {
        v.gueltigBis = kToday.addDays(r.days);
        EXPECT_EQ(v.hinweis(), QString::fromUtf8(r.hint)) << r.days;
    }
    EXPECT_EQ(v.betrag(dec("1234567.5")), QStringLiteral("1.234.567,50 €"));
    EXPECT_EQ(v.betrag(dec("-50")), QStringLiteral("-50,00 €"));
    // The mask replaces the whole text, currency sign included, whatever the amount.
    v.betraegeVerborgen = true;
    EXPECT_EQ(v.betrag(dec("1234567.5")), QStringLiteral("*"));
}

TEST(LimitWindowTest, WithoutAWindowTheCheckSaysItIsNotAvailable) {
    frame::ScriptedMessageService messages;
    masters::limitWindow().setBusy(true);
    masters::limitWindow().show({});
    EXPECT_EQ(messages.shownTexts(),
              QStringList{QStringLiteral("Das Fenster „Limitüberprüfung“ ist in diesem Programm nicht verfügbar.")});
}
