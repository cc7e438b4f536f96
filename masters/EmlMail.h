#pragma once

#include "masters/MailElement.h"

#include <QByteArray>

namespace mivo::masters {

// A mail saved as an .eml file (MIME): its attachments (base64, quoted-printable or plain
// parts with a file name) and its first plain-text part as the body.
class EmlMail : public MailElement {
public:
    // False when the file cannot be read.
    bool laden(const QString& pfad);
    void setzen(const QByteArray& roh);
    const std::vector<std::unique_ptr<MailAnhang>>& anhaenge() const override { return anhaenge_; }
    QString text() const override { return text_; }

private:
    void teil(const QByteArray& kopf, const QByteArray& inhalt);
    std::vector<std::unique_ptr<MailAnhang>> anhaenge_;
    QString text_;
};

}  // namespace mivo::masters
