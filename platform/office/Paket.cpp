#include "platform/office/Paket.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringList>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

namespace mivo::officefile {

const QByteArray* Paket::teil(const QString& name) const {
    for (const auto& [n, inhalt] : teile)
        if (n == name)
            return &inhalt;
    return nullptr;
}

QByteArray* Paket::teil(const QString& name) {
    for (auto& [n, inhalt] : teile)
        if (n == name)
            return &inhalt;
    return nullptr;
}

void Paket::setzen(const QString& name, const QByteArray& inhalt) {
    if (QByteArray* t = teil(name))
        *t = inhalt;
    else
        teile.emplace_back(name, inhalt);
}

QStringList Paket::namen() const {
    QStringList n;
    for (const auto& t : teile)
        n << t.first;
    return n;
}

namespace {

std::optional<Paket> ausZip(QuaZip& zip, const QString& beschaedigt, QString& fehler) {
    if (!zip.open(QuaZip::mdUnzip)) {
        fehler = beschaedigt;
        return std::nullopt;
    }
    Paket p;
    for (bool weiter = zip.goToFirstFile(); weiter; weiter = zip.goToNextFile()) {
        QuaZipFile teil(&zip);
        if (!teil.open(QIODevice::ReadOnly)) {
            fehler = beschaedigt;
            return std::nullopt;
        }
        QByteArray inhalt = teil.readAll();
        teil.close();
        if (teil.getZipError() != UNZ_OK) {
            fehler = beschaedigt;
            return std::nullopt;
        }
        p.teile.emplace_back(zip.getCurrentFileName(), std::move(inhalt));
    }
    if (zip.getZipError() != UNZ_OK || p.teile.empty()) {
        fehler = beschaedigt;
        return std::nullopt;
    }
    return p;
}

// The package as zip bytes; empty on failure.
QByteArray alsZip(const Paket& paket) {
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    QuaZip zip(&puffer);
    if (!zip.open(QuaZip::mdCreate))
        return {};
    auto schreiben = [&zip](const QString& name, const QByteArray& inhalt, bool gepackt) {
        QuaZipFile teil(&zip);
        const bool offen = gepackt ? teil.open(QIODevice::WriteOnly, QuaZipNewInfo(name))
                                   : teil.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, 0, 0);
        if (!offen || teil.write(inhalt) != inhalt.size())
            return false;
        teil.close();
        return teil.getZipError() == ZIP_OK;
    };
    bool gut = true;
    if (const QByteArray* mime = paket.teil(QStringLiteral("mimetype")))
        gut = schreiben(QStringLiteral("mimetype"), *mime, false);
    for (const auto& [name, inhalt] : paket.teile)
        if (gut && name != u"mimetype")
            gut = schreiben(name, inhalt, true);
    zip.close();
    if (!gut || zip.getZipError() != ZIP_OK)
        return {};
    return puffer.data();
}

}  // namespace

std::optional<Paket> paketLesen(const QString& datei, QString& fehler) {
    const QString beschaedigt = QStringLiteral("Die Datei „%1“ ist beschädigt oder kein Office-Dokument.").arg(QFileInfo(datei).fileName());
    if (!QFileInfo::exists(datei)) {
        fehler = QStringLiteral("Die Datei „%1“ wurde nicht gefunden.").arg(datei);
        return std::nullopt;
    }
    QuaZip zip(datei);
    return ausZip(zip, beschaedigt, fehler);
}

std::optional<Paket> paketAusBytes(const QByteArray& inhalt, QString& fehler) {
    QByteArray kopie = inhalt;
    QBuffer puffer(&kopie);
    QuaZip zip(&puffer);
    return ausZip(zip, QStringLiteral("Das eingebettete Dokument ist beschädigt."), fehler);
}

QByteArray paketBytes(const Paket& paket) { return alsZip(paket); }

bool paketSchreiben(const Paket& paket, const QString& datei, QString& fehler) {
    // The package is built in memory; QSaveFile then gives the temporary name beside the target
    // and the final rename.
    const QByteArray bytes = alsZip(paket);
    if (bytes.isEmpty()) {
        fehler = QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden.").arg(datei);
        return false;
    }
    QSaveFile ziel(datei);
    if (!ziel.open(QIODevice::WriteOnly)) {
        fehler = QStringLiteral("Die Datei „%1“ kann nicht angelegt werden: %2").arg(datei, ziel.errorString());
        return false;
    }
    if (ziel.write(bytes) != bytes.size() || !ziel.commit()) {
        fehler = QStringLiteral("Die Datei „%1“ konnte nicht geschrieben werden: %2").arg(datei, ziel.errorString());
        return false;
    }
    return true;
}

}  // namespace mivo::officefile
