// The callers that open the task editor by name (navigator, address form, reminder pop-up,
// detail grid, document activities, article page) reach the editor through the program's
// registration, and the article page's measuring-instrument hook is filled.
#include "articles/ArtikelDienste.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/nav/EntryForms.h"
#include "office/forms/AufgabForm.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"

#include <QApplication>

namespace mivo::test {
namespace {

QString s(const char* t) { return QString::fromUtf8(t); }

class TaskCallers : public ProgramTenant {
protected:
    // The editor windows the call left open, closed again.
    QStringList offeneEditoren() {
        QStringList titel;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<office::forms::AufgabForm*>(w); f && f->isVisible()) {
                titel << f->windowTitle();
                f->hide();
                f->deleteLater();
            }
        QApplication::processEvents();
        return titel;
    }
};

TEST_P(TaskCallers, EditorOpensByNameForNewAndStoredEntries) {
    frame::ScriptedMessageService meldungen;
    ASSERT_TRUE(nav::entryFormRegistered(s("aufgab")));
    ASSERT_TRUE(articles::artikelDienste().messmittel);
    const qint64 adresse = insertKeyedRow(*db, s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("KUNDE")}});
    // The address form's "Neuen Termin anlegen".
    ASSERT_TRUE(nav::openEntryForm({s("aufgab"), {0, 0, QVariant(), QVariant(), 1, adresse}}));
    EXPECT_EQ(offeneEditoren(), QStringList{s("Neuer Termin")});
    // The reminder's "Termin", the detail grid and the activities open a stored entry by id.
    const qint64 id = insertKeyedRow(*db, s("aufgaben"), s("auf_nid"),
                                     {{s("auf_ntyp"), 0}, {s("auf_cbetreff"), s("Rückruf")}, {s("auf_nuser"), 1}, {s("auf_nuser2"), 1},
                                      {s("auf_ddate"), QDate(2026, 3, 10)}, {s("auf_ctime"), s("09:00")}});
    ASSERT_TRUE(nav::openEntryForm({s("aufgab"), {id}}));
    EXPECT_EQ(offeneEditoren(), QStringList{s("Aufgabe bearbeiten")});
    // Somebody else's private entry does not open.
    const qint64 privat = insertKeyedRow(*db, s("aufgaben"), s("auf_nid"),
                                         {{s("auf_ntyp"), 1}, {s("auf_nuser"), 2}, {s("auf_nuser2"), 2}, {s("auf_lprivat"), true},
                                          {s("auf_ddate"), QDate(2026, 3, 10)}, {s("auf_ctime"), s("09:00")}});
    EXPECT_FALSE(nav::openEntryForm({s("aufgab"), {privat}}));
    EXPECT_TRUE(offeneEditoren().isEmpty());
    EXPECT_EQ(meldungen.shownTexts(), QStringList{s("Dies ist ein privater Eintrag und darf nur vom Ersteller geändert und angesehen werden")});
}

INSTANTIATE_TEST_SUITE_P(Engines, TaskCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
