/*
 * Turns address codes into display texts, classifies an address from its fields, normalises names
 * and phone numbers, and decides between customer and supplier. Most of it is pure functions
 * without shared state; only geschaeftsseite reads the database. The text functions answer a code
 * outside their tables with an empty string, so a caller may pass raw field values.
 */
#include "masters/AdressSatz.h"

#include "frame/text/DialNumber.h"
#include "platform/db/SqlText.h"
#include "schema/Fields.h"

#include <QSqlQuery>

namespace mivo::masters {

namespace F = mivo::fields;

QString ordnerArtText(int kind) {
    static const char* const texts[] = {"Kunden", "Lieferanten", "Vertreter", "Zentrale", "Sonstige", "Interessenten"};
    return kind >= 1 && kind <= 6 ? QString::fromUtf8(texts[kind - 1]) : QString();
}

QString kommunikationText(int kind, int place) {
    static const char* const texts[6][2] = {{"Telefon gesch.", "Telefon gesch.2"}, {"Telefon privat", "Telefon privat 2"},
                                            {"Fax", "Fax2"},
                                            {"Mobiltelefon", "Mobiltelefon2"},
                                            {"eMail", "eMail2"},
                                            {"Internetseite", "Internetseite2"}};
    if (kind < 1 || kind > 6 || place < 1 || place > 2)
        return {};
    return QString::fromUtf8(texts[kind - 1][place - 1]);
}

QString familienstandText(int code) {
    static const char* const texts[] = {"ledig", "verheir.", "verwitwet", "geschieden"};
    return code >= 1 && code <= 4 ? QString::fromUtf8(texts[code - 1]) : QString();
}

// Main address and contact are exact opposites, decided by nadrid alone. The branch and head
// office tests build on that, and one main address can pass both when it has nzentrale set and
// lzentrale true.
bool istHauptadresse(const AdressArtFelder& a) { return a.nadrid == 0; }
bool istAnsprechpartner(const AdressArtFelder& a) { return a.nadrid != 0; }
bool istFiliale(const AdressArtFelder& a) { return a.nadrid == 0 && a.nzentrale != 0; }
bool istZentrale(const AdressArtFelder& a) { return a.nadrid == 0 && a.lzentrale; }
bool istPersonaladresse(const AdressArtFelder& a) { return a.lpersonal; }
bool istEigeneAdresse(const AdressArtFelder& a) { return a.leigen; }

QString vollerName(const QString& name1, const QString& name2) {
    // The outer trim removes the joining blank when one part is empty: "" and "Muster" give
    // "Muster", not " Muster".
    return (name1.trimmed() + QLatin1Char(' ') + name2.trimmed()).trimmed();
}

QString telefonSuchform(const QVariant& value) {
    // Returns an empty string that is not a null QString, unlike the default QString() used above.
    if (!value.isValid() || value.isNull())
        return QString(QLatin1String(""));
    return frame::ctrim(value.toString());
}

Geschaeftsseite geschaeftsseite(db::Database& db, qint64 adrId) {
    // Kinds of the live address folders the address is filed in: a supplier has some, all 2.
    QSqlQuery q = db.exec(
        db::sqlText(u"SELECT COUNT(*), SUM(CASE WHEN k.{} = 2 THEN 1 ELSE 0 END) FROM {} z JOIN {} k ON k.{} = z.{} "
                    u"WHERE z.{} = ? AND z.{} = 1 AND k.{} = 1 AND z.\"row_deleted\" = ? AND k.\"row_deleted\" = ?",
                    F::kategorien::kat_nart, F::katzuordnung::kTable, F::kategorien::kTable, F::kategorien::kat_nid,
                    F::katzuordnung::akt_nkatid, F::katzuordnung::akt_nzuord, F::katzuordnung::akt_nstatus,
                    F::kategorien::kat_ntyp),
        {adrId, false, false});
    if (!q.next())
        return Geschaeftsseite::Kunde;
    const qint64 folders = q.value(0).toLongLong();
    const qint64 supplierFolders = q.value(1).toLongLong();
    // Without folders SUM yields NULL, which reads as 0, so the folders > 0 test keeps 0 == 0 from
    // counting as supplier. Three folders with two of kind 2 give Kunde; two out of two give
    // Lieferant.
    return folders > 0 && supplierFolders == folders ? Geschaeftsseite::Lieferant : Geschaeftsseite::Kunde;
}

}  // namespace mivo::masters
