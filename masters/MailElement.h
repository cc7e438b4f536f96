#pragma once

#include <QString>

#include <memory>
#include <vector>

namespace mivo::masters {

// One attachment of a mail handed over from the mail program.
class MailAnhang {
public:
    virtual ~MailAnhang() = default;
    virtual QString dateiname() const = 0;
    // Writes the attachment to `pfad`; false with the reason when it could not be written.
    virtual bool speichernUnter(const QString& pfad, QString* fehler) const = 0;
};

// A mail item as the documents take it over: its attachments and its plain-text body.
class MailElement {
public:
    virtual ~MailElement() = default;
    virtual const std::vector<std::unique_ptr<MailAnhang>>& anhaenge() const = 0;
    virtual QString text() const = 0;
};

}  // namespace mivo::masters
