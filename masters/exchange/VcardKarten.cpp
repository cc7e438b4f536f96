#include "masters/exchange/VcardKarten.h"

#include "frame/dialogs/MessageService.h"
#include "masters/exchange/VcardLeser.h"
#include "platform/os/Einlesegrenze.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <optional>

namespace mivo::masters::exchange {

namespace {

using Schritt = VcardAbschnitte::Schritt;

// The cards of the file; 0 when it cannot be read to its end (the reader then says why).
int kartenZahl(const QString& pfad) {
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    VcardZeilen zeilen(f);
    VcardAbschnitte abschnitte;
    QByteArray z;
    int n = 0;
    while (zeilen.naechste(z)) {
        const Schritt s = abschnitte.zeile(z);
        if (s == Schritt::Anfang || s == Schritt::Abbruch)
            ++n;
    }
    return zeilen.fehler().isEmpty() ? n : 0;
}

}  // namespace

int jedeVcardEinzeln(const QString& pfad, const std::function<bool(const QString& karte)>& uebernehmen) {
    const QFileInfo info(pfad);
    const int karten = !info.isFile() || os::zuGrossZumEinlesen(pfad) ? 0 : kartenZahl(pfad);
    if (karten <= 1)
        return uebernehmen(pfad) ? 1 : 0;
    const int antwort = frame::basemsgbox(QStringLiteral("Die Datei „%1“ enthält %2 Adressen. Für jede öffnet sich nacheinander ein "
                                                         "Adressformular.\n\nAlle %2 Adressen übernehmen?")
                                              .arg(QDir::toNativeSeparators(pfad))
                                              .arg(karten),
                                          frame::ButtonsYesNo | frame::IconQuestion, QStringLiteral("mivo"));
    if (antwort != frame::ResultYes)
        return 0;

    QTemporaryDir ordner;
    QFile f(pfad);
    if (!ordner.isValid() || !f.open(QIODevice::ReadOnly))
        return uebernehmen(pfad) ? 1 : 0;
    VcardZeilen zeilen(f);
    VcardAbschnitte abschnitte;
    int nr = 0, genommen = 0;
    std::optional<QFile> karte;
    auto abgeben = [&] {
        if (!karte)
            return;
        const QString name = karte->fileName();
        karte->close();
        karte.reset();
        if (uebernehmen(name))
            ++genommen;
        QFile::remove(name);
    };
    auto beginnen = [&] {
        karte.emplace(ordner.filePath(QStringLiteral("%1 (Adresse %2 von %3).vcf").arg(info.completeBaseName()).arg(++nr).arg(karten)));
        karte->open(QIODevice::WriteOnly);
        if (zeilen.unicode())
            karte->write("\xEF\xBB\xBF");  // the lines come as UTF-8 from a Unicode file
    };
    QByteArray z;
    while (zeilen.naechste(z)) {
        const Schritt s = abschnitte.zeile(z);
        if (s == Schritt::Aussen)
            continue;
        if (s == Schritt::Abbruch)
            abgeben();
        if (s == Schritt::Anfang || s == Schritt::Abbruch)
            beginnen();
        karte->write(z);
        karte->write("\r\n");
        if (s == Schritt::Ende)
            abgeben();
    }
    // A last card without its end is handed over too: the reader says what it lacks.
    abgeben();
    return genommen;
}

}  // namespace mivo::masters::exchange
