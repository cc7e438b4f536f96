#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

// An entry of the task list as an iCalendar item: appointments as VEVENT, every other kind as
// VTODO, with its reminder, attendees, attachments and done state.
namespace mivo::office::mail::kalender {

struct Teilnehmer {
    QString name;
    qint64 id = 0;  // above 0 a person, below 0 a user group
};

struct Kalendereintrag {
    qint64 aufgabe = 0;  // the entry; marks the item as this entry's
    bool termin = false;
    QString betreff;
    QString text;
    QDateTime beginn;
    QDateTime ende;
    bool ganztags = false;
    bool erinnerung = false;
    int minutenVorher = 0;  // whole minutes before the start, never below 0
    bool erledigt = false;
    QString kontakt;  // the address's short name
    QList<Teilnehmer> teilnehmer;
    QStringList anhaenge;  // full paths; a missing file is left out
};

// Whole minutes from the reminder to the start, fractions cut off; a reminder after the start
// gives 0.
int minutenVorher(const QDateTime& beginn, const QDateTime& erinnerung);

// What identifies an item once written: its UID, its creation time and its revision.
struct Identitaet {
    QString uid;
    QDateTime erstellt;
    int sequenz = 0;
    qint64 aufgabe = 0;  // the entry the item was written for (0: not one of ours)
};

// The whole calendar text. The attachments are embedded (so the item travels with the files);
// a file whose name begins another's, case ignored, goes in once.
QByteArray icsText(const Kalendereintrag& e, const Identitaet& id);
// The identity of a calendar text; empty uid when the text is none.
Identitaet icsIdentitaet(const QByteArray& text);

// A new identity: a fresh UID, created now (whole seconds).
Identitaet neueIdentitaet(qint64 aufgabe);

}  // namespace mivo::office::mail::kalender
