#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles {

// Routines of later subsystems that the article form's pages call: the purchasing's ordered
// quantity, and the tasks' calibration hooks. Each is registered by its subsystem; a missing
// one is reported as "<Funktion> nicht verfügbar" and nothing is written.
struct ArtikelDienste {
    // `bestellmenge_aktualisieren`: recomputes `art_nbestellt` of the article.
    std::function<void(db::DataSession& session, qint64 artikel)> bestellmengeAktualisieren;
    // `Messmittel`: the tasks' reaction to a changed article link of a task.
    std::function<void(qint64 aufgabe)> messmittel;
    // `GetNextAppointment`: the next occurrence of a task.
    std::function<QDate(qint64 aufgabe, int grenze)> naechsterTermin;
};

ArtikelDienste& artikelDienste();

// The text shown for a routine that is not there.
QString nichtVerfuegbar(const QString& funktion);

}  // namespace mivo::articles
