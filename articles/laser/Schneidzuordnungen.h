#pragma once

#include "platform/db/Decimal.h"

#include <QString>

#include <optional>
#include <vector>

namespace mivo::db {
class DataSession;
}

namespace mivo::articles::laser {

using db::Decimal;

// One link of the article to a cutting-parameter row, with the row's name, machine and rate
// (empty while no row is chosen or when it no longer exists).
struct Schneidzuordnung {
    qint64 ascNid = 0, ma2Nid = 0;
    QString schneidparameter, maschine;
    Decimal stundensatz;
};

// The committed values of one cutting-parameter row, as the page shows them read-only.
struct Schneidparameter {
    qint64 nid = 0, nmasid = 0;
    QString cbez, maschine;
    Decimal stdsatz, geschw1, geschw2, anstech, anpuls, duese, druck;
};

// The article's links to cutting parameters in the session's buffer `artschneid`; added and
// deleted links stay there until the article form saves.
class Schneidzuordnungen {
public:
    Schneidzuordnungen(db::DataSession& session, qint64 artnid);

    // Rebuilds the list; the current line stays, else the first link without parameters, else the first.
    const std::vector<Schneidzuordnung>& neuaufbau();
    const std::vector<Schneidzuordnung>& zeilen() const { return zeilen_; }
    int aktuell() const { return aktuell_; }
    void setAktuell(int zeile);
    // A link without cutting parameters; it becomes current unless an earlier one has none.
    void hinzufuegen();
    // Asks "Wirklich löschen?"; true when a link was deleted.
    bool loeschen();
    // The cutting parameters of the current link.
    void waehlen(qint64 ma2nid);
    std::optional<Schneidparameter> werte() const;

private:
    db::DataSession& session_;
    qint64 artnid_;
    std::vector<Schneidzuordnung> zeilen_;
    int aktuell_ = -1;
};

}  // namespace mivo::articles::laser
