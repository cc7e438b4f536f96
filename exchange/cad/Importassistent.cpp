#include "exchange/cad/Importassistent.h"

#include "platform/ini/Cp1252.h"
#include "sales/outside/Positionsliste.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace mivo::exchange::cad {

const QStringList& importassiFelder() {
    static const QStringList felder = {
        QStringLiteral("Pos.-Nr."),  QStringLiteral("Pos.-Nr. lt. LV"), QStringLiteral("Benennung"),       QStringLiteral("Werkstoff"),
        QStringLiteral("Abmessungen"), QStringLiteral("Länge"),         QStringLiteral("Breite"),          QStringLiteral("Stärke"),
        QStringLiteral("Außendurchmesser"), QStringLiteral("Innendurchmesser")};
    return felder;
}

QString importassiVerknuepfung(const QStringList& titel, const QString& feld) {
    QString link;
    for (const QString& t : titel)
        link += QLatin1Char('[') + t.trimmed() + QLatin1Char(']');
    link += QStringLiteral("->");
    if (!feld.trimmed().isEmpty())
        link += QLatin1Char('[') + feld.trimmed() + QLatin1Char(']');
    return link;
}

std::optional<QStringList> importassiSpaltentitel(const QString& datei, QString& fehler) {
    const QString endung = QFileInfo(datei).suffix().toLower();
    sales::outside::ListeLesen gelesen;
    if (endung == u"xlsx" || endung == u"xls")
        gelesen = sales::outside::leseArbeitsmappe(datei);
    else if (endung == u"csv" || endung == u"txt")
        gelesen = sales::outside::leseTextliste(datei);
    else {
        fehler = QStringLiteral("Die Datei %1 ist keine Tabelle (XLSX, XLS oder CSV).").arg(QFileInfo(datei).fileName());
        return std::nullopt;
    }
    if (!gelesen.liste) {
        fehler = gelesen.fehler;
        return std::nullopt;
    }
    const sales::outside::Positionsliste& liste = *gelesen.liste;
    QStringList titel;
    if (liste.zeilenAnzahl() == 0)
        return titel;
    // The used range: as far as any row holds a cell (a text list pads its rows with none).
    int spalten = 0;
    for (int z = 0; z < liste.zeilenAnzahl(); ++z)
        for (int s = liste.spaltenAnzahl(z) - 1; s >= spalten; --s)
            if (liste.zelle(z, s).isValid()) {
                spalten = s + 1;
                break;
            }
    for (int s = 0; s < spalten; ++s)
        titel << liste.text(0, s);
    return titel;
}

QString importassiFilterordner(const QString& programmordner) {
    const QString ordner = QDir(programmordner).filePath(QStringLiteral("filter"));
    QDir().mkpath(ordner);
    return ordner;
}

QStringList importassiFilter(const QString& programmordner) {
    QDir ordner(importassiFilterordner(programmordner));
    QStringList namen;
    for (const QString& name : ordner.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase))
        if (name.endsWith(QLatin1String(".fil"), Qt::CaseInsensitive))
            namen << name;
    return namen;
}

QString importassiFilternameFehler(const QString& name) {
    const QString n = name.trimmed();
    if (n.isEmpty())
        return QStringLiteral("Bitte geben Sie einen Namen für den Filter ein. Es wurde nichts gespeichert.");
    static const QRegularExpression ordnerteil(QStringLiteral(R"([\\/:]|^\.+$)"));
    if (n.contains(QLatin1String("..")) || ordnerteil.match(n).hasMatch() || QDir::isAbsolutePath(n))
        return QStringLiteral("Der Name des Filters \"%1\" darf keinen Ordner enthalten (\\, /, : oder ..). Es wurde nichts gespeichert.")
            .arg(n);
    return {};
}

std::optional<QStringList> importassiFilterLaden(const QString& programmordner, const QString& name, QString& fehler) {
    if (const QString f = importassiFilternameFehler(name); !f.isEmpty()) {
        fehler = f;
        return std::nullopt;
    }
    QFile datei(QDir(importassiFilterordner(programmordner)).filePath(name.trimmed()));
    if (!datei.open(QIODevice::ReadOnly)) {
        fehler = QStringLiteral("Der Filter %1 kann nicht gelesen werden: %2").arg(name.trimmed(), datei.errorString());
        return std::nullopt;
    }
    static const QRegularExpression zeilenende(QStringLiteral("\r\n|\r|\n"));
    QStringList links;
    for (const QString& zeile : ini::decodeCp1252(datei.readAll()).split(zeilenende))
        if (!zeile.trimmed().isEmpty())
            links << zeile.trimmed();
    return links;
}

bool importassiFilterSpeichern(const QString& programmordner, const QString& name, const QStringList& links, QString& fehler) {
    if (const QString f = importassiFilternameFehler(name); !f.isEmpty()) {
        fehler = f;
        return false;
    }
    QString text;
    for (const QString& link : links)
        text += link + QLatin1Char('\r');
    QByteArray bytes;
    if (!ini::encodeCp1252(text, bytes)) {
        fehler = QStringLiteral("Eine Verknüpfung enthält Zeichen, die in der Filterdatei nicht gespeichert werden können. Es wurde "
                                "nichts gespeichert.");
        return false;
    }
    QSaveFile datei(QDir(importassiFilterordner(programmordner)).filePath(name.trimmed()));
    if (!datei.open(QIODevice::WriteOnly) || datei.write(bytes) != bytes.size() || !datei.commit()) {
        fehler = QStringLiteral("Der Filter %1 kann nicht gespeichert werden: %2").arg(name.trimmed(), datei.errorString());
        return false;
    }
    return true;
}

}  // namespace mivo::exchange::cad
