// The outgoing Sage KHK forms as the program registers them: with `fibu` 2 the toolbar's
// "Fibu-Übergabe" names `reg_buchen_khk` (and `erg_buchen_khk` for incoming invoices), which
// opens over the main list's marked documents and not at all without one; the menu bar's row
// under "Auswertungen" opens `saldenliste`.
#include "app/ProgramCommands.h"
#include "exchange/forms/KhkRechnungForm.h"
#include "exchange/forms/SaldenlisteForm.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/menu/MenuCommands.h"
#include "frame/menu/MenuTable.h"
#include "frame/nav/EntryForms.h"
#include "platform/db/Cursor.h"
#include "platform/db/DataSession.h"
#include "platform/expr/Commands.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/support/SchemaTables.h"
#include "navigator/services/EntryToolbar.h"
#include "navigator/services/Hauptliste.h"

#include <QApplication>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>

namespace mivo::test {
namespace {

// Decodes as UTF-8, since texts such as "Keine zu buchenden Vorgänge gefunden" are compared letter
// by letter.
QString s(const char* t) { return QString::fromUtf8(t); }

// Runs `pruefen` on the modal form once it is shown, then lets it be closed.
template <class Form>
void beimOeffnen(const std::function<void(Form&)>& pruefen, bool& gesehen) {
    // Must be armed before the call that opens the form, because that call blocks in the form's
    // own event loop, where the timer then fires. `pruefen` is copied, as the caller's temporary
    // is gone by then; `gesehen` is only referenced and must outlive the timer. Without a modal
    // form of the type, `gesehen` keeps its value.
    QTimer::singleShot(0, [pruefen, &gesehen] {
        if (auto* f = qobject_cast<Form*>(QApplication::activeModalWidget())) {
            gesehen = true;
            pruefen(*f);
        }
    });
}

class KhkCallers : public ProgramTenant {};

TEST_P(KhkCallers, FibuTransferOpensTheHandOverOverTheMarkedDocuments) {
    frame::ScriptedMessageService messages;
    // Two list types share the outgoing form and -71 leads to the incoming one; only the names are
    // compared here, nothing is opened.
    EXPECT_EQ(navigator::fibuTransfer(2, -68).form, s("reg_buchen_khk"));
    EXPECT_EQ(navigator::fibuTransfer(2, -69).form, s("reg_buchen_khk"));
    EXPECT_EQ(navigator::fibuTransfer(2, -71).form, s("erg_buchen_khk"));
    ASSERT_TRUE(nav::entryFormRegistered(s("reg_buchen_khk")));

    // Without a main list nothing qualifies: told, and no form.
    bool gesehen = false;
    // No form is expected, yet the callback still cancels one, since an unexpected modal form
    // would otherwise block the test for good.
    beimOeffnen<exchange::forms::KhkRechnungForm>([](auto& f) { f.abbrechen->click(); }, gesehen);
    EXPECT_FALSE(nav::openEntryForm({s("reg_buchen_khk"), {}, true, false}));
    // With no modal loop the timer is still pending. It is run off here, because it would
    // otherwise fire inside the next form and cancel that one before its rows are counted.
    QApplication::processEvents();
    EXPECT_FALSE(gesehen);
    ASSERT_FALSE(messages.shown().empty());
    EXPECT_EQ(messages.shown().back().text, s("Keine zu buchenden Vorgänge gefunden"));

    const qint64 ust = insertKeyedRow(*db, s("umsatzsteuer"), s("ums_nid"), {{s("ums_nsatz"), 19}});
    const qint64 kunde = insertKeyedRow(*db, s("adresse"), s("adr_nid"), {{s("adr_cmatch"), s("Becker")}, {s("adr_cdeb"), s("10001")}});
    // The invoice is complete for a hand-over: a tax rate, a customer with the debtor number 10001
    // and a fixed net value.
    const qint64 r = insertKeyedRow(*db, s("auftrag"), s("auf_nid"),
                                    {{s("auf_nstatus"), 13}, {s("auf_cfaufnr"), s("R-1")}, {s("auf_nadrid"), kunde}, {s("auf_nust"), ust},
                                     {s("auf_nwert"), s("250.00")}, {s("auf_lfestpreis"), true}});
    // The main list is imitated by a cursor with the two columns that matter, the mark and the
    // document's id.
    db::DataSession liste(*db);
    db::Cursor& erg = liste.createCursor(s("curerg"), {{s("auswahl"), db::FieldType::Logical}, {s("interne_id"), db::FieldType::Integer}});
    // The second row is unmarked and its id belongs to no document. One row in the form therefore
    // shows that the marks were respected.
    for (const auto& [markiert, id] : std::vector<std::pair<bool, qint64>>{{true, r}, {false, r + 100}}) {
        erg.append();
        erg.setValue(s("auswahl"), db::Value(markiert));
        erg.setValue(s("interne_id"), db::Value(id));
    }
    // The getter refers to a cursor owned by `liste`, so the registration has to be taken back
    // before the session ends with the test.
    navigator::setHauptliste(&liste, [&erg] { return &erg; });
    int zeilen = 0;
    // The row count is copied out while the form is open; after the cancel the form is not touched
    // again.
    beimOeffnen<exchange::forms::KhkRechnungForm>(
        [&zeilen](auto& f) {
            zeilen = f.raster->rowCount();
            f.abbrechen->click();
        },
        gesehen);
    EXPECT_TRUE(nav::openEntryForm({s("reg_buchen_khk"), {}, true, false}));
    // Taken back before the checks, so that the program holds no reference to the local list
    // whatever they find.
    navigator::clearHauptliste(&liste);
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(zeilen, 1);
}

// Goes the way of a click in the menu: the row is read from the shipped table and its command text
// is run through the registry filled from the same table.
TEST_P(KhkCallers, TheMenuRowOpensTheBalanceList) {
    frame::ScriptedMessageService messages;
    expr::CommandRegistry commands;
    app::registerProgramCommands(commands, nullptr, s(MIVO_SOURCE_DIR "/menu/tb_menu.csv"));
    const auto zeilen = frame::readMenuTable(s(MIVO_SOURCE_DIR "/menu/tb_menu.csv"));
    // The row is found by its command, so rows added or moved in the table do not disturb the
    // test.
    const auto zeile = std::find_if(zeilen.begin(), zeilen.end(), [](const frame::MenuTableRow& r) { return r.befehl == s("DO FORM saldenliste"); });
    ASSERT_NE(zeile, zeilen.end());
    EXPECT_EQ(zeile->name1, s("auswertungen"));
    EXPECT_EQ(zeile->menutext, s("Saldenliste ..."));
    bool gesehen = false;
    beimOeffnen<exchange::forms::SaldenlisteForm>([](auto& f) { f.abbrechen->click(); }, gesehen);
    QString fehler;
    ASSERT_TRUE(frame::runMenuCommand(commands, zeile->befehl, nullptr, &fehler)) << fehler.toStdString();
    // Gives the timer its turn while `gesehen` is still in scope, should the command have returned
    // without a modal loop.
    QApplication::processEvents();
    EXPECT_TRUE(gesehen);
    // A command that was not there would be answered with such a message, so its absence shows
    // that the row reached a real form.
    for (const QString& t : messages.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Engines, KhkCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
