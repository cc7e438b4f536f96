// The members that talk to outside programs: the construction program's article database,
// the online shop and the window calculation.
#include "navigator/ToolbarMembersList.h"
#include "navigator/ToolbarMembersListParts.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/nav/Subsystems.h"
#include "platform/os/ProcessList.h"
#include "navigator/EntryCommands.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace mivo::navigator {

// Reads the table names of an Access file through the external program mdb-tables. On return
// either fehler is filled or tabellen holds at least one name, so a caller tests fehler first.
MdbTabellen mdbTabellen(const QString& datei) {
    MdbTabellen out;
    if (!QFileInfo(datei).isFile()) {
        out.fehler = QStringLiteral("Die Datei „%1“ wurde nicht gefunden.").arg(QDir::toNativeSeparators(datei));
        return out;
    }
    // findExecutable searches the PATH and returns an empty string when the program is not
    // installed.
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("mdb-tables"));
    if (programm.isEmpty()) {
        out.fehler = frame::nichtVerfuegbarText("mdbtools", QStringLiteral("Das Lesen von Access-Dateien (mdbtools) ist nicht verfügbar."));
        return out;
    }
    // The path is one argument of its own: no shell sees it.
    QProcess p;
    // The option -1 makes mdb-tables print one name per line, which the splitting below relies on.
    p.start(programm, {QStringLiteral("-1"), datei});
    // Blocks for at most 60000 ms, one minute. The wait also returns false when the process could
    // not be started, so that case takes the same error path.
    const bool fertig = p.waitForFinished(60000);
    if (!fertig || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // Ends a process still running after the timeout; on one that has finished already it has
        // no effect.
        p.kill();
        out.fehler = QStringLiteral("Die Datei „%1“ ist keine lesbare Access-Datenbank.").arg(QDir::toNativeSeparators(datei));
        return out;
    }
    // The output ends in a line break, so "A\nB\n" splits into "A", "B" and an empty piece; the
    // blank test drops the last.
    for (const QString& zeile : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (!zeile.trimmed().isEmpty())
            out.tabellen << zeile.trimmed();
    if (out.tabellen.isEmpty())
        out.fehler = QStringLiteral("Die Datei „%1“ enthält keine Tabellen.").arg(QDir::toNativeSeparators(datei));
    return out;
}

namespace {

const QString kMivo = QStringLiteral("mivo");

// "Logikal Sync": the construction program's article database "articles.mdb" of the program
// folder, exported by its bridge when it is not there yet, goes to the article import.
void logikalSync(EntryCommands&) {
    // The database, the export's object data and the export target are all paths in this one
    // folder.
    const QDir programm(frame::appContext().paths.cdefpath);
    const QString mdb = programm.filePath(QStringLiteral("articles.mdb"));
    QVariantMap antwort;
    // A failing login is passed over: an existing export can still be imported.
    if (nav::hasSubsystem(QStringLiteral("logikal")))
        nav::runSubsystem(QStringLiteral("logikal"), {{QStringLiteral("aktion"), QStringLiteral("login")}}, antwort);
    // An export file already there is taken as it is and not renewed. When it is missing and the
    // export fails, the command ends here without opening the form.
    if (!QFileInfo::exists(mdb) &&
        !nav::runSubsystem(QStringLiteral("logikal"), {{QStringLiteral("aktion"), QStringLiteral("export")},
                                                  {QStringLiteral("objektdaten"), programm.filePath(QStringLiteral("p2.blb"))},
                                                  {QStringLiteral("datei"), mdb}},
                      antwort))
        return;
    // The names serve only as a test that the file can be read and has tables; the form gets the
    // path, not the list.
    const MdbTabellen tabellen = mdbTabellen(mdb);
    if (!tabellen.fehler.isEmpty()) {
        frame::basemsgbox(tabellen.fehler, frame::IconExclamation, kMivo);
        return;
    }
    formByName(QStringLiteral("artikel_import_logikal"), {mdb});
}

void oxidExport(EntryCommands& c) {
    // The marked ids go to the upload in one call under "aid". An empty selection is stopped here
    // with a message.
    const QVariantList ids = markedIds(c);
    if (ids.isEmpty()) {
        frame::basemsgbox(QStringLiteral("Bitte wählen Sie die Artikel aus, die im Onlineshop aktualisiert werden sollen!"),
                          frame::IconExclamation, kMivo);
        return;
    }
    // The success message hangs on the routine's return value; after a false nothing more is said
    // here.
    if (routineByName(QStringLiteral("UploadArticles"), {{QStringLiteral("aid"), ids}}))
        frame::basemsgbox(QStringLiteral("Übertragung abgeschlossen!"), frame::IconInformation, kMivo);
}

void oxidImport(EntryCommands& c) {
    if (routineByName(QStringLiteral("DownloadOrders")))
        frame::basemsgbox(QStringLiteral("Übertragung abgeschlossen!"), frame::IconInformation, kMivo);
    // The list is queried anew after a failed download as well, since orders may have arrived
    // before it stopped.
    fullRefresh(c);
}

void schuecal(EntryCommands& c) {
    // The program has to be running before the form opens; this command does not start it.
    if (!os::programRunning(QStringLiteral("Schuecal.exe"))) {
        frame::basemsgbox(QStringLiteral("SchueCal bitte ausführen!"), frame::IconInformation, QStringLiteral("SchueCal"));
        return;
    }
    formByName(QStringLiteral("schuecal"));
    fullRefresh(c);
}

}  // namespace

// Place 7 falls between the imports at 3 and 9, while 64 to 66 follow the last import at 56.
std::vector<PlacedMember> outsideMembers() {
    return {
        placed(7, "Basebutton68", "Logikal Sync", onTypes({2, 62}), true, logikalSync),
        placed(64, "Basebutton60", "Export OXID", onTypes({2, 7001, 62}), true, oxidExport),
        placed(65, "Basebutton62", "Import OXID", onTypes({10}), true, oxidImport),
        placed(66, "Basebutton63", "SchueCal", onTypes({11}), true, schuecal),
    };
}

}  // namespace mivo::navigator
