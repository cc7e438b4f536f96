#pragma once

#include "platform/office/Paket.h"

#include <QHash>
#include <QString>
#include <QStringList>

// The placeholders "<<name>>" of a word-processor document (DOCX or ODT), filled from data
// sources in a fixed order of precedence.
namespace mivo::office::documents {

// Names and their texts; the first source that names a placeholder fills it. Names compare
// without regard to case; a name is a whole word, so "<<nrx>>" is not filled by "nr".
class Platzhalterwerte {
public:
    // Adds the name unless an earlier source has it.
    void hinzu(const QString& name, const QString& text);
    bool hat(const QString& name) const { return werte_.contains(name.toLower()); }
    QString wert(const QString& name) const { return werte_.value(name.toLower()); }

private:
    QHash<QString, QString> werte_;
};

// Fills every known placeholder in the document's text parts (body, headers and footers; ODT
// content and styles), also where the word processor split it over several runs. Returns the
// names filled (lower case); unknown placeholders stay as written.
QStringList textPlatzhalterFuellen(officefile::Paket& paket, const Platzhalterwerte& werte);

// Whether the package is a word-processor document this filler knows (DOCX or ODT).
bool istTextdokument(const officefile::Paket& paket);

}  // namespace mivo::office::documents
