#pragma once

#include <QDate>
#include <QString>
#include <vector>

namespace mivo::db {
class Cursor;
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::production {

inline constexpr int kTypArbeitsschritt = 4;

// The four hourly rates of a work step: charge and internal rate, each for calculation and
// for post-costing.
struct Stundensaetze {
    double kalk = 0;
    double kalkIntern = 0;
    double nachkalk = 0;
    double nachkalkIntern = 0;
    bool operator==(const Stundensaetze&) const = default;
};

// One row of a step's rate history (`arblohn`).
struct Satzzeitraum {
    qint64 id = 0;
    QDate von;  // invalid: open towards the past
    QDate bis;
    Stundensaetze saetze;
};

// Whether a work step other than `eigene` already carries the number.
bool nummerVergeben(db::Database& db, qint64 nummer, qint64 eigene);
// Gives the step a new number, its rate history and folder filings with it, in one
// transaction. Empty, or the German reason nothing was changed.
QString nummerAendern(db::DataSession& session, qint64 alt, qint64 neu);

std::vector<Satzzeitraum> satzzeitraeume(db::Database& db, qint64 arbid);
// The rates valid on the date: the covering history row's (the rule of the dated person
// rates: both ends included), else the step's own fields.
Stundensaetze saetzeAm(db::Database& db, qint64 arbid, const QDate& tag);
// Empty, or why the periods cannot stand together ("Zeiträume überschneiden sich").
QString satzzeitraeumePruefen(const std::vector<Satzzeitraum>& zeitraeume);

// One history row as the user typed it: dates "dd.MM.yyyy" (empty allowed), rates as numbers.
struct Satzeingabe {
    qint64 id = 0;  // 0: a new row
    QString von, bis;
    QString kalk, kalkIntern, nachkalk, nachkalkIntern;
};
// Stores the step's whole history as typed, in one commit: rows left out are deleted. Every
// date and number is read and the periods checked first; on a fault nothing is stored and the
// German reason comes back.
QString satzverlaufSpeichern(db::DataSession& session, qint64 arbid, const std::vector<Satzeingabe>& zeilen);

// "bisherige Löhne": copies the rates of the history row into the step's buffered row.
// False when the row no longer exists; the step stays as it was.
bool saetzeUebernehmen(db::Database& db, qint64 verlaufId, db::Cursor& schritt);

}  // namespace mivo::production
