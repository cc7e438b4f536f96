// The open down-payments list: its key date, which slots it lists, the plant restriction and
// the printed layout.
#include "tests/sales/receivables/SkontoTenant.h"

#include "output/PrintContext.h"
#include "platform/db/Cursor.h"
#include "sales/receivables/Abschlaege.h"
#include "sales/receivables/Listenmuster.h"
#include "tests/output/RecordingServices.h"

using namespace mivo;

namespace mivo::test {
namespace {

// The day on which the proposal moves on depends on the length of the month: the 29th in a month
// of 31 days, the 28th in one of 30, the 26th in a 28-day February and the 27th in a leap year. On
// 2026-04-27 three days later is 30 April, so the key date is 31 March; one day on it is 1 May and
// the key date becomes 30 April.
TEST(AbschlagStichtag, IsTheEndOfTheMonthBeforeTheMonthOfTodayPlusThreeDays) {
    struct Fall {
        QDate heute;
        QDate stichtag;
    } faelle[] = {
        {QDate(2026, 1, 28), QDate(2025, 12, 31)},  // 31-day month: three days later is still January
        {QDate(2026, 1, 29), QDate(2026, 1, 31)},  // three days later is February
        {QDate(2026, 1, 31), QDate(2026, 1, 31)},
        {QDate(2026, 1, 1), QDate(2025, 12, 31)},
        {QDate(2026, 2, 25), QDate(2026, 1, 31)},
        {QDate(2026, 2, 26), QDate(2026, 2, 28)},  // a 28-day February
        {QDate(2028, 2, 26), QDate(2028, 1, 31)},  // a leap year's February has a 29th
        {QDate(2028, 2, 27), QDate(2028, 2, 29)},
        {QDate(2026, 4, 28), QDate(2026, 4, 30)},  // a 30-day month
        {QDate(2026, 4, 27), QDate(2026, 3, 31)},
    };
    // Only the end of the proposed period matters here, because the down-payments filter takes a
    // key date and no from-date.
    for (const Fall& f : faelle)
        EXPECT_EQ(sales::listen::vorschlag(f.heute).bis, f.stichtag) << f.heute.toString(Qt::ISODate).toStdString();
}

// Runs each test once per engine and turns the search result into plain strings, so that rows,
// their order and their number are compared in one step.
class OffeneAbschlaege : public SkontoTenant {
protected:
    // Each row as "customer|number|percentage|date" in list order.
    QStringList zeilen(const sales::abschlag::OffeneFilter& filter) {
        // A session per call gives each search a fresh cursor. The rows are copied into strings
        // before the session ends, so nothing returned depends on it.
        db::DataSession session(*db);
        // The search hands its rows over in the session's cursor "curabschlag", so it has to run
        // before the cursor is fetched.
        sales::abschlag::offeneSuchen(session, filter);
        const db::Cursor& c = *session.cursor(s("curabschlag"));
        QStringList out;
        for (int r = 0; r < c.rowCount(); ++r) {
            // Text is trimmed so that trailing blanks from a column cannot make an engine's rows
            // differ from the expected strings. The percentage comes out with two decimals: "30"
            // reads back as "30.00".
            QString zeile = c.value(r, c.fieldIndex(s("kunde"))).toString().trimmed() + u'|' +
                            c.value(r, c.fieldIndex(s("auf_cfaufnr"))).toString().trimmed() + u'|' +
                            c.value(r, c.fieldIndex(s("auf_nab1"))).toDecimal().toString() + u'|' +
                            c.value(r, c.fieldIndex(s("auf_dab1"))).toDate().toString(Qt::ISODate);
            // The plant is added only when the filter names one, so a row has four parts without a
            // plant and five with it.
            if (filter.werk != 0)
                zeile += u'|' + QString::number(c.value(r, c.fieldIndex(s("kat_nwerid"))).toInt());
            out << zeile;
        }
        return out;
    }
    // The key date itself still counts as due: the slot of 2026-01-31 is listed below, the one of
    // 2026-02-01 is not.
    const QDate bis{2026, 1, 31};
};

// The expected rows also fix the order: customer name first, then order number, then date. Adler
// therefore comes before Berg although Berg's orders are created first.
TEST_P(OffeneAbschlaege, ListsEachOpenDueSlotOnceAndNothingElse) {
    const qint64 berg = kunde("Berg");
    const qint64 adler = kunde("Adler");
    // Two slots of equal percentage and date give one row; another date gives its own.
    auftrag("A-2", berg, "1000.00",
            {{1, "30", QDate(2026, 1, 10)}, {2, "30", QDate(2026, 1, 10)}, {3, "40", QDate(2026, 1, 20)}});
    // Equal percentages with different dates stay two rows; the second date falls exactly on the
    // key date.
    auftrag("A-1", adler, "500.00", {{1, "30", QDate(2026, 1, 5)}, {2, "30", QDate(2026, 1, 31)}});
    // Never listed: percentage 0, invoiced, due after the key date.
    auftrag("A-3", adler, "800.00",
            {{1, "0", QDate(2025, 6, 1)}, {2, "50", QDate(2025, 6, 1), true}, {3, "50", QDate(2026, 2, 1)}});
    // The slot of each of the next three orders would qualify by itself, so it is the order's own
    // column (auf_lstorno, the status 13 or row_deleted) that keeps it out.
    auftrag("A-4", adler, "800.00", {{1, "20", QDate(2026, 1, 1)}}, {{s("auf_lstorno"), true}});
    auftrag("R-5", adler, "800.00", {{1, "20", QDate(2026, 1, 1)}}, {{s("auf_nstatus"), 13}});
    auftrag("A-6", adler, "800.00", {{1, "20", QDate(2026, 1, 1)}}, {{s("row_deleted"), true}});
    // Two orders that read alike are two rows.
    auftrag("A-7", berg, "100.00", {{6, "10", QDate(2026, 1, 3)}}, {{s("auf_cbetreff"), s("gleich")}});
    // Number, customer, slot and subject all match the order before. Equal slots may therefore be
    // merged only within one order, never across orders that merely look the same.
    auftrag("A-7", berg, "100.00", {{6, "10", QDate(2026, 1, 3)}}, {{s("auf_cbetreff"), s("gleich")}});

    EXPECT_EQ(zeilen({bis}), (QStringList{s("Adler|A-1|30.00|2026-01-05"), s("Adler|A-1|30.00|2026-01-31"),
                                          s("Berg|A-2|30.00|2026-01-10"), s("Berg|A-2|40.00|2026-01-20"),
                                          s("Berg|A-7|10.00|2026-01-03"), s("Berg|A-7|10.00|2026-01-03")}));
    // The second filter value is the customer's id; left out, it restricts nothing.
    EXPECT_EQ(zeilen({bis, berg}), (QStringList{s("Berg|A-2|30.00|2026-01-10"), s("Berg|A-2|40.00|2026-01-20"),
                                                s("Berg|A-7|10.00|2026-01-03"), s("Berg|A-7|10.00|2026-01-03")}))
        << "one customer";
    // With 9 January as the key date the slots of 10, 20 and 31 January drop out, which leaves
    // those of 5 and 3 January.
    EXPECT_EQ(zeilen({QDate(2026, 1, 9)}), (QStringList{s("Adler|A-1|30.00|2026-01-05"), s("Berg|A-7|10.00|2026-01-03"),
                                                        s("Berg|A-7|10.00|2026-01-03")}))
        << "an earlier key date";
}

// Each order has the same due slot, so only the way it is filed decides whether it shows up under
// a plant.
TEST_P(OffeneAbschlaege, InAPlantOnlyOrdersFiledInAFolderOfThePlantRemain) {
    const qint64 k = kunde("Kunde");
    const qint64 nord = insert("werk", "wer_nid", {{s("wer_ckbez"), s("Nord")}});
    const qint64 sued = insert("werk", "wer_nid", {{s("wer_ckbez"), s("Süd")}});
    const qint64 nord1 = ordner("Nord 1", 11, nord);
    const qint64 nord2 = ordner("Nord 2", 11, nord);
    const qint64 sued1 = ordner("Süd 1", 11, sued);
    const qint64 zweimal = auftrag("A-1", k, "100.00", {{1, "50", QDate(2026, 1, 5)}});
    ablegen(zweimal, nord1, 11);
    ablegen(zweimal, nord2, 11);  // filed twice in the plant: still one row
    ablegen(auftrag("A-2", k, "100.00", {{1, "50", QDate(2026, 1, 5)}}), sued1, 11);
    ablegen(auftrag("A-3", k, "100.00", {{1, "50", QDate(2026, 1, 5)}}), nord1, 13);  // a filing of another type
    auftrag("A-4", k, "100.00", {{1, "50", QDate(2026, 1, 5)}});                      // filed nowhere
    const qint64 weg = auftrag("A-5", k, "100.00", {{1, "50", QDate(2026, 1, 5)}});
    // The filing row is written directly because it must carry row_deleted itself. Order and
    // folder are intact, so only the deleted filing can keep A-5 out of Nord.
    insert("katzuordnung", "akt_nid",
           {{s("akt_nzuord"), weg}, {s("akt_nkatid"), nord1}, {s("akt_nstatus"), 11}, {s("row_deleted"), true}});

    // Customer 0 stands for every customer, which leaves the plant as the only restriction.
    EXPECT_EQ(zeilen({bis, 0, nord}), QStringList{s("Kunde|A-1|50.00|2026-01-05|%1").arg(nord)});
    EXPECT_EQ(zeilen({bis, 0, sued}), QStringList{s("Kunde|A-2|50.00|2026-01-05|%1").arg(sued)});
    // A-1 to A-5 give five rows; the double filing of A-1 does not count twice here either.
    EXPECT_EQ(zeilen({bis}).size(), 5) << "without a plant every order";
    EXPECT_EQ(sales::listen::cwerk(*db, sued), s("Süd"));
    EXPECT_EQ(sales::listen::cwerk(*db, 0), QString());
}

TEST_P(OffeneAbschlaege, PrintsTheListWithTitleKeyDatePlantAndAmounts) {
    const qint64 k = kunde("Maschinenbau Adler");
    const qint64 nord = insert("werk", "wer_nid", {{s("wer_ckbez"), s("Nord")}});
    // 30 % of 12,345.60 is 3,703.68 and 25 % is 3,086.40, together 6,790.08. These are the amounts
    // and the total looked for in the printout.
    ablegen(auftrag("A-100", k, "12345.60", {{1, "30", QDate(2026, 1, 5)}, {2, "25", QDate(2026, 1, 20)}}),
            ordner("Nord", 11, nord), 11);
    RecordingOutputs outputs;
    output::PrintContext context;
    context.programFolder = frame::appContext().paths.cdefpath;
    db::DataSession session(*db);
    // The empty last argument leaves the output format at 0, so the list goes to the preview that
    // outputs records.
    sales::abschlag::offeneDrucken(session, {bis, 0, nord}, context, {});

    EXPECT_TRUE(messages.shown().empty()) << messages.shownTexts().join(u'\n').toStdString();
    // This must stop the test on failure, since front() on an empty container is undefined.
    ASSERT_EQ(outputs.previews.size(), 1u) << "format 0 is the preview";
    const QString& dump = outputs.previews.front();
    // The quotation marks belong to the searched text, so a whole printed value has to match:
    // "30,00" cannot be found inside a longer number.
    for (const char* shown : {"\"Offene Abschlagsrechnungen\"", "\"fällig bis 31.01.2026, Werk Nord\"", "\"Maschinenbau Adler\"",
                              "\"A-100\"", "\"12.345,60\"", "\"30,00\"", "\"3.703,68\"", "\"25,00\"", "\"3.086,40\"",
                              "\"05.01.2026\"", "\"20.01.2026\"", "\"6.790,08\"", "\"2 offene Abschläge\""})
        EXPECT_TRUE(dump.contains(QString::fromUtf8(shown))) << shown << "\n" << dump.toStdString();
    // The values set for the layout stay in the context after printing and can be read back by
    // name.
    EXPECT_EQ(context.values.get(s("ctitel")).asText(), s("Offene Abschlagsrechnungen"));
    EXPECT_EQ(context.values.get(s("dbis")).asDate(), bis);
    EXPECT_EQ(context.values.get(s("cwerk")).asText(), s("Nord"));
}

INSTANTIATE_TEST_SUITE_P(Engines, OffeneAbschlaege, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
