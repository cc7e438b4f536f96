#pragma once

#include "articles/KalkDaten.h"
#include "articles/MaterialForm.h"
#include "platform/db/Decimal.h"
#include "platform/expr/Scope.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::articles {

// Everything one line gives the calculator; nothing is kept from an earlier call.
struct MengeEingabe {
    qint64 nartid = 0;  // 0 = no article
    db::Decimal nbreit, nhoch, ntief, ndick, ndu, ndu2;  // mm
    qint64 nform = 0;   // material form, 0 = none
    db::Decimal ngew;   // the weight of one quantity unit as known
    qint64 neinid = 0;  // price unit
    qint64 neinid2 = 0; // quantity unit
    bool larteinheit = false;  // true: the units above, false: the article's
    bool lman = false;         // the weight was entered by hand
};

struct MengeErgebnis {
    db::Decimal nmenge;  // price units in one quantity unit
    db::Decimal ngew;    // weight of one quantity unit, kg
    qint64 neinid = 0, neinid2 = 0;
    QString mengeneinheit, preiseinheit;
    db::Decimal nek, nvk;   // the article's prices (0 without article)
    QStringList statustexte;  // in the order they arose; each was shown in the status line
    QString formelfehler;     // the material form's formula failed; the quantity before it stands
};

// The quantity calculator of a form or a posting. It holds the units (read once) and, for
// speed, the compiled formulas' scopes; every call takes all its inputs.
class Kalkulation {
public:
    // Articles are read from the session's database; the units once, now.
    Kalkulation(db::DataSession& session, const MaterialFormKatalog& formen = materialformen());
    // Without a database: units given, articles passed to berechnen() (tests, benchmarks).
    Kalkulation(Mengeneinheiten einheiten, const MaterialFormKatalog& formen);
    ~Kalkulation();
    Kalkulation(const Kalkulation&) = delete;
    Kalkulation& operator=(const Kalkulation&) = delete;

    // Reads the article of the line (an unknown id counts as none of weight kind 0) and computes.
    MengeErgebnis menge_berechnen(const MengeEingabe& eingabe);
    // The same with the article already read (null: no article, or not found when the line names one).
    MengeErgebnis berechnen(const MengeEingabe& eingabe, const KalkArtikel* artikel);

private:
    const expr::Scope& formelScope(expr::Scope* artikelFelder);
    std::optional<KalkArtikel> artikelLesen(qint64 nid);

    db::DataSession* session_ = nullptr;
    Mengeneinheiten einheiten_;
    const MaterialFormKatalog& formen_;
    db::Cursor* artikel_ = nullptr;
    std::unique_ptr<expr::Scope> artikelScope_;
    expr::Variables masse_;
    int hHoch_ = 0, hBreit_ = 0, hTief_ = 0, hDu_ = 0, hDu2_ = 0, hDick_ = 0, hMenge_ = 0;
    std::optional<expr::ScopeChain> chain_;
    expr::Scope* chainFelder_ = nullptr;
};

}  // namespace mivo::articles
