#pragma once

#include "output/Services.h"

#include <QString>

namespace mivo::office::mail {

// Faxes as mails to a mail-to-fax gateway: the pages go as a TIFF attachment to the address the
// pattern names with "{nummer}" replaced by the dialled digits ("+" becoming "00"), e.g.
// "{nummer}@fax.example.com". Sent by SMTP; a held fax waits in the mail server's outbox until
// released.
class FaxGateway : public output::FaxTransport {
public:
    explicit FaxGateway(QString muster) : muster_(std::move(muster)) {}

    bool send(const QString& tiffFile, const QString& number, QString& error) override;
    bool sendJob(const QString& tiffFile, const QString& number, const QString& name, const QString& subject,
                 QString& error) override;
    bool canHold() const override { return true; }
    bool submitJob(const QString& tiffFile, const QString& number, const QString& name, const QString& subject, bool held,
                   QString& jobId, QString& error) override;
    bool release(const QString& jobId, QString& error) override;

    // The gateway address of a number; empty (and `error` set) when it cannot be formed.
    QString adresse(const QString& number, QString& error) const;

private:
    QString muster_;
};

}  // namespace mivo::office::mail
