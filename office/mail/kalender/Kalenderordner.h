#pragma once

#include "office/mail/kalender/Kalendereintrag.h"

// The desktop's calendar: a folder of calendar files, one "<uid>.ics" per item, each opened by
// the desktop once written, which hands it to the user's calendar program.
namespace mivo::office::mail::kalender {

// The folder of the workstation setting `kalenderordner`; default "mivo-Kalender" in the
// user's documents.
QString kalenderordner();

struct Ordnerergebnis {
    QString fehler;     // German; empty when written
    QDateTime erstellt; // the item's creation time: its identity
    QString datei;
    QString hinweis;    // the desktop could not open the item (it is written all the same)
};

// Writes the entry's item: the one of this entry created at `erstellt` when the folder still
// holds it (updated with a higher revision), else a new one.
Ordnerergebnis inDenKalenderordner(const QString& ordner, const Kalendereintrag& e, const QDateTime& erstellt);

}  // namespace mivo::office::mail::kalender
