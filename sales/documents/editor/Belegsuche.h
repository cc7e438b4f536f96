#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <array>
#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::sales {

// The kind list of the document search: entry 1 to 5 ("Auftrag-Nr." ... "Gutschrift-Nr.") and
// the type code each sets for the document lookup; 0 for any other entry.
QStringList suchArten();
int suchArtCode(int eintrag);

// The document found for a typed number among the documents of a kind, with its customer's
// postal data. nullopt when no live document of that kind has the number.
struct SuchBeleg {
    qint64 aufid = 0;
    QString nummer;  // trimmed
    qint64 adrid = 0;
    QString vorname, name, strasse, postfach, postfachPlz, plz, ort, land, match;
};
std::optional<SuchBeleg> sucheBeleg(db::Database& database, int art, const QString& nummer);
// The same by id (the lookup's choice); nullopt for 0 or a document that is gone.
std::optional<SuchBeleg> sucheBeleg(db::Database& database, qint64 aufid);

// The customer's communication numbers by kind (1 business phone, 2 private phone, 3 fax,
// 4 mobile phone, 5 e-mail, 6 web site), each kind's values by their place `kom_nartlfd`
// (1 or 2). Each kind starts on its first stored row, or on place 1 when it has none; choosing
// a place without a row shows an empty value. Nothing here is ever stored.
class Kommunikationen {
public:
    static constexpr int kArten = 6;
    // The two entries of each kind's list ("Telefon gesch.", "Telefon gesch.2", ...).
    static QStringList eintraege(int art);

    int gewaehlt(int art) const { return gewaehlt_[size_t(art - 1)]; }
    QString wert(int art) const { return werte_[size_t(art - 1)].value(gewaehlt(art)); }
    void waehlen(int art, int platz) { gewaehlt_[size_t(art - 1)] = platz; }

private:
    friend Kommunikationen kommunikationen(db::Database& database, qint64 adrid);
    std::array<QMap<int, QString>, kArten> werte_;
    std::array<int, kArten> gewaehlt_{1, 1, 1, 1, 1, 1};
};
Kommunikationen kommunikationen(db::Database& database, qint64 adrid);

// What the web button opens: the trimmed text, with "http://" in front unless it already
// names its scheme ("http://" or "https://", any letter case). Empty for an empty text.
QString webAdresse(const QString& text);
// What the mail button opens: "mailto:" and the trimmed address; empty for an empty text.
QString mailAdresse(const QString& text);

// OK in open mode for the chosen document (0: none chosen). Refused with a message, the
// dialog staying open: no document chosen ("Bitte wählen Sie zuerst einen Beleg aus."),
// right 8 missing on "A" or "A3", or right 24 missing on every key of the document's order
// folders and "A3" ("Sie haben hierfür keine Berechtigung"). Otherwise the sales document form
// opens, read-only without right 2 on any of those keys; true then.
bool belegsucheOeffnen(db::Database& database, qint64 aufid);

}  // namespace mivo::sales
