#pragma once

#include "time/payroll/Lohnzeilen.h"

#include <QByteArray>
#include <QString>
#include <QVector>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::time::payroll {

inline constexpr const char* kImZugriff = "Datei befindet sich im Zugriff und konnte nicht gelöscht werden";

// The persons of an export: the marked ids when at least two are given and the first is set,
// else the navigator's person.
QVector<qint64> personenliste(const QVector<qint64>& aid, qint64 aktNuser);

// The dates of a person with several day records, listed under the person's short name.
struct Doppelte {
    QString titel;
    QString text;
};

// The contents of `lohn.txt` for persons in list order; read-only. With `fehler` set (a value
// that does not fit its column, a name outside the code page) nothing may be written.
struct Lohndatei {
    QByteArray inhalt;
    int personen = 0;
    std::vector<Doppelte> doppelte;
    QString fehler;
};
Lohndatei lohndateiErstellen(db::Database& db, const QVector<qint64>& personen, const Zeitraum& box);

// The whole run: builds the contents, shows every person's duplicate dates, and replaces the
// file through a temporary file beside it, so that a failed run leaves the old file as it was.
// False (after its message) when nothing was written.
bool lohnExportieren(db::Database& db, const QVector<qint64>& personen, const Zeitraum& box, const QString& pfad);

// False when an existing file cannot be replaced (in use, a folder, read-only).
bool ersetzbar(const QString& pfad);

}  // namespace mivo::time::payroll
