#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace mivo::db {
class DataSession;
}

// The mail merge `serbrief`: the data file of the marked addresses, one letter per address
// merged from the template, and the runs that print, fax or prepare the letters for e-mail and
// file them in the addresses' letter folders.
namespace mivo::office::documents {

enum class Ablageart { Druck = 0, Fax = 1, Email = 2 };

struct Serienlauf {
    QString vorlage;            // the template (DOCX or ODT)
    QList<QVariantMap> daten;   // one row per address: interne_id, fax, the merge columns
    QString ordner;             // the folder `Anschreiben` lies in
    int angemeldet = 0;         // the logged-in user
    QDateTime jetzt;            // the run's time; the letters are stamped with its day
    QString drucker;            // print run: the printer, empty the default
};

struct Laufergebnis {
    bool abgebrochen = false;   // nothing was filed (message shown)
    QStringList dateien;        // the letters filed
    QStringList uebersprungen;  // addresses left out, with the reason
    int eintraege = 0;          // follow-up entries written
};

// Writes the rows of `data` as the merge's data file: headers in row 1 (the column names, the
// technical ones included), one row per address. False with the German reason.
bool datendateiSchreiben(const QList<QVariantMap>& daten, const QString& datei, QString& fehler);

// The filing run `einzelne_dok`: per row one letter merged from the template and filed, skipped
// when that address already got a letter today or, in the fax run, has no fax number. The print
// and fax runs ask the follow-up dialog and write one entry per letter; the e-mail run writes
// none. Entries, reminders and last-contact stamps go in one transaction after the letters;
// when it fails the letters of the run are removed again.
Laufergebnis einzelneDok(db::DataSession& session, const Serienlauf& lauf, Ablageart art);

// The attachment pattern of the e-mail run for the bulk mail form: the letter path with
// "{adressnr}" in place of the address id.
QString anhangsmuster(const Serienlauf& lauf);

inline const QString kKeineAdressen = QStringLiteral("Keine Adressen mit Serienbriefhaken");

}  // namespace mivo::office::documents
