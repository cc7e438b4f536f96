#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::invoices {

class Archivform;
struct Archivzustand;

// What an incoming invoice hands the archive bridge, read from the stored row and its
// neighbours (supplier, cost-unit document, purchase document, expense account).
struct ArchivWerte {
    qint64 nid = 0;
    int nart = 0;
    QString cmatch, ckred;
    QString crgnr;
    QDate ddatum, dueber, dbdatum;
    QString ckosttr, ckostst, cbelegnr;
    QString bauvorhaben;  // first line of the cost-unit document's construction project
    qint64 nadrid = 0;
    QString firmalogin;
    QString bestellnr;
    QString konto;
    db::Decimal brutto;
};
ArchivWerte archivWerte(db::Database& database, qint64 ergId);

// The first folder of type 32 the invoice is filed in (trimmed), empty without one.
QString rechnungsordner(db::Database& database, qint64 ergId);

// "Quickscan" with its 25 fields; "NoQuickscan" with its 30 (`faellig`: the due date shown).
QStringList scanFelder(const ArchivWerte& w, const QString& rueckgabe);
QStringList verschlagwortFelder(const ArchivWerte& w, const QDate& faellig, int aktTyp, const QString& ordner,
                                const QString& rueckgabe);

// Each field followed by the pilcrow, also the last.
QString parameterText(const QStringList& felder);
// The one line written in Windows-1252; false with the reason.
bool parameterDateiSchreiben(const QString& pfad, const QStringList& felder, QString* fehler);

// The copy's name from the tagging's result: the text after the first "K=" (any case) up to
// the line end, "_", the 14 digits of `jetzt`, ".ecd", with [ ] : ? * / \ ; | < > § = and the
// double quote removed.
QString anhangName(const QString& ergebnis, const QDateTime& jetzt);

// "Anhänge/ERG<id>" below the program folder (full path), and the same relative to it.
QString rechnungsAnhangOrdner(qint64 ergId);
QString rechnungsAnhangRelativ(qint64 ergId, const QString& datei);

// Eight characters from the clock, unused as "<name>.par" in the temporary folder.
QString eindeutigerName(const QString& tempOrdner, const QDateTime& jetzt);

// "Gotoeloid¶<id>¶¶": shows the archived document.
QString dokumentArgument(qint64 eloid);

// What the bridge offers: the scan with the folder setting, the rest with its program.
Archivzustand archivzustandLesen();

// How the hand-over waits for its result file: `mal` passes, each shown as the wait window
// with the text for one second (a key press ends it early).
struct Archivwarten {
    int scanMal = 60;
    int verschlagwortMal = 45;
    std::function<void(const QString& text, const QString& datei)> einmal;  // empty: the timed message window
    QString tempOrdner;  // empty: the system's temporary folder
};

// "Scannen" and "Verschlagworten" of the form; "Anzeigen" of the archive id and of a
// bank-statement reference. A bridge that cannot be started ends the action silently.
void scannen(Archivform& form, const Archivwarten& w = {});
void verschlagworten(Archivform& form, const Archivwarten& w = {});
void dokumentAnzeigen(qint64 eloid);
void kontoauszugAnzeigen(const QString& kontoauszug);

}  // namespace mivo::purchase::invoices
