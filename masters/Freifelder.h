#pragma once

#include <QSet>
#include <QString>
#include <QVector>
#include <array>
#include <functional>

namespace mivo::db {
class DataSession;
}

namespace mivo::masters {

// The nine free fields of an address (kdz_feld1 ... kdz_feld9).
inline constexpr int kFreifelder = 9;
using FreifeldWerte = std::array<QString, kFreifelder>;

// Shown by the bulk editor for a field no marked address has a value row for yet ("-") and
// for a field whose marked addresses differ.
inline const QString kFreifeldLeer = QStringLiteral("-");
inline const QString kFreifeldDivers = QStringLiteral("<diverse>");

// The field name of free field n (1 to 9) and of its difference flag.
QString freifeldName(int n);
QString differenzName(int n);

// The bulk editor's working copy for the marked addresses, in their order: a field takes the
// value of the first address that has a value row and becomes "<diverse>" as soon as a later
// one holds another value (trimmed). Addresses without a row contribute nothing.
FreifeldWerte freifelderArbeitskopie(db::DataSession& session, const QVector<qint64>& adressen);

// One run of the bulk editor's OK.
struct FreifelderLauf {
    QVector<qint64> adressen;        // the marked addresses
    FreifeldWerte werte;             // the working copy as edited
    std::array<bool, kFreifelder> uebernehmen{};  // the apply boxes
    // Step of a progress pass (value, maximum); empty: no progress shown.
    std::function<void(int value, int max)> fortschritt;
};

struct FreifelderErgebnis {
    bool ausgefuehrt = false;  // false: no field was ticked (told); nothing changed
    QSet<qint64> geaendert;    // addresses, marked or related, with a changed free field
};

// Writes the ticked fields into the marked addresses' value rows and, when the user agrees,
// into their related addresses' (contacts; for a contact its main address and that address's
// other contacts), and the difference flags of every address of each group. A ticked field
// still showing "-" or "<diverse>" holds no value of the user's and writes nothing. Works on
// the session's buffered cursors `kdzusatz` and `adresse`; the caller's commit saves them.
FreifelderErgebnis freifelderEintragen(db::DataSession& session, const FreifelderLauf& lauf);

}  // namespace mivo::masters
