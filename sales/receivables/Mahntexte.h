#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <functional>
#include <map>
#include <optional>

namespace mivo::db {
class Database;
}

namespace mivo::sales::mahnung {

// What the texts give one dunning level: title, pre- and after-text, fee and default-interest rate
// (empty and 0 where the level has none).
struct Mahntext {
    QString titel, vortext, nachtext;
    db::Decimal gebuehr, zins;
};

// The base texts of kinds 4 (pre-text with title, fee and rate) and 5 (after-text) by level;
// level -1 serves letters that mix levels.
class Mahntexte {
public:
    static Mahntexte lesen(db::Database& database);
    Mahntext stufe(int stufe) const;
    void setzen(int stufe, const Mahntext& text) { texte_[stufe] = text; }

private:
    std::map<int, Mahntext> texte_;
};

// The title of a row: the text's, else "Mahnung" in a mixed letter, else "Zahlungserinnerung" at
// level 0 and "<level>.Mahnung" above.
QString titel(const QString& textTitel, bool gemischt, int stufe);

// A placeholder "<<name>>" whose name `wert` knows is replaced by its display text; an unknown
// name, and a "<<" without its ">>", stay as written. Nullopt with a German reason when a
// placeholder holds no name (a mistyped one such as "<<rest betrag>>" or "<<>>").
using Platzhalterwert = std::function<std::optional<QString>(const QString& name)>;
std::optional<QString> platzhalterFuellen(const QString& text, const Platzhalterwert& wert, QString* fehler = nullptr);

}  // namespace mivo::sales::mahnung
