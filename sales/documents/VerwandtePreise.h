#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QtGlobal>

#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::sales {
class VerwandteSperren;
}

namespace mivo::sales {

// A live position in an order, delivery note or coating delivery note (kinds 11, 14, 114)
// related to a position `quelle`: named by it as its order or delivery-note source
// (`adt_nadtid2`, `adt_nadtid3`), or naming it in `adt_nadtid2`, `3`, `3a` or `4`.
struct VerwandtePosition {
    qint64 id = 0;
    qint64 beleg = 0;
    int art = 0;                  // its document's kind
    QString belegNr, npos;        // for messages
    bool fixpreis = false;        // adt_lfixpreis
    bool belegFestpreis = false;  // auf_lfestpreis of its document
    bool belegGeschlossen = false;  // its document is locked (either lock), done or invoiced
    qint64 quelle = 0;
    // The source's unit price, discount, surcharge, base price and transport share, by field,
    // as stored (decimal texts).
    QVariantMap preise;

    QString bezeichnung() const;         // "<document no> Pos. <number>"
    QString geschlossenVermerk() const;  // its name with the reason it is left alone: closed document
    QString belegtVermerk() const;       // the same: open at another workstation
};

// After a save: one notice naming the related positions left as they were; none, no notice.
void verwandteNichtAngepasstMelden(const QStringList& vermerke);

// The related positions of the document's positions (`naufid`), or of the one position
// `adtid` when it is not 0. Each related position once, for the first source by id.
std::vector<VerwandtePosition> verwandtePositionen(db::DataSession& session, qint64 naufid, qint64 adtid = 0);

// `RefreshPrice`: carries unit price, discount, surcharge, base price and transport share of
// the document's positions to their related positions. Fixed-price positions keep their prices;
// positions of locked, done or invoiced documents, and with `sperren` those not free there, are
// left alone and, with `uebersprungen`, named there; the changed documents' totals are
// recomputed. Writes through the session's pipeline, inside the caller's transaction. Returns the
// number of positions changed.
int RefreshPrice(db::DataSession& session, qint64 naufid, QStringList* uebersprungen = nullptr,
                 const VerwandteSperren* sperren = nullptr);

}  // namespace mivo::sales
