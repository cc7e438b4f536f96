/*
 * Holds the follow-up dialog's logic without widgets: it proposes a date, translates between quick
 * choices and dates, and builds the answer. The constructor fills the editable members, the caller
 * changes them directly or through waehlen, and either ok or abbrechen turns them into the result.
 * Today is fixed on opening, so a dialog left open past midnight still counts from the same day.
 */
#include "office/Wiedervorlage.h"

#include "office/AufgabeZeiten.h"

#include <QRegularExpression>

namespace mivo::office {

const QStringList& schnellwahl() {
    static const QStringList eintraege{
        QStringLiteral("morgen"),          QStringLiteral("übermorgen"),         QStringLiteral("in einer Woche"),
        QStringLiteral("in zwei Wochen"),  QStringLiteral("in einem Monat"),     QStringLiteral("in zwei Monaten"),
        QStringLiteral("in drei Monaten"), QStringLiteral("in einem halben Jahr"), QStringLiteral("in einem Jahr"),
        QStringLiteral("in zwei Jahren"),  QStringLiteral("in drei Jahren"),     QStringLiteral("benutzerdefiniert")};
    return eintraege;
}

// The positions follow schnellwahl: 0 to 3 add days, 4 to 10 add months, so entry 7 reads
// monate[3] and adds 6. The custom entry and any unknown number give tomorrow.
QDate schnellwahlDatum(int eintrag, const QDate& heute) {
    static const int tage[] = {1, 2, 7, 14};
    static const int monate[] = {1, 2, 3, 6, 12, 24, 36};
    if (eintrag >= 0 && eintrag < 4)
        return heute.addDays(tage[eintrag]);
    if (eintrag >= 4 && eintrag < 11)
        return heute.addMonths(monate[eintrag - 4]);  // the month's last day when it is shorter
    return heute.addDays(1);
}

int vorauswahl(const QDate& heute, const QDate& datum) {
    struct Band {
        qint64 von, bis;
        int eintrag;
    };
    // Months differ in length, hence ranges: 31 January to 28 February 2025 is 28 days and selects
    // entry 4. Distances between the bands, such as 10 days, and today or past dates select the
    // custom entry.
    static const Band baender[] = {{1, 1, 0},       {2, 2, 1},       {7, 7, 2},       {14, 14, 3},
                                   {28, 32, 4},     {58, 62, 5},     {90, 93, 6},     {180, 186, 7},
                                   {364, 366, 8},   {728, 732, 9},   {1092, 1098, 10}};
    const qint64 d = heute.daysTo(datum);
    for (const Band& b : baender)
        if (d >= b.von && d <= b.bis)
            return b.eintrag;
    return kBenutzerdefiniert;
}

WiedervorlageModell::WiedervorlageModell(const WiedervorlageFrage& frage, const QDateTime& jetzt, int angemeldet)
    : frage_(frage), heute_(jetzt.date()) {
    an = frage.lnotify.value_or(false);
    person = frage.nuserAuf.value_or(angemeldet);
    betreff = frage.cbetreff;
    eintrag = 0;
    datum = heute_.addDays(1);
    uhrzeit = jetzt.time().toString(QStringLiteral("HH:mm"));
    // Without a proposal the current moment is used, which selects today and the custom entry. The
    // defaults above, tomorrow and the first entry, remain only when the caller passes an invalid
    // or empty time.
    const QDateTime vorschlag = frage.tnotify.value_or(jetzt);
    if (vorschlag.isValid() && vorschlag.date().year() > 1) {
        datum = vorschlag.date();
        uhrzeit = vorschlag.time().toString(QStringLiteral("HH:mm"));
        eintrag = vorauswahl(heute_, datum);
    }
}

void WiedervorlageModell::waehlen(int e) {
    eintrag = e;
    datum = schnellwahlDatum(e, heute_);
}

std::optional<WiedervorlageAntwort> WiedervorlageModell::ok(QString* meldung) const {
    const std::optional<QTime> zeit = uhrzeitLesen(uhrzeit);
    // When both inputs are unusable, the message is about the date.
    if (!zeit || !datum.isValid()) {
        if (meldung)
            *meldung = !datum.isValid() ? QStringLiteral("Bitte geben Sie ein gültiges Datum ein.")
                                        : QStringLiteral("Die Uhrzeit \"%1\" ist keine gültige Uhrzeit (hh:mm).").arg(uhrzeit);
        return std::nullopt;
    }
    WiedervorlageAntwort a;
    a.lnotify = an;
    a.tnotify = QDateTime(datum, *zeit);
    a.cbetreff = betreff;
    a.nuserAuf = person;
    return a;
}

// Edits to the flag, date and time are dropped, while an edited subject is kept. Without a
// proposed time the answer carries an invalid one, so check labort first.
WiedervorlageAntwort WiedervorlageModell::abbrechen() const {
    WiedervorlageAntwort a;
    a.labort = true;
    a.lnotify = frage_.lvorhanden;
    a.tnotify = frage_.tnotify.value_or(QDateTime());
    a.cbetreff = betreff;
    a.nuserAuf = frage_.nuserAuf.value_or(person);
    return a;
}

}  // namespace mivo::office
