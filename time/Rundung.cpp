/*
 * Rounds clock times by rules kept in the global settings. Rundungsregeln::lesen turns the stored
 * texts into usable values, and rundzeit applies them in a fixed order: exception windows first,
 * then the switch that ends general rounding, then the interval with its tolerance. Come and go
 * times have their own interval and tolerance. The overloads without rules read the settings at
 * each call, so a loop over many times is better served by reading the rules once.
 */
#include "time/Rundung.h"

#include "frame/core/GlobalSettings.h"
#include "time/Zeittext.h"

namespace mivo::time {

namespace {

QString sektion() { return QString::fromLatin1(kRundungSection); }

// Text that is not a whole number falls back to the default; the range is not checked here,
// rundzeit bounds the values itself.
int zahl(const QString& key, int vorgabe) {
    bool ok = false;
    const int n = frame::getglobsetting(key, QString::number(vorgabe), sektion()).trimmed().toInt(&ok);
    return ok ? n : vorgabe;
}

// Unreadable text becomes "00:00", and a window whose two ends are equal is off.
QString zeitText(const QString& key) {
    const QString t = frame::getglobsetting(key, QStringLiteral("00:00"), sektion()).trimmed();
    return uhrzeit(t) ? t : QStringLiteral("00:00");
}

int minuten(const QTime& t) { return t.hour() * 60 + t.minute(); }

}  // namespace

Rundungsregeln Rundungsregeln::lesen() {
    Rundungsregeln r;
    r.spaet1 = zahl(QStringLiteral("spaet1"), 0);
    r.intervall1 = zahl(QStringLiteral("intervall1"), 15);
    r.spaet2 = zahl(QStringLiteral("spaet2"), 0);
    r.intervall2 = zahl(QStringLiteral("intervall2"), 15);
    for (int i = 0; i < 5; ++i) {
        r.ausnahmen[std::size_t(i)].von = zeitText(QStringLiteral("von%1").arg(i + 1));
        r.ausnahmen[std::size_t(i)].bis = zeitText(QStringLiteral("bis%1").arg(i + 1));
        r.ausnahmen[std::size_t(i)].buchen = zeitText(QStringLiteral("buchen%1").arg(i + 1));
    }
    r.generell = frame::getglobsetting(QStringLiteral("generell"), QStringLiteral("0"), sektion()).trimmed() == QLatin1String("1");
    r.beiToleranz = frame::getglobsetting(QStringLiteral("Bei Toleranz nicht runden"), QStringLiteral("0")).trimmed() ==
                    QLatin1String("1");
    return r;
}

bool Rundungsregeln::speichern() const {
    bool ok = true;
    const auto schreibe = [&](const QString& key, const QString& value) {
        // The save stands before "&& ok" so that one failed key does not keep the later ones from
        // being written.
        ok = frame::saveglobsetting(key, value, sektion()) && ok;
    };
    schreibe(QStringLiteral("spaet1"), QString::number(spaet1));
    schreibe(QStringLiteral("intervall1"), QString::number(intervall1));
    schreibe(QStringLiteral("spaet2"), QString::number(spaet2));
    schreibe(QStringLiteral("intervall2"), QString::number(intervall2));
    for (int i = 0; i < 5; ++i) {
        schreibe(QStringLiteral("von%1").arg(i + 1), ausnahmen[std::size_t(i)].von);
        schreibe(QStringLiteral("bis%1").arg(i + 1), ausnahmen[std::size_t(i)].bis);
        schreibe(QStringLiteral("buchen%1").arg(i + 1), ausnahmen[std::size_t(i)].buchen);
    }
    schreibe(QStringLiteral("generell"), generell ? QStringLiteral("1") : QStringLiteral("0"));
    return ok;
}

// With ende false the time is a come time, which moves to the next mark once the tolerance is used
// up; a go time moves back to the previous mark unless the next one is within tolerance.
QDateTime rundzeit(const QDateTime& zeit, bool ende, const Rundungsregeln& regeln) {
    if (!zeit.isValid())
        return zeit;
    const QTime t = zeit.time();
    const int m = minuten(t);
    for (const Rundungsregeln::Ausnahme& a : regeln.ausnahmen) {
        const auto von = uhrzeit(a.von);
        const auto bis = uhrzeit(a.bis);
        const auto buchen = uhrzeit(a.buchen);
        if (!von || !bis || !buchen || *von == *bis)
            continue;  // an empty window ("00:00" to "00:00") is off
        // Compared in whole minutes, so 12:00:59 still lies in a window ending at 12:00.
        const int v = minuten(*von), b = minuten(*bis);
        const bool innen = v <= b ? (m >= v && m <= b) : (m >= v || m <= b);
        // The first matching window wins, and its booking time is set on the original date.
        if (innen)
            return QDateTime(zeit.date(), *buchen);
    }
    if (regeln.generell)
        return zeit;
    // At least 1 minute, because the interval is a divisor below.
    const int intervall = std::max(1, ende ? regeln.intervall2 : regeln.intervall1);
    const int toleranz = std::max(0, ende ? regeln.spaet2 : regeln.spaet1);
    const int sekunden = t.hour() * 3600 + t.minute() * 60 + t.second();
    // Integer division finds the last mark: with 15 minutes, 07:52 is 28320 seconds and gives
    // 27900, which is 07:45. With a tolerance of 5 minutes a come time of 07:49 becomes 07:45 and
    // 07:52 becomes 08:00; a go time of 16:56 becomes 17:00 and 16:50 becomes 16:45.
    const int marke = sekunden / (intervall * 60) * (intervall * 60);
    if (sekunden == marke)
        return QDateTime(zeit.date(), QTime(0, 0).addSecs(marke));
    const int naechste = marke + intervall * 60;
    int ziel = 0;
    if (!ende) {
        const bool inToleranz = sekunden - marke <= toleranz * 60;
        if (inToleranz && regeln.beiToleranz)
            return zeit;
        ziel = inToleranz ? marke : naechste;
    } else {
        const bool inToleranz = naechste - sekunden <= toleranz * 60;
        if (inToleranz && regeln.beiToleranz)
            return zeit;
        ziel = inToleranz ? naechste : marke;
    }
    // A go time rounded up past midnight belongs to the next date.
    return QDateTime(zeit.date(), QTime(0, 0)).addSecs(ziel);
}

QDateTime rundzeit(const QDateTime& zeit, bool ende) { return rundzeit(zeit, ende, Rundungsregeln::lesen()); }

// When generell is set, just the exception windows can still change a time, so one window with
// differing ends is enough for true.
bool zeitenWerdenGerundet(const Rundungsregeln& regeln) {
    if (!regeln.generell)
        return true;
    for (const Rundungsregeln::Ausnahme& a : regeln.ausnahmen) {
        const auto von = uhrzeit(a.von);
        const auto bis = uhrzeit(a.bis);
        if (von && bis && *von != *bis)
            return true;
    }
    return false;
}

bool zeitenWerdenGerundet() { return zeitenWerdenGerundet(Rundungsregeln::lesen()); }

// Repairs a part that is out of range: "25:30" becomes "00:30" and "12:75" becomes "12:00". Text
// without a colon, or a part that is not a number, passes through trimmed.
QString zeitKorrigieren(const QString& text) {
    const QString t = text.trimmed();
    const int doppelpunkt = t.indexOf(QLatin1Char(':'));
    if (doppelpunkt < 0)
        return t;
    QString h = t.left(doppelpunkt);
    QString m = t.mid(doppelpunkt + 1);
    bool okH = false, okM = false;
    const int stunde = h.trimmed().toInt(&okH);
    const int minute = m.trimmed().toInt(&okM);
    if (okH && (stunde < 0 || stunde >= 24))
        return QStringLiteral("00:") + m;
    if (okM && (minute < 0 || minute >= 60))
        return h + QStringLiteral(":00");
    return t;
}

}  // namespace mivo::time
