#pragma once

#include "production/calc/Gesamtkalkulation.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::production::calc {

inline constexpr const char* kZuschlagZuHoch = "Zuschlag muss unter 100 % liegen";

// A position of the document with its calculation article (`curart`), in stored order.
struct Kalkposition {
    qint64 adtid = 0, artid = 0;
    QString pos, poslv;
    Decimal menge;
};

// A row of the material grid: a group (grouped view), a line (detail view) or, with
// `artohnestukalk`, a position. `zuschlagalt` is the surcharge % as it was read.
struct Materialrasterzeile {
    Materialzeile werte;
    Decimal zuschlagalt;
    bool position = false;
};

// A row of the wage grid: the wage group and rate with their summed times (minutes, or hours
// with `minstd` "2") and wages; `satzalt` is the rate as it was read.
struct Lohnrasterzeile {
    QString gruppe;
    Decimal te, tr, satz, lohn, satzalt;
};

// The sums of the material grid's columns ("Summen").
struct Rastersummen {
    Decimal ekpreis, vkpreis, gewicht, beschichtung, lohnkosten, gewpreis;
};

// The working state of the form `kalkgesamt` without its window: the document, its calculation
// articles, their recalculated lines buffered in the session, the edited surcharge row and the
// figures of the last recalculation. The document row, the surcharge rows and the lines stay in
// the session's buffers until the caller saves the session.
class KalkGesamt {
public:
    static constexpr const char* kAuftrag = "auftrag";
    static constexpr const char* kZuschlaege = "kalkpara";

    explicit KalkGesamt(db::DataSession& session);

    // Reads the document, its positions with calculation articles and their lines, and selects
    // (or creates, buffered) the surcharge row of the first calculation article. False after
    // "Auftrag nicht gefunden".
    bool oeffnen(qint64 auftrag);

    // `kalkrefresh`: recalculates the lines from each article's dimensions, then material,
    // freight, the grid of the view, its sums, the wages and the surcharge chain.
    void neuRechnen(bool details);
    // The surcharge chain on the current "Herstellkosten" (after a percentage or kind changed).
    void ketteRechnen();

    // The edited surcharge row, none without a calculation article.
    db::Cursor* zuschlagszeile();
    std::array<Zuschlag, 6> zuschlaege() const;
    // The first surcharge (1..6) "im Hundert" at 100 % or more, which has no price.
    std::optional<int> ungueltigerZuschlag() const;

    // "Zuschlag %" left: every grid row whose % differs from the one read changes its group's
    // lines (the buffered recalculation is committed first, as the change is). Returns the lines
    // changed; the caller recalculates when any did.
    int faktorenAnwenden();
    // The rate column left: the same for the target times at the old rates.
    int saetzeAnwenden();

    // "Übernehmen": the fixed-price flag and the calculated sales price into the buffered
    // document row.
    void uebernehmen();
    // OK's own step: the edited surcharge row's values into the row of every calculation
    // article (a missing row created), buffered.
    void zuschlaegeVerteilen();

    // Every wage line of the calculation articles, per set time in minutes (for the print).
    std::vector<Lohnrasterzeile> druckLohnzeilen();

    qint64 auftrag() const { return auftrag_; }
    db::Cursor& auftragszeile();
    const std::vector<Kalkposition>& positionen() const { return positionen_; }
    const Materialsummen& material() const { return material_; }
    std::vector<Materialrasterzeile> materialraster;
    std::vector<Lohnrasterzeile> lohnraster;
    Rastersummen summen;
    Decimal summeLohn, summeStunden, herstellkosten;
    Zuschlagkette kette;
    bool details = false;
    bool stunden = false;           // `minstd` "2"
    bool preisSichtbar = false;     // the article read last is manufactured
    bool preisGesperrt = false;     // and its sales price comes from a formula
    Decimal summeMaterial() const;  // sales prices + coatings + freight

private:
    Zeilenpuffer puffer() const;
    void linienNeuRechnen();
    void lohnRechnen();
    void zeilenSpeichern();

    db::DataSession& session_;
    qint64 auftrag_ = 0;
    std::vector<Kalkposition> positionen_;
    std::vector<QString> linienAliase_;
    Materialsummen material_;
    int zuschlagsZeile_ = -1;
    bool matGemeldet_ = false, zeitGemeldet_ = false;
};

}  // namespace mivo::production::calc
