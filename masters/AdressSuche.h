#pragma once

#include <QString>
#include <QVariantList>

#include <functional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::masters {

// What the address search looks for; an empty text sets no condition.
struct AdressSuchKriterien {
    QString nr;           // adr_ckdnr
    QString suchbegriff;  // adr_cmatch or adr_cfirma
    QString name;         // adr_cname or adr_cvname
    QString strasse;
    QString plz;
    QString ort;
    bool ohneAnsprechpartner = false;  // main addresses only
};

struct AdressTreffer {
    qint64 nid = 0;
    qint64 nadrid = 0;
    QString ckdnr, cmatch, cfirma, cvname, cname, cstrasse, cplz, cort, ctel1, cfax, cmail;
};

// The selection of `curadress`: every condition contains its trimmed text, case folded; the
// texts are bound values, and LIKE's wildcards in them are plain characters. Ordered by the firm
// name (then by id, so that a firm comes before the contacts that carry its name).
struct AdressSuchAbfrage {
    QString sql;
    QVariantList params;
};
AdressSuchAbfrage adressSucheAbfrage(const db::Database& db, const AdressSuchKriterien& k);
std::vector<AdressTreffer> adressSuche(db::Database& db, const AdressSuchKriterien& k);

// The hit tree in result order: per row the row of its parent node, -1 for a top node. A contact
// hangs under the main address listed last before it when that is its own, else it is a top node.
std::vector<int> trefferEltern(const std::vector<AdressTreffer>& treffer);

// Rights of the search on "ADR".
inline constexpr int kRechtAdressenSuchen = 12;
inline constexpr int kRechtAdresseOeffnen = 24;
inline constexpr int kRechtBearbeiten = 2;
inline const QString kKeineBerechtigung = QStringLiteral("Sie haben keine Berechtigung für diesen Vorgang");

using AdressRechte = std::function<bool(const QString& objectKey, int right)>;

// Opening a hit: nothing for an id of 0 or less, the message without right 24, read-only without
// right 2.
enum class TrefferOeffnen { Nichts, KeinRecht, Lesen, Bearbeiten };
TrefferOeffnen trefferOeffnen(qint64 nindex, const AdressRechte& rechte);

}  // namespace mivo::masters
