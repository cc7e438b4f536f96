#include "CopyTenant.h"

#include "frame/dialogs/MessageService.h"

using namespace mivo;
using mivo::test::CopyTenant;

namespace {

QString t(const char* s) { return QString::fromUtf8(s); }

const char* const kBomQuestion = "Es wurden Stücklisten erstellt, sollen diese umgebucht werden?";
const char* const kTimesQuestion = "Es wurden bereits Zeiten gebucht, sollen diese umgebucht werden?";

// Orders whose positions carry order bills of material and time bookings (one booking in
// `istzeit`, one day-copy booking in `istzeit2`).
class CopyMoves : public CopyTenant {
protected:
    void SetUp() override {
        CopyTenant::SetUp();
        createOrderBoms();
    }
    struct Order {
        qint64 id = 0;
        std::vector<qint64> positions;
        std::vector<qint64> boms;   // one per position
        qint64 time = 0, dayTime = 0;
    };
    Order order(const QString& number) {
        Order o;
        o.id = insert(t("auftrag"), t("auf_nid"), {{t("auf_cfaufnr"), number}, {t("auf_nstatus"), 10}});
        for (const char* pos : {"1", "2"}) {
            const qint64 p = insert(t("auftragdetail"), t("adt_nid"), {{t("adt_naufid"), o.id}, {t("adt_cposlv"), t(pos)}});
            o.positions.push_back(p);
            o.boms.push_back(insert(t("stueckliste2"), t("st2_nid"), {{t("st2_naufid"), o.id}, {t("st2_nadtid"), p}}));
        }
        o.time = insert(t("istzeit"), t("ist_nid"), {{t("ist_naufid"), o.id}, {t("ist_nadtid"), o.positions[0]}});
        o.dayTime = insert(t("istzeit2"), t("ist_nid"), {{t("ist_naufid"), o.id}, {t("ist_nadtid"), o.positions[1]}});
        return o;
    }
    // The copy's position made from `source`.
    qint64 copyOf(qint64 copy, qint64 source) {
        return count(t("SELECT adt_nid FROM auftragdetail WHERE adt_naufid = ? AND adt_ncpyid = ?"), {copy, source});
    }
    std::pair<qint64, qint64> where(const QString& table, const QString& key, qint64 id) {
        const QString prefix = table == u"stueckliste2" ? t("st2") : t("ist");
        QSqlQuery q = db->exec(QStringLiteral("SELECT %1_naufid, %1_nadtid FROM %2 WHERE %3 = ?").arg(prefix, table, key), {id});
        return q.next() ? std::pair{q.value(0).toLongLong(), q.value(1).toLongLong()} : std::pair<qint64, qint64>{};
    }
    int shown(const char* text) { return int(messages.shownTexts().count(t(text))); }
};

// The bill-of-material question comes once per run in copies and revisions; the booked-times
// question only in revisions, once for both booking tables. Yes moves every such row of every
// position to the copy's position and document; No leaves them where they were.
TEST_P(CopyMoves, MoveQuestionsYesAndNo) {
    struct Case {
        const char* name;
        bool revision;
        int orders;  // copied in one run
        int bomAnswer, timesAnswer;  // 0: not expected to be asked
        bool bomsMove, timesMove;
    };
    const Case cases[] = {
        {"copy, BOMs yes", false, 1, frame::ResultYes, 0, true, false},
        {"copy, BOMs no", false, 1, frame::ResultNo, 0, false, false},
        {"copy of two, BOMs yes once", false, 2, frame::ResultYes, 0, true, false},
        {"revision, both yes", true, 1, frame::ResultYes, frame::ResultYes, true, true},
        {"revision, BOMs no, times yes", true, 1, frame::ResultNo, frame::ResultYes, false, true},
        {"revision, both no", true, 1, frame::ResultNo, frame::ResultNo, false, false},
    };
    int number = 0;
    for (const Case& k : cases) {
        const int bomsBefore = shown(kBomQuestion), timesBefore = shown(kTimesQuestion);
        std::vector<Order> sources;
        std::vector<qint64> ids;
        for (int i = 0; i < k.orders; ++i) {
            sources.push_back(order(QStringLiteral("M%1").arg(++number)));
            ids.push_back(sources.back().id);
        }
        navigator::entries::CopyRequest r = request(10, t("auftrag"), t("auf_nid"), ids, {t("auftragdetail,adt_naufid")});
        r.lnoabfrage = true;
        r.lrevision = k.revision;
        r.currentKey = t("AUF");
        for (int i = 0; i < k.orders; ++i) {
            messages.answerMessage(frame::ResultNo);  // "Kalkulation kopieren"
            if (i == 0) {
                messages.answerMessage(k.bomAnswer);
                if (k.timesAnswer)
                    messages.answerMessage(k.timesAnswer);
            }
        }
        const navigator::entries::CopyOutcome out = copy(r);
        ASSERT_EQ(out.copies.size(), size_t(k.orders)) << k.name << ": " << messages.shownTexts().join(u'|').toStdString();
        EXPECT_EQ(shown(kBomQuestion) - bomsBefore, 1) << k.name;
        EXPECT_EQ(shown(kTimesQuestion) - timesBefore, k.timesAnswer ? 1 : 0) << k.name;
        for (int i = 0; i < k.orders; ++i) {
            const Order& o = sources[size_t(i)];
            const qint64 c = out.copies[size_t(i)];
            for (size_t p = 0; p < 2; ++p) {
                const auto expected = k.bomsMove ? std::pair{c, copyOf(c, o.positions[p])} : std::pair{o.id, o.positions[p]};
                EXPECT_EQ(where(t("stueckliste2"), t("st2_nid"), o.boms[p]), expected) << k.name << " BOM " << p;
            }
            const auto time = k.timesMove ? std::pair{c, copyOf(c, o.positions[0])} : std::pair{o.id, o.positions[0]};
            const auto dayTime = k.timesMove ? std::pair{c, copyOf(c, o.positions[1])} : std::pair{o.id, o.positions[1]};
            EXPECT_EQ(where(t("istzeit"), t("ist_nid"), o.time), time) << k.name;
            EXPECT_EQ(where(t("istzeit2"), t("ist_nid"), o.dayTime), dayTime) << k.name;
        }
    }
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'|').toStdString();
}

// Nothing to move, nothing asked.
TEST_P(CopyMoves, NoQuestionWithoutBillsOfMaterialOrTimes) {
    const qint64 doc = insert(t("auftrag"), t("auf_nid"), {{t("auf_cfaufnr"), t("L1")}, {t("auf_nstatus"), 10}});
    insert(t("auftragdetail"), t("adt_nid"), {{t("adt_naufid"), doc}});
    navigator::entries::CopyRequest r = request(10, t("auftrag"), t("auf_nid"), {doc}, {t("auftragdetail,adt_naufid")});
    r.lnoabfrage = true;
    r.lrevision = true;
    r.currentKey = t("AUF");
    messages.answerMessage(frame::ResultNo);  // "Kalkulation kopieren"
    ASSERT_EQ(copy(r).copies.size(), 1u);
    EXPECT_EQ(shown(kBomQuestion) + shown(kTimesQuestion), 0);
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'|').toStdString();
}

// With "aktivinureigene" the position links of a copied position are copied onto the new
// position; without it they are not. The source's links stay.
TEST_P(CopyMoves, PositionLinksFollowTheSwitch) {
    for (bool switchOn : {false, true}) {
        const qint64 doc = insert(t("auftrag"), t("auf_nid"), {{t("auf_cfaufnr"), t("Z1")}, {t("auf_nstatus"), 10}});
        const qint64 pos = insert(t("auftragdetail"), t("adt_nid"), {{t("adt_naufid"), doc}});
        insert(t("poszuordnung"), t("poz_nid"), {{t("poz_nposid"), pos}, {t("poz_nposid2"), 4711}});
        navigator::entries::CopyRequest r = request(10, t("auftrag"), t("auf_nid"), {doc}, {t("auftragdetail,adt_naufid")});
        r.lnoabfrage = true;
        r.currentKey = t("AUF");
        r.settings.aktivinureigene = switchOn;
        messages.answerMessage(frame::ResultNo);  // "Kalkulation kopieren"
        const qint64 c = copy(r).copies.at(0);
        const qint64 newPos = copyOf(c, pos);
        EXPECT_EQ(rows(t("poszuordnung"), t("poz_nposid = ? AND poz_nposid2 = 4711"), {newPos}), switchOn ? 1 : 0) << switchOn;
        EXPECT_EQ(rows(t("poszuordnung"), t("poz_nposid = ?"), {pos}), 1) << switchOn;
    }
}

// A purchase position needs the supplier price lookup; without it the purchase document is
// refused with the message and nothing is written.
TEST_P(CopyMoves, PurchaseCopyWithoutPriceLookupWritesNothing) {
    const qint64 doc = insert(t("bestell"), t("bes_nid"), {});
    insert(t("bestelldetails"), t("bdt_nid"), {{t("bdt_nbesid"), doc}});
    navigator::entries::CopyServices services = navigator::entries::copyServices();
    services.preisSuchen = nullptr;
    navigator::entries::setCopyServices(services);
    navigator::entries::CopyRequest r = request(12, t("bestell"), t("bes_nid"), {doc}, {t("bestelldetails,bdt_nbesid")});
    r.lnoabfrage = true;
    r.currentKey = t("BES");
    EXPECT_FALSE(copy(r).result);
    EXPECT_EQ(messages.shownTexts().last(), t("preis_suchen nicht verfügbar"));
    EXPECT_EQ(rows(t("bestell")), 1);
    EXPECT_EQ(rows(t("bestelldetails")), 1);
}

// With the global switch on, copying a purchase order (kind 0) asks whether it is a reorder
// after a shortage and marks the copy by the answer; other kinds and the switch off ask nothing
// and keep the mark as it was.
TEST_P(CopyMoves, ShortageQuestionOfPurchaseOrders) {
    struct Case {
        const char* name;
        bool switchOn;
        int kind;
        bool sourceMark;
        int answer;  // 0: not asked
        bool mark;
    };
    const Case cases[] = {
        {"order, yes", true, 0, false, frame::ResultYes, true},
        {"order, no", true, 0, true, frame::ResultNo, false},
        {"request", true, 1, true, 0, true},
        {"switch off", false, 0, false, 0, false},
    };
    const char* question = "Handelt es sich um eine Nachbestellung in Folge von Mangel?";
    for (const Case& k : cases) {
        const int before = shown(question);
        const qint64 doc = insert(t("bestell"), t("bes_nid"), {{t("bes_nstatus"), k.kind}, {t("bes_lmangel"), k.sourceMark}});
        navigator::entries::CopyRequest r = request(12, t("bestell"), t("bes_nid"), {doc});
        r.lnoabfrage = true;
        r.currentKey = t("BES");
        r.settings.mangelFrage = k.switchOn;
        if (k.answer)
            messages.answerMessage(k.answer);
        const navigator::entries::CopyOutcome out = copy(r);
        ASSERT_EQ(out.copies.size(), 1u) << k.name;
        EXPECT_EQ(shown(question) - before, k.answer ? 1 : 0) << k.name;
        EXPECT_EQ(value(t("bestell"), t("bes_lmangel"), out.copies[0]).toBool(), k.mark) << k.name;
    }
}

// Day plans are copied by their own dialog: without it the function is not available and
// nothing is written; with it the tree and the list are built anew. Either way the copy
// itself copies nothing.
TEST_P(CopyMoves, DayPlansGoToTheirOwnDialog) {
    const qint64 plan = insert(t("tagplan"), t("tag_nid"), {});
    for (bool registered : {false, true}) {
        frame::appContext().refresh.lbaumaktualisieren = false;
        if (!registered)
            messages.answerMessage(frame::ResultOk);  // "nicht verfügbar"
        else
            nav::registerSubsystem(t("tagcopy"), [](const QVariantMap& args, QVariantMap&) { return !args.value(t("lmove")).toBool(); });
        const navigator::entries::CopyOutcome out = copy(request(41, t("tagplan"), t("tag_nid"), {plan}));
        EXPECT_FALSE(out.result) << registered;
        EXPECT_TRUE(out.copies.empty()) << registered;
        EXPECT_EQ(out.refreshList, registered) << registered;
        EXPECT_EQ(frame::appContext().refresh.lbaumaktualisieren, registered) << registered;
        EXPECT_EQ(rows(t("tagplan")), 1) << registered;
    }
    nav::registerSubsystem(t("tagcopy"), {});
    EXPECT_EQ(messages.shownTexts().count(nav::notAvailableText(t("tagcopy"))), 1);
    EXPECT_TRUE(messages.problems().isEmpty()) << messages.problems().join(u'|').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, CopyMoves, ::testing::ValuesIn(mivo::test::engines()), mivo::test::EngineParamName());

}  // namespace
