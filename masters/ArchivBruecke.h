#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <optional>

class QObject;

namespace mivo::os {
class PathMapper;
}

namespace mivo::masters {

// The attachment folder of an address: the global setting "DocumentPath" when "Freie Ordner für
// Anhänge" is "1" and that path is not empty, else "Anhänge" below the program folder; then
// "ADR" and the address id.
QString adressAnhangOrdner(qint64 adrId);
// The global setting "DocumentPath" as stored, empty when not set (the settings service would
// name the output folder for an empty value).
QString dokumentPfadGespeichert();
// The same rule for any entry: the base folder, then `kuerzel` ("ADR", "AU") and the id.
QString anhangOrdner(const QString& kuerzel, qint64 id);

// The outside archive bridge, a separate program. It is started and not waited for; what it
// files comes back through a return file.
class ArchivBruecke {
public:
    virtual ~ArchivBruecke() = default;
    // Starts the bridge with the arguments; false with the reason when it could not start.
    virtual bool starten(const QStringList& argumente, QString* fehler) = 0;
    // The bridge's own folder (its transfer files go below it).
    virtual QString ordner() const = 0;
    // Whether the bridge is installed; the commands that only start it are offered then.
    virtual bool vorhanden() const { return true; }
};

// The configured program: "trovik2.exe" in the folder of the global setting "elopath", started
// with an argument list, never through a shell, so nothing in an address reaches a command line.
class ProgrammArchivBruecke : public ArchivBruecke {
public:
    bool starten(const QStringList& argumente, QString* fehler) override;
    QString ordner() const override;
    bool vorhanden() const override;
    QString programm() const;
};

// The bridge in use; the program's own by default. nullptr restores the default.
void setArchivBruecke(ArchivBruecke* bruecke);
ArchivBruecke& archivBruecke();

// The archive's folder structure of an address (kind 1 customer, 2 supplier) belongs to the
// communication subsystem; until it registers, "ELO-Struktur nicht verfügbar" and nothing is made.
using EloStruktur = std::function<void(qint64 adrId, int art)>;
void setEloStruktur(EloStruktur fn);
void elostruktur(qint64 adrId, int art);

inline const QChar kSatzTrenner = QChar(0x00B6);  // "¶", byte 182 in cp1252

struct ArchivAdresse {
    qint64 nid = 0;
    QString cmatch;
    QString cdeb;
    QString ckred;
};

// A bridge that could not start, told through the global error handler.
void archivStartFehler(const QString& fehler);

// Shows what the bridge's one argument names ("Gotoeloid..."); false, with the reason told,
// when the bridge could not start.
bool archivAnzeigen(const QString& argument);

// "ELO-Dokumente anzeigen": the bridge's one argument.
QString eloDokumenteArgument(qint64 adrId);
bool eloDokumenteAnzeigen(qint64 adrId);

// "ELO-Struktur anlegen": customer structure for a debtor account, supplier structure for a
// creditor account, both for both; with neither the user is asked.
void eloStrukturAnlegen(const ArchivAdresse& adresse);

// The keywording record of 31 fields, "[", "]", double quote and apostrophe removed.
struct VerschlagwortungsDaten {
    ArchivAdresse adresse;
    bool lieferant = false;
    int aktTyp = 0;
    QString aktKategorie;
    QString rueckgabeDatei;
};
QString verschlagwortungsSatz(const VerschlagwortungsDaten& d);

// Records longer than this go through a transfer file.
inline constexpr int kSatzKommandozeile = 180;

// The archive's transfer folder below the bridge folder (`elopath`): "elo-transfer". Filed copies
// go there; its subfolder "tmp" takes the parameter files of the bridge. One spelling for both,
// so that a file system that tells case apart keeps them in one folder.
QString archivTransferOrdner(const QString& brueckeOrdner);

// The bridge's argument for a record: the record itself up to 180 characters, else
// "FILESTREAM:" and the path of a cp1252 file in the folder "tmp" of the transfer folder, named by
// the Julian day and the seconds of `jetzt`. Empty with `fehler` when the file cannot be written.
QString brueckenArgument(const QString& satz, const QString& brueckeOrdner, const QDateTime& jetzt, QString* fehler);

// The name of the attachment copy from the return file's text: what follows the first "K=" (any
// case) up to the line end, the 14 digits of `jetzt` and ".ecd", without the characters a file
// name cannot hold. nullopt when the text names nothing ("K=" missing).
std::optional<QString> kopieName(const QString& rueckgabeText, const QDateTime& jetzt);

// Adds a path to the attachment memo as a line of its own, unless it is listed (case ignored).
QString anhangZeileHinzufuegen(const QString& memo, const QString& pfad);

struct VerschlagwortenKontext {
    ArchivAdresse adresse;
    int aktTyp = 0;
    QString aktKategorie;
    QString tempOrdner;             // where the return file is expected
    QString anhangOrdner;           // where its copy is kept
    const os::PathMapper* pfade = nullptr;
    // The kind of document: ticks of "Kunde" and "Lieferant", nullopt when cancelled.
    std::function<std::optional<QVector<bool>>(const QVector<bool>& vorgabe)> dokumentart;
    // The attachment memo as it stands when the answer comes (the user may have edited it).
    std::function<QString()> memo;
    int warteMs = 1000;             // one of the 45 waits for the return file
};

enum class Verschlagwortung { Abgebrochen, NichtGestartet, KeineAntwort, Verworfen, KeinName, Angehaengt };
struct VerschlagwortungsErgebnis {
    Verschlagwortung ausgang = Verschlagwortung::Abgebrochen;
    QString memo;  // the attachment memo, with the new line when attached
    QString kopie; // path of the copy when attached
};

// "ELO-Dokument verschlagworten": asks, starts the bridge with the record, waits for its return
// file and keeps a copy of it as an attachment. The return file is removed afterwards. The wait
// does not hold the event loop: `fertig` runs once with the outcome, at once when nothing was
// started, else when the answer came or the waits ran out; never when `besitzer` is destroyed
// first.
void eloVerschlagworten(const VerschlagwortenKontext& k, QObject* besitzer, std::function<void(const VerschlagwortungsErgebnis&)> fertig);

}  // namespace mivo::masters
