// Copying and moving day plans: what a copy keeps and drops, the group row coming along with a
// condensed member, the move keeping the week link, the refusals; the dialog offscreen.
#include "production/dayplan/Tagcopy.h"
#include "production/dayplan/forms/TagcopyDialog.h"
#include "tests/production/weekplan/WochenplanTenant.h"

#include <QDateEdit>

namespace mivo::test {
namespace {

using production::dayplan::MarkierterTagplan;
using production::dayplan::tagcopy;

class Tagcopy : public WochenplanTenant {
public:
    QDate tag(qint64 id) { return datum("tagplan", "tag_dfert", "tag_nid", id); }
    QVariant wert(qint64 id, const char* f) { return field("tagplan", f, "tag_nid", id); }
    // Counts the rows not marked deleted, so a test can show that no row was added or lost
    // unnoticed.
    int lebende() { return count(s("SELECT COUNT(*) FROM tagplan WHERE row_deleted = ?"), {false}); }
};

TEST_P(Tagcopy, CopyStartsWithoutDoneAndQaFlagsAndKeepsTheRest) {
    const qint64 adt = pos(auftrag(), "2");
    const qint64 wp = plan(adt, 2, 2026, 0, 2);
    // The source carries the three flags a copy has to drop next to values it has to keep, so
    // dropping too much fails as well as dropping too little.
    const qint64 quelle = insert("tagplan", "tag_nid",
                                 {{s("tag_nadtid"), adt}, {s("tag_dfert"), QDate(2026, 1, 9)}, {s("tag_nplaid"), wp}, {s("tag_nperid1"), 11},
                                  {s("tag_nperid2"), 12}, {s("tag_nsoll"), 120}, {s("tag_nsoll2"), 60}, {s("tag_tstart"), s("07:30")},
                                  {s("tag_lerled"), true}, {s("tag_lqs"), true}, {s("tag_lqs2"), true}});
    auto ses = session();
    // `false` copies, `true` moves. A ticked entry is the day plan's key with the key of its group
    // row, 0 when it has none.
    const auto e = tagcopy(*ses, false, QDate(2026, 1, 12), {{quelle, 0}});
    ASSERT_TRUE(e.ausgefuehrt);
    ASSERT_EQ(e.neu.size(), 1u);
    const qint64 kopie = e.neu.front();
    EXPECT_NE(kopie, quelle);
    EXPECT_EQ(tag(kopie), QDate(2026, 1, 12));
    for (const char* f : {"tag_lerled", "tag_lqs", "tag_lqs2"})
        EXPECT_FALSE(wert(kopie, f).toBool()) << f;
    // Compared as trimmed text, so one loop covers the keys, the minutes and the start time.
    for (const char* f : {"tag_nadtid", "tag_nplaid", "tag_nperid1", "tag_nperid2", "tag_nsoll", "tag_nsoll2", "tag_tstart"})
        EXPECT_EQ(wert(kopie, f).toString().trimmed(), wert(quelle, f).toString().trimmed()) << f;
    // The source stays as it was.
    EXPECT_EQ(tag(quelle), QDate(2026, 1, 9));
    // A cleared flag here would mean that the copy had written to its source.
    EXPECT_TRUE(wert(quelle, "tag_lqs").toBool());
    EXPECT_EQ(messages.shownTexts().last(), s("Fertig"));
}

TEST_P(Tagcopy, ACondensedMemberBringsItsGroupRowAndPointsToItsCopy) {
    const qint64 adt = pos(auftrag(), "1");
    // The group row holds the sum of its members: 60 + 30 = 90.
    const qint64 gruppe = insert("tagplan", "tag_nid", {{s("tag_nsoll"), 90}, {s("tag_dfert"), QDate(2026, 3, 2)}});
    const qint64 a = insert("tagplan", "tag_nid", {{s("tag_nadtid"), adt}, {s("tag_nraff"), gruppe}, {s("tag_nsoll"), 60}});
    insert("tagplan", "tag_nid", {{s("tag_nadtid"), adt}, {s("tag_nraff"), gruppe}, {s("tag_nsoll"), 30}});
    auto ses = session();
    // Only the 60-minute member is ticked; the group row comes along because its key is in the
    // pair.
    const auto e = tagcopy(*ses, false, QDate(2026, 3, 9), {{a, gruppe}});
    ASSERT_TRUE(e.ausgefuehrt);
    ASSERT_EQ(e.neu.size(), 2u) << "the member and its group row, the other member not";
    // `kopien` maps a source key to the key of its copy; `at` throws if a source was not copied.
    const qint64 kopieA = e.kopien.at(a), kopieGruppe = e.kopien.at(gruppe);
    // The group row is copied with its 90 unchanged, although just one of its two members came
    // along.
    EXPECT_EQ(wert(kopieGruppe, "tag_nsoll").toDouble(), 90);
    // The copied member has to point to the copied group row. Keeping the old key would tie it to
    // the source group, which the original member still uses.
    EXPECT_EQ(wert(kopieA, "tag_nraff").toLongLong(), kopieGruppe);
    EXPECT_EQ(wert(a, "tag_nraff").toLongLong(), gruppe);
    // Three source rows plus two copies.
    EXPECT_EQ(lebende(), 5);
}

TEST_P(Tagcopy, MoveChangesOnlyTheDateAndKeepsTheWeekLink) {
    const qint64 adt = pos(auftrag(), "1");
    const qint64 wp = plan(adt, 2, 2026, 0, 1);
    const qint64 t = insert("tagplan", "tag_nid",
                            {{s("tag_nadtid"), adt}, {s("tag_dfert"), QDate(2026, 1, 9)}, {s("tag_nplaid"), wp}, {s("tag_lqs"), true}});
    auto ses = session();
    const auto e = tagcopy(*ses, true, QDate(2026, 1, 12), {{t, 0}});  // Friday to Monday of the next week
    ASSERT_TRUE(e.ausgefuehrt);
    // A move creates no rows, so an empty `neu` is no sign of failure; `ausgefuehrt` tells whether
    // it was done.
    EXPECT_TRUE(e.neu.empty());
    EXPECT_EQ(tag(t), QDate(2026, 1, 12));
    // 12 January 2026 lies in ISO week 3, yet the row stays linked to the plan of week 2.
    EXPECT_EQ(wert(t, "tag_nplaid").toLongLong(), wp);
    EXPECT_TRUE(wert(t, "tag_lqs").toBool());
    EXPECT_EQ(lebende(), 1);
}

TEST_P(Tagcopy, RefusalsWriteNothing) {
    const qint64 t = insert("tagplan", "tag_nid", {{s("tag_dfert"), QDate(2026, 1, 9)}});
    struct Fall {
        const char* name;
        QDate datum;
        std::vector<MarkierterTagplan> markiert;
        const char* meldung;
    };
    // The empty braces of the first case make an invalid date. The key `t + 100` belongs to no
    // row, and it gets the same message as an empty selection.
    const Fall faelle[] = {{"no date", {}, {{t, 0}}, "Keine gültige Eingaben"},
                           {"nothing ticked", QDate(2026, 2, 2), {}, "Nichts gefunden"},
                           {"day plan gone", QDate(2026, 2, 2), {{t + 100, 0}}, "Nichts gefunden"}};
    auto ses = session();
    for (const Fall& f : faelle) {
        // Copy and move have to refuse alike, with the same message.
        for (bool verschieben : {false, true}) {
            EXPECT_FALSE(tagcopy(*ses, verschieben, f.datum, f.markiert).ausgefuehrt) << f.name;
            EXPECT_EQ(messages.shownTexts().last(), s(f.meldung)) << f.name;
        }
    }
    // Six refused calls later there is still the one row, on its old date.
    EXPECT_EQ(lebende(), 1);
    EXPECT_EQ(tag(t), QDate(2026, 1, 9));
}

TEST_P(Tagcopy, DialogCopiesTheTickedRowsToTheDateAndStaysOpenWithoutOne) {
    const qint64 t = insert("tagplan", "tag_nid", {{s("tag_dfert"), QDate(2026, 1, 9)}, {s("tag_nsoll"), 45}});
    std::vector<MarkierterTagplan> markiert{{t, 0}};
    // The lambda captures `markiert` by reference; the vector is declared before the dialog and so
    // outlives it.
    production::dayplan::forms::TagcopyDialog d({db.get(), nullptr, s("tagcopy"), 41, nullptr, nullptr}, false, [&] { return markiert; });
    EXPECT_EQ(d.windowTitle(), s("Tagesplan kopieren"));
    EXPECT_EQ(d.datum(), QDate::currentDate().addDays(1));
    // A date box always holds some date, so its minimum stands for "no date entered".
    d.nachDatum->setDate(d.nachDatum->minimumDate());
    EXPECT_FALSE(d.okClick());
    EXPECT_EQ(messages.shownTexts().last(), s("Keine gültige Eingaben"));
    d.nachDatum->setDate(QDate(2026, 4, 1));
    // The same dialog is confirmed again after the refusal, which shows that it stayed usable.
    ASSERT_TRUE(d.okClick());
    ASSERT_EQ(d.ergebnis().neu.size(), 1u);
    EXPECT_EQ(tag(d.ergebnis().neu.front()), QDate(2026, 4, 1));
    EXPECT_EQ(wert(d.ergebnis().neu.front(), "tag_nsoll").toDouble(), 45);
}

INSTANTIATE_TEST_SUITE_P(Engines, Tagcopy, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
