#include "platform/archive/Beschreibung.h"

#include "platform/ini/Cp1252.h"

#include <QFile>

namespace mivo::archive {

namespace {

// A character by character encoding, so that one foreign character costs only itself.
void anhaengen(const QString& text, QByteArray& out) {
    QByteArray zeichen;
    for (QChar c : text) {
        if (c == u'\r' || c == u'\n') {
            out += ' ';
            continue;
        }
        zeichen.clear();
        if (c.isSurrogate() || !ini::encodeCp1252(QString(c), zeichen))
            out += '?';
        else
            out += zeichen;
    }
}

}  // namespace

QByteArray beschreibungBytes(const Beschreibung& zeilen) {
    QByteArray out;
    out.reserve(64 * zeilen.size());
    for (const auto& [schluessel, wert] : zeilen) {
        anhaengen(schluessel, out);
        out += '=';
        anhaengen(wert, out);
        out += "\r\n";
    }
    out += "#\r\n";
    return out;
}

std::optional<Beschreibung> beschreibungAusBytes(const QByteArray& bytes) {
    Beschreibung b;
    qsizetype von = 0;
    while (von < bytes.size()) {
        qsizetype bis = bytes.indexOf('\n', von);
        if (bis < 0)
            bis = bytes.size();
        QByteArray zeile = bytes.mid(von, bis - von);
        if (zeile.endsWith('\r'))
            zeile.chop(1);
        von = bis + 1;
        if (zeile == "#")
            return b;
        const qsizetype gleich = zeile.indexOf('=');
        if (gleich <= 0)
            continue;
        b.append({ini::decodeCp1252(zeile.left(gleich)), ini::decodeCp1252(zeile.mid(gleich + 1))});
    }
    return std::nullopt;  // a description always closes with "#"
}

std::optional<Beschreibung> beschreibungLesen(const QString& pfad, QString* fehler) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly)) {
        if (fehler)
            *fehler = QStringLiteral("Die Beschreibung %1 lässt sich nicht lesen.").arg(pfad);
        return std::nullopt;
    }
    std::optional<Beschreibung> b = beschreibungAusBytes(f.readAll());
    if (!b && fehler)
        *fehler = QStringLiteral("Die Datei %1 ist keine gültige Beschreibung.").arg(pfad);
    return b;
}

QString wert(const Beschreibung& b, const QString& schluessel) {
    for (const auto& [k, v] : b)
        if (k == schluessel)
            return v;
    return {};
}

}  // namespace mivo::archive
