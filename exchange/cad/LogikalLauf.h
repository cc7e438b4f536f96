#pragma once
// One run of the position import; its sections and the profile additions (cut data,
// sub-profiles, coatings) share the units, cost types and the running line number.

#include "exchange/cad/LogikalImport.h"

#include <QHash>
#include <QVariantMap>

#include <cmath>
#include <optional>

namespace mivo::db {
class Database;
class DataSession;
}

namespace mivo::exchange::cad {

class LogikalLauf {
public:
    LogikalLauf(db::DataSession& s, qint64 nartid, const LogikalArtikeldaten& daten, const LogikalFortschritt& fortschritt);

    void vorbereiten();  // units, cost types, work step, folders
    void profile(const std::vector<LogikalProfil>& profile);
    void teile(const std::vector<LogikalTeilzeile>& teile, bool beschlag);
    void glaeser(const std::vector<LogikalGlas>& glaeser);
    void kalkulation(qint64 nid, const LogikalPosition& p);

    std::vector<qint64> neueArtikel;

private:
    struct Artikel {
        qint64 id = 0;
        bool neu = false;
        double ek = 0;  // `art_nek` after the article data
    };
    // Finds the article whose field equals the text exactly (trailing blanks ignored).
    std::optional<qint64> suchen(const char* feld, const QString& text);
    // Finds or makes the article, writes `werte` and the article data of the number.
    Artikel artikel(const char* suchfeld, const QString& schluessel, QVariantMap werte, const QString* datennummer, bool profil,
                    qint64 kostenart);
    void ablegen(const Artikel& a, std::optional<qint64> ordner);
    // `stksuchen`: adds the quantity to the article's line of that length; false when none.
    bool stksuchen(qint64 artikel, double menge, double laenge);
    qint64 zeile(QVariantMap werte, bool merken);  // a line of the calculation article
    QVariantMap grundzeile(qint64 uartid, double menge, qint64 einheit, qint64 einheit2, qint64 kostenart) const;
    void melden(int index, int anzahl, const char* was);

    // Profile additions.
    void setzusatz(const LogikalProfil* p, qint64 stuid, int schale);
    int subprofile(const LogikalProfil& p, qint64 profilartikel, int n, qint64 profilzeile);
    void beschichtung(const LogikalProfil& p, int n, qint64 profilzeile, int k);
    void beschichtungszeile(const QString& pos, qint64 zu, const QString& farbe, const QString& zusatz, std::optional<int> sort,
                            std::optional<int> stufe);

    db::DataSession& s_;
    db::Database& db_;
    qint64 nartid_;
    const LogikalArtikeldaten& daten_;
    const LogikalFortschritt& fortschritt_;
    qint64 stk_ = 0, m_ = 0;
    qint64 grpProfile_ = 0, grpZubehoer_ = 0, grpGlas_ = 0, grpBeschlag_ = 0, grpDichtungen_ = 0, grpFremd_ = 0;
    qint64 fertigung_ = 0;
    std::optional<qint64> ordnerProfile_, ordnerBeschlag_, ordnerZubehoer_, ordnerGlas_;
    int n_ = 0;
    // The calculation article's lines of this run (its former ones are gone) by article and length.
    QHash<QPair<qint64, qint64>, qint64> zeilen_;
    QHash<QString, qint64> gefunden_;  // article look-ups of this run
};

QString logikalPos(int n);  // "001"
// Lengths compare to the tenth of a micrometre: 1.2345 m read twice must meet.
inline qint64 logikalLaenge(double laenge) { return std::llround(laenge * 10000.0); }

}  // namespace mivo::exchange::cad
