#pragma once

#include "exchange/accounting/DatevDatei.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <optional>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::exchange::accounting {

// A ticked row of the hand-over list: the document or payment, its address and, for documents,
// 1 invoice or 2 credit note.
struct DatevEintrag {
    qint64 nid = 0;
    qint64 adrid = 0;
    int buchart = 1;
    QDate datum, budat;  // invoice or payment date; booking date (documents)
};

// The lines of a run, or the first failure (German text and title; nothing to hand over).
struct DatevZeilen {
    QStringList zeilen;
    std::vector<qint64> eintraege;  // the documents or payments the lines hand over
    QString fehler, titel;
    bool ok() const { return fehler.isEmpty(); }
};

// The master data of the given addresses, or of every address when none is given.
std::vector<DatevAdresse> datevAdressen(db::Database& db, const std::optional<std::vector<qint64>>& adressen);

// The period the control is given: earliest and latest date (today when none).
struct DatevZeitraum {
    QString buchungsJahr, datumvon, datumbis;
};
DatevZeitraum datevZeitraum(const std::vector<DatevEintrag>& eintraege, bool mitBuchungsdatum, const QDate& heute);

// The stamp field of the given documents (`auf_tgebucht`) or payments (`zah_tgebucht`) set to
// `zeitpunkt`, or cleared when it is not valid, in one transaction through the commit pipeline.
bool datevStempeln(db::DataSession& session, bool zahlungen, const std::vector<qint64>& ids, const QDateTime& zeitpunkt, QString* fehler);
// The same for any table's stamp field `feld` of the rows keyed by `schluessel`.
bool datevStempelnIn(db::DataSession& session, const char* tabelle, const char* schluessel, const char* feld, const std::vector<qint64>& ids,
                     const QDateTime& zeitpunkt, QString* fehler);

// Invoice and credit-note lines (eleven fields each).
struct DatevRechnungsoptionen {
    int vonStelle = 1, bisStelle = 20;
    int buchungstext = 1;  // 1 subject, 2 customer, 3 none
    bool faelligkeit = true;
    bool storno = false;  // opened from the reversal list
    bool kumuliert = false, abschlagBezahlt = false;
};
DatevZeilen datevRechnungszeilen(db::Database& db, const std::vector<DatevEintrag>& belege, const DatevRechnungsoptionen& o);

// Payment lines (nine fields each), in the five groups per payment.
struct DatevZahlungsoptionen {
    int vonStelle = 1, bisStelle = 20;
    bool storno = false;
    bool abzuegeSeparat = false;
};
DatevZeilen datevZahlungszeilen(db::Database& db, const std::vector<qint64>& zahlungen, const DatevZahlungsoptionen& o);
// `kon_ckonto` of the first bank account (kind 1), "1200" without one.
QString datevStandardBank(db::Database& db);

}  // namespace mivo::exchange::accounting
