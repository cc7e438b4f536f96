#pragma once

#include "articles/KalkDienste.h"
#include "platform/db/Decimal.h"

#include <QString>
#include <optional>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::bom {

using db::Decimal;

// The price roll-up of one line: unit price P, waste W, overhead G, single price S, total T.
struct Aufrollung {
    Decimal P, W, G, S, T;
};

// How a page rolls up: the grid page to 2 decimals with waste in percent; the tree page with
// the decimals of "dreiNachkommaStueckliste" and the absolute waste where it is set.
struct AufrollArt {
    int stellen = 2;              // decimals of P, W and G
    bool absoluterVerschnitt = false;  // W = stu_nverabs × stu_nek when stu_nverabs is not 0
    static AufrollArt gitter() { return {}; }
    static AufrollArt baum();     // from the feature switch and the global setting
};

// W = r(P × w / 100) (or r(verabs × nek)), G = r((P + W)(f − 1)), S = r2(P + W + G), T = r2(S × q).
// The one computation of a line's value: the grid's price column shows S of it as well.
Aufrollung aufrollen(const Decimal& P, const Decimal& w, const Decimal& f, const Decimal& q, const AufrollArt& art = {},
                     const Decimal& verabs = {}, const Decimal& nek = {});

// The buffers of the bill-of-material page: the owner row and the lines.
struct Seitenpuffer {
    QString artikel = QStringLiteral("artikel");
    QString stueckliste = QStringLiteral("stueckliste");
};

struct ZeilenAufrollung {
    Aufrollung werte;          // all 0 without a current line
    bool lkalkkunde = false;
    bool preisGeaendert = false;  // the unit price moved: the line grid is due for a refresh
};

// The roll-up of the page's current line (`lchanged`): `mat_kalkulieren` over that line with
// the owner's dimensions and parameters, then the five values. Positions the line buffer on
// the line again. Without a current line every value is 0 and nothing is recalculated.
ZeilenAufrollung zeileAufrollen(db::DataSession& session, qint64 owner, const Seitenpuffer& puffer = {},
                                const AufrollArt& art = {});

// The owner's dimensions and parameters as its buffered row holds them.
KalkMasse eignerMasse(db::DataSession& session, const QString& artikelAlias, qint64 owner);

// "EK-Preise aktualisieren": after the question, every line of the owner in the line buffer
// (sub-lines included) takes its component's master price with surcharge when it differs, and
// every line is recalculated. Tells how many prices moved and stamps `art_dpdatum1` in the
// owner's buffer when any did. Nullopt when the user said No (nothing changed); else the count.
// Free-text lines keep their price. Commits nothing: the page's commit or the form's OK does.
std::optional<int> ekPreiseAktualisieren(db::DataSession& session, qint64 owner, const Seitenpuffer& puffer = {});

// `preise2`: the saved `stu_nek`, `stu_ngew` (unless the current line's weight is manual),
// `stu_neinid` and `stu_neinid2` of line `stuid` into the page's current line, and the
// component's file names into the owner's `art_cdatei`. Clears `lpreisaktualisieren`.
void preise2(db::DataSession& session, qint64 stuid, bool& lpreisaktualisieren, const Seitenpuffer& puffer = {});

}  // namespace mivo::articles::bom
