#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::receipt {

// What the receipt hands the archive bridge for the delivery note of a purchase document.
struct LieferscheinWerte {
    qint64 adrid = 0;
    QString kurzname, kreditor;  // `adr_cmatch`, `adr_ckred`, trimmed
    QString betreff, abnr;       // the document's subject and the supplier's confirmation number
    QString lsnr;                // header "LS-Nr."
    QDate datum;                 // header date
    QString mandant;             // empty for the default data folder
    QString rueckgabe;           // answer file path
};
LieferscheinWerte lieferscheinWerte(db::Database& database, qint64 besid);

// The bridge's one argument: twenty fields separated by the pilcrow, the last empty.
QStringList lieferscheinFelder(const LieferscheinWerte& w);
QString lieferscheinArgument(const LieferscheinWerte& w);

// The name of the attachment copy from the answer text: the name after "K=" (any case) up to
// the line end, the date and time and ".ecd"; without "K=" the date and time alone. Nullopt
// when the answer begins with "abbruch".
std::optional<QString> lieferscheinKopieName(const QString& antwort, const QDateTime& jetzt);

struct LieferscheinArchivierung {
    qint64 besid = 0;
    QString anhangOrdner;  // "Anhänge/BE<id>" below the working folder
    QString tempOrdner;
    int runden = 60;
};

// "ELO-Dokument verschlagworten": asks, starts the bridge without waiting for it, waits for the
// answer file, copies it into the document's attachment folder and returns the attachment list
// with the copy's path added (nullopt: nothing to add). The answer file is removed afterwards.
std::optional<QString> lieferscheinVerschlagworten(db::Database& database, const LieferscheinArchivierung& a, const QString& lsnr,
                                                   const QDate& datum, const QString& anhangListe);

}  // namespace mivo::purchase::receipt
