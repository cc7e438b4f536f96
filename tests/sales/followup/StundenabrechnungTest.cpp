/*
 * Runs the billing of booked hours end to end: bookings of a period go in through abrechnen, and
 * the tests read back the invoice, its positions, its groups and the links from bookings to
 * positions. The Stunden tests need a database and run once per engine, each against a tenant set
 * up afresh by the fixture. The StundenRegeln tests call the pricing and grouping functions
 * directly, without a database. Links are what mark hours as billed, so several tests count them
 * next to the documents.
 */
#include "tests/sales/followup/StundenTenant.h"

#include "frame/rights/Rights.h"

#include <mutex>
#include <thread>

namespace mivo::test {
namespace {

using sales::followup::Kondition;
using sales::followup::Summierung;
using sales::followup::Zeitbuchung;

class Stunden : public StundenTenant {
protected:
    // Anna Berg's week 10 of 2026 (2 to 8 March): normal hours on Monday and Wednesday, night
    // hours on Tuesday, Sunday hours; beside them bookings that never count: of kind 1, of
    // another order and after the period.
    void woche() {
        buchung(21, 0, "2026-03-02T08:00:00", "8");
        buchung(21, 5, "2026-03-03T22:00:00", "2");
        buchung(21, 0, "2026-03-04T08:00:00", "7.5");
        buchung(21, 6, "2026-03-08T10:00:00", "3");
        buchung(21, 0, "2026-03-05T08:00:00", "8", 1);
        buchung(21, 0, "2026-03-05T08:00:00", "8", 2, beleg(3011, "AÜ-2"));
        buchung(21, 0, "2026-03-20T08:00:00", "8");
    }
};

TEST_P(Stunden, WeekOfOnePersonIsPricedAndGroupedFromTheOrdersConditions) {
    woche();
    // Two of these four texts are expected on the invoice: the first, which names no person, and
    // the second, which names the current user. The third belongs to another person id, and the
    // fourth sets txt_lang instead of txt_lreg.
    insert("texte", "txt_nid", {{s("txt_ntyp"), 1}, {s("txt_lreg"), true}, {s("txt_mtxt"), s("Leistungszeitraum laut Nachweis")}});
    insert("texte", "txt_nid", {{s("txt_ntyp"), 2}, {s("txt_lreg"), true}, {s("txt_nperid"), kUser}, {s("txt_mtxt"), s("Danke")}});
    insert("texte", "txt_nid", {{s("txt_ntyp"), 1}, {s("txt_lreg"), true}, {s("txt_nperid"), kUser + 1}, {s("txt_mtxt"), s("fremd")}});
    insert("texte", "txt_nid", {{s("txt_ntyp"), 1}, {s("txt_lang"), true}, {s("txt_mtxt"), s("Angebot")}});
    const auto e = abrechnen("2026-03-01", "2026-03-15");
    ASSERT_TRUE(e.ok) << messages.shownTexts().join(u'|').toStdString();
    const QString g = s("[Anna Berg KW:10 02.03.2026-08.03.2026]");
    // Each line holds number, wage type, hours, the three prices and the group. Monday's 8 and
    // Wednesday's 7.5 hours share a wage type and a week, so they add up to 15.50. For the night
    // hours 5.00 against 20.00 is a reduction of 75 percent.
    EXPECT_EQ(zeilen(e.nauftrag), (QStringList{s("001 Normalstunden 15.50h 30.00/30.00/0.00 ") + g,
                                               s("002 Nachtzuschlag 2.00h 5.00/20.00/75.00 ") + g,
                                               s("003 Sonntag 3.00h 7.50/7.50/0.00 ") + g}));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM posgruppen WHERE pog_naufid = ?"), {e.nauftrag}), 1);
    // One link per booking, not per position: four bookings count, although Monday and Wednesday
    // share position 001.
    EXPECT_EQ(links(), 4);
    EXPECT_EQ(e.verknuepft, 4);
    EXPECT_EQ(e.ckey, s("K13"));
    EXPECT_EQ(e.nkat, ordner);
    EXPECT_EQ(auf(e.nauftrag, "auf_nstatus").toInt(), 13);
    // The invoice points back to the order it was billed from.
    EXPECT_EQ(auf(e.nauftrag, "auf_ndach").toLongLong(), auftrag);
    EXPECT_TRUE(logical(auf(e.nauftrag, "auf_laül")));
    EXPECT_EQ(auf(e.nauftrag, "auf_crnr").toString().trimmed(), s("AÜ-1"));
    EXPECT_EQ(auf(e.nauftrag, "auf_cfaufnr").toString().trimmed(), e.nummer);
    EXPECT_FALSE(e.nummer.isEmpty());
    EXPECT_EQ(auf(e.nauftrag, "auf_nbearb").toInt(), 3);
    EXPECT_EQ(auf(e.nauftrag, "auf_nust").toLongLong(), ust19);
    // The text is stored with a carriage return behind it, so the comparison must include it.
    EXPECT_EQ(auf(e.nauftrag, "auf_mvort").toString(), s("Leistungszeitraum laut Nachweis\r"));
    EXPECT_EQ(auf(e.nauftrag, "auf_mendt").toString(), s("Danke\r"));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM katzuordnung WHERE akt_nzuord = ? AND akt_nkatid = ?"), {e.nauftrag, ordner}), 1);
    EXPECT_EQ(messages.problems(), QStringList());
}

TEST_P(Stunden, DaysAndMonthsMakeTheirOwnRowsAndLabels) {
    woche();
    struct Fall {
        // Value 1 sums by day and 3 by month; calls that leave the argument out expect weeks.
        int summierung;
        QStringList gruppen;
        int positionen;
    };
    // By day each of the four bookings stands alone, giving four groups with one position each. By
    // month the three wage types still make three positions, but they share a single group.
    const Fall faelle[] = {
        {1, {s("Anna Berg 02.03.2026"), s("Anna Berg 03.03.2026"), s("Anna Berg 04.03.2026"), s("Anna Berg 08.03.2026")}, 4},
        {3, {s("Anna Berg 3/2026")}, 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.summierung);
        const auto e = abrechnen("2026-03-01", "2026-03-15", f.summierung);
        ASSERT_TRUE(e.ok);
        EXPECT_EQ(e.positionen, f.positionen);
        QStringList gruppen;
        // Reading in pog_nid order checks the order in which the groups were created, not just
        // their labels.
        QSqlQuery q = db->exec(s("SELECT pog_cgrp FROM posgruppen WHERE pog_naufid = ? ORDER BY pog_nid"), {e.nauftrag});
        while (q.next())
            gruppen << q.value(0).toString().trimmed();
        EXPECT_EQ(gruppen, f.gruppen);
        // Release the hours for the next option.
        db->exec(s("UPDATE auftragdetail SET row_deleted = %1 WHERE adt_naufid = ?").arg(db->trueLiteral()), {e.nauftrag});
    }
}

TEST_P(Stunden, WeekOverNewYearSplitsByYearUnderOneGroupAndAPersonWithoutConditionsIsTold) {
    // Both bookings of person 22 lie in ISO week 53, which runs from 28 December 2026 to 3 January
    // 2027, but in different calendar years. They must become two positions of 4 and 5 hours under
    // one group, whose label spans both days.
    buchung(22, 0, "2026-12-31T08:00:00", "4");
    buchung(22, 0, "2027-01-01T08:00:00", "5");
    buchung(21, 0, "2027-01-02T08:00:00", "1");
    const auto e = abrechnen("2026-12-28", "2027-01-03");
    ASSERT_TRUE(e.ok);
    const QString g = s("[Kurz KW:53 31.12.2026-01.01.2027]");
    // The hours of person 21 come first although they were booked last. The person without
    // conditions is still billed, at a price of zero.
    EXPECT_EQ(zeilen(e.nauftrag), (QStringList{s("001 Normalstunden 1.00h 30.00/30.00/0.00 [Anna Berg KW:53 02.01.2027-02.01.2027]"),
                                               s("002 Normalstunden 4.00h 0.00/0.00/0.00 ") + g,
                                               s("003 Normalstunden 5.00h 0.00/0.00/0.00 ") + g}));
    EXPECT_EQ(count(s("SELECT COUNT(*) FROM posgruppen WHERE pog_naufid = ?"), {e.nauftrag}), 2);
    // One message is expected for the person, even though two positions lack a condition.
    EXPECT_EQ(messages.shownTexts().filter(s("Konditionen")), QStringList{s("Für Kurz wurden keine Konditionen gefunden")});
}

TEST_P(Stunden, BilledHoursAreNeverBilledAgainUntilTheirPositionIsDeleted) {
    woche();
    const auto erste = abrechnen("2026-03-01", "2026-03-15");
    ASSERT_TRUE(erste.ok);
    // Counted after the first run, so that the refused second run can be shown to leave no
    // document behind.
    const int belege = rows("auftrag");
    EXPECT_FALSE(abrechnen("2026-03-01", "2026-03-15").ok);
    EXPECT_EQ(messages.shown().back().text, s("keine Daten für diesen Zeitraum"));
    EXPECT_EQ(rows("auftrag"), belege);
    EXPECT_EQ(links(), 4);

    const qint64 nacht = db->scalar(s("SELECT adt_nid FROM auftragdetail WHERE adt_naufid = ? AND adt_nlohid = 5"), {erste.nauftrag}).toLongLong();
    // Marking the night position as deleted frees its booking again, while the other three stay
    // billed.
    db->exec(s("UPDATE auftragdetail SET row_deleted = %1 WHERE adt_nid = ?").arg(db->trueLiteral()), {nacht});
    const auto zweite = abrechnen("2026-03-01", "2026-03-15");
    ASSERT_TRUE(zweite.ok);
    ASSERT_EQ(zeilen(zweite.nauftrag).size(), 1);
    EXPECT_TRUE(zeilen(zweite.nauftrag).front().startsWith(s("001 Nachtzuschlag 2.00h")));
    // The link to the deleted position stays and the new one is added, so 4 becomes 5. A link
    // therefore blocks a booking only while its position is not deleted.
    EXPECT_EQ(links(), 5);
    EXPECT_NE(zweite.nummer, erste.nummer);
}

TEST_P(Stunden, StopsWriteNothing) {
    woche();
    struct Fall {
        const char* name;
        const char *von, *bis;
        int summierung;
        // Prepares the stop right before the call. The tenant is not reset between cases, so
        // whatever this changes is still there for the cases after it.
        std::function<void()> vorher;
        const char* meldung;
    };
    // The order matters because the changes add up. The last case still carries the rights row of
    // the case before it and yet expects the message about the unit, so the unit has to be
    // reported ahead of the missing right.
    const Fall faelle[] = {
        {"von after bis", "2026-03-15", "2026-03-01", 2, [] {}, "Das Datum „von“ liegt nach dem Datum „bis“."},
        {"no date", "", "2026-03-01", 2, [] {}, "Bitte geben Sie für „von“ und „bis“ gültige Daten ein."},
        {"option outside 1-3", "2026-03-01", "2026-03-15", 4, [] {}, "Bitte wählen Sie, wie die Stunden summiert werden."},
        {"nothing in the period", "2025-03-01", "2025-03-15", 2, [] {}, "keine Daten für diesen Zeitraum"},
        {"no folder", "2026-03-01", "2026-03-15", 2,
         [this] { ordnerWaehlen(false); },
         "Sie haben keine Kategorie gewählt"},
        {"a division that is no number", "2026-03-01", "2026-03-15", 2,
         [this] {
             // The mask has an x part, unlike the one of K13, and this makes the billing ask for a
             // division. The queued answer is text, so the run stops at the input.
             range(s("KX"), s("RX-x-####"), 1, 9999, 0);
             ordnerWaehlen(true, "KX");
             messages.answerInput(s("zwei"));
         },
         "Die Sparte muss eine Zahl sein."},
        {"no right", "2026-03-01", "2026-03-15", 2,
         [this] {
             ordnerWaehlen(true);
             insert("berechtigungen", "ber_nid", {{s("ber_cobjkey"), s("K13")}, {s("ber_nuser"), kUser}, {s("ber_nrecht"), 1}});
             // The row was inserted directly into the table, so rights read earlier have to be
             // dropped before the next check can see it.
             frame::invalidateRights();
         },
         "Sie haben für diesen Vorgang keine Berechtigung"},
        {"no hours unit", "2026-03-01", "2026-03-15", 2,
         [this] { db->exec(s("UPDATE mengeneinheit SET ein_ntyp = 1")); },
         "Bitte legen Sie in den Stammdaten eine Mengeneinheit 'Stunden' an !"},
    };
    // One baseline serves all cases, since none of them may write. A row left behind by one case
    // would also fail the cases after it.
    const int belege = rows("auftrag"), positionen = rows("auftragdetail"), gruppen = rows("posgruppen");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        f.vorher();
        EXPECT_FALSE(abrechnen(f.von, f.bis, f.summierung).ok);
        // An ASSERT, because back() on an empty list is undefined.
        ASSERT_FALSE(messages.shown().empty());
        EXPECT_EQ(messages.shown().back().text, s(f.meldung));
        EXPECT_EQ(rows("auftrag"), belege);
        EXPECT_EQ(rows("auftragdetail"), positionen);
        EXPECT_EQ(rows("posgruppen"), gruppen);
        EXPECT_EQ(links(), 0);
    }
}

TEST_P(Stunden, DivisionIsAskedWhenTheNumberMaskWantsOne) {
    woche();
    range(s("KX"), s("RX-x-####"), 1, 9999, 0);
    ordnerWaehlen(true, "KX");
    // The answer must be queued before the billing starts, as the dialog asks for it during the
    // call.
    messages.answerInput(s("2"));
    const auto e = abrechnen("2026-03-01", "2026-03-15");
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(messages.shown().back().kind, s("input"));
    EXPECT_EQ(messages.shown().back().title, s("Sparte"));
    EXPECT_EQ(auf(e.nauftrag, "auf_nsparte").toInt(), 2);
    EXPECT_EQ(e.ckey, s("KX"));
}

TEST_P(Stunden, TwoWorkstationsBillingOneOrderAtOnceBillEachBookingOnce) {
    // Books one hour of each of two wage types on 28 days from 1 March, 56 bookings in all. The
    // temporary byte array behind constData() lives until the end of the full expression, so the
    // pointer stays valid for the whole call.
    for (int tag = 0; tag < 28; ++tag)
        for (qint64 lohn : {0, 5})
            buchung(21, lohn, QDate(2026, 3, 1).addDays(tag).startOfDay().addSecs(8 * 3600).toString(Qt::ISODate).toUtf8().constData(), "1");
    const int buchungen = 56;
    ASSERT_TRUE(frame::berechtigung(s("K13"), 1));  // the rights read once, before the stations start
    // Both threads may show messages at the same time, so a service that locks takes the place of
    // the scripted one during the rounds.
    Meldungen meldungen;
    frame::setMessageService(&meldungen);
    for (int runde = 0; runde < 3; ++runde) {
        // Sized before the threads start: each station writes its own element, and the vector
        // never grows while they run, so no lock is needed.
        std::vector<sales::followup::StundenErgebnis> ergebnisse(2);
        auto station = [&](int i) {
            // Each station opens its connection inside its own thread, because a Qt SQL connection
            // belongs to the thread that created it.
            auto eigene = connect();
            ergebnisse[size_t(i)] = abrechnen("2026-03-01", "2026-03-31", 1 + runde, eigene.get());
        };
        std::thread a(station, 0), b(station, 1);
        // Both threads must have ended before their results and the collected messages are read.
        a.join();
        b.join();
        // One station bills all 56 and the other none. Together with 56 distinct bookings among 56
        // links this rules out both a lost and a doubled booking.
        EXPECT_EQ(ergebnisse[0].verknuepft + ergebnisse[1].verknuepft, buchungen);
        EXPECT_EQ(count(s("SELECT COUNT(DISTINCT pos_nistid) FROM poszuordnung2")), buchungen);
        EXPECT_EQ(links(), buchungen);
        // The later station waited for the earlier one and found nothing left to bill.
        EXPECT_TRUE(ergebnisse[0].ok != ergebnisse[1].ok) << meldungen.texte.join(u'|').toStdString();
        // Frees every booking for the next round, which uses the next way of summing. The links
        // are removed as well, since the counts above expect exactly 56 of them each time.
        db->exec(s("UPDATE auftragdetail SET row_deleted = %1").arg(db->trueLiteral()));
        db->exec(s("DELETE FROM poszuordnung2"));
    }
    // The local service is destroyed at the end of the test, so the fixture's own must be in place
    // again before that.
    frame::setMessageService(&messages);
}

TEST(StundenRegeln, PricesFromTheConditions) {
    struct Fall {
        const char* name;
        qint64 lohnart;
        std::optional<Kondition> kondition;
        const char *vk, *vko, *rab;
    };
    // Builds a condition of person 21 for wage type 5 from the normal price, the base, the
    // percentage and the fixed amount, in that order.
    auto k = [](const char* normal, const char* basis, const char* satz, const char* betrag) {
        return Kondition{21, 5, dec(normal), dec(basis), dec(satz), dec(betrag)};
    };
    // A percentage gives vk = base * rate, so 125 percent of 20.00 is 25.00, and rab is the
    // distance from the base: 1 - 25/20 = -25 percent. A fixed amount above zero replaces the
    // percentage and sets vk and vko alike. Wage type 0 ignores both and takes the normal price.
    const Fall faelle[] = {
        {"25 % of 20.00", 5, k("30", "20.00", "25", "0"), "5.00", "20.00", "75.00"},
        {"fixed amount whatever the percentage", 5, k("30", "20.00", "25", "7.50"), "7.50", "7.50", "0.00"},
        {"above 100 %", 5, k("30", "20.00", "125", "0"), "25.00", "20.00", "-25.00"},
        {"normal hours rounded to cents", 0, k("30.125", "20", "25", "7.5"), "30.13", "30.13", "0.00"},
        {"no condition: all 0, so 100 % off", 5, std::nullopt, "0.00", "0.00", "100.00"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // A missing condition is passed as a null pointer, which the pricing must accept.
        const auto p = sales::followup::stundenpreis(f.lohnart, f.kondition ? &*f.kondition : nullptr);
        EXPECT_EQ(p.vk.toString(2), s(f.vk));
        EXPECT_EQ(p.vko.toString(2), s(f.vko));
        EXPECT_EQ(p.rab.toString(2), s(f.rab));
    }
    // Normal hours take the person's first condition of any wage type.
    const std::vector<Kondition> ks{{21, 6, dec("31"), {}, {}, {}}, {21, 5, dec("32"), {}, {}, {}}, {22, 5, dec("33"), {}, {}, {}}};
    // Addresses are compared because the result points into the list passed in, so the list must
    // outlive it.
    EXPECT_EQ(sales::followup::konditionFuer(ks, 21, 0), &ks[0]);
    EXPECT_EQ(sales::followup::konditionFuer(ks, 21, 5), &ks[1]);
    // Person 22 has a condition for wage type 5 alone. Other wage types need an exact match and do
    // not fall back to another condition of the person.
    EXPECT_EQ(sales::followup::konditionFuer(ks, 22, 6), nullptr);
}

TEST(StundenRegeln, WeeksFollowTheCalendarYearAndIsoWeeks) {
    auto b = [](qint64 id, qint64 person, const char* tag) { return Zeitbuchung{id, person, 0, QDate::fromString(s(tag), Qt::ISODate), dec("1")}; };
    // 2026-12-28 is the Monday of week 53; 2027-01-04 begins week 1.
    const std::vector<Zeitbuchung> buchungen{b(1, 1, "2026-12-28"), b(2, 1, "2027-01-03"), b(3, 1, "2027-01-04"), b(4, 1, "2026-12-31")};
    const auto zeilen = sales::followup::stundenzeilen(buchungen, Summierung::Wochen);
    ASSERT_EQ(zeilen.size(), 3u);
    // Bookings 1 and 4 are apart in the input but share year 2026 and week 53, so they meet in one
    // row, with their ids in input order.
    EXPECT_EQ(std::make_tuple(zeilen[0].jahr, zeilen[0].periode, zeilen[0].buchungen), std::make_tuple(2026, 53, std::vector<qint64>{1, 4}));
    EXPECT_EQ(std::make_tuple(zeilen[1].jahr, zeilen[1].periode, zeilen[1].buchungen), std::make_tuple(2027, 1, std::vector<qint64>{3}));
    // 3 January 2027 is in ISO week 53 but in calendar year 2027. Rows are ordered by year and
    // then by week number, so it comes after week 1, which starts a day later.
    EXPECT_EQ(std::make_tuple(zeilen[2].jahr, zeilen[2].periode, zeilen[2].buchungen), std::make_tuple(2027, 53, std::vector<qint64>{2}));
    EXPECT_EQ(zeilen[0].erster, QDate(2026, 12, 28));
    // The range of the row ends with booking 4; 3 January stands in a row of its own and does not
    // extend it.
    EXPECT_EQ(zeilen[0].letzter, QDate(2026, 12, 31));
}

// The database tests run for each engine that engines() returns; the plain TEST cases above run
// once.
INSTANTIATE_TEST_SUITE_P(Engines, Stunden, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
