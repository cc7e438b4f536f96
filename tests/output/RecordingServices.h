/*
 * Puts one object in the place of five output services for as long as it lives, so that a test can
 * run output code and read the result from plain members. The two dialogs answer from dialogAnswer
 * and saveAnswer; both start empty, which counts as cancelled. The lists grow with each call until
 * the test clears them, while the fax members keep the last call only.
 */
#pragma once

// Stand-ins for the screen, the printer, the fax and the shell that record what reached them.
#include "output/PrintContext.h"
#include "output/Services.h"

#include <QFile>
#include <QStringList>
#include <vector>

namespace mivo::test {

// Meant to exist once at a time: a second object would take over the registrations, and the
// destructor clears them whichever object holds them.
struct RecordingOutputs : output::PreviewService, output::PrinterService, output::FaxTransport, output::Shell,
                          output::ProgressFactory {
    RecordingOutputs() {
        output::setPreviewService(this);
        output::setPrinterService(this);
        output::setFaxTransport(this);
        output::setShell(this);
        output::setProgressFactory(this);
    }
    ~RecordingOutputs() override {
        output::setPreviewService(nullptr);
        output::setPrinterService(nullptr);
        output::setFaxTransport(nullptr);
        output::setShell(nullptr);
        output::setProgressFactory(nullptr);
    }

    void show(const report::Document& doc, output::PrintContext& context) override {
        previews.push_back(doc.dump());
        // Reports back through the context as a preview does: 2 when the user printed from it, 1
        // when it was only shown.
        context.copies.ngedruckt = previewPrints ? 2 : 1;
    }
    std::optional<output::PrintJob> askPrintDialog(const report::Document&, int copies) override {
        dialogCopies.push_back(copies);
        return dialogAnswer;
    }
    bool print(const report::Document& doc, const output::PrintJob& job, QString&) override {
        printed.push_back(doc.dump());
        jobs.push_back(job);
        return true;
    }
    bool send(const QString& tiff, const QString& number, QString&) override {
        // Read during the call, so the test does not depend on the file still existing afterwards.
        QFile f(tiff);
        f.open(QIODevice::ReadOnly);
        faxed = f.readAll();
        faxNumber = number;
        return true;
    }
    bool open(const QString& file, QString&) override {
        opened << file;
        return true;
    }
    bool print(const QString& file, QString&) override {
        printedFiles << file;
        return true;
    }
    std::optional<QString> askSaveFile(const QString& prompt, const QString& defaultName, const QString& extension) override {
        asked << prompt + QLatin1Char('|') + defaultName + QLatin1Char('|') + extension;
        return saveAnswer;
    }
    // Writes into the vector of the outer object, so the values outlast the window; the outer
    // object has to outlive it.
    struct Window : output::Progress {
        explicit Window(std::vector<int>& v) : values(v) {}
        void setValue(int value) override { values.push_back(value); }
        std::vector<int>& values;
    };
    std::unique_ptr<output::Progress> open(const QString& caption, int maximum) override {
        progressCaptions << caption + QStringLiteral(" / ") + QString::number(maximum);
        return std::make_unique<Window>(progressValues);
    }

    bool previewPrints = false;
    std::optional<output::PrintJob> dialogAnswer;
    std::optional<QString> saveAnswer;
    std::vector<QString> previews, printed;
    std::vector<output::PrintJob> jobs;
    std::vector<int> dialogCopies;
    QByteArray faxed;
    QString faxNumber;
    QStringList opened, printedFiles, asked, progressCaptions;
    std::vector<int> progressValues;
};

}  // namespace mivo::test
