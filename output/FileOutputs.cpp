/*
 * Turns one report request into a PDF, TIFF, HTML, JPEG or RTF file. The public output routines
 * share one path: normalise the output code, settle the target name, lay the report out through
 * the request's `render` callback, write the document, then open or print it as the code asks. The
 * target is settled before `render` runs, so a cancelled save dialog costs no layout work and
 * leaves an existing file alone. The chosen name goes back to the caller in `cfname`.
 */
#include "output/FileOutputs.h"

#include "frame/core/LocalSettings.h"
#include "frame/dialogs/MessageService.h"
#include "output/PrintContext.h"
#include "output/Services.h"
#include "platform/report/Layout.h"
#include "platform/report/Writers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace mivo::output {

namespace {

int outputCode(int noutput) { return noutput == 0 ? 1 : noutput; }

void stop(const QString& text, const QString& title = {}) { frame::basemsgbox(text, frame::IconStop, title); }

const QString kLastFolder = QStringLiteral("Ausgabeordner");

// The target: the given name, or the save dialog (always with `alwaysAsk`).
bool chooseTarget(FileOutputRequest& r, const QString& prompt, const QString& extension, bool alwaysAsk) {
    // A given name is taken as it is but for trimming, and its folder is not noted as the last
    // save folder.
    if (!r.cfname.trimmed().isEmpty() && !alwaysAsk) {
        r.cfname = r.cfname.trimmed();
        return true;
    }
    auto chosen = shell().askSaveFile(prompt, saveDialogStart(r.cfname.trimmed()), extension);
    if (!chosen || chosen->trimmed().isEmpty())
        return false;
    QString name = chosen->trimmed();
    // Only a name without a suffix gets one: "Liste" becomes "Liste.pdf" for the extension "PDF",
    // while "Liste.abc" stays.
    if (QFileInfo(name).suffix().isEmpty())
        name += QLatin1Char('.') + extension.toLower();
    r.cfname = name;
    rememberSaveFolder(name);
    return true;
}

std::optional<report::Document> rendered(FileOutputRequest& r) {
    QString error;
    auto doc = r.render ? r.render(error) : std::nullopt;
    if (!doc) {
        // An old file must not pass for the result of this run: callers test for the file.
        if (!r.cfname.isEmpty() && QFile::exists(r.cfname))
            QFile::remove(r.cfname);
        stop(error.isEmpty() ? QStringLiteral("Der Bericht „%1“ kann nicht erstellt werden.").arg(r.report) : error);
        return std::nullopt;
    }
    return doc;
}

// Output 1 opens the written file, 2 prints it; 4 and 5 leave it.
void openOrPrint(const QString& file, int noutput) {
    if (!QFile::exists(file))
        return;
    QString error;
    bool ok = true;
    if (noutput == 1)
        ok = shell().open(file, error);
    else if (noutput == 2)
        ok = shell().print(file, error);
    // A failure here only warns: the file is written, and the calling routine still returns true.
    if (!ok)
        frame::basemsgbox(error, frame::IconExclamation);
}

bool written(bool ok, const QString& error) {
    if (!ok)
        stop(error);
    return ok;
}

}  // namespace

// Where the save dialog starts: a name with a folder of its own keeps it; a bare name (or none)
// goes to the folder the user last saved into, else to the documents folder, never to the
// program's working folder.
QString saveDialogStart(const QString& name) {
    if (QFileInfo(name).isAbsolute() || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return name;
    // The noted folder may have been deleted since, so it must exist to be used; the documents
    // folder is tested the same way.
    QString folder = frame::getsetting(kLastFolder, QString()).toString().trimmed();
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    // With "Liste.pdf" and the folder "D:/Berichte" this gives "D:/Berichte/Liste.pdf"; without a
    // name the dialog gets just the folder.
    return name.isEmpty() ? folder : QDir(folder).filePath(name);
}

void rememberSaveFolder(const QString& file) { frame::savesetting(kLastFolder, QFileInfo(file).absolutePath()); }

bool pdfoutput(FileOutputRequest& r, PrintContext& context) {
    r.noutput = outputCode(r.noutput);
    // Both switches are set before `render` runs, because the layouts read them from this context;
    // they stay on afterwards.
    context.lkopf = true;
    context.lfuss = true;
    QString path = r.report.trimmed();
    if (!path.endsWith(report::kLayoutExtension, Qt::CaseInsensitive))
        path += report::kLayoutExtension;
    // Tested before the dialog, so nobody is asked for a file name when the layout is missing.
    if (r.reportExists && !r.reportExists()) {
        stop(QStringLiteral("Datei %1 existiert nicht.").arg(QDir::toNativeSeparators(path)), QStringLiteral("Error"));
        return false;
    }
    // Only codes 4 and 5 accept a given name without a dialog. With code 1, the name "Liste.pdf"
    // is merely what the dialog starts with.
    const bool given = !r.cfname.trimmed().isEmpty() && (r.noutput == 4 || r.noutput == 5);
    if (!chooseTarget(r, QStringLiteral("PDF erstellen"), QStringLiteral("PDF"), !given))
        return false;
    auto doc = rendered(r);
    if (!doc)
        return false;
    report::PdfOptions options;
    options.pageImages = context.setting(QStringLiteral("pdf2")) == QLatin1String("1");
    options.title = QFileInfo(r.report).completeBaseName();
    QString error;
    if (!written(report::writePdf(*doc, r.cfname, options, error), error))
        return false;
    // Code 4 leaves the PDF closed. A failed open warns but does not undo the success.
    if (r.noutput != 4) {
        QString openError;
        if (!shell().open(r.cfname, openError))
            frame::basemsgbox(openError, frame::IconExclamation);
    }
    return true;
}

bool tiffoutput(FileOutputRequest& r, PrintContext& context) {
    (void)context;
    if (r.report.trimmed().isEmpty())
        return false;
    r.noutput = outputCode(r.noutput);
    if (r.cfname.trimmed().isEmpty() && !chooseTarget(r, QStringLiteral("Tiff erstellen"), QStringLiteral("TIF"), true))
        return false;
    // Made absolute so that writing, the existence test and opening mean one file, and the caller
    // gets the full path back.
    r.cfname = QFileInfo(r.cfname.trimmed()).absoluteFilePath();
    QString path = QFileInfo(r.report.trimmed()).absoluteFilePath();
    if (!path.endsWith(report::kLayoutExtension, Qt::CaseInsensitive))
        path += report::kLayoutExtension;
    if (r.reportExists && !r.reportExists()) {
        stop(QStringLiteral("Die Tiff-Datei kann nicht erstellt werden,\nweil '%1' nicht vorhanden ist").arg(QDir::toNativeSeparators(path)));
        return false;
    }
    auto doc = rendered(r);
    if (!doc)
        return false;
    report::TiffOptions options;
    std::unique_ptr<Progress> progress;
    // Quiet when `cobjekt` is set or no factory is registered: `progress` then stays null and the
    // writer gets no callback.
    if (r.cobjekt.isEmpty() && progressFactory())
        progress = progressFactory()->open(QStringLiteral("wird erstellt"), 100);
    // The callback refers to the local `progress`, so that object has to live until writeTiff
    // returns.
    if (progress)
        options.progress = [&](int page) { progress->setValue(page); };
    QString error;
    const bool ok = report::writeTiff(*doc, r.cfname, options, error);
    // Closed before a message box or viewer comes up.
    progress.reset();
    // Success needs both the writer's word and a file on disk; `error` is shown only for a
    // reported failure, else the text names the file.
    if (!ok || !QFile::exists(r.cfname)) {
        stop(ok ? QStringLiteral("%1 konnte nicht erstellt werden").arg(r.cfname) : error);
        return false;
    }
    openOrPrint(r.cfname, r.noutput);
    return true;
}

bool htmloutput(FileOutputRequest& r, PrintContext&) {
    r.noutput = outputCode(r.noutput);
    // The dialog appears only when no name was given, whatever the output code; pdfoutput is
    // stricter.
    if (!chooseTarget(r, QStringLiteral("HTML erstellen"), QStringLiteral("HTM"), r.cfname.trimmed().isEmpty()))
        return false;
    auto doc = rendered(r);
    if (!doc)
        return false;
    QString error;
    if (!written(report::writeHtml(*doc, r.cfname, error), error))
        return false;
    openOrPrint(r.cfname, r.noutput);
    return true;
}

bool jpgoutput(FileOutputRequest& r, PrintContext&) {
    r.noutput = outputCode(r.noutput);
    if (!chooseTarget(r, QStringLiteral("JPG erstellen"), QStringLiteral("JPG"), r.cfname.trimmed().isEmpty()))
        return false;
    auto doc = rendered(r);
    if (!doc)
        return false;
    QString error;
    if (!written(report::writeJpeg(*doc, r.cfname, 150, error), error))
        return false;
    openOrPrint(r.cfname, r.noutput);
    return true;
}

bool rtfoutput(FileOutputRequest& r, PrintContext&) {
    if (r.report.trimmed().isEmpty())
        return false;
    r.noutput = outputCode(r.noutput);
    if (!chooseTarget(r, QStringLiteral("RTF erstellen"), QStringLiteral("RTF"), r.cfname.trimmed().isEmpty()))
        return false;
    auto doc = rendered(r);
    if (!doc)
        return false;
    QString error;
    if (!written(report::writeRtf(*doc, r.cfname, error), error))
        return false;
    openOrPrint(r.cfname, r.noutput);
    return true;
}

}  // namespace mivo::output
