#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The import of an HTML file into a mail template: its pictures are copied into the template's
// picture folder and the references point there.
namespace mivo::office::mail {

// Fetches the picture `quelle` (a URL or a full path) into the file `ziel`; false when it
// cannot be had.
using BildHolen = std::function<bool(const QString& quelle, const QString& ziel)>;
// Files by path or "file:" URL; "http:" and "https:" by libcurl.
bool bildHolen(const QString& quelle, const QString& ziel);

struct HtmlImport {
    QString text;
    QStringList fehlend;  // references whose picture could not be fetched
};

// The references of "background=", "img src=" and "url(" (quoted when the text quotes that
// kind at all), in this order, each taken from the text's home folder when it lies there under
// its name, else from the reference as written; a reference already naming its copy stays.
// Only whole references are replaced (the text between its quotes or parentheses), never a
// longer one that happens to contain it. A picture that cannot be fetched still gets its
// copy's path, and is listed.
HtmlImport htmlBilderEinlesen(const QString& text, const QString& heimatordner, const QString& bildordner,
                              const BildHolen& holen = bildHolen);

// The picture folder of a template: "emailbilder/<id>" in the program folder, created.
QString bildordner(const QString& programmordner, qint64 vorlage);

// The German notice for pictures that could not be fetched.
QString fehlendeBilderHinweis(const QStringList& fehlend);

}  // namespace mivo::office::mail
