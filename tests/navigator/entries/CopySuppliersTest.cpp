/*
 * Copies one price request (list type 19) to suppliers picked in a dialog and reads the resulting
 * rows back, once per database engine. SetUp() fills the source request with values that no copy
 * may keep and creates three suppliers with different amounts of data. A test first calls choose()
 * to decide what the supplier picker answers, then queues the message answers in the order the
 * questions will come, and only then runs copy(). The picker handler also records its arguments in
 * pickerArgs for later checks.
 */
#include "CopyTenant.h"

#include "frame/dialogs/MessageService.h"

using namespace mivo;
using mivo::test::CopyTenant;

namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

// Compared with the shown messages as a whole, so it has to match the program's wording character
// for character.
const char* const kAsk = "Möchten Sie eine Kopie dieser Anfrage an mehrere weitere Lieferanten erstellen?";

// A price request and suppliers with and without postal block, payment terms and currency.
class CopySuppliers : public CopyTenant {
protected:
    void SetUp() override {
        CopyTenant::SetUp();
        anfragen = folder(t("BES"), t("BES0"), t("Preisanfragen"), 19);
        pick(anfragen, t("BES"));
        // The base fixture sets no number range for BES, so it is added here.
        range(t("BES"), t("B####"));
        // All five term values differ, so a mix-up between fields shows: 2, 14, 1, 20, 30 must
        // arrive in bes_nsk1, bes_nskt1, bes_nsk2, bes_nskt2 and bes_nnetto.
        const qint64 terms = insert(t("skonto"), t("sko_nid"), {{t("sko_mbem"), t("14 Tage 2 %")}, {t("sko_nsko1"), 2}, {t("sko_ntag1"), 14},
                                                               {t("sko_nsko2"), 1}, {t("sko_ntag2"), 20}, {t("sko_ntag"), 30}});
        const qint64 dollar = insert(t("waehrung"), t("wae_nid"), {{t("wae_cbez"), t("USD")}, {t("wae_nfaktor"), 1.25}});
        full = insert(t("adresse"), t("adr_nid"), {{t("adr_cmatch"), t("VOLL")}, {t("adr_nskoid2"), terms}, {t("adr_nwaeid"), dollar},
                                                  {t("adr_nvsdid2"), 3}, {t("adr_nlbdid2"), 4}});
        // This block goes in before the one with ans_nstans 0. A copy that simply took the
        // supplier's first row would get "Lieferblock" and fail the check on bes_mans.
        insert(t("anschrift"), t("ans_nid"), {{t("ans_nadrid"), full}, {t("ans_nstans"), 2}, {t("ans_mans"), t("Lieferblock")}});
        insert(t("anschrift"), t("ans_nid"), {{t("ans_nadrid"), full}, {t("ans_nstans"), 0}, {t("ans_mans"), t("Voll GmbH\nHauptstr. 1")}});
        bare = insert(t("adresse"), t("adr_nid"), {{t("adr_cmatch"), t("LEER")}});
        blocked = insert(t("adresse"), t("adr_nid"), {{t("adr_cmatch"), t("GESPERRT")}, {t("adr_lsperre2"), true}, {t("adr_msperre"), t("Zahlungsverzug")}});
        // The fields that depend on the supplier start with old values, so anything carried over
        // is noticed. The source already belongs to `bare`, which means its copy must be emptied
        // even though the supplier stays the same.
        source = insert(t("bestell"), t("bes_nid"), {{t("bes_nextid"), t("815")}, {t("bes_nadrid"), bare}, {t("bes_mans"), t("Alte Anschrift")},
                                                     {t("bes_nadrid3"), 55}, {t("bes_cansprech"), t("Frau Alt")}, {t("bes_mzahltxt"), t("alt")},
                                                     {t("bes_nwaeid"), 9}, {t("bes_nfaktor"), 2}});
    }
    // No value stands for a cancelled dialog (the handler returns false), while an empty list
    // stands for a confirmed dialog with nothing selected. The list is captured by value because
    // the handler runs later, inside copy().
    void choose(std::optional<QVariantList> suppliers) {
        nav::registerSubsystem(t("lieferantenauswahl"), [=, this](const QVariantMap& args, QVariantMap& answer) {
            pickerArgs = args;
            frame::appContext().nav.akt_ckey = t("ADR");  // the picker is the navigator in the address list
            if (!suppliers)
                return false;
            answer = {{t("gaauswahl"), *suppliers}};
            return true;
        });
    }
    // The handler captures `this`, so it is taken out of the registry before the fixture goes
    // away.
    void TearDown() override {
        nav::registerSubsystem(t("lieferantenauswahl"), {});
        CopyTenant::TearDown();
    }
    navigator::entries::CopyRequest priceRequest() { return request(19, t("bestell"), t("bes_nid"), {source}); }
    qint64 anfragen = 0, full = 0, bare = 0, blocked = 0, source = 0;
    QVariantMap pickerArgs;
};

// Three suppliers chosen: three requests with the source's number, each with its supplier's
// postal block, shipping and delivery terms, payment terms and currency (or the empty values
// when it has none) and no contact; a supplier blocked for purchasing is named and copied.
TEST_P(CopySuppliers, ARequestToThreeSuppliers) {
    choose(QVariantList{full, bare, blocked});
    // Answers are used in the order of the questions: first Yes to the several suppliers, then OK
    // to the notice about the blocked one. The "Wollen Sie wirklich" confirmation does not come on
    // this path.
    messages.answerMessage(frame::ResultYes);
    messages.answerMessage(frame::ResultOk);  // the blocked supplier
    const navigator::entries::CopyOutcome out = copy(priceRequest());
    // Has to be an ASSERT, because the loop below indexes out.copies up to 2.
    ASSERT_EQ(out.copies.size(), 3u) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_EQ(pickerArgs.value(t("typ")).toInt(), 1);
    EXPECT_EQ(pickerArgs.value(t("subtyp")).toInt(), 2);
    EXPECT_TRUE(pickerArgs.value(t("mehrfach")).toBool());
    EXPECT_EQ(frame::appContext().nav.akt_ckey, t("BES")) << "the copy's folder key again after the picker";
    EXPECT_TRUE(out.refreshList);
    EXPECT_EQ(out.openForm, 0);

    struct Expected {
        qint64 supplier;
        const char* mans;
        const char* zahltxt;
        double sk1, skt1, sk2, skt2, netto;
        qint64 vsd, lbd;
        bool currency;
        double factor;
    };
    // Same order as the list given to choose(), since copy i is checked against entry i.
    const Expected expected[] = {
        {full, "Voll GmbH\nHauptstr. 1", "14 Tage 2 %", 2, 14, 1, 20, 30, 3, 4, true, 1.25},
        {bare, "", "", 0, 0, 0, 0, 0, 0, 0, false, 1},
        {blocked, "", "", 0, 0, 0, 0, 0, 0, 0, false, 1},
    };
    for (size_t i = 0; i < 3; ++i) {
        const Expected& e = expected[i];
        QSqlQuery q = db->exec(t("SELECT bes_nadrid, bes_mans, bes_mzahltxt, bes_nsk1, bes_nskt1, bes_nsk2, bes_nskt2, bes_nnetto, bes_nvsdid, "
                                 "bes_nlbdid, bes_nwaeid, bes_nfaktor, bes_nadrid3, bes_cansprech, bes_nextid FROM bestell WHERE bes_nid = ?"),
                               {out.copies[i]});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toLongLong(), e.supplier) << i;
        EXPECT_EQ(q.value(1).toString(), t(e.mans)) << i;
        EXPECT_EQ(q.value(2).toString(), t(e.zahltxt)) << i;
        const double terms[] = {e.sk1, e.skt1, e.sk2, e.skt2, e.netto};
        // Columns 3 to 7 of the query hold the terms, so f = 4 reads bes_nnetto, which is 30 for
        // `full`.
        for (int f = 0; f < 5; ++f)
            EXPECT_DOUBLE_EQ(q.value(3 + f).toDouble(), terms[f]) << i << " term " << f;
        EXPECT_EQ(q.value(8).toLongLong(), e.vsd) << i;
        EXPECT_EQ(q.value(9).toLongLong(), e.lbd) << i;
        // The currency's id is assigned at run time in SetUp(), so only its presence is compared.
        // For `bare` and `blocked` the source's 9 must have become 0.
        EXPECT_EQ(q.value(10).toLongLong() != 0, e.currency) << i;
        EXPECT_DOUBLE_EQ(q.value(11).toDouble(), e.factor) << i;
        EXPECT_EQ(q.value(12).toLongLong(), 0) << i;
        EXPECT_EQ(q.value(13).toString().trimmed(), QString()) << i;
        EXPECT_EQ(q.value(14).toString().trimmed(), t("815")) << i << " keeps the request's number";
        EXPECT_EQ(filings(out.copies[i]), QList<qint64>{anfragen}) << i;
    }
    // The text is built from the supplier's adr_cmatch and, on a second line, its adr_msperre.
    EXPECT_TRUE(messages.shownTexts().contains(t("GESPERRT ist gesperrt\nZahlungsverzug"))) << messages.shownTexts().join(u'|').toStdString();
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'|').toStdString();
}

// A cancelled or empty supplier choice ends the run without a copy; No to the question copies
// the request once, as any entry.
TEST_P(CopySuppliers, CancelledEmptyOrDeclinedChoice) {
    // `copies` serves three checks: the number of copies returned, the growth of the table, and
    // the result flag, which is true only when it is above 0.
    struct Case {
        const char* name;
        int answer;
        std::optional<QVariantList> suppliers;
        size_t copies;
    };
    const Case cases[] = {
        {"cancelled", frame::ResultYes, std::nullopt, 0},
        {"empty", frame::ResultYes, QVariantList{}, 0},
        {"declined", frame::ResultNo, QVariantList{full}, 1},
    };
    for (const Case& k : cases) {
        // Counted anew in each pass, so the check measures only the rows this case adds: the
        // declined case goes from 1 row to 2.
        const qint64 before = rows(t("bestell"));
        choose(k.suppliers);
        messages.answerMessage(k.answer);
        // Declining leads to the ordinary copy, which asks its own confirmation and so needs a
        // second answer. The supplier list given for this case must have no effect.
        if (k.answer == frame::ResultNo)
            messages.answerMessage(frame::ResultYes);  // "Wollen Sie wirklich 1 Eintrag kopieren?"
        const navigator::entries::CopyOutcome out = copy(priceRequest());
        EXPECT_EQ(out.copies.size(), k.copies) << k.name;
        EXPECT_EQ(rows(t("bestell")) - before, qint64(k.copies)) << k.name;
        EXPECT_EQ(out.result, k.copies > 0) << k.name;
    }
    // The shown texts add up over the whole loop, so 3 means one question in each case.
    EXPECT_EQ(messages.shownTexts().count(t(kAsk)), 3);
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, CopySuppliers, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
