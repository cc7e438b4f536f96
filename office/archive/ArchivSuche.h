#pragma once

#include "office/archive/Archivclient.h"

#include <QString>

#include <functional>

namespace mivo::office::archive {

// A value of the search configuration "elo.ini": the text after the first occurrence of
// `schluessel` followed by "=" anywhere in the text, up to the next carriage return; exact case.
// Without that text or without a carriage return after it: empty.
QString eloIniWert(const QString& text, const QString& schluessel);

struct Suchkonfiguration {
    int maske = 0;
    int feld = 0;  // 0: the short name ("objshort")
};
// The mask of the kind and the field to search, from "elo.ini" in the folder of "elopath"; a
// missing file gives mask 0 and the short name.
Suchkonfiguration suchkonfiguration(int nstatus);

// What the interactive steps ask; filled where registered, replaced by tests.
struct Archivfragen {
    std::function<QString()> datei;            // the file to file, empty: none
    std::function<void(const QString& datei)> anzeigen;  // shows a document (the desktop opens it)
    std::function<QString(const QString& wurzel, const QString& titel)> ordnerWahl;  // empty: none chosen
    std::function<bool()> abbruchGedrueckt;    // F2 during the login wait
    int warteMs = 100;
};
Archivfragen& archivfragen();

// Waits until the user is logged in to the client; false when broken off ("Abbruch").
bool anmeldungAbwarten(Archivclient& client);

// Shows the archived entry found for the text (the document number) of the kind; false when the
// login wait was broken off.
bool elosuche(const QString& csuch, int nstatus);

// Files one file into an archive folder, asking for what is not given; false when the user gives
// no file, short name or path.
bool elo(QString cdoc, QString carchive, QString cshort, const QString& cmemo, bool loffice);

}  // namespace mivo::office::archive
