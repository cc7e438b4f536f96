#pragma once

#include <QDate>
#include <QString>

#include <memory>
#include <vector>

namespace mivo::db {
class Cursor;
class DataSession;
}  // namespace mivo::db

namespace mivo::production::dayplan {

inline const char* const kInternerFehler = "interner Fehler";
inline const char* const kKeineStunden = "Bitte geben Sie die Gesamtzeit in Stunden als Zahl ein.";

// The form `tagplan2` without its window: a worker on an order for a day with a total time,
// and the worker's shift row of that day (`schicht`), both buffered in the form's session as
// `tagplan` and `schicht`. OK writes the day plan, its week-plan link, the shift row (kept only
// when it changes the worker's model) and the order's date and flag in one transaction.
class Tagplan2form {
public:
    static std::unique_ptr<Tagplan2form> oeffnen(db::DataSession& session, qint64 nid, qint64 naufid, const QString& filter,
                                                 const QDate& heute);

    db::Cursor& tagplan() const;
    db::Cursor& schicht() const;
    qint64 id() const;
    QDate datum() const;
    qint64 werker() const;

    qint64 aufid = 0;
    QString projekt, beschreibung;
    QDate lieferdatum;
    bool fix = false;
    qint64 eigenesModell = 0;  // the worker's own model `per_nazeid`
    double bisherEingeplant = 0, fuerDiesenWerker = 0, geplantHeute = 0;
    double restzeit() const;

    // The hours box: `tag_nsoll` = hours × 60; false (nothing changed) for no number.
    bool stundenEingeben(const QString& text);
    // "Schicht:": the worker's model for that day.
    void schichtWaehlen(qint64 modell);
    qint64 schichtModell() const;
    bool sichern();
    bool ok();

private:
    explicit Tagplan2form(db::DataSession& session) : session_(session) {}
    void bisherLesen();
    bool speichern(bool abschliessen);

    db::DataSession& session_;
    QDate altesLieferdatum_;
    bool altesFix_ = false;
};

// `montschicht`: for each worker without a day plan of no order on the date an assembly/shift
// row, in one transaction. Returns the workers counted; -1 with none given (the user was told,
// nothing written).
int montschichtEinplanen(db::DataSession& session, const QDate& tag, const std::vector<qint64>& werker, bool montage, bool schichtdienst);

}  // namespace mivo::production::dayplan
