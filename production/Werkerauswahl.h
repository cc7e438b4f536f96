#pragma once

#include <QDate>
#include <QString>
#include <vector>

namespace mivo::db {
class Cursor;
class Database;
class DataSession;
}  // namespace mivo::db

namespace mivo::production {

// What a tick in the worker tree writes, by the properties set.
enum class Werkermodus {
    Tagesplan,          // tagid, or arbid with dfert: the day plan's four worker slots
    Fertigungsgruppe,   // fgrid: filings in the group's planning folder
    Kapazitaetsgruppe,  // kgrid: standing members
    Woche,              // kgrid with nkw and njahr: the week's assignments, stored at once
    Anzeige,            // none of them: ticks only mark
};

// The node image for the date: absence first, else whether the person stands on a day plan.
enum class Werkerbild { Frei, Eingeplant, UrlaubHalb, UrlaubGanz, KrankHalb, KrankGanz };

struct Werkerknoten {
    qint64 person = 0;
    QString key;   // "_" and the id
    QString text;  // last name, ",", first name
    bool haken = false;
    Werkerbild bild = Werkerbild::Frei;
};

inline constexpr int kHoechstensWerker = 4;
inline const char* const kZuVieleWerker = "Sie haben mehr als 4 Werker markiert,\n nur die ersten 4 werden eingetragen";
inline const char* const kKeinPlanungsordner = "Fertigungsgruppe in Planung nicht gefunden";

// The worker tree without its window (`werkerauswahl`): which persons it lists, which are
// ticked, and what a tick writes. Works in the session of the form that shows it: the day plan
// and the group modes leave their changes in its buffers for the form's OK (a group link of
// the person excepted, which is written at once), the week mode stores each change at once.
class Werkerauswahl {
public:
    explicit Werkerauswahl(db::DataSession& session);

    qint64 arbid = 0;
    QDate dfert;
    qint64 tagid = 0;
    qint64 kgrid = 0;
    qint64 fgrid = 0;
    int nkw = 0;
    int njahr = 0;
    qint64 nadrid = 0;     // site address: only the persons of its federal state
    bool speichern = true; // false: a tick changes no record
    // The day plan's cursor in the session (opened by tagid when the form has none).
    QString tagplanAlias = QStringLiteral("tagplan");

    Werkermodus modus() const;
    // `suchwerker`: lists the tree for the date (dfert, else today).
    void auflisten();
    const std::vector<Werkerknoten>& knoten() const { return knoten_; }
    // The user ticked or unticked the node. False when the change was refused or cut short
    // (the user was told); the nodes then show what stands.
    bool ankreuzen(const QString& key, bool haken);
    // A node's text narrowed by what was typed (case folded, from the start of either name).
    static bool passt(const Werkerknoten& k, const QString& suche);

private:
    db::Database& db();
    QDate datum() const;
    std::vector<qint64> kandidaten();
    std::vector<qint64> angehakt();
    db::Cursor* tagplan();
    db::Cursor& filings(qint64 ordner);
    db::Cursor& mitglieder();
    db::Cursor& personen();
    bool personDa(qint64 person);
    bool tagesplanSetzen();
    bool gruppeSetzen(qint64 person, bool haken);
    bool kapazitaetSetzen(qint64 person, bool haken);
    bool wocheSetzen(qint64 person, bool haken);
    double kapazitaetMinuten(qint64 person, const QDate& tag);

    db::DataSession& session_;
    std::vector<Werkerknoten> knoten_;
};

}  // namespace mivo::production
