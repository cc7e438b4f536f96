#pragma once

#include "purchase/invoicecheck/Pruefsperre.h"
#include "purchase/invoicecheck/Pruefzeile.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::frame {
class RecordLocks;
}

namespace mivo::purchase::invoicecheck {

// What an opening takes from its caller and the workstation.
struct Oeffnungsoptionen {
    int user = 0;
    // The logical locks the documents are held with while the check is open; null: the
    // process's (none before a login).
    frame::RecordLocks* sperren = nullptr;
    // The navigator's current folder text (`akt_ckategorie`).
    QString ordnerText;
    // "Für jeden zugeordneten Auftrag einen eigenen Eintrag anzeigen".
    bool jeAuftrag = true;
    // "Fälligkeiten berechnen nach": 1 receipt date, 2 invoice date.
    int basis = 1;
};

// A header amount the user typed; what follows from it is recomputed.
enum class Kopfbetrag { Netto2, Rabatt, Fracht, Differenz, Netto, Mwst, Brutto };

// One document as the opening reads it; known where the check is opened.
struct Pruefbeleg;

struct Ustsatz {
    db::Decimal satz;
    int art = 0;
    QString frachtkonto;
};

// The invoice check `rechnungspruefung` without its window: the documents of one supplier, the
// rows open to invoice, the invoice header and what each edit recomputes, the interim state
// ("Speichern") and its loading. Messages and questions go through the message service. While
// it lives, the documents are locked for other workstations' checks.
class Rechnungspruefung {
public:
    // Opening with the documents in the order given. Nullopt when refused (the refusal was
    // shown; nothing was stored).
    static std::unique_ptr<Rechnungspruefung> oeffnen(db::Database& database, const QList<qint64>& besids,
                                                      const Oeffnungsoptionen& optionen);
    ~Rechnungspruefung();

    db::Database& database() const { return db_; }
    const QList<qint64>& belege() const { return belege_; }
    std::vector<Pruefzeile>& zeilen() { return zeilen_; }
    const std::vector<Pruefzeile>& zeilen() const { return zeilen_; }
    Rechnungskopf& kopf() { return kopf_; }
    const Rechnungskopf& kopf() const { return kopf_; }
    bool gutschrift() const { return gutschrift_; }
    bool mehrere() const { return belege_.size() > 1; }  // the column `rabatt2` exists
    bool geladen() const { return geladen_; }            // an interim state was loaded
    QString ueberschrift() const { return ueberschrift_; }
    QString anschrift() const { return anschrift_; }
    QString kreditor() const { return kreditor_; }
    int user() const { return optionen_.user; }
    // Whether this check still holds the locks of its documents.
    bool gehalten() const { return sperre_.gehalten(); }

    // Boxes and fields of the form that are not stored with the invoice.
    bool preiseBestellung = true;
    bool preiseArtikel = false;
    bool oeffnenNachAbschluss = false;
    qint64 differenzKonto = 0;  // "Aufwandskonto für Differenz"
    int nettotage = 0;
    int basis = 1;
    QDate skontodatum1, skontodatum2;
    qint64 ordner = 0;  // the folder a new check is filed in

    // `checkclick`: the row recomputed; unless `nurRechnen` also the proposal, the header sums,
    // VAT and gross, and the cash discount.
    void checkclick(int zeile, bool nurRechnen = false);
    // `headerclick` and "Alles auswählen": every tick inverted.
    void headerclick();
    void setzeHaken(int zeile, bool an);
    Summen summen() const;  // `refreshtotal`
    // With mixed rates the VAT becomes the rows' sum plus freight and difference at the
    // header rate, and the result is true; otherwise nothing changes.
    bool calculateust();
    void kopfGeaendert(Kopfbetrag feld);
    // The header VAT chosen: the account check (a mismatch clears the VAT), every row takes it.
    void ustGewaehlt(qint64 umsid);
    // The row's VAT picked (`setust`); an id that is no VAT rate changes nothing.
    bool zeilenUst(int zeile, qint64 umsid);
    // 1 on a mismatch of the account's tax kind with the invoice VAT (the account cleared with
    // `kontoLeeren`), else 0.
    int kontopruefen(bool kontoLeeren);
    // "Aufwandskonto für Differenz" chosen: an account of another tax kind than the invoice VAT
    // is told and not taken (false); otherwise it is taken and gives the cost type.
    bool differenzKontoWaehlen(qint64 konid);
    void skontoberechnen(int stufe = 0);
    void skontodatumSetzen();
    void settransferdate();
    void rechnungsdatumGeaendert();
    void eingangsdatumGeaendert();
    // Leaving the invoice number with a value: the supplier's invoices with that number, the
    // purpose line.
    void rechnungsnummerGeaendert();

    // `savechanges`: the interim state committed (invoice row of kind -10/-11 with negated
    // references, one cost line per ticked row keyed by the negated position and its link).
    // False when the write failed (told, nothing changed).
    bool speichern(bool meldung);
    // `restorechanges`: the stored lines of the rows taken over; the invoice id, 0 when none.
    qint64 laden();

    std::optional<Ustsatz> ustsatz(qint64 umsid) const;
    db::Decimal kopfsatz() const;  // h

private:
    Rechnungspruefung(db::Database& database, const Oeffnungsoptionen& optionen);
    bool aufbauen(QList<qint64> besids);
    bool belegeSammeln(QList<qint64> besids);
    bool sperren(const QList<qint64>& ids);
    bool zwischenstandSuchen(qint64& ladeId);
    bool belegeLesen(std::vector<Pruefbeleg>& gelesen);
    void frachtRechnen(const std::vector<Pruefbeleg>& gelesen);
    void vorlaeufigeBetraege(const Pruefbeleg& erster);
    void bedingungenPruefen(const std::vector<Pruefbeleg>& gelesen);
    bool ordnerWaehlen();
    void vorgabenSetzen(const Pruefbeleg& erster, const Pruefbeleg& letzter, qint64 ladeId);
    void neuerKopf(const Pruefbeleg& erster, const Pruefbeleg& letzter);
    void zeilenLesen();
    void zeileRechnen(Pruefzeile& z, bool vorschlag);
    void nettoGeaendert();
    void kopfLesen(qint64 ergid);
    db::Decimal zeilensatz(const Pruefzeile& z) const;

    db::Database& db_;
    Oeffnungsoptionen optionen_;
    Pruefsperre sperre_;
    QList<qint64> belege_;
    std::vector<Pruefzeile> zeilen_;
    Rechnungskopf kopf_;
    bool gutschrift_ = false;
    bool geladen_ = false;
    QString ueberschrift_, anschrift_, kreditor_;
    mutable QMap<qint64, std::optional<Ustsatz>> saetze_;
};

// The check's question texts and the shared refusal, as the callers compare them.
inline const QString kAndererLieferant = QStringLiteral("Nur für Bestellungen desselben Lieferanten möglich");

}  // namespace mivo::purchase::invoicecheck
