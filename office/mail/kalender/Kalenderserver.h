#pragma once

#include "office/mail/ImapKonto.h"
#include "office/mail/kalender/Kalendereintrag.h"

// The mail server's calendar and task folders (IMAP): each item one message carrying the
// calendar text, marked with the entry it was written for. A server item cannot be changed in
// place: an update stores the new item first and then removes the old one.
namespace mivo::office::mail::kalender {

// The folders of the workstation's mail server account (settings "Calendar" and "Tasks" of the
// path "imap"; default "Kalender" and "Aufgaben").
struct Serverordner {
    QString kalender;
    QString aufgaben;
};
Serverordner serverordner();

struct Serverergebnis {
    QString fehler;  // German; empty when stored
    qint64 id = 0;   // the item's UID in its folder: its identity
    QString hinweis; // the old item stayed (the new one is stored)
};

// Stores the entry's item in `ordner`: replaces the item `bisher` when it is still there and
// belongs to this entry, else stores a new one.
Serverergebnis aufDenServer(const ImapZugang& z, const QString& ordner, const Kalendereintrag& e, qint64 bisher);

// Removes the item `id` of the entry `aufgabe` from `ordner`; an item that is gone or belongs to
// another entry is left alone. Empty text, or the German reason.
QString vomServerLoeschen(const ImapZugang& z, const QString& ordner, qint64 aufgabe, qint64 id);

}  // namespace mivo::office::mail::kalender
