#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QByteArray;
class QIODevice;

namespace mivo::db {
class DataSession;
}

namespace mivo::exchange::accounting {

struct KontenImportErgebnis {
    int neu = 0, aktualisiert = 0;
    // Lines that changed nothing, each named with its reason (the first kMaxGenannt of them).
    QStringList nichtUebernommen;
    int nichtUebernommenAnzahl = 0;
    QString fehler;  // German, naming the line; set: nothing was written
    // "<n> neue Konten angelegt\n<m> Konten aktualisiert", then the lines not taken.
    QString meldung() const;
    static constexpr int kMaxGenannt = 20;
};

// One line of an account list as read: the number trimmed, the name trimmed and cut to 130.
struct Kontozeile {
    int zeile = 0;  // from 1
    QString nummer, name;
};

// Reads "number;name" lines one at a time (quotes optional, further fields ignored, no header
// skipped), each line as text in the Windows code page (or UTF-8 when it is that), and hands
// each to `zeile`, which returns false to stop. The refusal of the file (German, naming the
// line): a line without a number or with one above 10 characters, a quote left open, a line far
// too long, a file that is no 8-bit text. Nothing when read to the end or stopped.
std::optional<QString> kontenLesen(QIODevice& quelle, const std::function<bool(const Kontozeile&)>& zeile);

// The import of an account list: an account whose number equals the line's exactly is renamed,
// others are appended with kind 0; a line without a name changes nothing and is named as not
// taken. All lines in one transaction, written as they are read: a refused file leaves the
// accounts as they were.
KontenImportErgebnis kontenImportieren(db::DataSession& session, const QByteArray& inhalt);
// The same from a file, refused above the shared size limit before anything is read.
KontenImportErgebnis kontenImportierenAusDatei(db::DataSession& session, const QString& pfad);

}  // namespace mivo::exchange::accounting
