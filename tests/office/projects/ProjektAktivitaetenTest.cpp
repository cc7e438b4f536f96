// The page "Aktivitäten" without widgets: which entries are listed, their grouping by date and
// subject, and deleting one with its reminders and assignments.
#include "office/projects/ProjektAktivitaeten.h"
#include "tests/office/projects/ProjektSeitenTenant.h"

using namespace mivo;
namespace pj = mivo::office::projects;

namespace mivo::test {
namespace {

class Aktivitaeten : public ProjektSeitenTenant {
protected:
    // Adds an entry to the project or document auf and returns its id. The time is stored as text,
    // and art is the kind of entry, a task unless given.
    qint64 aufgabe(qint64 auf, const QDate& tag, const char* zeit, const char* betreff, int art = 0) {
        return insert("aufgaben", {{k("auf_naufid"), auf}, {k("auf_ddate"), tag}, {k("auf_ctime"), k(zeit)},
                                   {k("auf_cbetreff"), k(betreff)}, {k("auf_ntyp"), art}});
    }
};

TEST_P(Aktivitaeten, EntriesOfTheProjectAndOfDocumentsMadeFromItsPositionsGroupedByDateAndSubject) {
    const qint64 p = beleg(777);
    const qint64 kalk = position(p);
    const qint64 lieferschein = beleg(14, {{k("auf_nprojekt"), p}});
    // This link from the delivery note's position back to the project's position is what brings
    // the note's entries into the list.
    position(lieferschein, {{k("adt_nadtid3"), kalk}});
    // It names the project in auf_nprojekt just like the delivery note does, but its position has
    // no link, so its entry must stay out.
    const qint64 ohneBezug = beleg(14, {{k("auf_nprojekt"), p}});  // made from an order, not a project position
    position(ohneBezug);
    // A sub-project points to the main project too, yet its entries are not listed there.
    const qint64 unter = beleg(777, {{k("auf_nprojekt"), p}});
    const QDate mai(2024, 5, 2), juni(2024, 6, 3);
    aufgabe(p, mai, "09:00", "Aufmass");
    // Same day and subject as the entry above but another kind: the two still form one group,
    // shown with the later time, 14:30.
    aufgabe(p, mai, "14:30", "Aufmass", 101);
    aufgabe(p, mai, "10:00", "Montage");
    aufgabe(lieferschein, juni, "08:15", "Lieferung", 1);
    aufgabe(ohneBezug, juni, "08:00", "nicht dabei");
    aufgabe(unter, juni, "08:00", "Unterprojekt");

    const std::vector<pj::Aktivitaet> liste = pj::projektAktivitaeten(*db, p);
    struct Zeile {
        QDate datum;
        const char* zeit;
        const char* betreff;
    };
    // Six entries become three rows, the latest day first and within May the later time first. The
    // delivery note's entry is listed; the last two added are not.
    const Zeile erwartet[] = {{juni, "08:15", "Lieferung"}, {mai, "14:30", "Aufmass"}, {mai, "10:00", "Montage"}};
    ASSERT_EQ(liste.size(), std::size(erwartet));
    for (std::size_t i = 0; i < liste.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(liste[i].datum, erwartet[i].datum);
        EXPECT_EQ(liste[i].uhrzeit, k(erwartet[i].zeit));
        EXPECT_EQ(liste[i].betreff, k(erwartet[i].betreff));
    }
}

TEST_P(Aktivitaeten, DeletingOneOfAGroupTakesItsRemindersAndAssignmentsAndLeavesTheOther) {
    const qint64 p = beleg(777);
    const QDate tag(2024, 5, 2);
    const qint64 a = aufgabe(p, tag, "09:00", "Aufmass");
    const qint64 b = aufgabe(p, tag, "11:00", "Aufmass");
    for (qint64 t : {a, b}) {
        insert("auferinner", {{k("eri_naufid"), t}, {k("eri_nperid"), kUser}});
        insert("aufuser", {{k("afu_naufid"), t}, {k("afu_nperid"), kUser}});
    }
    std::vector<pj::Aktivitaet> liste = pj::projektAktivitaeten(*db, p);
    ASSERT_EQ(liste.size(), 1u);
    // The row stands for one entry of its group. Which of the two it is does not matter here, so
    // the test follows the id it is given.
    const qint64 weg = liste[0].id;
    const qint64 bleibt = weg == a ? b : a;
    db::DataSession s(*db);
    ASSERT_TRUE(pj::aktivitaetLoeschen(s, weg));
    // Deleting only sets row_deleted and keeps the row, so a plain count would still find it.
    // Table and column names are filled in as text, the values are bound.
    const char* live = "SELECT COUNT(*) FROM %1 WHERE %2 = ? AND row_deleted = ?";
    for (const auto& [tabelle, feld] : {std::pair{"aufgaben", "auf_nid"}, {"auferinner", "eri_naufid"}, {"aufuser", "afu_naufid"}}) {
        SCOPED_TRACE(tabelle);
        EXPECT_EQ(db->scalar(k(live).arg(k(tabelle), k(feld)), {weg, false}).toInt(), 0);
        EXPECT_EQ(db->scalar(k(live).arg(k(tabelle), k(feld)), {bleibt, false}).toInt(), 1);
    }
    liste = pj::projektAktivitaeten(*db, p);
    ASSERT_EQ(liste.size(), 1u);
    // The group does not vanish with the entry that stood for it; the remaining one takes over the
    // row.
    EXPECT_EQ(liste[0].id, bleibt);

    // Gone meanwhile: told, and nothing else is deleted.
    EXPECT_FALSE(pj::aktivitaetLoeschen(s, weg));
    // The one assignment left is that of the remaining entry.
    EXPECT_EQ(anzahl("SELECT COUNT(*) FROM aufuser WHERE row_deleted = ?", {false}), 1);
    EXPECT_EQ(messages.shown().back().text, k("Der Eintrag wurde nicht gelöscht."));
}

INSTANTIATE_TEST_SUITE_P(Engines, Aktivitaeten, ::testing::ValuesIn(test::engines()), test::EngineParamName());

}  // namespace
}  // namespace mivo::test
