#pragma once

#include "sales/postcosting/Nachkalkergebnis.h"
#include "sales/postcosting/Nachkalkzahlen.h"
#include "sales/postcosting/Positionsliste.h"
#include "sales/postcosting/Zeitansichten.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}

namespace mivo::sales::postcosting {

inline constexpr const char* kCurplanungx = "curplanungx";
inline constexpr const char* kCurposkalk = "curposkalk";

// The post-costing page without widgets, for a whole document or one of its positions: it asks
// the post-costing routine, works the figures out, builds the grid's view and writes the
// margin figures into the host's buffered document row (the host's save makes them permanent).
// It works in the host's session: the document is the current row of "auftrag", the positions
// are the rows of "auftragdetail".
class Nachkalkulation {
public:
    explicit Nachkalkulation(db::DataSession& session);

    // `naufid`: builds the position list (`curposkalk`) and chooses its first row, "*Alle*".
    void setNaufid(qint64 naufid);
    qint64 naufid() const { return naufid_; }
    // The one position shown for good (the sales position form).
    void setNposid(qint64 nposid) { nposid_ = nposid; }
    const std::optional<qint64>& nposid() const { return nposid_; }

    const std::vector<Listenposition>& positionen() const { return positionen_; }
    bool hatPositionsliste() const { return listeGebaut_; }
    int gewaehlt() const { return gewaehlt_; }
    void waehlen(int zeile);

    // The choices local to the page.
    int quelle = 1;  // 1 "Fibu", 2 "mivo": never the accounting import file
    Ansicht ansicht = Ansicht::Detail;
    bool minuten = false;
    QString suchtext;

    // The family figures the host sets once (a position form leaves `rechnungen` empty).
    std::optional<Decimal> rechnungen, offlief;
    Decimal gutschriften, sumRg;

    // The position shown: `nposid` when set, else the chosen row's id; 0 for the whole document.
    qint64 npos() const;

    // `nk_aktualisieren`: recomputes every figure and the view, for the whole time or the period.
    // False when the routine is missing or failed: then nothing is stored and the figures of the
    // last computation stay.
    bool aktualisieren(const QDate& dvon = {}, const QDate& dbis = {});

    const Zahlen& zahlen() const { return zahlen_; }
    const NachkalkErgebnis& ergebnis() const { return ergebnis_; }
    const Tabelle& tabelle() const { return tabelle_; }
    // The date the search text read as (the host's `dsuch`).
    const QDate& dsuch() const { return dsuch_; }
    // Why the last computation showed nothing; empty after a good one.
    const QString& meldung() const { return meldung_; }
    // Whether the last computation wrote the margin figures into the document row.
    bool gespeichert() const { return gespeichert_; }

    db::DataSession& session() const { return session_; }
    db::Cursor* beleg() const;
    db::Cursor* position() const;  // on the position shown, when it is open in the session

private:
    db::DataSession& session_;
    qint64 naufid_ = 0;
    std::optional<qint64> nposid_;
    std::vector<Listenposition> positionen_;
    bool listeGebaut_ = false;
    int gewaehlt_ = 0;
    bool hatZeitzeilen_ = false;
    Zahlen zahlen_;
    NachkalkErgebnis ergebnis_;
    Tabelle tabelle_;
    QDate dsuch_;
    QString meldung_;
    bool gespeichert_ = false;
};

}  // namespace mivo::sales::postcosting
