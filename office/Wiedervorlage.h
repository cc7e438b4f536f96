#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace mivo::office {

// What a caller proposes to the follow-up dialog `wiedervorlage`; unset members count as the
// caller not having defined the variable.
struct WiedervorlageFrage {
    int nstatus = 0;                 // 1 shows the subject row
    bool lvorhanden = false;         // what the flag becomes on Abbrechen
    std::optional<bool> lnotify;     // false when not given
    std::optional<QDateTime> tnotify;  // now when not given; a plain date counts as 00:00
    QString cbetreff;
    std::optional<int> nuserAuf;     // not given: the person row is hidden, the logged-in user taken
};

// What the dialog hands back.
struct WiedervorlageAntwort {
    bool labort = false;
    bool lnotify = false;
    QDateTime tnotify;
    QString cbetreff;
    int nuserAuf = 0;
};

// The quick choice, in its order ("morgen" ... "benutzerdefiniert").
const QStringList& schnellwahl();
inline constexpr int kBenutzerdefiniert = 11;
// The date an entry of the quick choice sets (calendar months keep the day, else the month's last).
QDate schnellwahlDatum(int eintrag, const QDate& heute);
// The entry preselected for a proposed date, by the days from today.
int vorauswahl(const QDate& heute, const QDate& datum);

// The dialog's state between opening and closing, without widgets.
class WiedervorlageModell {
public:
    WiedervorlageModell(const WiedervorlageFrage& frage, const QDateTime& jetzt, int angemeldet);

    const WiedervorlageFrage& frage() const { return frage_; }
    bool betreffSichtbar() const { return frage_.nstatus == 1; }
    bool personSichtbar() const { return frage_.nuserAuf.has_value(); }

    bool an = false;
    int eintrag = 0;
    QDate datum;
    QString uhrzeit;
    QString betreff;
    int person = 0;

    // Choosing an entry of the quick choice sets the date; the time stays.
    void waehlen(int eintrag);
    // OK: the answer, or none with the German message when the time cannot be read.
    std::optional<WiedervorlageAntwort> ok(QString* meldung) const;
    // Abbrechen (and Escape): cancelled, the flag as the caller asked, the subject as shown.
    WiedervorlageAntwort abbrechen() const;

private:
    WiedervorlageFrage frage_;
    QDate heute_;
};

}  // namespace mivo::office
