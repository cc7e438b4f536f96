#pragma once

#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace mivo::navigator::entries {

// Switches the copy reads, each with its default.
struct CopySettings {
    bool datumsfelderLeer = true;            // feature switch "datumsfelder_nicht_kopieren" at its default "0": dates start blank
    bool aenderungenFuerOrdner = false;      // feature switch "Änderungen für Ordner": `auf_lab` is copied
    bool aktivinureigene = false;            // feature switch "aktivinureigene": predecessor links are copied
    bool revisionSuffix = false;             // global "revision": sales numbers carry "-<revision>"
    bool revisionBuchstabe = false;          // global "revision_buchstabe": article marks are letters
    bool mangelFrage = false;                // global "Bestellung in Folge von Mangel": purchase orders ask about a shortage
    static CopySettings lesen();
};

// The header fields of a table that a copy leaves blank (the id field aside). `listType` 19
// (price requests) keeps its delivery date.
QSet<QString> headerFieldsNotCopied(const QString& table, int listType, const CopySettings& settings);
// The fields of a dependent row that a copy leaves blank (its id and fk field aside).
QSet<QString> dependentFieldsNotCopied(const QString& table, const CopySettings& settings);
// The field of a table that gets a fresh number; empty when the table has none.
QString numberFieldOf(const QString& table);

// One line of a type's dependent-table list.
struct DependentLine {
    QString table;
    QString fkField;
    QString numberField;  // may be empty
    QString text;         // the line as written, for messages
};
// The lines of the list in order, empty lines skipped. A line naming a table or field the
// schema does not know gives nullopt and the message in `error` naming the line.
std::optional<std::vector<DependentLine>> parseDependentLines(const QStringList& weitere, QString& error);

// The thicknesses typed as "2, 3", "2,3,4" or "2,5; 3": ";" and a comma beside a blank always
// separate; with neither in the input, commas separate too, unless `oneDecimal` reads the one
// comma of "2,5" as the decimal comma. Values take "," or "." as decimal mark and must be
// numbers greater than 0. An empty first value gives an empty list; a bad value gives nullopt
// and names it in `bad`.
std::optional<std::vector<double>> parseThicknesses(const QString& input, QString& bad, bool oneDecimal = false);
// "2,5": one comma between digits and no other separator, so one German decimal or two
// thicknesses; the user is asked which.
bool thicknessCommaAmbiguous(const QString& input);

// Sub-copy candidate: trimmed number, "/" and the three-digit counter, cut to the width.
QString subCopyCandidate(const QString& number, int counter, int width);

// Revision marks of articles: the next mark after the marks of all revisions of one number.
QString nextArticleMark(const QStringList& marks, bool letters);

// The number of a sales document's revision r (global "revision" on): A100 -> A100-1,
// A100-1 -> A100-2.
QString revisionNumber(const QString& number, int revision);

// Person names: Müller -> Müller2, the first of 2 to 99 not taken; the name itself when all are.
QString nextPersonName(const QString& name, const QSet<QString>& taken);

}  // namespace mivo::navigator::entries
