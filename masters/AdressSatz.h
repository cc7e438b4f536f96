#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QVariant>

// The address record's kinds and codes, and the rules every reader of addresses shares.
namespace mivo::masters {

// Kinds of folders of addresses (kat_nart of kategorien with kat_ntyp 1).
enum class OrdnerArt { Kunden = 1, Lieferanten = 2, Vertreter = 3, Zentrale = 4, Sonstige = 5, Interessenten = 6 };
// "Kunden", "Lieferanten", ... ; empty for a kind outside 1 to 6.
QString ordnerArtText(int kind);

// Kinds of communication rows (kom_nart).
enum class KommArt { TelefonGeschaeft = 1, TelefonPrivat = 2, Fax = 3, Mobil = 4, EMail = 5, Internet = 6 };
// The text under which the address form offers place 1 or 2 of a kind ("Telefon gesch.",
// "Fax2", ...); empty outside kinds 1 to 6 and places 1 and 2.
QString kommunikationText(int kind, int place);

// Kinds of address blocks (ans_nstans).
enum class AnschriftArt { Postanschrift = 0, Rechnung = 1, Lieferung = 2 };

// Marital status (adr_nstand): "ledig", "verheir.", "verwitwet", "geschieden"; empty otherwise.
QString familienstandText(int code);

// The kind of an address follows from its fields; these are the fields it follows from.
struct AdressArtFelder {
    qint64 nadrid = 0;     // adr_nadrid
    qint64 nzentrale = 0;  // adr_nzentrale
    bool lzentrale = false;
    bool lpersonal = false;
    bool leigen = false;
};
bool istHauptadresse(const AdressArtFelder& a);
bool istAnsprechpartner(const AdressArtFelder& a);
bool istFiliale(const AdressArtFelder& a);   // a main address under a head office
bool istZentrale(const AdressArtFelder& a);  // a main address that is a head office
bool istPersonaladresse(const AdressArtFelder& a);
bool istEigeneAdresse(const AdressArtFelder& a);

// Full name: name lines 1 and 2 trimmed, joined by one blank, trimmed again.
QString vollerName(const QString& name1, const QString& name2);

// Search form of a phone number (kom_csuch): only digits, "*" and "+" in their order, padded
// to 40 characters; an empty value stays empty and a missing (null or invalid) one gives "".
QString telefonSuchform(const QVariant& value);

// Customer or supplier for debtor and creditor numbers: a supplier (creditor) is an address
// filed only in address folders of kind 2; every other address, one filed in no folder
// included, is a customer (debtor).
enum class Geschaeftsseite { Kunde, Lieferant };
Geschaeftsseite geschaeftsseite(db::Database& db, qint64 adrId);

}  // namespace mivo::masters
