#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>

namespace mivo::purchase::invoicecheck {

// One row of the check `cur_auswahl`: a purchase position open to invoice, or with the rows per
// link one share of it. Amounts are held without a width limit: a row total of millions and
// quantities of 10,000 and more are kept exactly.
struct Pruefzeile {
    bool geprueft = false;
    QString pos;  // shown: position number, with several documents "<document>/<position>"
    QString npos;  // the position number as stored, for order and messages
    db::Decimal bestellmenge, geliefert, reklamiert, berechnet;
    QString bestellnr, artikelnr, produkt, abmessungen, norm, werkstoff, einheit;
    db::Decimal gewicht;  // of the ordered quantity
    QString lieferschein;
    db::Decimal gesamtlaenge;  // metres
    db::Decimal preis, lz, sz, rabatt, rabatt2, tz, zuschlag1, zuschlag2;
    db::Decimal menge;        // invoiced now, 3 decimals
    db::Decimal gesamtpreis;  // 2 decimals
    QString rechnung, kostentraeger, kostenstelle, aufwandskonto, buchungskreis;
    db::Decimal mwst;  // rate in percent
    bool teillieferungen = false;
    qint64 ust = 0;    // the row's VAT id (`bdt_nust`), 0: the header's
    qint64 bdtid = 0;
    qint64 aubid = 0;  // the link, 0 without
    qint64 besid = 0;
    db::Decimal besRab;
    qint64 adtid = 0, aufid = 0, besAufid = 0;
};

// The incoming invoice the check builds, as its header fields show it.
struct Rechnungskopf {
    qint64 ergid = 0;  // 0 until stored
    bool gespeichert = false;  // the row exists in the tables (interim state or taken over)
    int art = 0;  // 0 invoice, 1 credit note
    qint64 adrid = 0;
    QString crgnr, cbelegnr;
    QDate ddatum, ddatum2, dbdatum, dnetto, dueber;
    qint64 nust = 0, nkonid = 0, nkosid = 0, naufid = 0, ngrpid = 0, nbesid = 0, nperid2 = 0;
    QString ckostst, ckosttr, cbukreis, cverwend1, cverwend2, cverwend3;
    db::Decimal nrgnetto2, nrab, nfracht, ndiff, nrgnetto, nmwst, nrgbrutto;
    db::Decimal nskonto1, nskonto2, nskb1, nskb2, ngutschrift;
    int nskt1 = 0, nskt2 = 0;
};

// The read-only totals below the grid (`refreshtotal`).
struct Summen {
    db::Decimal ausgewaehlt, rabatt, netto, brutto;
};

}  // namespace mivo::purchase::invoicecheck
