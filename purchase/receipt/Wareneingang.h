#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace mivo::db {
class Database;
}

namespace mivo::purchase::receipt {

// One line of the receipt list `cureingang`. The kind follows from `teiid`: none for a position
// without partial deliveries, > 0 for a stored partial delivery, 0 for a new delivery and for the
// takeover of a delivery recorded before partial deliveries were kept.
struct EingangZeile {
    bool komplett = false;
    QString pos, artnr, produkt, lagerort, abmessungen, norm, werkstoff, zgnr, angenommen;
    db::Decimal einzellaenge, gesamtlaenge;  // metres
    QString einheit;
    db::Decimal bestellmenge, reklamiert, offen;
    db::Decimal vpe, vpeMenge;
    QString vpeEinheit;
    db::Decimal liefermenge;  // usable quantity of the delivery
    db::Decimal einzelgewicht, gewicht;
    QString charge, lieferschein;
    QDate lieferdatum;
    bool untermengen = false;
    qint64 lplid = 0;
    db::Decimal liefermenge2;  // stored gross quantity
    qint64 bdtid = 0;
    std::optional<qint64> teiid;
    qint64 perid = 0;
    bool artLager = false;
    int einTyp = 0;  // 1 running metre, 2 m², 3 kg, 4 piece, 5 hour
    bool laengeGeaendert = false;
    // Besides the list's own fields: the claimed part the delivery keeps on saving (a stored
    // delivery's, the position's for a takeover) and whether the row is the takeover.
    db::Decimal zeileReklamiert;
    bool uebernahme = false;
    db::Decimal nhoch;  // the position's single length in mm, as read

    bool positionsZeile() const { return !teiid.has_value(); }
    bool lieferZeile() const { return teiid && *teiid > 0; }
    // "Teil." in place of the check box: an earlier delivery of a position still open.
    bool teil() const;
    bool rot() const;   // nothing delivered
    bool fett() const { return lplid == 0; }
    QString lagerteil() const { return artLager ? QStringLiteral("Ja") : QStringLiteral("Nein"); }
};

// The purchase document the receipt works on.
struct EingangBeleg {
    qint64 besid = 0;
    qint64 nextid = 0;
    int status = 0;
    bool direkt = false;
    qint64 adrid = 0;
    qint64 naufid = 0;
    QString anschrift, betreff, abnr;
};
std::optional<EingangBeleg> belegLesen(db::Database& database, qint64 besid);

// The header of the form: delivery note, charge, date and store place given for all rows.
struct EingangKopf {
    QString lsnr, charge;
    QDate datum = QDate::currentDate();
    qint64 lplid = 0;
    QString lagerort;
};

// The header store place at opening: the workstation's `Default_Lagerort`, or the standard
// place when that is 0; a place that no longer exists leaves it empty.
void kopfLagerort(db::Database& database, EingangKopf& kopf);
// The name of a live place, nullopt when none has the id.
std::optional<QString> lagerortName(db::Database& database, qint64 lplid);

// `gridrefresh`: the rows of every position of the document with its partial deliveries,
// takeover and new delivery rows added to partly delivered positions, ordered by position;
// rows without quantity get the header place and the user as receiver; with `nurOffene` only
// those rows stay.
std::vector<EingangZeile> listeAufbauen(db::Database& database, qint64 besid, const EingangKopf& kopf, bool nurOffene,
                                        int userId);

// Reading a quantity typed into a cell: German or program notation, nullopt when no number.
std::optional<db::Decimal> mengeLesen(const QString& text);
// A quantity as the list and the messages show it: decimal comma, no trailing zeros.
QString mengeText(const db::Decimal& menge);

// The editing of the list. Each works on row `zeile` and the rows of its position; the
// delivery-note prompt goes through the message service.
class EingangListe {
public:
    EingangListe(db::Database& database, std::vector<EingangZeile> zeilen, int userId, QString userName);

    std::vector<EingangZeile>& zeilen() { return zeilen_; }
    const std::vector<EingangZeile>& zeilen() const { return zeilen_; }
    // The list as built, compared row by row at OK.
    const std::vector<EingangZeile>& vorher() const { return vorher_; }

    EingangKopf kopf;
    bool ohneLieferscheinWarnung = false;  // "Keine Warnung Lieferscheinnummer" = "1"
    bool nurOffene = false;                // built with "Gelieferte ausblenden"

    // The list read again from the tables, as built (`gridrefresh`): edits not saved are lost.
    void neuLesen(qint64 besid);

    // `quantitychanged`: the typed quantity, the delivery note asked for unless `ohneFrage`,
    // the open quantity of the position recomputed from the stored deliveries, then the length.
    void mengeGeaendert(int zeile, const db::Decimal& menge, bool ohneFrage = false);
    // `checkclick`: the complete mark set or cleared on a row that shows the check box.
    void komplettGeklickt(int zeile, bool komplett);
    // `headerclick` and "Alles auswählen": every open row that shows the check box gets its
    // open quantity; a notice when the header has no delivery note.
    void allesAuswaehlen();
    // `vpe`: packing units received.
    void vpeGeaendert(int zeile, const db::Decimal& vpe);
    void einzelgewichtGeaendert(int zeile, const db::Decimal& gewicht);
    void gewichtGeaendert(int zeile, const db::Decimal& gewicht);
    // `länge`: the total length of a running-metre row; the position's single length and its
    // dimension texts are written at once. False when nothing was written.
    bool laengeGeaendert(int zeile, const db::Decimal& meter);
    // `lagerclick`: a picked place that exists; false for one that does not.
    bool lagerortGewaehlt(int zeile, qint64 lplid);
    // Leaving the header place: every row without quantity takes it.
    void kopfLagerortGeaendert(qint64 lplid);
    // The short-quantity mark of a row goes to every row of its position; the header inverts all.
    void untermengenGeklickt(int zeile, bool an);
    void untermengenUmkehren();

private:
    void lieferscheinFragen(EingangZeile& z, bool fragen);
    void positionNeuRechnen(qint64 bdtid);
    void laengeNeuRechnen(EingangZeile& z);

    db::Database& db_;
    std::vector<EingangZeile> zeilen_, vorher_;
    int userId_ = 0;
    QString userName_;
};

}  // namespace mivo::purchase::receipt
