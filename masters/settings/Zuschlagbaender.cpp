#include "masters/settings/Zuschlagbaender.h"

#include "frame/core/GlobalSettings.h"
#include "masters/settings/SyseinstWerte.h"

#include <QTime>

namespace mivo::masters::settings {

const QStringList& tagarten() {
    static const QStringList t = {QStringLiteral("Montag"),      QStringLiteral("Dienstag"),  QStringLiteral("Mittwoch"),
                                  QStringLiteral("Donnerstag"),  QStringLiteral("Freitag"),   QStringLiteral("Samstag"),
                                  QStringLiteral("Sonntag"),     QStringLiteral("Mo-Fr"),     QStringLiteral("Feiertag"),
                                  QStringLiteral("Heiligabend"), QStringLiteral("Silvester"), QStringLiteral("Alle Tage")};
    return t;
}

QString bandSchluessel(const QString& wert, int band, int tagart) {
    return wert + QString::number(band) + (tagart == kAlleTage ? QString() : QStringLiteral("_") + QString::number(tagart));
}

Baender baenderLaden(int tagart) {
    Baender b;
    for (int i = 0; i < kBaender; ++i) {
        b[std::size_t(i)].von = frame::getglobsetting(bandSchluessel(QStringLiteral("von"), i + 1, tagart), QStringLiteral("00:00"), kZuschlag);
        b[std::size_t(i)].bis = frame::getglobsetting(bandSchluessel(QStringLiteral("bis"), i + 1, tagart), QStringLiteral("00:00"), kZuschlag);
        b[std::size_t(i)].zuschlag = zahlWert(frame::getglobsetting(bandSchluessel(QStringLiteral("zuschlag"), i + 1, tagart), QStringLiteral("0"), kZuschlag));
    }
    return b;
}

namespace {
bool istUhrzeit(const QString& text) {
    const QString t = text.trimmed();
    return QTime::fromString(t, QStringLiteral("hh:mm")).isValid() || QTime::fromString(t, QStringLiteral("h:mm")).isValid();
}
}  // namespace

QString ungueltigeZeit(const Baender& b) {
    for (const Band& band : b)
        for (const QString& zeit : {band.von, band.bis})
            if (!istUhrzeit(zeit))
                return QStringLiteral("Ungültige Zeit ") + zeit;
    return {};
}

QString baenderSchreiben(int tagart, const Baender& b) {
    if (const QString m = ungueltigeZeit(b); !m.isEmpty())
        return m;
    for (int i = 0; i < kBaender; ++i) {
        const Band& band = b[std::size_t(i)];
        const QString werte[] = {band.von, band.bis, plainZahl(band.zuschlag)};
        const char* namen[] = {"von", "bis", "zuschlag"};
        for (int k = 0; k < 3; ++k) {
            const QString key = bandSchluessel(QString::fromLatin1(namen[k]), i + 1, tagart);
            if (!frame::saveglobsetting(key, werte[k], kZuschlag))
                return QStringLiteral("Die Einstellung \"%1\" konnte nicht gespeichert werden.").arg(key);
        }
    }
    return {};
}

}  // namespace mivo::masters::settings
