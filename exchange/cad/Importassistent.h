#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace mivo::exchange::cad {

// The import assistant's links: column titles of a parts-list spreadsheet joined to one of the
// ten parts-list fields, kept as named filter files in the folder `filter` of the program folder.

// "Pos.-Nr." … "Innendurchmesser", in this order.
const QStringList& importassiFelder();

// "[title][title]->[field]": titles and field trimmed; nothing after "->" without a field.
QString importassiVerknuepfung(const QStringList& titel, const QString& feld);

// The titles of the spreadsheet's columns: the first row's cells over the used columns, in
// order, numbers written out and empty cells empty. XLSX and XLS workbooks (first sheet) and
// CSV lists (semicolons). nullopt with a German message when the file cannot be read.
std::optional<QStringList> importassiSpaltentitel(const QString& datei, QString& fehler);

// The filter folder, created when missing.
QString importassiFilterordner(const QString& programmordner);
// The names ending in ".fil" in the filter folder (the folder is created when missing), sorted.
QStringList importassiFilter(const QString& programmordner);

// Why a typed filter name is refused (empty: accepted): an empty name, or one that would leave
// the filter folder (a folder part, "..", a drive).
QString importassiFilternameFehler(const QString& name);

// The links of a filter file, each line trimmed, in file order (CR, LF or CR LF line ends).
std::optional<QStringList> importassiFilterLaden(const QString& programmordner, const QString& name, QString& fehler);
// Writes the links, each ended by a CR alone, in the code page; replaces a file of that name.
// False with a German message, writing nothing, for a refused name or a text outside the code page.
bool importassiFilterSpeichern(const QString& programmordner, const QString& name, const QStringList& links, QString& fehler);

}  // namespace mivo::exchange::cad
