#pragma once

#include <QString>
#include <QStringList>
#include <set>
#include <tuple>
#include <vector>

namespace mivo::db {
class Database;
}

// The denied rights of one key (`berechtigungen`) as the rights page edits them: a working copy
// read on opening, changed by ticks, "Hinzufügen" and "Entfernen", written back on OK in one
// transaction, for the key alone or passed on to every descendant folder.
namespace mivo::masters::properties {

inline constexpr qint64 kJeder = -1;  // the group id of "Jeder"

struct Inhaber {
    enum Art { Benutzer = 1, Gruppe = 2 } art = Gruppe;
    qint64 id = kJeder;
    QString name;
    bool operator==(const Inhaber& o) const { return art == o.art && id == o.id; }
};

// One denial (or right-0 grant) of the working copy.
struct RechtZeile {
    qint64 user = 0;
    qint64 gruppe = 0;
    int recht = 0;
    auto tie() const { return std::tie(user, gruppe, recht); }
    bool operator<(const RechtZeile& o) const { return tie() < o.tie(); }
    bool operator==(const RechtZeile& o) const { return tie() == o.tie(); }
};
using Rechtesatz = std::set<RechtZeile>;

// The live rows of a key as a set (duplicates fold into one).
Rechtesatz rechteLesen(db::Database& db, const QString& key);
// The keys of every folder below `key` (children first level by level), without `key`.
QStringList nachkommen(db::Database& db, const QString& key);

struct RechteSpeichern {
    bool ok = true;
    QString konflikt;  // German: the rows another user changed since the page read them
    QString fehler;    // German: the write failed; nothing was written
};

class Rechteseite {
public:
    Rechteseite(db::Database& db, const QString& key);

    const QString& key() const { return key_; }
    // Users by name, then groups by name, then "Jeder", always last.
    std::vector<Inhaber> inhaber() const;
    // Whether the holder has the right on the key by the working copy (not the rights check).
    bool zugelassen(const Inhaber& h, int recht) const;
    void setzen(const Inhaber& h, int recht, bool zulassen);
    // A new holder with every right (right 0); "Jeder" and a holder already listed add nothing.
    void hinzufuegen(const Inhaber& h);
    // Every row of the holder; "Jeder" stays listed without denials.
    void entfernen(const Inhaber& h);
    bool geaendert() const { return geaendert_; }
    const Rechtesatz& arbeitskopie() const { return kopie_; }

    // Rewrites the key's rows from the working copy and, with `vererben`, the rows of every
    // descendant folder, in one transaction through the commit pipeline. Rows another user
    // changed since the page read them are named in `konflikt` and nothing is written unless
    // `ueberschreiben`. After a successful save the page's reading is the saved state.
    RechteSpeichern speichern(bool vererben, bool ueberschreiben = false, int user = 0);

private:
    QString name(const RechtZeile& z, Inhaber::Art art) const;

    db::Database& db_;
    QString key_;
    Rechtesatz gelesen_;
    Rechtesatz kopie_;
    bool geaendert_ = false;
};

// Writes `rows` as the rows of each key (one transaction of the caller's): rows not in the set
// are marked deleted, missing ones recalled from deleted rows or appended.
void rechteSchreiben(db::Database& db, const QStringList& keys, const Rechtesatz& rows, int user);

}  // namespace mivo::masters::properties
