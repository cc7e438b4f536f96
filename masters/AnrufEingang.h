#pragma once

#include <QDateTime>
#include <QString>
#include <functional>

namespace mivo::db {
class Database;
}

namespace mivo::masters {

// One incoming call as the telephony device reports it: the caller is looked up among the
// stored communication numbers and the logged-in user gets a message naming the caller, which
// the main window's message timer shows.

// The number as the lookup compares it: "+" becomes "00", the German country code "0049" the
// trunk prefix "0". Empty when the number holds no leading digits other than zeros (the call
// is then ignored).
QString anrufNormalisiert(const QString& empfangen);

// The two "another extension of the same connection" patterns of the lookup, "_" standing for
// one character: above five characters the number without its last two (three) characters
// and as many "_"; else the number and one "_" (both).
std::pair<QString, QString> anrufMuster(const QString& normalisiert);

struct AnrufTreffer {
    qint64 adresse = 0;  // 0: no stored number matched
    QString kurzname;    // adr_cmatch
    int schritt = 0;     // the lookup step that found it (1 to 4), 0 none
};
// The lookup in `kommunikation` by its search form: the received number, the normalised one,
// then the two patterns; the first step with rows wins, its first row names the address.
AnrufTreffer anrufSuchen(db::Database& db, const QString& empfangen, const QString& normalisiert);

struct AnrufEinstellungen {
    bool anzeigen = false;  // workstation "ruf_anzeigen" = "1"
    QString vornummer;      // workstation "vornummer2": the exchange's prefix of incoming numbers
};

struct AnrufErgebnis {
    enum class Art { Ignoriert, OhneBenutzer, OhneNummer, Erfasst };
    Art art = Art::Ignoriert;
    QString warteText;  // the wait window's text ("Anruf mit Nummer …"), empty when none
    QString nummer;     // the normalised number
    AnrufTreffer treffer;
    qint64 nachricht = 0;  // mes_nid of the message row written
    QString fehler;        // the message row could not be stored
};

// `OnCall`: handles one reported call for the logged-in user `nuserlogin` at `jetzt`.
AnrufErgebnis onCall(db::Database& db, const QString& gemeldet, const AnrufEinstellungen& einstellungen, int nuserlogin,
                     const QDateTime& jetzt);

// The telephony device: given the receiver of incoming calls it calls it once per call with
// the caller's number as text, and answers an empty text, or why it could not be made.
using AnrufMelder = std::function<void(const QString& nummer)>;
using AnrufQuelle = std::function<QString(AnrufMelder melder)>;
void setAnrufQuelle(AnrufQuelle quelle);

// At the start of the main window: with "ruf_anzeigen" at "1" the device's calls go to
// `onCall` on the logged-in tenant (the wait texts to the status line); a device that cannot be
// made is told ("Tapi konnte nicht geladen werden", title "Tapi") and the window goes on.
void anrufeAnzeigen();

}  // namespace mivo::masters
