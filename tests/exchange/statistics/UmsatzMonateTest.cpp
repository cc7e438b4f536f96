/*
 * Covers the monthly turnover table: the default period, the computation that writes one external
 * and one internal row per area and month, and the recalculation of stored rows. Invoices, credit
 * notes and scrap credits are filed in one area of one plant, umsaetzeBerechnen() runs over a
 * period, and tabelle() reads the result back as text. Where rows already exist, the outcome
 * depends on the answer to a question, so the tests set that answer before they start the run. A
 * job lock lets only one run at a time work on the table.
 */
#include "exchange/statistics/UmsatzMonate.h"
#include "frame/locks/JobLock.h"
#include "platform/db/StoredValues.h"

#include <QSqlQuery>
#include "tests/exchange/statistics/UmsatzTenant.h"

namespace mivo::test {
namespace {

namespace S = exchange::statistics;

class UmsatzMonate : public UmsatzTenant {
protected:
    void SetUp() override {
        UmsatzTenant::SetUp();
        nord = insert("werk", "wer_nid", {{s("wer_ckbez"), s("Nord")}, {s("wer_cbez"), s("Werk Nord")}});
        bereich = ordner("Montage", nord);
        // Documents for this address go into the internal row of a month, those of the default
        // customer into the external one.
        intern = insert("adresse", "adr_nid", {{s("adr_cmatch"), s("Werkstatt")}, {s("adr_lintern"), true}});
    }

public:
    // Without an address the invoice keeps the tenant's default customer. It is filed in the area
    // Montage, the name that the expected rows carry.
    qint64 rechnung(const char* nr, const QDate& d, const char* wert, qint64 an = 0) {
        const qint64 id = dokument(13, nr, d, wert, an ? QVariantMap{{s("auf_nadrid"), an}} : QVariantMap{});
        ablegen(id, bereich, 13);
        return id;
    }
    // A row as an earlier run might have left it. Turnover and invoices are equal, so 5 reads as
    // "5.00 5.00 0.00" until a run replaces it.
    qint64 gespeichert(int monat, int jahr, bool inn, const char* umsatz) {
        return insert("umsaetze", "ums_nid",
                      {{s("ums_nmonat"), monat}, {s("ums_njahr"), jahr}, {s("ums_lintern"), inn}, {s("ums_cwerk"), s("Montage")},
                       {s("ums_nwerid"), nord}, {s("ums_numsatz"), s(umsatz)}, {s("ums_nreg"), s(umsatz)}});
    }
    // The stored rows as "month/year group turnover invoices scrap", ordered.
    QStringList tabelle() {
        QStringList out;
        // Year comes before month, so that 12/2005 precedes 1/2006, and the external row of a
        // month precedes the internal one.
        QSqlQuery q = db->exec(s("SELECT \"ums_nmonat\", \"ums_njahr\", \"ums_lintern\", \"ums_numsatz\", \"ums_nreg\", \"ums_nschrott\", \"ums_cwerk\" "
                                 "FROM \"umsaetze\" ORDER BY \"ums_njahr\", \"ums_nmonat\", \"ums_lintern\""));
        while (q.next())
            out << s("%1/%2 %3 %4 %5 %6 %7")
                       .arg(q.value(0).toInt())
                       .arg(q.value(1).toInt())
                       .arg(db::storedBool(q.value(2)) ? s("intern") : s("extern"))
                       .arg(db::storedDecimal(q.value(3)).toString(2), db::storedDecimal(q.value(4)).toString(2),
                            db::storedDecimal(q.value(5)).toString(2), q.value(6).toString().trimmed());
        return out;
    }
    qint64 nord = 0, bereich = 0, intern = 0;
};

TEST_P(UmsatzMonate, TheDefaultPeriodRunsFromLastYearToTheLastClosedMonth) {
    struct Fall {
        QDate heute, von, bis;
    };
    // The start is 1 January of the year before the one in which the period ends: on 20 January
    // 2024 the last closed month is December 2023, hence 2022. Close to the end of a month the
    // running month already counts, as 29 May yields 31 May.
    for (const Fall& f : {Fall{QDate(2024, 6, 15), QDate(2023, 1, 1), QDate(2024, 5, 31)},
                          Fall{QDate(2024, 1, 20), QDate(2022, 1, 1), QDate(2023, 12, 31)},
                          Fall{QDate(2024, 5, 29), QDate(2023, 1, 1), QDate(2024, 5, 31)}}) {
        const S::Monatszeitraum z = S::monatsVorgabe(f.heute);
        EXPECT_EQ(z.von, f.von) << f.heute.toString().toStdString();
        EXPECT_EQ(z.bis, f.bis) << f.heute.toString().toStdString();
    }
}

TEST_P(UmsatzMonate, EachMonthGetsAnExternalAndAnInternalRowWithScrapCreditsOutside) {
    rechnung("R-1", QDate(2024, 2, 5), "1000");
    rechnung("R-2", QDate(2024, 2, 6), "300", intern);
    const qint64 g = dokument(51, "G-1", QDate(2024, 2, 7), "100");
    ablegen(g, bereich, 51);
    const qint64 e = insert("eingangsrg", "erg_nid",
                            {{s("erg_crgnr"), s("E-1")}, {s("erg_ddatum"), QDate(2024, 2, 8)}, {s("erg_nrgnetto"), s("40")},
                             {s("erg_nadrid"), intern}, {s("erg_lschrott"), true}});
    ablegen(e, bereich, 1032);
    ASSERT_EQ(S::umsaetzeBerechnen(*db, QDate(2024, 1, 1), QDate(2024, 2, 29)), S::MonatsLauf::Berechnet);
    // January has no documents and still gets both rows, with zeros. In February the external
    // turnover is 1,000.00 less the credit note of 100.00. The scrap credit of 40.00 stands in its
    // own column of the external row, although its address is internal, and does not change the
    // 900.00.
    EXPECT_EQ(tabelle(), (QStringList{s("1/2024 extern 0.00 0.00 0.00 Montage"), s("1/2024 intern 0.00 0.00 0.00 Montage"),
                                      s("2/2024 extern 900.00 1000.00 40.00 Montage"), s("2/2024 intern 300.00 300.00 0.00 Montage")}));

    // A second run (another workstation, later) finds its rows again: one per area, month, group.
    messages.answerMessage(frame::ResultYes);
    auto zweiter = connect();
    ASSERT_EQ(S::umsaetzeBerechnen(*zweiter, QDate(2024, 1, 1), QDate(2024, 2, 29)), S::MonatsLauf::Berechnet);
    // Still two months with two groups each: the second run reuses the stored rows instead of
    // adding new ones.
    EXPECT_EQ(tabelle().size(), 4);
    // While a run is going on elsewhere, none starts here.
    frame::JobLock anderer(*zweiter);
    S::MonatsLauf lauf{};
    // The lock is held through the other connection for as long as the callback runs, and the
    // computation inside it uses db. It has to return at once with AnderswoImGange and leave the
    // four rows alone.
    anderer.runAlone(s("umsaetze"), [&] { lauf = S::umsaetzeBerechnen(*db, QDate(2024, 1, 1), QDate(2024, 2, 29)); });
    EXPECT_EQ(lauf, S::MonatsLauf::AnderswoImGange);
    EXPECT_EQ(tabelle().size(), 4);
}

TEST_P(UmsatzMonate, TheQuestionChoosesBetweenAllMonthsAndTheLastOne) {
    rechnung("R-1", QDate(2023, 2, 5), "100");
    rechnung("R-2", QDate(2024, 1, 5), "200");
    struct Fall {
        const char* name;
        int antwort;
        QStringList danach;
    };
    // An empty danach marks the Yes case, which is checked separately below because its table is
    // too long to write out.
    const std::vector<Fall> faelle{
        {"No: only January 2024 anew", frame::ResultNo,
         {s("2/2023 extern 5.00 5.00 0.00 Montage"), s("1/2024 extern 200.00 200.00 0.00 Montage"),
          s("1/2024 intern 0.00 0.00 0.00 Montage"), s("3/2024 extern 7.00 7.00 0.00 Montage")}},
        {"Yes: 2024 deleted, every month anew", frame::ResultYes, {}},
    };
    for (const Fall& f : faelle) {
        // Only the stored turnover is reset between the cases. Both invoices stay, so each case
        // starts from the same documents.
        db->exec(s("DELETE FROM \"umsaetze\""));
        const qint64 feb = gespeichert(2, 2023, false, "5");
        gespeichert(1, 2024, false, "9");
        gespeichert(3, 2024, false, "7");
        messages.answerMessage(f.antwort);
        ASSERT_EQ(S::umsaetzeBerechnen(*db, QDate(2023, 1, 1), QDate(2024, 1, 31)), S::MonatsLauf::Berechnet) << f.name;
        EXPECT_TRUE(std::any_of(messages.shown().begin(), messages.shown().end(),
                                [](const auto& m) { return m.text == s("Sollen die Vormonate neu berechnet werden?"); }));
        if (!f.danach.isEmpty()) {
            // After No only the last month of the period changes: 9.00 becomes 200.00 and an
            // internal row joins it. February 2023 keeps its 5.00 although an invoice of 100.00
            // exists, and March 2024 keeps its 7.00.
            EXPECT_EQ(tabelle(), f.danach) << f.name;
            continue;
        }
        const QStringList alle = tabelle();
        // January 2023 to January 2024 are 13 months, each with an external and an internal row.
        EXPECT_EQ(alle.size(), 26) << f.name;  // 13 months, two groups
        EXPECT_TRUE(alle.contains(s("2/2023 extern 100.00 100.00 0.00 Montage")));
        // March 2024 lies after the period, but Yes deletes the whole year 2024 and computes only
        // up to January.
        EXPECT_FALSE(alle.join(u'|').contains(s("3/2024")));
        // The row of February 2023 keeps its id and only its amounts change.
        EXPECT_EQ(amount("umsaetze", "ums_numsatz", "ums_nid", feb), s("100.00")) << "overwritten in place";
    }
}

TEST_P(UmsatzMonate, BadPeriodsAndTheYear2005AreLeftAlone) {
    const qint64 alt = gespeichert(12, 2005, false, "55");
    rechnung("R-1", QDate(2005, 12, 5), "100");
    rechnung("R-2", QDate(2006, 1, 5), "200");
    // The period starts after it ends. The call reports this by its result and a message and must
    // not touch the stored row.
    EXPECT_EQ(S::umsaetzeBerechnen(*db, QDate(2006, 2, 1), QDate(2006, 1, 1)), S::MonatsLauf::Unzulaessig);
    EXPECT_EQ(messages.shown().back().text, s("Datumsangaben nicht zulässig"));
    EXPECT_EQ(tabelle().size(), 1);

    ASSERT_EQ(S::umsaetzeBerechnen(*db, QDate(2005, 11, 1), QDate(2006, 1, 31)), S::MonatsLauf::Berechnet);
    // The period begins in November 2005, but only January 2006 is computed. December 2005 keeps
    // 55.00 in spite of its invoice of 100.00, and November gets no row at all.
    EXPECT_EQ(tabelle(), (QStringList{s("12/2005 extern 55.00 55.00 0.00 Montage"), s("1/2006 extern 200.00 200.00 0.00 Montage"),
                                      s("1/2006 intern 0.00 0.00 0.00 Montage")}));
    EXPECT_EQ(amount("umsaetze", "ums_numsatz", "ums_nid", alt), s("55.00"));
}

TEST_P(UmsatzMonate, TheDisplayFormsOkRecomputesTheTurnoverOfEveryRow) {
    const qint64 id = gespeichert(3, 2024, false, "10");
    db->exec(s("UPDATE \"umsaetze\" SET \"ums_nreg\" = 500, \"ums_naltquot\" = 50, \"ums_nneuquot\" = 20, \"ums_ngut\" = 30"));
    S::umsaetzeNachrechnen(*db);
    // Invoices less old quotas plus new quotas less credit notes: 500 − 50 + 20 − 30 = 440. The
    // 10.00 stored before is overwritten.
    EXPECT_EQ(amount("umsaetze", "ums_numsatz", "ums_nid", id), s("440.00"));
}

INSTANTIATE_TEST_SUITE_P(Engines, UmsatzMonate, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
