#pragma once

#include "platform/db/Decimal.h"

#include <QString>

namespace mivo::db {
class Cursor;
class DataSession;
class Database;
}  // namespace mivo::db

namespace mivo::articles {

// Global settings the price update reads.
struct PreisEinstellungen {
    bool zuschlagAddieren = false;  // "zuschlag_addieren" = "1": the two euro surcharges count
    bool ekpreisAuto = false;       // "ekpreis_auto" = "1": the most recently dated row writes the article
    static PreisEinstellungen lesen();
};

// Message lines of the update, separated by a carriage return in cmsg.
inline const QString kPreisBeimLieferanten = QStringLiteral("Preis wurde in Artikel-Stammdaten beim Lieferanten eingetragen");
inline const QString kEkEingetragen = QStringLiteral("Kalk. EK-Preis wurde in Artikel-Stammdaten eingetragen");
inline const QString kVkEingetragen = QStringLiteral("VK-Preis wurde in Artikel-Stammdaten eingetragen");
inline const QString kEkNichtAngepasst = QStringLiteral("Kalk. EK-Preis wurde nicht angepasst");

// Recomputes the net unit price `arl_npreis` of the supplier row from its components and passes
// it into the article's purchase price (and its sales price under `art_lvk2`) by the rule of
// the settings. Works on the cursors "artlief", "artikel", "mengeneinheit" and "waehrung" of the
// caller's session (their current rows are used when they fit, else the rows are looked up);
// with lsave the changed supplier row and article row are committed, each on its own.
// False when the row or its article is not found (nothing changed, cmsg untouched). The exact
// unit price goes to `npreis` when given (the field keeps three decimals).
bool preise_aktualisieren(db::DataSession& session, qint64 arl_nid, bool lsave, QString& cmsg,
                          const PreisEinstellungen& einstellungen = PreisEinstellungen::lesen(),
                          db::Decimal* npreis = nullptr);

// The weight factor the surcharges per kg are multiplied by: the article's weight for a price
// unit of kind 1, 2 or 4, else 1. Reads the session's cursor "mengeneinheit".
db::Decimal preisGewichtsfaktor(db::DataSession& session, const db::Cursor& artikel);

// Copies the current price components of the current supplier row into its previous values.
void preise_sichern(db::Cursor& artlief);

// The previous net unit price `arl_npreis4` of the supplier row from its previous components;
// the standard supplier's row (not an outside-work row) also writes it into `art_nek2`.
// Commits nothing. False when the row or its article is not found.
bool vorherpreis_berechnen(db::DataSession& session, qint64 arl_nid);

struct WaehrungsLauf {
    bool ok = false;
    int zeilen = 0;    // supplier rows recomputed
    QString fehler;    // why nothing was saved
};

// Every supplier row of the currency recomputed and saved with the articles they write, in one
// transaction: all or nothing.
WaehrungsLauf preise_aktualisieren_waehrung(db::Database& db, qint64 wae_nid,
                                            const PreisEinstellungen& einstellungen = PreisEinstellungen::lesen());

}  // namespace mivo::articles
