#pragma once

#include "platform/db/Database.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace mivo::db {
class DataSession;
class Row;
}

// The postal block (the lines of a letter window) and the letter salutation of an address.
namespace mivo::masters {

// The three global settings of the block, each "1" or not (default "0").
struct PostanschriftEinstellungen {
    bool anrede = false;          // "anrede": a main address's block begins with its salutation
    bool leerzeile = false;       // "leerzeile": an empty line between street and city
    bool laenderkuerzel = false;  // "Anschrift mit Länderkürzel": code before postcode and city
    static PostanschriftEinstellungen ausGlobalenEinstellungen();
};

// The fields of an address the block is built from.
struct PostanschriftAdresse {
    qint64 nid = 0;
    qint64 nadrid = 0;  // 0 for a main address
    QString canrede, cakgr, ctitel, cvname, cname, czus1;
    QString cstrasse, cplz, cort, cpostf, cpplz, cland, clandlang;
};

// Name lines 1 to 3 of a contact's main address.
struct HauptadressNamen {
    QString cvname, cname, czus1;
};

// One salutation of the master anrede.
struct Anrede {
    qint64 nid = 0;
    QString cbez;
    QString cfloskel;  // "%" stands for title and last name and marks a person
};

// The country names of the shipped table "laender.dbf" by their trimmed code (lan_lkz).
class Laendertabelle {
public:
    // The table of the file, read once per file and change time; null when the file is
    // missing or not a table.
    static std::shared_ptr<const Laendertabelle> aus(const QString& path);
    // The shipped file of the program folder.
    static std::shared_ptr<const Laendertabelle> ausgeliefert();
    // Empty when the code is not in the table.
    QString land(const QString& code) const { return names_.value(code); }

private:
    QHash<QString, QString> names_;
};

struct PostanschriftErgebnis {
    QString anschrift;  // each line ended by a carriage return alone
    QString anrede;     // letter salutation
};

// The salutation of an address: the one whose trimmed name equals the trimmed adr_canrede,
// else "Firma" for a main address and "Herrn" for a contact; null when none of them exists.
const Anrede* anredeFuer(const std::vector<Anrede>& anreden, const QString& canrede, bool ansprechpartner);

// Builds block and salutation from the fields. `haupt` is the contact's main address (null
// for a main address or when it is gone), `anrede` the salutation found (null: none), and
// `laender` the country table (null: no file).
PostanschriftErgebnis postanschriftBauen(const PostanschriftAdresse& adresse, const HauptadressNamen* haupt,
                                         const Anrede* anrede, const Laendertabelle* laender,
                                         const PostanschriftEinstellungen& einstellungen);

// The live salutations of the database, by id.
std::vector<Anrede> anredenLesen(db::Database& db);

// The block of many stored addresses with one set of salutations, countries and settings.
class Postanschriften {
public:
    Postanschriften(std::vector<Anrede> anreden, std::shared_ptr<const Laendertabelle> laender,
                    PostanschriftEinstellungen einstellungen);
    PostanschriftErgebnis bauen(const PostanschriftAdresse& adresse, const HauptadressNamen* haupt) const;

private:
    std::vector<Anrede> anreden_;
    std::shared_ptr<const Laendertabelle> laender_;
    PostanschriftEinstellungen einstellungen_;
};

// SQL of the fields the block reads, of the address and of its live main address, under the
// names leseAdresse() reads them by; the caller adds its WHERE and ORDER BY.
QString postanschriftSelect(const db::Database& db);
// One row of that SELECT (the query at its row): the address, and its main address when it has one.
void leseAdresse(const db::Row& row, PostanschriftAdresse& adresse, std::optional<HauptadressNamen>& haupt);

// postanschrift(canschrift, canrede[, nliefadr]): without nliefadr (0) the address is the
// current row of the session's cursor "adresse" as the session sees it, unsaved edits
// included; with it, the stored address of that id. An id that finds no row gives an empty
// block and the letter phrase of "Firma". The session's cursor "anrede" is opened when it is
// not and left on the salutation used; the salutations are read as the session sees them.
void postanschrift(db::DataSession& session, QString& canschrift, QString& canrede, qint64 nliefadr = 0);

}  // namespace mivo::masters
