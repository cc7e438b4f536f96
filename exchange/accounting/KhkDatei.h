#pragma once

#include "platform/db/Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace mivo::exchange::accounting {

// The three record files of the Sage KHK exchange: one record per line ending in CR LF, every
// field in double quotes and joined by commas, code page 1252. The accounting package reads
// them; nothing here reads them back.

// Value forms of the record fields.
QString khkText(const QString& wert, int laenge);  // the first `laenge` characters
QString khkDatum(const QDate& datum);             // DDMMYY; "000000" for an empty date
// Two decimals, leading minus, no grouping, always a decimal comma: the package reads the
// comma whatever the workstation's regional format. The fixed "0.00" fields are written as
// they stand.
QString khkBetrag(const db::Decimal& betrag);

// Days and discount rates in percent of a payment condition.
struct KhkKondition {
    db::Decimal tage1, satz1, tage2, satz2, nettotage;
};
// Fifteen digits: five groups of three (days 1, rate 1 times 100, days 2, rate 2 times 100, net
// days), each rounded. A group that does not fit three digits (a rate of 10 % or more, more
// than 999 days, a negative value) cannot be written without shifting the others: nullopt and
// a German text naming the value.
std::optional<QString> khkZahlungskonditionen(const KhkKondition& k, QString* fehler);
inline const QString kKhkOhneKondition = QStringLiteral("000000000000000");

// The full paths of the exchange files from section "Datev": the folder (absolute against the
// program folder, the program folder itself when empty) and the file name; empty when the name
// setting is empty.
struct KhkPfade {
    QString ordner, kunden, lieferanten, buchungen;
};
KhkPfade khkPfade(const QString& programmordner);

// A master record as one line: quotes become apostrophes, in the supplier file commas become
// blanks, trailing blanks dropped (leading ones stay).
QString khkStammzeile(const QStringList& felder, bool lieferanten);
// A booking record as one line: values trimmed, a quote inside becomes an apostrophe (the
// format knows no escaping and the package would split the field).
QString khkBuchungszeile(const QStringList& werte);
// The lines in cp1252, each followed by CR LF; nullopt and a German text naming the line when a
// character has no cp1252 byte.
std::optional<QByteArray> khkKodieren(const QStringList& zeilen, QString* fehler);

// Copy of a finished file in `dasifibu` below the program folder, created when missing, named
// `basis` + ddMMyyyyhhmmss + ".txt". Returns the copy's path, empty when it failed.
QString khkSicherung(const QString& programmordner, const QString& datei, const QString& basis, const QDateTime& zeitpunkt);

// The master copy: the records (fields in layout order) written as a new file. No records:
// nothing written, no file, no copy. Otherwise the status text "<n> Datensätze geschrieben"
// and the backup copy. False with a German text when the file cannot be written; a file
// already there is then left as it was.
struct KhkStammErgebnis {
    bool ok = true;
    int saetze = 0;
    QString sicherung, fehler;
};
KhkStammErgebnis khkStammkopie(const QString& pfad, const std::vector<QStringList>& saetze, bool lieferanten, const QString& programmordner,
                               const QDateTime& zeitpunkt);

// The booking file of one run. Existing lines stay and the run's lines follow them; `verwerfen`
// takes the run's lines out again (the file as it was at opening, removed when it was new).
class KhkBuchungsdatei {
public:
    KhkBuchungsdatei() = default;
    KhkBuchungsdatei(const KhkBuchungsdatei&) = delete;
    KhkBuchungsdatei& operator=(const KhkBuchungsdatei&) = delete;

    // False with the message text (path, line break, "Datei konnte nicht angelegt werden !!!")
    // when the file can neither be opened nor created.
    bool oeffnen(const QString& pfad, QString* fehler);
    // One line per row of values, in field order; kept until `schliessen`, so that a failing
    // row leaves no half-written record in the file.
    bool schreibe_datensatz(const std::vector<QStringList>& werte, QString* fehler);
    // Appends the run's lines; false with a German text when that fails (the file then as it
    // was at opening).
    bool schliessen(QString* fehler);
    void verwerfen();

    const QString& pfad() const { return pfad_; }
    int zeilen() const { return int(zeilen_.size()); }

private:
    QString pfad_;
    QStringList zeilen_;
    qint64 alteGroesse_ = -1;  // -1: the file did not exist
    bool offen_ = false;
};

}  // namespace mivo::exchange::accounting
