#pragma once

#include "masters/MailElement.h"

#include <QByteArray>

namespace mivo::masters {

// A mail saved as an .eml file, read by `mailAusBytes` (MailNachricht.h), as the mail item the
// purchase take-over works on: its attachments and its plain-text body.
class EmlMail : public MailElement {
public:
    // False when the file cannot be read.
    bool laden(const QString& pfad);
    void setzen(const QByteArray& roh);
    const std::vector<std::unique_ptr<MailAnhang>>& anhaenge() const override { return anhaenge_; }
    QString text() const override { return text_; }

private:
    std::vector<std::unique_ptr<MailAnhang>> anhaenge_;
    QString text_;
};

}  // namespace mivo::masters
