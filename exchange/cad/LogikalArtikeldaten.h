#pragma once

#include <QHash>
#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::exchange::cad {

// The construction program's article export (`articles.mdb`), read whole once through mdbtools.
struct LogikalTeil {  // one row of `articles` or `profiles`
    qint64 id = 0;
    QString nummer;
    int typ = 0;
    double laenge1 = 0, abwicklung = 0, sichtflaeche = 0, gewicht = 0;
    qint64 lieferant = 0;
};
struct LogikalFarbe {  // one row of `articlecolors` or `profilecolors`: the item in one colour
    qint64 id = 0, teil = 0, farbcode = 0, preisklasse = 0;
    QString nummer;
    double preis = 0, pusize = 0;
};
struct LogikalArtikeldaten {
    // Items of the profile types are in `profile`/`profilfarben` only.
    std::vector<LogikalTeil> artikel, profile;
    std::vector<LogikalFarbe> artikelfarben, profilfarben;
    // First lines of the names by id: colour short names, suppliers, price classes.
    QHash<qint64, QString> farben, lieferanten, preisklassen;
};
// Nullopt with a German message when the file or one of its tables cannot be read.
std::optional<LogikalArtikeldaten> logikalArtikeldatenLesen(const QString& datei, QString& fehler);
// `articles.mdb` of the program folder.
QString logikalArtikeldatei();

// One candidate row: an item and one of its colour rows (none when the item has none).
struct LogikalKandidat {
    const LogikalTeil* teil = nullptr;
    const LogikalFarbe* farbe = nullptr;
};
// The rows whose item number equals the number; only when there is none, those whose number
// begins with it or is its beginning. In the data's order.
std::vector<LogikalKandidat> logikalKandidatenNachTeil(const LogikalArtikeldaten& d, const QString& nummer, bool profil);
// The same over the colour rows' numbers, ignoring case (the article sync's reduced numbers).
std::vector<LogikalKandidat> logikalKandidatenNachFarbe(const LogikalArtikeldaten& d, const QString& nummer, bool profil);
// The first candidate with a price above 0, else the first; null without candidates.
const LogikalKandidat* logikalWahl(const std::vector<LogikalKandidat>& kandidaten);

// The purchase data of a chosen candidate, resolved against this system's records.
struct LogikalEinkauf {
    double preis = 0, laenge1 = 0, gewicht = 0, sichtflaeche = 0, abwicklung = 0, pusize = 0;
    int typ = 0;
    qint64 oberflaeche = 0, preisklasse = 0, lieferant = 0;  // 0: none
    double rabatt = 0;
};
// `lieferant` is the supplier's address as the caller resolves it.
LogikalEinkauf logikalEinkauf(db::Database& db, const LogikalArtikeldaten& d, const LogikalKandidat& k, qint64 lieferant);
// The supplier's address whose short name equals the supplier's name; 0 when none.
qint64 logikalLieferantNachKurzname(db::Database& db, const QString& name);

// Writes an article: `werte` and, with purchase data, its prices, surface, weight, lengths and
// price class, then its supplier price. With `artid` 0 the article is made. Returns its id.
qint64 logikalArtikelSchreiben(db::DataSession& s, qint64 artid, QVariantMap werte, const LogikalEinkauf* einkauf, bool profil);

// The cost type that seals take whatever section they come from.
bool logikalDichtung(int typ);

// `getartdata`: the article values of the number's data (the cost type always) and its
// purchase data; nullopt purchase data when the number has no row.
struct LogikalArtikelwerte {
    QVariantMap werte;
    std::optional<LogikalEinkauf> einkauf;
};
LogikalArtikelwerte logikalArtikelwerte(db::Database& db, const LogikalArtikeldaten& d, const QString& nummer, bool profil,
                                        qint64 kostenart, qint64 dichtungen);

// The article sync's purchase data of an article number (its first word dropped, the rest
// matched to the colour rows' numbers); nullopt when the export has no row for it.
std::optional<LogikalEinkauf> logikalSyncEinkauf(db::Database& db, const LogikalArtikeldaten& d, const QString& nummer, bool profil);
// `setArtikelData`: the purchase data of the number (its first word dropped) written into the
// article. False, with nothing written, when the export cannot be read or has no row for it.
bool setArtikelData(db::DataSession& s, const QString& datei, qint64 artid, const QString& nummer, bool profil, QString& fehler);

}  // namespace mivo::exchange::cad
