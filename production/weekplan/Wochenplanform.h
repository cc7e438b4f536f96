#pragma once

#include "production/weekplan/Planzeilen.h"
#include "production/weekplan/Wochen.h"

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::production::weekplan {

// The position as the planning row's form shows and edits it.
struct PlanPosition {
    Positionswerte werte;
    QString npos, mpos, mbem, ckonr, auftragsnummer;
    QDate dldate, dldate2, dfert;
    bool dfertVomAuftrag = false;  // the position has no date of its own: the order's is shown
    bool lfix = false, lfrei = false;
    qint64 nbearb = 0;
};

// The position's totals in the row's production group ("Gesamt").
struct Gesamtstand {
    double ist = 0;
    int proz2 = 0;
    double wert2 = 0;
};

// A node of the production-group tree ("Planungsstand").
struct Gruppenknoten {
    qint64 fgrid = 0;
    QString schluessel;  // the id right-aligned in 7 places, then "_"
    QString text;
    bool angehakt = false;
};

// The form `planung` without its window: one planning row of one position in the form's own
// session. The row is written at OK in one transaction with the position; the tree actions and
// the carry-over store at once, each in one transaction.
class Wochenplanform {
public:
    struct Aufruf {
        qint64 plaid = 0;
        qint64 adtid = 0;
        QString filter;  // the main list's folder filter, `pla_nkw=12 and pla_njahr=2015 and ...`
        qint64 werk = 0;
    };
    // Opens the row, or shows why not and gives nothing.
    static std::unique_ptr<Wochenplanform> oeffnen(db::DataSession& session, const Aufruf& aufruf);

    Planzeile zeile;
    PlanPosition position;
    Gesamtstand gesamt;
    std::vector<Gruppenknoten> baum;
    int oeffnungsWoche = 0;
    int oeffnungsJahr = 0;

    // Shares and values from the quantities ("Each time the form refreshes"), and the totals.
    void auffrischen();
    // Typed values; false (nothing changed) for a text that is no number.
    bool mengeEingeben(const QString& text);
    bool anteilEingeben(const QString& text);
    bool istEingeben(const QString& text);
    bool istAnteilEingeben(const QString& text);
    // The typed week; refused outside 0 to 53. The year follows the week.
    bool wocheEingeben(const QString& text, const QDate& heute);
    Monatsteilung teilung() const { return monatsteilung(zeile.kw, zeile.jahr); }
    // "erledigt" / "Rest wurde neu eingeplant" while the row is closed, else empty.
    QString statuszeile() const;

    // Stores the row as it stands (before "Auftrag" and "Position" open their forms).
    void zeileSichern();
    // Ticking or unticking a group of the tree.
    void gruppeSchalten(qint64 fgrid, bool an);

    enum class Ende { Offen, Geschlossen };
    // OK; with `baumNeu` true when the folder tree is to be rebuilt ("Optimierung Toblin").
    Ende ok(bool* baumNeu = nullptr);

private:
    explicit Wochenplanform(db::DataSession& session) : session_(session) {}
    void gesamtLesen();
    void anteileRechnen(Planzeile& z) const;
    void baumFuellen(bool mitWochen);
    void zeileUndPositionSpeichern(bool tagplaeneVerschieben);
    void uebertragen();
    void abschliessen();

    db::DataSession& session_;
    Planzeile gespeichert_;
    bool warGespeichert_ = false;
    qint64 werk_ = 0;  // 0: the groups of every plant
};

// The folder filter's defaults: every piece "field=number" (cut at " and "); nothing when any
// piece is another term.
struct Ordnervorgaben {
    int kw = -1, jahr = -1;
    qint64 fgrid = -1;
};
Ordnervorgaben ordnervorgaben(const QString& filter);

}  // namespace mivo::production::weekplan
