/*
 * Runs a report, or a set of reports separated by line breaks, from layout lookup to preview,
 * printer, fax or file. runEntry splits a set and sets the flags in the shared PrintContext;
 * runOne picks the output, renderPasses lays out the exemplars through renderOne, and joined puts
 * the pages behind those held back in `pendingSet`. Page numbers and `pendingSet` carry over from
 * one report to the next, so the reports of a set must run in order on the same context. File
 * formats hand their rendering to the file routines as a callback.
 */
#include "output/ReportRun.h"

#include "frame/dialogs/MessageService.h"
#include "frame/procs/ReportCopies.h"
#include "output/CurrentReport.h"
#include "output/FileOutputs.h"
#include "output/Services.h"
#include "platform/expr/ExprError.h"
#include "platform/report/Engine.h"
#include "platform/report/Writers.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <memory>
#include <mutex>

namespace mivo::output {

namespace {

// An empty program folder means the working folder. The firm's folder replaces the common one as a
// whole: a layout missing there is not looked for in "reports".
QString reportsFolder(const PrintContext& c) {
    const QDir program(c.programFolder.isEmpty() ? QDir::currentPath() : c.programFolder);
    if (!c.firm.trimmed().isEmpty()) {
        const QString firmFolder = program.filePath(QStringLiteral("reports.") + c.firm.trimmed());
        if (QFileInfo(firmFolder).isDir())
            return firmFolder;
    }
    return program.filePath(QStringLiteral("reports"));
}

QString withExtension(QString path) {
    if (!path.endsWith(report::kLayoutExtension, Qt::CaseInsensitive))
        path += report::kLayoutExtension;
    return path;
}

QString plainPath(const PrintContext& c, const QString& report) {
    QString name = report.trimmed();
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (QDir::isAbsolutePath(name))
        return withExtension(name);
    // Drops a leading reports folder whatever its firm part, so that reportsFolder alone decides:
    // "reports.Nord\Liste" turns into "reports.Nord/Liste", then "Liste", and lands in the folder
    // that applies now.
    static const QRegularExpression reportsPrefix(QStringLiteral("^reports(\\.[^/]*)?/"), QRegularExpression::CaseInsensitiveOption);
    name.remove(reportsPrefix);
    return withExtension(QDir(reportsFolder(c)).filePath(name));
}

// The layout of a file, read once while the file stays as it was: a list print renders the same
// layout for every record. An edited file (time or size changed) is read again.
std::shared_ptr<const report::Layout> cachedLayout(const QString& path, QString& error) {
    struct Entry {
        QDateTime modified;
        qint64 size = -1;
        std::shared_ptr<const report::Layout> layout;
    };
    static std::mutex guard;
    static QHash<QString, Entry> cache;
    const QFileInfo info(path);
    const QDateTime modified = info.lastModified();
    const qint64 size = info.size();
    {
        // The lock covers the lookup and the insert but not the file read; two threads may read
        // the same layout at once, and the later insert replaces the earlier.
        std::lock_guard<std::mutex> lock(guard);
        const auto it = cache.constFind(path);
        if (it != cache.constEnd() && it->modified == modified && it->size == size)
            return it->layout;
    }
    std::optional<report::Layout> read = report::readLayout(path, error);
    if (!read)
        return nullptr;
    auto layout = std::make_shared<const report::Layout>(std::move(*read));
    std::lock_guard<std::mutex> lock(guard);
    // Bounds the cache at 65 entries: the next insert empties it first. Layouts in use survive, as
    // their callers hold a shared_ptr.
    if (cache.size() > 64)
        cache.clear();
    cache.insert(path, Entry{modified, size, layout});
    return layout;
}

// One report rendered over its rows; the page numbers continue a set. A preview takes no pages
// of a report without records (`skipEmpty`), so that it can say the query found nothing.
std::optional<report::Document> renderOne(PrintContext& c, const ReportData& data, const ReportArgs& args, bool skipEmpty,
                                          QString& error) {
    const QString path = resolveLayout(c, args.creport);
    if (path.isEmpty()) {
        error = QStringLiteral("Die Berichtsvorlage „%1“ ist nicht vorhanden.").arg(QDir::toNativeSeparators(layoutPath(c, args.creport)));
        return std::nullopt;
    }
    const std::shared_ptr<const report::Layout> layout = cachedLayout(path, error);
    if (!layout)
        return std::nullopt;
    PrintValues printValues(c);
    const std::vector<const expr::Scope*> scopes{&printValues, &c.values};
    expr::ScopeChain values{&printValues, &c.values};

    // Owns rows read or filtered here; `rows` may point into it, so it has to live until rendering
    // is done.
    std::optional<report::Rows> read;
    const report::Rows* rows = data.rows;
    if (!rows) {
        if (!data.database || data.source.isEmpty()) {
            error = QStringLiteral("Der Bericht „%1“ hat keine Daten.").arg(layout->name);
            return std::nullopt;
        }
        read = report::readRowSource(*data.database, data.source, args.cfor, &values, error);
        if (!read)
            return std::nullopt;
        rows = &*read;
    } else if (!report::meansAllRecords(args.cfor)) {
        // The caller's cursor: the condition is tested row by row with the same language.
        try {
            const expr::Expression condition = expr::Expression::compile(args.cfor);
            report::Rows kept(rows->alias(), rows->columns());
            expr::ScopeChain scope{const_cast<report::Rows*>(rows), &printValues, &c.values};
            // The test runs against the caller's own row set, whose current row is moved along and
            // put back after the loop; matches are copied to `kept`.
            const int current = rows->current();
            for (int i = 0; i < rows->count(); ++i) {
                rows->setCurrent(i);
                if (condition.test(scope))
                    kept.addRow(rows->row(i));
            }
            rows->setCurrent(current);
            read = std::move(kept);
            rows = &*read;
        } catch (const expr::ExprError& e) {
            error = QStringLiteral("Die Bedingung „%1“ kann nicht verwendet werden: %2").arg(args.cfor, e.message());
            return std::nullopt;
        }
    }

    // Returned before the counters change: a report without records uses up no page number in its
    // set.
    if (skipEmpty && rows->count() == 0)
        return report::Document{};

    report::RenderOptions options;
    options.values = scopes;
    options.hideSalesPrices = c.ldarfnichtpreis && !args.lKeineVKUeberpruefung;
    // Numbering goes on only when a set is continued and has pages waiting. If the first report
    // ended on page 3, the second starts at 4; with two pages of its own it leaves `pageNumber` at
    // 4 + 2 - 1 = 5.
    options.firstPageNumber = !c.lfirstreportinset && c.pendingSet ? c.pageNumber + 1 : 1;
    options.rowSet = [&](const QString& name) -> const report::Rows* {
        for (const auto& [key, set] : data.sets)
            if (key.compare(name, Qt::CaseInsensitive) == 0)
                return set;
        return nullptr;
    };
    auto doc = report::render(*layout, *rows, options, error);
    if (!doc)
        return std::nullopt;
    if (doc->pageCount() == 0) {
        error = QStringLiteral("Der Bericht „%1“ hat keine Seiten.").arg(layout->name);
        return std::nullopt;
    }
    c.pageNumber = options.firstPageNumber + doc->pageCount() - 1;
    c.pageTotal = c.pageNumber;
    c.npagecount += doc->pageCount();
    return doc;
}

// These formats get a pass per exemplar; the others are laid out once.
bool isPrinterFormat(int nformat) { return nformat == 6 || nformat == -2 || nformat == -3 || nformat == -1; }
bool isPreviewFormat(int nformat) { return nformat == 0 || nformat == 7; }

// One pass per exemplar: the copy counter labels the second and later ones "n. Kopie".
std::optional<report::Document> renderPasses(PrintContext& c, const ReportData& data, const ReportArgs& args, bool printing,
                                             QString& error) {
    const int passes = printing ? std::max(1, args.ncopies) : 1;
    report::Document all;
    for (int pass = 0; pass < passes; ++pass) {
        // Has to precede renderOne, whose PrintValues copies the counters as they stand at that
        // moment.
        frame::letzte_seite(c.copies, c.pageNumber, printing);
        auto doc = renderOne(c, data, args, isPreviewFormat(args.nformat), error);
        if (!doc)
            return std::nullopt;
        all.append(std::move(*doc));
    }
    return all;
}

// The pages of this report joined to those of its set so far.
report::Document joined(PrintContext& c, report::Document doc) {
    // Pages left from a set that is not being continued are dropped below, so they cannot slip
    // into a new output.
    if (!c.lfirstreportinset && c.pendingSet) {
        report::Document set = std::move(*c.pendingSet);
        set.append(std::move(doc));
        doc = std::move(set);
    }
    c.pendingSet.reset();
    return doc;
}

void failed(const QString& error) { frame::basemsgbox(error, frame::IconStop); }

bool printDocument(const report::Document& doc, const PrintJob& job) {
    QString error;
    if (!printerService().print(doc, job, error)) {
        failed(error);
        return false;
    }
    return true;
}

// Pages a print after the system print dialog may take at most (last -1: to the end).
struct PageCap {
    int first = 1, last = -1;
};

bool runOne(PrintContext& c, const ReportData& data, const ReportArgs& args, const PageCap& cap);

bool runEntry(PrintContext& context, const ReportData& data, const ReportArgs& args, const PageCap& cap) {
    const QStringList reports = args.creport.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    const CurrentReportScope current(context, data, args);
    // Cleared once per entry, as renderOne adds the pages of each report to it.
    context.npagecount = 0;
    // A single report keeps the set flags the caller put in the context, so a caller can build a
    // set with calls of its own.
    if (reports.size() == 1)
        return runOne(context, data, args, cap);
    bool made = false;
    for (int i = 0; i < reports.size(); ++i) {
        // For three reports the pair (lfirstreportinset, lnopreview) runs true/true, false/true,
        // false/false: the first two are held back and the third puts out the whole.
        context.lfirstreportinset = i == 0;
        context.lnopreview = i < reports.size() - 1;
        ReportArgs one = args;
        one.creport = reports[i];
        // The last result counts, as the last report is the one that makes the output.
        made = runOne(context, data, one, cap);
    }
    return made;
}

}  // namespace

QString layoutPath(const PrintContext& c, const QString& report) { return plainPath(c, report); }

// "Liste" with firmLogin "Nord" is looked for as Liste, then as Liste_Nord, both with the layout
// extension. The plain file wins when both exist.
QString resolveLayout(const PrintContext& c, const QString& report) {
    const QString plain = plainPath(c, report);
    if (QFileInfo::exists(plain))
        return plain;
    if (!c.firmLogin.trimmed().isEmpty()) {
        QString stem = plain;
        stem.chop(report::kLayoutExtension.size());
        const QString variant = stem + QLatin1Char('_') + c.firmLogin.trimmed() + report::kLayoutExtension;
        if (QFileInfo::exists(variant))
            return variant;
    }
    return {};
}

bool prg_report(PrintContext& context, const ReportData& data, const ReportArgs& args) { return runEntry(context, data, args, {}); }

bool printReport(PrintContext& context, const ReportData& data, const ReportArgs& args, int firstPage, int lastPage) {
    ReportArgs print = args;
    print.nformat = -2;
    return runEntry(context, data, print, {firstPage, lastPage});
}

std::optional<report::Document> renderPreview(PrintContext& context, const ReportData& data, const ReportArgs& args,
                                              QString& error) {
    ReportArgs preview = args;
    preview.nformat = 0;
    auto doc = renderPasses(context, data, preview, false, error);
    if (!doc)
        return std::nullopt;
    return joined(context, std::move(*doc));
}

bool ReportRun(PrintContext& c, const ReportData& data, const ReportArgs& args) {
    std::optional<CurrentReportScope> current;
    // Inside a run already registered for this context the registration stays; otherwise `current`
    // holds this report's until the function returns.
    if (!currentReport() || &currentReport()->context != &c)
        current.emplace(c, data, args);
    return runOne(c, data, args, {});
}

namespace {

bool runOne(PrintContext& c, const ReportData& data, const ReportArgs& args, const PageCap& cap) {
    const int format = args.nformat == 8 ? 1 : args.nformat;
    c.ncopies = std::max(1, args.ncopies);
    const bool printing = isPrinterFormat(format);
    const bool holdBack = c.lnopreview;
    c.writtenFile.clear();

    // File formats go through their routines, which test the layout and ask for the target.
    if ((format == 1 || format == 2 || format == 3) && !holdBack) {
        FileOutputRequest request;
        request.report = layoutPath(c, args.creport);
        request.condition = args.cfor;
        request.noutput = args.noutput;
        request.cemail = args.cemail;
        request.cfname = args.coutfile;
        request.reportExists = [&] { return !resolveLayout(c, args.creport).isEmpty(); };
        // Runs inside the file routine once the target is known. The pages held back for the set
        // are joined here, so they go into the same file.
        request.render = [&](QString& error) -> std::optional<report::Document> {
            auto doc = renderPasses(c, data, args, false, error);
            if (!doc)
                return std::nullopt;
            return joined(c, std::move(*doc));
        };
        const bool made = format == 1 ? pdfoutput(request, c) : format == 2 ? rtfoutput(request, c) : tiffoutput(request, c);
        if (made)
            c.writtenFile = request.cfname;
        return made;
    }
    // 1, 2 and 3 get this far only when the report is held back, which needs its pages but no file
    // yet.
    if (format != 0 && format != 7 && format != 1 && format != 2 && format != 3 && !printing) {
        failed(QStringLiteral("Das Ausgabeformat %1 ist unbekannt.").arg(args.nformat));
        return false;
    }

    QString error;
    auto doc = renderPasses(c, data, args, printing, error);
    if (!doc) {
        failed(error);
        return false;
    }
    if (holdBack) {
        // joined clears `pendingSet`, so the extended pages are put back afterwards; true here
        // means held back, with nothing put out yet.
        report::Document pages = joined(c, std::move(*doc));
        c.pendingSet = std::move(pages);
        return true;
    }
    report::Document pages = joined(c, std::move(*doc));
    switch (format) {
    case 0:
    case 7:
        // No pages (no records): the preview says the query found nothing.
        previewService().show(pages, c);
        return pages.pageCount() > 0;
    case 6:
    case -3: {
        // A printer the caller's run chose (`cdrucker`) takes this job; the current printer stays.
        const expr::Value drucker = c.values.get(QStringLiteral("cdrucker"));
        // Without a text value in `cdrucker` the printer name stays empty. One copy is asked for,
        // as `pages` already holds the exemplars.
        return printDocument(pages, PrintJob{drucker.isText() ? drucker.asText().trimmed() : QString(), 1, 1, -1});
    }
    case -2: {
        auto job = printerService().askPrintDialog(pages, c.ncopies);
        if (!job)
            return false;
        // Narrows the dialog's range to the cap. With a cap of 2 to 5, a choice of 1 to the end
        // prints 2 to 5, and 3 to 9 prints 3 to 5.
        job->fromPage = std::max({1, cap.first, job->fromPage});
        if (cap.last >= 0)
            job->toPage = job->toPage < 0 ? cap.last : std::min(job->toPage, cap.last);
        if (job->copies > 1 && job->copies != c.ncopies) {
            // The dialog's number of exemplars: laid out again with a pass per exemplar.
            ReportArgs again = args;
            again.ncopies = job->copies;
            // Starts the copy counters afresh, so that the labels do not continue from the first
            // layout.
            c.copies = frame::ReportCopies{};
            auto redone = renderPasses(c, data, again, true, error);
            if (!redone) {
                failed(error);
                return false;
            }
            pages = std::move(*redone);
        }
        // Exemplars are laid out as passes, so the job itself asks for one copy; three exemplars
        // of a one-page report would otherwise grow to nine sheets.
        job->copies = 1;
        return printDocument(pages, *job);
    }
    case -1: {
        // The folder and the fax file vanish when `dir` goes out of scope, so the transport has to
        // be done with the file when send returns.
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("fax.tif"));
        report::TiffOptions options;
        options.form = report::TiffForm::Fax;
        if (!report::writeTiff(pages, file, options, error) || !faxTransport().send(file, args.cfax, error)) {
            failed(error);
            return false;
        }
        return true;
    }
    default:
        return false;
    }
}

}  // namespace

}  // namespace mivo::output
