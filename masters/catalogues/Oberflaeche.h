#pragma once

#include <QString>

namespace mivo::db {
class Database;
}

namespace mivo::masters::catalogues {

inline const QString kOberflaecheNichtAnpassen = QStringLiteral("Diese Oberfläche sollte nicht angepasst werden.");
inline const QString kKeineGenauEinmal =
    QStringLiteral("Die Oberfläche 'keine' muss für den korrekten Stücklistenimport genau 1x vorhanden sein.");
inline const QString kUmbenennenWarnung = QStringLiteral(
    "Das umbenennen von Oberflächen kann dazu führen, das Stücklistenimporte ihre Artikel nicht mehr zuordnen können");

// The opening warning: names beginning with "keine" or "ohne", case as written.
bool oberflaecheOeffnenWarnen(const QString& name);

// The live surfaces named "keine" as a whole, any case, trailing blanks ignored.
int keineOberflaechen(db::Database& db);

// The message after every OK: the 'keine' warning (title "Warnung") unless there is exactly one.
struct Oberflaechenmeldung {
    QString text;
    QString titel;  // empty: the default title
};
Oberflaechenmeldung oberflaecheOkMeldung(int keine);

}  // namespace mivo::masters::catalogues
