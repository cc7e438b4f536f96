#pragma once

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

// `office`: a word-processor (DOC*) or spreadsheet (XLS*) template filled with the data of the
// entry current in the main list, handed to the user or printed at once.
namespace mivo::office::documents {

struct OfficeAufruf {
    QString cfile;       // the template
    int nstatus = 0;     // type code of the list: which data are gathered
    qint64 nid = 0;      // entry of shipping documents; 0: the main list's current interne_id
    int nart = 0;
    bool lprint = false;
    QString ctargetfile;  // where the filled letter goes; empty: a new file in the temporary folder
    bool lkeinenachkalkulation = false;
};

// Cursors the caller may leave open; each is read at its current row.
struct OfficeQuellen {
    const db::Cursor* curerg = nullptr;
    const db::Cursor* curoffice = nullptr;  // a free data set; `cdrucker` names the printer
    const db::Cursor* curadt = nullptr;     // positions of the selected document
};

// What the routine reaches outside itself; an empty entry is "nicht verfügbar".
struct OfficeDienste {
    // The turnover form: recomputes the monthly turnover and gives the period; false: cancelled.
    std::function<bool(QDate& von, QDate& bis)> umsatzzeitraum;
    // The shipping-document routine: the file to fill, empty to stop.
    std::function<QString(qint64 nid, int nstatus, const QString& cfile, int nart, bool lprint)> versand;
    // The totals of the post-costing run of an offer or order (names as the templates use them).
    std::function<void(qint64 aufid, QHash<QString, double>& summen)> nachkalkulation;
    // The filled file handed to the user (opened in the office program).
    std::function<bool(const QString& datei)> zeigen;
    // A letter handed to the user is filed with its address when closed.
    std::function<void(const QString& datei, qint64 adrid, qint64 aufid, qint64 besid)> briefAblage;
    // Printing at once; default: the office suite headless.
    std::function<bool(const QString& datei, const QString& drucker, QString& fehler)> drucken;
};

struct OfficeErgebnis {
    bool ok = false;
    QString datei;      // the filled file
    qint64 adresse = 0; // the letter's address (the `data` row's interne_id)
    QStringList gefuellt;  // placeholders filled in a letter (lower case)
};

OfficeErgebnis office(db::DataSession& session, const OfficeAufruf& aufruf, const OfficeQuellen& quellen,
                      const OfficeDienste& dienste);

// The filled copy of a template: a name in `ordner` no other letter uses, so a letter still open
// is never overwritten by the next one from the same template.
QString neueZieldatei(const QString& ordner, const QString& vorlage);

}  // namespace mivo::office::documents
