#pragma once

#include "platform/db/Decimal.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace mivo::exchange::accounting {

// The tagged text files handed to the DATEV control: one record per line, CR LF, every field
// in double quotes, fields joined by commas, code page 437.

// "tag#value" with trailing blanks dropped. A double quote inside would end the field early,
// so it becomes an apostrophe (the format knows no escaping).
QString datevFeld(const QString& tag, const QString& wert);
// A line of fields; a field given empty is written as two double quotes.
QString datevZeile(const QStringList& felder);
// Whole cents, half away from zero, right-aligned in `breite` characters.
QString datevBetrag(const db::Decimal& euro, int breite);
// The file's bytes; nullopt and a German message naming the line when a character has no
// cp437 byte.
std::optional<QByteArray> datevKodieren(const QStringList& zeilen, QString* fehler);
QString datevDekodieren(const QByteArray& bytes);  // cp437 back to text, for the adapter
// Writes the lines; false with a German message when a character or the file fails.
bool datevSchreiben(const QString& pfad, const QStringList& zeilen, QString* fehler);

// The backup name: `basis` + ddMMyyyyhhmmss + ".txt".
QString datevSicherungsname(const QString& basis, const QDateTime& zeitpunkt);

// An address as the master records read it.
struct DatevAdresse {
    qint64 nid = 0;
    QString debitor, kreditor, kdnr;
    QString vorname, name, zusatz, strasse, plz, ort, ustid;
    bool hatBank = false;
    qint64 blz = 0;
    QString bankkonto, bank;
};

// Short form: 5-digit numbers, "first name name" and the name addition; long form: 9 digits,
// name and first name.
enum class DatevStammform { Kurz, Lang };

struct DatevStammsaetze {
    QStringList zeilen;
    QString fehler;  // German; set when an account or customer number is too long for the form
};
// One record per distinct account text, ascending; addresses without the account are left out.
DatevStammsaetze datevStammsaetze(const std::vector<DatevAdresse>& adressen, bool kreditoren, DatevStammform form);

// The leading digits of a number text; 0 for an empty or non-numeric text.
qint64 datevNummer(const QString& text);

}  // namespace mivo::exchange::accounting
