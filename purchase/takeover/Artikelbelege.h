#pragma once

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::takeover {

// One purchase document of the list of an article's documents (`bestell2`).
struct Artikelbeleg {
    qint64 besid = 0;
    QString nummer;     // bes_nextid
    QString lieferant;  // the supplier's short name; empty without address
    QDate datum, lieferdatum;
    bool gesendet = false;  // "bestellt" / "Anfrage"
    bool erledigt = false;  // "Wareneingang" / "Preis"
    // Drawn red: not complete and the delivery date before today.
    bool ueberfaellig(const QDate& heute = QDate::currentDate()) const {
        return !erledigt && lieferdatum.isValid() && lieferdatum < heute;
    }
};

// The caption by kind: "Bestellung" (0), "Preisanfrage" (1).
QString artikelbelegTitel(int art);
// The live documents of the kind holding at least one position of the article, each once, by number.
std::vector<Artikelbeleg> artikelbelege(db::Database& db, qint64 artid, int art);

// What making a document of one article asks outside.
struct ArtikelbelegDialoge {
    // Folder picker for the type code: the chosen key; none when nothing was chosen.
    std::function<std::optional<QString>(int typ)> ordner;
    // Right check on the folder key; empty: the logged-in user's `berechtigung`.
    std::function<bool(const QString& key, int right)> recht;
};

// A new purchase document of the kind (0 order, 1 price request, 10 material request, 11
// material inquiry) for the supplier with one position of the article: filed, numbered, priced
// from the supplier's price row (else 0, or the article's purchase price under the global
// setting `standardpreis` "1"), quantity per price unit and weight from the quantity
// calculation. One transaction: a refusal or failure leaves nothing. Returns the new id; none
// when refused (told).
std::optional<qint64> artikelbelegAnlegen(db::Database& db, qint64 artid, int art, qint64 adrid, const ArtikelbelegDialoge& dialoge);

}  // namespace mivo::purchase::takeover
