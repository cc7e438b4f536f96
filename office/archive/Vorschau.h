#pragma once

#include <QString>
#include <QStringList>

namespace mivo::office::archive {

struct Eintrag;

enum class Vorschauform {
    Keine,   // "Keine Vorschau verfügbar" or the reason in `meldung`
    Bild,    // the pages of `bilddatei` (faxes and pictures)
    Seiten,  // page pictures rendered from a PDF or an office document, in `seiten`
    Text,    // `text`
    Html,    // `html`
    Mail,    // sender, recipient, `text` or `html`, the attachment names
};

struct Vorschau {
    Vorschauform form = Vorschauform::Keine;
    QString bilddatei;
    QStringList seiten;
    QString text;
    QString html;
    QString von;
    QString an;
    QStringList anhaenge;
    QString meldung;  // German, shown when the preview cannot be made
};

inline const QString kKeineVorschau = QStringLiteral("Keine Vorschau verfügbar");

// The preview of an entry whose file (if any) is `datei`; rendered pages are written to
// `arbeitsordner`. Outside programs get their arguments as a list, never through a shell.
Vorschau vorschauFuer(const Eintrag& e, const QString& datei, const QString& arbeitsordner);

// The PDF's pages as PNG files in the folder (at most `hoechstens`); a German message otherwise.
QStringList pdfSeiten(const QString& pdf, const QString& ordner, QString& fehler, int hoechstens = 20);
// An office document converted to PDF by the office suite without a window; "" and a German
// message when that fails.
QString alsPdf(const QString& datei, const QString& ordner, QString& fehler);

// Writes the i-th attachment of the message file into the folder under its own name; its path, or
// "" with a German message.
QString anhangAblegen(const QString& emlDatei, int index, const QString& ordner, QString& fehler);

}  // namespace mivo::office::archive
