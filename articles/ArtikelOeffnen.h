#pragma once

#include "articles/ArtikelSpeichern.h"

#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles {

// How the article form was called:
// artikel(nid, nkat, nsubtype, nadrid, nadtid, ncopy, nstuid, npage, cbez, nbdtid, nadtid2, nGK).
struct ArtikelAufruf {
    qint64 nid = 0;
    qint64 nkat = 0;
    int nsubtype = 0;
    qint64 nadrid = 0;
    qint64 nadtid = 0;
    qint64 ncopy = 0;
    qint64 nstuid = 0;
    int npage = 0;
    QString cbez;
    qint64 nbdtid = 0;
    qint64 nadtid2 = 0;
    double nGK = 0;
};

// Settings and rights the opening reads (global settings unless marked), each with its default.
struct ArtikelOeffnenEinstellungen {
    bool lohnkostenUebernehmen = false;        // "Lohnkosten übernehmen" = "1"
    bool neueNummer = false;                   // "NeueNummer" = "1": propose a number at opening
    bool positionstextAus = false;             // "pos_anzeigen" = "1": the bound position's texts stay out
    bool materialWieProdukt = false;           // "aufteilung_artikel" = "1"
    bool keineStuecklisteBeiMaterial = false;  // "stckl_artikel" = "1"
    bool rohmaterialFakturieren = false;       // "rohmaterial" = "1"
    bool stueckBaum = false;                   // "Stueck_baum" not "0": bill of material as tree
    bool fibu3 = false;                        // "Fibu" = "3"
    int artpage = 1;                           // workstation setting "artpage"
    bool staffelpreiseKalkulation = false;     // feature switch "Änderungen Staffelpreise vom 27.05.2015"
    bool darfNichtPreis = false;               // the user's price rights
    bool darfNichtEkPreis = false;
    std::optional<bool> lagerRecht;            // right 44 on the folder key; unset: asked at opening
    static ArtikelOeffnenEinstellungen lesen();
};

// What the opening decided for the form's widgets, and the form's properties at opening.
struct ArtikelOeffnung {
    bool offen = false;             // false: not found or copy failed (message shown)
    qint64 artnid = 0;              // the article edited (cursor "artikel", current row)
    QStringList entfernteSeiten;    // captions of the pages the kind, settings and rights remove
    QString startSeite;             // page to activate first, empty: the first
    QString caption;                // "<document> / Pos.<n>" for a bound article, else empty
    bool abbrechenGesperrt = false; // a copy: Cancel disabled for the form's life
    bool lsperre = false;           // `arz_lsperre` or read-only

    int npage = 0;                  // page of the main frame by display order, 0: as above
    int innenSeite = 1;             // inner page of the description page by display order
    bool lagerSeitenAktiv = false;  // inner pages "Lagerbestände" and "Lagerbuchungen" enabled
    bool lreadonly = false;
    int subtype = 0;                // the kind the form was opened for
    int ntype = 0;                  // folder type code of the kind
    qint64 nkat = 0;
    qint64 akt_nkategorie = 0;
    qint64 nadtid = 0, nadrid = 0, naufid = 0, nartid2 = 0;
    int nauftyp = 0;
    Decimal nmenge = Decimal(1);
    double ngk = 0;
    bool luebernehmen = false;
    bool lpreis = true, lparam = true, labmess = true;
    Decimal oldek;
    int akt_ntyp = 0;
    bool stueckBaum = false;        // kind 4: the tree form of the bill of material
    QString ersatzFuer;             // short text of the first article this one replaces
    QString positionsText;          // kind 4 bound: the position text above the page frame
    QVector<qint64> stuecklisteVorher;  // kind 4: the components at opening (`curstkl_vorher`)
};

// The article form's opening without widgets: opens the form's aliases in its session, loads,
// creates or copies the article with its defaults and take-overs and fills the state the save
// needs. A new article's folder filing, supplier price row and extension row stay in the
// session's buffers ("katzuordnung", "artlief", "artzusatz"), so that the save writes them and
// a Cancel leaves nothing behind. The record lock is the form's (its standard Init).
ArtikelOeffnung artikelOeffnen(db::DataSession& session, const ArtikelAufruf& aufruf, ArtikelFormStand& stand,
                               const ArtikelOeffnenEinstellungen& einstellungen = ArtikelOeffnenEinstellungen::lesen());

}  // namespace mivo::articles
