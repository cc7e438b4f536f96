#pragma once

#include "platform/db/Decimal.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace mivo::articles::prices {

// One row of the main list handed to the bulk price forms: its selection mark and article id.
struct ListenEintrag {
    bool auswahl = false;
    qint64 id = 0;
};
using Artikelliste = std::vector<ListenEintrag>;

// The articles a run works on, in list order and each once: every entry, or the marked ones.
std::vector<qint64> zuBearbeiten(const Artikelliste& liste, bool alle);

// The list as one argument of the entry-form registry (pairs of mark and id) and back; an
// argument that is no such list gives an empty list.
QVariant alsArgument(const Artikelliste& liste);
Artikelliste ausArgument(const QVariant& argument);

// The value boxes of the bulk forms take two places before the decimal point and two after, a
// minus sign in front: -99.99 to 99.99. The typed value, or none with the German reason in
// `fehler` (no number, out of range, more than two decimals).
std::optional<db::Decimal> wertLesen(const QString& text, QString& fehler);

// What a bulk run reports: whether it saved, how many it changed, why nothing was saved.
struct PreisLauf {
    bool ok = false;
    int angepasst = 0;
    QString fehler;
};

// Progress of a run: articles done out of all.
using Fortschritt = std::function<void(int erledigt, int gesamt)>;

// "Es wurden <n> Artikel angepasst", the count right-aligned in six places.
QString angepasstMeldung(int anzahl);

}  // namespace mivo::articles::prices
