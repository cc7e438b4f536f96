#pragma once

#include "output/Services.h"

#include <QString>

namespace mivo::sales::print {

// A fax transport that leaves each job in an outbox folder for a fax server to collect: the
// pages as a fax-form TIFF (bilevel G4, 1728 pixels wide, 204 × 196 dpi) and then, only when
// the TIFF is complete, a job file "<name>.job" naming number, recipient, subject and TIFF, so
// that a collector never meets a job without its pages.
class Faxablage : public output::FaxTransport {
public:
    explicit Faxablage(QString ausgang) : ausgang_(std::move(ausgang)) {}

    bool send(const QString& tiffFile, const QString& number, QString& error) override;
    bool sendJob(const QString& tiffFile, const QString& number, const QString& name, const QString& subject,
                 QString& error) override;
    // A held job waits as "<name>.held" until release() renames it to "<name>.job".
    bool canHold() const override { return true; }
    bool submitJob(const QString& tiffFile, const QString& number, const QString& name, const QString& subject, bool held,
                   QString& jobId, QString& error) override;
    bool release(const QString& jobId, QString& error) override;

private:
    QString ausgang_;
};

}  // namespace mivo::sales::print
