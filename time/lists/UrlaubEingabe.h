#pragma once

#include <QDate>
#include <QString>

namespace mivo::db {
class DataSession;
}

namespace mivo::time::lists {

// `urlaub(task, date, time, person)`: task id 0 plans a new vacation for the date (may be
// empty) and the person (0: the logged-in user).
struct Urlaubsaufruf {
    qint64 aufgabe = 0;
    QDate datum;
    QString zeit;
    qint64 person = 0;
};

inline constexpr int kUrlaubAufgabentyp = 2;  // `auf_ntyp` of a planned vacation
inline const char* const kEndeVorBeginn = "Das Enddatum liegt vor dem Beginn !";
inline const char* const kKeineArbeitstage = "Keine Arbeitstage in diesem Datumsbereich";

// The planned vacation as the form edits it: the values live here until OK, which checks
// them first and then writes the task in one commit, so a refused OK stores nothing.
class Urlaubseingabe {
public:
    Urlaubseingabe(db::DataSession& session, qint64 angemeldet);

    // Empty, or the German reason the task cannot be opened (no planned vacation of that id).
    QString oeffnen(const Urlaubsaufruf& aufruf);

    // A new begin date moves the end date to it and takes the model's begin and end time of
    // that date; a new end date takes the model's end time. A date without a model day keeps
    // the times.
    void beginnGeaendert(const QDate& tag);
    void endeGeaendert(const QDate& tag);

    struct Ergebnis {
        bool gespeichert = false;
        QString meldung;  // the refusal, empty when stored
        QString titel;
        int symbol = 0;   // message icon of the refusal
        double tage = 0;  // the working days counted
    };
    // Checks begin, end and times, counts the working days and stores the task. Nothing is
    // written when a check fails.
    Ergebnis ok();
    // "Löschen": the stored task marked deleted in one commit; a new one is simply dropped.
    // Empty, or the German reason.
    QString loeschen();

    // The days OK would count for the shown values (for the form's hint).
    double arbeitstage();

    qint64 aufgabe = 0;
    qint64 person = 0;
    QDate beginn, ende;
    QString beginnZeit, endeZeit;  // "hh:mm"
    int art = 1;                   // `auf_nprio`: 1 normal, 2 special leave, 3 education, 4 unpaid, 5 overtime compensation
    int grund = 0;                 // `auf_nadrid`: special-leave reason 1 to 4
    bool ganztags = false;         // `auf_lganztags`: the end time is 23:59

private:
    struct Modellzeiten {
        bool tag = false;
        QString von, bis;
    };
    Modellzeiten modellzeiten(const QDate& tag);

    db::DataSession& session_;
    qint64 angemeldet_ = 0;
};

}  // namespace mivo::time::lists
