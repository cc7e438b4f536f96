/*
 * Formats master and booking records as quoted lines, encodes them and puts them on disk. Master
 * files are replaced as a whole and then copied as a backup. Booking lines are collected in memory
 * between oeffnen and schliessen and appended in one write; the file size noted at opening is what
 * verwerfen uses to restore the earlier state. The file names come from the settings.
 */
#include "exchange/accounting/KhkDatei.h"

#include "exchange/accounting/DatevEinstellungen.h"
#include "frame/core/AppEvents.h"
#include "frame/core/GlobalSettings.h"
#include "platform/ini/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace mivo::exchange::accounting {

namespace {

QString ohneEndblanks(const QString& s) {
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

QString gequotet(const QString& s) { return QLatin1Char('"') + s + QLatin1Char('"'); }

// One group of the conditions: the rounded whole number in three digits, or nullopt.
std::optional<QString> gruppe(const db::Decimal& wert) {
    // Rounding comes before the width test, so 999.6 becomes 1000 and is refused, while 7 passes
    // as "007".
    const std::optional<db::Decimal> r = wert.rescaled(0);
    if (!r || r->sign() < 0 || r->integerDigits() > 3)
        return std::nullopt;
    return QString::number(r->toInt64().value_or(0)).rightJustified(3, QLatin1Char('0'));
}

}  // namespace

// A length beyond the end, or a negative one, gives the whole text.
QString khkText(const QString& wert, int laenge) { return wert.left(laenge); }

QString khkDatum(const QDate& datum) {
    // The empty date of the tables is the first day of year 1.
    if (!datum.isValid() || datum.year() <= 1)
        return QStringLiteral("000000");
    return datum.toString(QStringLiteral("ddMMyy"));
}

QString khkBetrag(const db::Decimal& betrag) {
    QString t = betrag.toString(2);
    // The sign of an amount that rounds to zero is dropped. The comparison must come before the
    // point is replaced by the comma.
    if (t == QStringLiteral("-0.00"))
        t = QStringLiteral("0.00");
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

std::optional<QString> khkZahlungskonditionen(const KhkKondition& k, QString* fehler) {
    const db::Decimal hundert(100);
    struct Teil {
        db::Decimal wert;
        const char* name;
        db::Decimal gezeigt;
    };
    // The order of the entries is the order of the digits: 10 days 2.5 %, 20 days 1 %, 30 net
    // gives "010250020100030". If a multiplication fails, the six-digit 100000 stands in, so that
    // gruppe refuses the value. The third member keeps the unscaled value for the message, which
    // names 10 and not 1000.
    const Teil teile[] = {
        {k.tage1, "Skontotage 1", k.tage1},
        {db::Decimal::mul(k.satz1, hundert).value_or(db::Decimal(100000)), "Skontosatz 1", k.satz1},
        {k.tage2, "Skontotage 2", k.tage2},
        {db::Decimal::mul(k.satz2, hundert).value_or(db::Decimal(100000)), "Skontosatz 2", k.satz2},
        {k.nettotage, "Nettotage", k.nettotage},
    };
    QString out;
    for (const Teil& t : teile) {
        const std::optional<QString> g = gruppe(t.wert);
        if (!g) {
            if (fehler)
                *fehler = QStringLiteral("Zahlungsbedingung nicht übertragbar: %1 %2 passt nicht in drei Stellen.")
                              .arg(QString::fromUtf8(t.name), t.gezeigt.shortest());
            return std::nullopt;
        }
        out += *g;
    }
    return out;
}

KhkPfade khkPfade(const QString& programmordner) {
    const auto lesen = [](const char* key) { return frame::getglobsetting(QString::fromUtf8(key), QString(), kDatevSektion).trimmed(); };
    KhkPfade p;
    const QString ordner = lesen("verzeichnis");
    const QDir programm(programmordner);
    // An absolute setting is taken as it is; a relative one such as "export" is placed below the
    // program folder.
    p.ordner = QDir::cleanPath(ordner.isEmpty() ? programm.absolutePath() : programm.absoluteFilePath(QDir::fromNativeSeparators(ordner)));
    const auto pfad = [&](const char* key) {
        const QString name = lesen(key);
        // An empty name must be caught here, otherwise the result would be the folder's own path.
        return name.isEmpty() ? QString() : QDir(p.ordner).filePath(name);
    };
    p.kunden = pfad("kunden");
    p.lieferanten = pfad("lieferanten");
    p.buchungen = pfad("buchungen");
    return p;
}

QString khkStammzeile(const QStringList& felder, bool lieferanten) {
    QStringList q;
    q.reserve(felder.size());
    for (QString f : felder) {
        // Inner quotes are replaced before gequotet adds the outer ones, which must remain the
        // only double quotes of the field.
        f.replace(QLatin1Char('"'), QLatin1Char('\''));
        if (lieferanten)
            f.replace(QLatin1Char(','), QLatin1Char(' '));
        q << gequotet(ohneEndblanks(f));
    }
    return q.join(QLatin1Char(','));
}

QString khkBuchungszeile(const QStringList& werte) {
    QStringList q;
    q.reserve(werte.size());
    for (const QString& w : werte) {
        QString t = w.trimmed();
        // Commas stay in booking values, unlike in the supplier master lines; the surrounding
        // quotes enclose them.
        t.replace(QLatin1Char('"'), QLatin1Char('\''));
        q << gequotet(t);
    }
    return q.join(QLatin1Char(','));
}

std::optional<QByteArray> khkKodieren(const QStringList& zeilen, QString* fehler) {
    QByteArray out;
    for (qsizetype z = 0; z < zeilen.size(); ++z) {
        QByteArray zeile;
        if (!ini::encodeCp1252(zeilen.at(z), zeile)) {
            if (fehler) {
                QString zeichen;
                // Only after a line has failed is it tried character by character, to name the
                // first one that cannot be encoded.
                for (const QChar c : zeilen.at(z)) {
                    QByteArray probe;
                    if (!ini::encodeCp1252(QString(c), probe)) {
                        zeichen = c;
                        break;
                    }
                }
                *fehler = QStringLiteral("Zeile %1: Das Zeichen \"%2\" kann in der Sage/KHK-Datei nicht geschrieben werden.").arg(z + 1).arg(zeichen);
            }
            return std::nullopt;
        }
        out += zeile;
        out += "\r\n";
    }
    return out;
}

QString khkSicherung(const QString& programmordner, const QString& datei, const QString& basis, const QDateTime& zeitpunkt) {
    const QDir programm(programmordner);
    if (!programm.mkpath(QStringLiteral("dasifibu")))
        return {};
    const QString ziel =
        programm.filePath(QStringLiteral("dasifibu/") + basis + zeitpunkt.toString(QStringLiteral("ddMMyyyyHHmmss")) + QStringLiteral(".txt"));
    // QFile::copy does not overwrite, so a copy of the same name, from the same second, has to go
    // first.
    QFile::remove(ziel);
    return QFile::copy(datei, ziel) ? ziel : QString();
}

KhkStammErgebnis khkStammkopie(const QString& pfad, const std::vector<QStringList>& saetze, bool lieferanten, const QString& programmordner,
                               const QDateTime& zeitpunkt) {
    KhkStammErgebnis e;
    if (saetze.empty())
        return e;
    QStringList zeilen;
    zeilen.reserve(qsizetype(saetze.size()));
    for (const QStringList& s : saetze)
        zeilen << khkStammzeile(s, lieferanten);
    // Encoding comes before the target is opened, so a character that cannot be written leaves an
    // existing file untouched.
    const std::optional<QByteArray> bytes = khkKodieren(zeilen, &e.fehler);
    if (!bytes) {
        e.ok = false;
        return e;
    }
    QSaveFile f(pfad);
    // QSaveFile writes to a temporary file and replaces the target only in commit; any earlier
    // failure drops the temporary file.
    if (!f.open(QIODevice::WriteOnly) || f.write(*bytes) != bytes->size() || !f.commit()) {
        e.ok = false;
        e.fehler = QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(QDir::toNativeSeparators(pfad));
        return e;
    }
    e.saetze = int(saetze.size());
    frame::setStatusText(QStringLiteral("%1 Datensätze geschrieben").arg(e.saetze));
    // The backup does not decide the result: when the copy fails, ok stays true and sicherung is
    // empty.
    e.sicherung = khkSicherung(programmordner, pfad, lieferanten ? QStringLiteral("lieferanten") : QStringLiteral("kunden"), zeitpunkt);
    return e;
}

bool KhkBuchungsdatei::oeffnen(const QString& pfad, QString* fehler) {
    pfad_ = pfad;
    zeilen_.clear();
    QFile f(pfad);
    // Must be asked before opening, which creates a missing file. An existing one is opened for
    // reading and writing because WriteOnly alone would truncate it.
    const bool da = f.exists();
    const bool ok = f.open(da ? QIODevice::ReadWrite : QIODevice::WriteOnly);
    if (!ok) {
        if (fehler)
            *fehler = QDir::toNativeSeparators(pfad) + QStringLiteral("\nDatei konnte nicht angelegt werden !!!");
        offen_ = false;
        return false;
    }
    // 0 and -1 differ on purpose: an empty file that was already there is kept by verwerfen, a new
    // one is removed.
    alteGroesse_ = da ? f.size() : -1;
    offen_ = true;
    return true;
}

bool KhkBuchungsdatei::schreibe_datensatz(const std::vector<QStringList>& werte, QString* fehler) {
    if (!offen_) {
        if (fehler)
            *fehler = QStringLiteral("Die Buchungsdatei ist nicht geöffnet.");
        return false;
    }
    for (const QStringList& w : werte)
        zeilen_ << khkBuchungszeile(w);
    return true;
}

bool KhkBuchungsdatei::schliessen(QString* fehler) {
    if (!offen_)
        return false;
    const std::optional<QByteArray> bytes = khkKodieren(zeilen_, fehler);
    bool ok = bool(bytes);
    if (ok) {
        QFile f(pfad_);
        // Writing starts at the old end, byte 1200 for a file of 1200 bytes and 0 for a new one.
        // The flush brings a write error to light while the lines can still be taken back.
        ok = f.open(QIODevice::ReadWrite) && f.seek(std::max<qint64>(alteGroesse_, 0)) && f.write(*bytes) == bytes->size() && f.flush();
        if (!ok && fehler)
            *fehler = QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(QDir::toNativeSeparators(pfad_));
    }
    // Covers failed encoding as well as failed writing. After success zeilen_ stays filled, so
    // zeilen() still gives the run's count.
    if (!ok)
        verwerfen();
    offen_ = false;
    return ok;
}

void KhkBuchungsdatei::verwerfen() {
    offen_ = false;
    zeilen_.clear();
    if (pfad_.isEmpty())
        return;
    // Works from the path and the noted size, not from offen_, so it also removes lines that
    // schliessen has already written, until the next oeffnen notes a new size.
    if (alteGroesse_ < 0) {
        QFile::remove(pfad_);
        return;
    }
    QFile f(pfad_);
    if (f.exists())
        f.resize(alteGroesse_);
}

}  // namespace mivo::exchange::accounting
