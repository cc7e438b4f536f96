#pragma once

#include "platform/office/Paket.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <optional>

// A mail-merge template (DOCX or ODT) held in memory: its merge fields listed, filled from one
// record, and a field added. Everything works on the package's XML; nothing is written to disk
// here, so a template that cannot be read leaves no file behind.
namespace mivo::office::documents {

enum class Vorlagenart { Docx, Odt };

struct Seriendruckvorlage {
    officefile::Paket paket;
    Vorlagenart art = Vorlagenart::Docx;
    QString endung;  // ".docx" or ".odt"
};

// Reads the template; a missing, damaged or foreign file gives a German message.
std::optional<Seriendruckvorlage> vorlageLesen(const QString& datei, QString& fehler);

// An empty text document of the kind, for a template the user names new.
Seriendruckvorlage leereVorlage(Vorlagenart art);

// The merge field names in document order, each once. A field whose instruction names no
// column, or a field begun and never ended, gives a German message.
std::optional<QStringList> seriendruckfelder(const Seriendruckvorlage& vorlage, QString& fehler);

// Replaces every merge field by the record's value (column names compared without regard to
// case; a column the record lacks gives an empty text). Line breaks in a value become line breaks
// in the letter. The template's link to a data source is dropped, so the letter opens as a plain
// document.
bool seriendruckFuellen(Seriendruckvorlage& vorlage, const QVariantMap& zeile, QString& fehler);

// Adds a paragraph holding the merge field `name` at the end of the document's body.
bool seriendruckfeldEinfuegen(Seriendruckvorlage& vorlage, const QString& name, QString& fehler);

}  // namespace mivo::office::documents
