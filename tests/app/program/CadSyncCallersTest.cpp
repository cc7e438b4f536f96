// The construction program's price classes, the import assistant and the report filing as the
// program registers them: each menu row opens its form, and an order printed with the program
// gets its last report filed through the print run's after-print service.
#include "app/ProgramCommands.h"
#include "exchange/forms/ImportassistentForm.h"
#include "exchange/forms/PreisklassenForm.h"
#include "frame/core/GlobalSettings.h"
#include "frame/dialogs/ScriptedMessageService.h"
#include "frame/menu/MenuCommands.h"
#include "frame/menu/MenuTable.h"
#include "sales/print/Nachdruckdienste.h"
#include "platform/db/SqlText.h"
#include "platform/expr/Commands.h"
#include "schema/Fields.h"
#include "tests/app/program/ProgramTenant.h"
#include "tests/exchange/cad/LogikalAttrappe.h"
#include "tests/support/SchemaTables.h"

#include <QApplication>
#include <QListWidget>
#include <QSqlQuery>
#include <QTimer>
#include <algorithm>

namespace mivo::test {
namespace {

// These tests run rows of the real menu table through a freshly filled command registry and then
// look at the windows, files and task records that result. A row is first looked up by its command
// text, then executed, and the opened form is found among the application's widgets. The modal
// assistant is read and cancelled by a timer queued before the command starts. The report test
// skips the menu and calls the registered after-print service directly, then follows its copy into
// the document folder and the task table.
QString s(const char* t) { return QString::fromUtf8(t); }

class CadSyncCallers : public ProgramTenant {
protected:
    // Matches the command text exactly. A miss is recorded as a failure but returns an empty row,
    // so the caller goes on to its own checks instead of dereferencing the end iterator.
    frame::MenuTableRow zeile(const char* befehl) {
        const auto zeilen = frame::readMenuTable(s(MIVO_SOURCE_DIR "/menu/tb_menu.csv"));
        const auto it = std::find_if(zeilen.begin(), zeilen.end(), [&](const frame::MenuTableRow& r) { return r.befehl == s(befehl); });
        EXPECT_NE(it, zeilen.end()) << befehl;
        return it == zeilen.end() ? frame::MenuTableRow{} : *it;
    }
    // Builds a new registry on each call, so one command leaves no registrations behind for the
    // next. For a modal form the call returns only after that form is closed.
    bool ausfuehren(const frame::MenuTableRow& r) {
        expr::CommandRegistry commands;
        app::registerProgramCommands(commands, nullptr, s(MIVO_SOURCE_DIR "/menu/tb_menu.csv"));
        QString fehler;
        const bool ok = frame::runMenuCommand(commands, r.befehl, nullptr, &fehler);
        EXPECT_TRUE(ok) << fehler.toStdString();
        return ok;
    }
    frame::ScriptedMessageService messages;
};

TEST_P(CadSyncCallers, TheMenuRowsOpenThePriceClassesAndTheImportAssistant) {
    const frame::MenuTableRow preisklassen = zeile("DO FORM preisklassen");
    EXPECT_EQ(preisklassen.name1, s("artikel"));
    ASSERT_TRUE(ausfuehren(preisklassen));
    exchange::forms::PreisklassenForm* offen = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<exchange::forms::PreisklassenForm*>(w); f && f->isVisible())
            offen = f;
    ASSERT_NE(offen, nullptr);
    EXPECT_EQ(offen->windowTitle(), s("Preisklassen"));
    offen->close();

    const QString liste = home.filePath(s("stueckliste.csv"));
    QFile f(liste);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Pos;Benennung;Werkstoff\r\n");
    f.close();
    // This is a copy, while the next line changes the shared object itself. The replacement
    // captures a local path by reference, so the copy must be put back before the test ends.
    const auto vorher = exchange::forms::importassiDialoge();
    exchange::forms::importassiDialoge().tabelle = [&](const QString&) { return liste; };
    QStringList gezeigt;
    // Queued before the command runs, because the assistant blocks in its own event loop and the
    // timer fires inside it. Without the cancel the command would not return.
    QTimer::singleShot(0, [&] {
        if (auto* a = qobject_cast<exchange::forms::ImportassistentForm*>(QApplication::activeModalWidget())) {
            for (int i = 0; i < a->felder->count(); ++i)
                gezeigt << a->felder->item(i)->text();
            a->cancelClick();
        }
    });
    const frame::MenuTableRow assistent = zeile("DO FORM importassi");
    EXPECT_EQ(assistent.name1, s("einkauf"));
    ausfuehren(assistent);
    exchange::forms::importassiDialoge() = vorher;
    // The three names come from splitting the CSV's single header line at the semicolons. If no
    // assistant came up, the list is still empty and this fails too.
    EXPECT_EQ(gezeigt, (QStringList{s("Pos"), s("Benennung"), s("Werkstoff")}));
    for (const QString& t : messages.shownTexts())
        EXPECT_FALSE(t.contains(s("nicht verfügbar"))) << t.toStdString();
}

TEST_P(CadSyncCallers, ThePrintRunsServiceFilesTheReportWithTheOrder) {
    ASSERT_TRUE(sales::print::nachdruckdienste().addReport);
    namespace A = fields::auftrag;
    namespace T = fields::aufgaben;
    // The order table and the task table both use the column prefix auf_, hence the two aliases A
    // and T.
    const qint64 auftrag =
        insertKeyedRow(*db, s(A::kTable), s(A::auf_nid), {{s(A::auf_nstatus), 11}, {s(A::auf_cfaufnr), s("AB-24/17")}});
    const QString dokumente = home.filePath(s("auftraege"));
    // Has to be set before the service runs, since the copy is expected below this folder.
    frame::saveglobsetting(s("documentpath"), dokumente);
    const QString bericht = home.filePath(s("Kalk.pdf"));
    ASSERT_TRUE(QFile(bericht).open(QIODevice::WriteOnly));
    LogikalEingesetzt logikal;
    logikal.programm->bericht = bericht;

    sales::print::nachdruckdienste().addReport(auftrag, s("Kalkulation"));
    // The folder name is the order number without its hyphen and slash: AB-24/17 gives AB2417.
    const QStringList kopien = QDir(QDir(dokumente).filePath(s("AB2417"))).entryList({s("Kalk*.pdf")}, QDir::Files);
    ASSERT_EQ(kopien.size(), 1);
    // Just the length is compared, as the digits differ from run to run: 4 letters, 14 digits and
    // the 4 characters of .pdf make 22.
    EXPECT_EQ(kopien.front().size(), QStringLiteral("Kalk20241220084705.pdf").size());
    QSqlQuery q = db->exec(db::sqlText(u"SELECT {}, {} FROM {} WHERE {} = ?", T::auf_cbetreff, T::auf_manhang, T::kTable, T::auf_naufid),
                           {auftrag});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), s("Kalkulation"));
    EXPECT_TRUE(q.value(1).toString().endsWith(kopien.front()));
}

INSTANTIATE_TEST_SUITE_P(Engines, CadSyncCallers, ::testing::ValuesIn(engines()), EngineParamName());

}  // namespace
}  // namespace mivo::test
