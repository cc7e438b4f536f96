#pragma once

#include "articles/ArtikelSpeichern.h"

#include <QString>
#include <QStringList>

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

// What the opening decided for the form's widgets.
struct ArtikelOeffnung {
    bool offen = false;             // false: not found or copy failed (message shown)
    qint64 artnid = 0;              // the article edited (cursor "artikel", current row)
    QStringList entfernteSeiten;    // captions of the pages the kind, settings and rights remove
    QString startSeite;             // page to activate first, empty: the first
    QString caption;                // "<document> / Pos.<n>" for a bound article, else empty
    bool abbrechenGesperrt = false; // a copy: Cancel disabled for the form's life
    bool lsperre = false;           // `arz_lsperre` or read-only
};

// The article form's opening without widgets: opens the form's aliases in its session, loads,
// creates or copies the article with its defaults and take-overs (buffered: a Cancel leaves
// nothing behind) and fills the state the save needs.
ArtikelOeffnung artikelOeffnen(db::DataSession& session, const ArtikelAufruf& aufruf, ArtikelFormStand& stand);

}  // namespace mivo::articles
