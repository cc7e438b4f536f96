#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace mivo::mail {

// A notice of the writer that leaves a part out and goes on (missing picture or attachment).
struct EmlHinweis {
    QString text;
    QString titel;
};

struct EmlErgebnis {
    QByteArray daten;           // the whole message, CR LF lines
    QString fehler;             // set when nothing was written (line break in a header, file error)
    QList<EmlHinweis> hinweise; // parts left out
    QStringList fehlendeBilder; // references of the pictures left out
    bool ok() const { return fehler.isEmpty(); }
};

// A picture the HTML body refers to, in the order found; each distinct reference once.
struct EmlBild {
    QString contentId;  // without angle brackets
    QString source;     // the reference as it stood in the HTML
    QString fname;      // the file-name part of source
};

// The bytes of a picture or the reason it could not be had.
struct EmlAbruf {
    QByteArray daten;
    QString fehler;  // empty when fetched
};

// One mail (sender, recipient, subject, plain and HTML text with pictures, attachments) as one
// MIME message: headers as RFC 5322 with RFC 2047 words, UTF-8 bodies in quoted-printable with
// soft breaks, pictures and attachments in base64, boundaries that occur in no part. The writer
// knows nothing of the database. One object may write several messages in a row with only the
// bodies and the recipient changed; they share one "Date:".
class EmlWriter {
public:
    QString from;        // display name of the sender
    QString fromEmail;   // sender address without angle brackets
    QString toEmail;     // recipient(s), written as given
    QString subject;
    QString sendtime;    // "Date:" value; filled by the first write when empty, then kept
    QString priority = QStringLiteral("normal");
    QString importance = QStringLiteral("normal");
    QStringList anhaenge;  // full file paths
    bool unsent = false;   // "X-Unsent: 1": a desktop client opens the file as a draft to send
    QString messageId;     // without angle brackets; a fresh one per message when empty

    // Fetches a picture reference: a local path or file URL is read, http(s) downloaded.
    std::function<EmlAbruf(const QString& reference)> abrufen;

    EmlWriter();

    void setEmailText(const QString& text) { emailText_ = text; }
    // Rebuilds the picture list and points every picture reference at its content id.
    void setHtmlText(const QString& html);
    const QString& emailText() const { return emailText_; }
    const QString& htmlText() const { return htmlText_; }
    const QList<EmlBild>& bilder() const { return bilder_; }

    // The message in memory; refuses (fehler, no data) a CR or LF in a header value.
    EmlErgebnis erstellen();
    // The message written to `file` in one step, replacing it.
    EmlErgebnis erstellen(const QString& file);

    // The default fetch of `abrufen`.
    static EmlAbruf standardAbruf(const QString& reference);

private:
    QString emailText_;
    QString htmlText_;
    QList<EmlBild> bilder_;
};

}  // namespace mivo::mail
