#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;

namespace mivo::os {
class PathMapper;
}

namespace mivo::masters {

// What every caller of the archive bridge shares: records of fields joined by "¶", handed
// over as the one argument or in a cp1252 parameter file, and the answer file the caller
// waits for ("abbruch": cancelled; else "K=" names the archived document).

// The fields joined by the record separator.
QString archivSatz(const QStringList& felder);

// Writes the record (and the lines after it) as a cp1252 parameter file; false with the reason.
bool archivParameterDatei(const QString& pfad, const QStringList& zeilen, QString* fehler);

// A new unused file name with the extension in the folder (the temporary folder when empty).
QString archivRueckgabeDatei(const QString& ordner, const QString& endung = QStringLiteral(".ecd"));

enum class ArchivAntwort { NichtGestartet, KeineAntwort, Abbruch, KeinName, Name };
struct ArchivErgebnis {
    ArchivAntwort antwort = ArchivAntwort::NichtGestartet;
    QString text;      // the answer file's content (cp1252)
    QString name;      // with Name: the copy's name from "K=", time stamp and ".ecd"
    QString fehler;    // with NichtGestartet: why
};

struct ArchivWarten {
    int mal = 60;             // waits of one second ("Warte auf Datei <path>")
    int warteMs = 1000;
    QDateTime jetzt;          // time stamp of the copy's name; invalid: now
};

// The answer file's text (cp1252), read once the file's size has stood still for a moment (at
// most two seconds): the bridge may still be writing when the file appears, and a half-written
// answer would lose the name after "K=". Empty when the file cannot be read.
QString archivAntwortLesen(const QString& datei);

// Waits for a file another program writes without holding the event loop: looks at once, then
// after each of up to `warten.mal` waits of `warten.warteMs`, with "Warte auf Datei <path>" in
// the status bar meanwhile. `fertig` runs once, with whether the file exists; it never runs when
// `besitzer` is destroyed first (its window closed).
void aufDateiWarten(const QString& datei, const ArchivWarten& warten, QObject* besitzer, std::function<void(bool vorhanden)> fertig);

// The answer file the bridge left, read and judged; it is removed afterwards unless the caller
// keeps a named answer (`behalten`).
ArchivErgebnis archivAntwortAuswerten(const QString& rueckgabeDatei, const ArchivWarten& warten, bool behalten = false);

// Starts the bridge with the argument and waits for the answer file, the user's input held
// meanwhile (the waits sleep in an event loop, they do not spin); the answer file is removed
// afterwards unless the caller keeps it (`behalten`).
ArchivErgebnis archivAufrufen(const QString& argument, const QString& rueckgabeDatei, const ArchivWarten& warten,
                              bool behalten = false);

// Copies the answer file under the result's name into `ordner` and gives its network path;
// nullopt with the message shown when the copy cannot be made.
std::optional<QString> archivKopieAblegen(const QString& rueckgabeDatei, const QString& name, const QString& ordner,
                                          const os::PathMapper* pfade);

}  // namespace mivo::masters
