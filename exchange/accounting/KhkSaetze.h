#pragma once

#include "exchange/accounting/KhkDatei.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::exchange::accounting {

// The record kinds of the Sage KHK files, field by field. Each builder returns the fields in
// layout order, exactly as many as the kind has; which document, account or amount goes in is
// the hand-overs' decision.

inline constexpr int kKhkV40KundeFelder = 74;
inline constexpr int kKhkV40LieferantFelder = 60;
inline constexpr int kKhkRad40Felder = 70;
inline constexpr int kKhkRae40Felder = 31;
inline constexpr int kKhkRek40Felder = 88;
inline constexpr int kKhkRee40Felder = 43;
inline constexpr int kKhkKks40Felder = 11;

// A bank connection of an address (kind 1 or 2).
struct KhkBank {
    qint64 blz = 0;
    QString konto, bank;
};

// An address as the master records read it.
struct KhkAdresse {
    qint64 nid = 0;
    QString debitor, kreditor, vorname, name, strasse, postfach, ort, telefon, fax, lieferantennrBeimKunden, kurzname, ustid, plz,
        postfachPlz, email;
    db::Decimal kreditlimit;
    std::optional<KhkKondition> kondition;  // the payment term `adr_nskoid1`; none when missing
    std::optional<KhkBank> bank1, bank2;
};

// The addresses with the given ids, ordered by id, with payment term and bank connections.
std::vector<KhkAdresse> khkAdressen(db::Database& db, const std::vector<qint64>& ids);

// The customer number of the master record: the debtor account read as a number; 0 when it is
// empty, zero, does not begin with a digit or has more than five digits.
qint64 khkKundennummer(const QString& debitor);
// The payment conditions of an address's term; fifteen zeros without one.
std::optional<QString> khkAdressKonditionen(const KhkAdresse& a, QString* fehler);

// "V40" customer layout; `konditionen` from khkAdressKonditionen.
QStringList khkV40Kunde(const KhkAdresse& a, const QString& konditionen, const QDate& heute);
// "V40" supplier layout.
QStringList khkV40Lieferant(const KhkAdresse& a, const QString& konditionen, const QDate& heute);

// Signed amounts of a booking header.
struct KhkBetraege {
    db::Decimal netto, mwst, brutto;
};

// The booking texts: "Storno" and six blanks for a cancellation, "GU" for a credit note, the
// number; cut to 20 characters.
QString khkAusgangsText(bool storno, bool gutschrift, const QString& nummer);
// "Storno" and one blank for a cancellation, "ER" or "EG", the number; cut to 20 characters.
QString khkEingangsText(bool storno, bool gutschrift, const QString& nummer);

// "RAD40": outgoing invoice header.
struct KhkAusgang {
    QString buchungstext, nummer, debitor, steuercode, konditionen;
    QDate datum;
    int nettotage = 0;
    KhkBetraege betraege;
};
QStringList khkRad40(const KhkAusgang& r);
// "RAE40": revenue line.
QStringList khkRae40(const QString& erloeskonto, const QString& steuercode, const db::Decimal& netto);

// "REK40": incoming invoice header.
struct KhkEingang {
    QString kurzname, buchungstext2, nummer, konto, buchungskreis, steuercode, konditionen;
    QDate datum, faellig;
    KhkBetraege betraege;
};
QStringList khkRek40(const KhkEingang& r);
// "REE40": expense line; the account right-filled with "0" to ten characters.
QStringList khkRee40(const QString& konto, const QString& buchungskreis, const QString& steuercode, const db::Decimal& netto);
// "KKS40": cost-centre line.
QStringList khkKks40(const QString& kostenstelle, const QString& kostentraeger, const QString& sachkonto, const QString& belegnr,
                     const QDate& datum, const db::Decimal& betrag, const QString& buchungskreis);

}  // namespace mivo::exchange::accounting
