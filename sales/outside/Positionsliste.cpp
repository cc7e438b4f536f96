#include "sales/outside/Positionsliste.h"

#include "articles/import/Arbeitsblatt.h"
#include "platform/ini/Cp1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cmath>

namespace mivo::sales::outside {

namespace {

constexpr int kTextSpalten = 19;
constexpr int kFeldLaenge = 100;

QString zahlText(double v) {
    if (std::isfinite(v) && v == std::floor(v) && std::fabs(v) < 1e15)
        return QString::number(qint64(v));
    return QString::number(v, 'g', 15);
}

// The program's code page, but a file that is valid UTF-8 (as most programs write today) is
// read as such: a cp1252 text with umlauts is never valid UTF-8.
QString dekodieren(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString t = utf8.decode(bytes);
    if (!utf8.hasError())
        return t.startsWith(QChar(0xFEFF)) ? t.mid(1) : t;
    return ini::decodeCp1252(bytes);
}

std::vector<QVariant> felder(const QString& zeile) {
    std::vector<QVariant> z(kTextSpalten);
    int spalte = 0;
    QString feld;
    bool inAnfuehrung = false, angefuehrt = false;
    auto ablegen = [&] {
        if (spalte < kTextSpalten)
            z[std::size_t(spalte)] = feld.left(kFeldLaenge);
        ++spalte;
        feld.clear();
        angefuehrt = false;
    };
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile.at(i);
        if (inAnfuehrung) {
            if (c == u'"' && i + 1 < zeile.size() && zeile.at(i + 1) == u'"') {
                feld += c;
                ++i;
            } else if (c == u'"') {
                inAnfuehrung = false;
            } else {
                feld += c;
            }
        } else if (c == u'"' && feld.trimmed().isEmpty() && !angefuehrt) {
            feld.clear();
            inAnfuehrung = angefuehrt = true;
        } else if (c == u';') {
            ablegen();
        } else {
            feld += c;
        }
    }
    ablegen();
    return z;
}

}  // namespace

QVariant Positionsliste::zelle(int zeile, int spalte) const {
    if (zeile < 0 || zeile >= zeilenAnzahl() || spalte < 0)
        return {};
    const std::vector<QVariant>& z = zeilen[std::size_t(zeile)];
    return spalte < int(z.size()) ? z[std::size_t(spalte)] : QVariant();
}

QString Positionsliste::text(int zeile, int spalte) const {
    const QVariant v = zelle(zeile, spalte);
    if (v.typeId() == QMetaType::Double)
        return zahlText(v.toDouble());
    return v.isValid() ? v.toString() : QString();
}

Listenspalten listenspalten(const Positionsliste& liste) {
    Listenspalten s;
    struct Kopf {
        const char16_t* text;
        int Listenspalten::*spalte;
    };
    static const Kopf koepfe[] = {
        {u"bestellung", &Listenspalten::bestellung},     {u"bestell.", &Listenspalten::bestellung},
        {u"positionsnummer", &Listenspalten::position},  {u"pos.", &Listenspalten::position},
        {u"artikelnummer", &Listenspalten::artikel},     {u"art-nr.", &Listenspalten::artikel},
        {u"artikelname", &Listenspalten::bezeichnung},   {u"bezeichnung", &Listenspalten::bezeichnung},
        {u"dscc", &Listenspalten::dscc},                 {u"dscd", &Listenspalten::dscd},
        {u"bedarfs-aiu", &Listenspalten::abladestelle},  {u"bedarfsverursacher", &Listenspalten::verursacher},
        {u"menge", &Listenspalten::menge},               {u"gesamtmenge", &Listenspalten::menge},
        {u"einheit", &Listenspalten::einheit},           {u"lieferdatum", &Listenspalten::lieferdatum},
        {u"best.-datum", &Listenspalten::lieferdatum},   {u"t", &Listenspalten::dicke},
        {u"preis", &Listenspalten::preis},
    };
    if (liste.zeilen.empty())
        return s;
    const int spalten = int(liste.zeilen.front().size());
    for (int c = 0; c < spalten; ++c) {
        const QString kopf = liste.text(0, c).trimmed().toLower();
        for (const Kopf& k : koepfe)
            if (kopf == QStringView(k.text))
                s.*(k.spalte) = c;
    }
    return s;
}

QString fehlendeSpalte(const Listenspalten& s) {
    if (s.artikel < 0)
        return QStringLiteral("Artikel-Nr. nicht gefunden - Import nicht möglich");
    if (s.bezeichnung < 0)
        return QStringLiteral("Artikel-Bezeichnung nicht gefunden - Import nicht möglich");
    if (s.position < 0)
        return QStringLiteral("Pos.Nr. nicht gefunden - Import nicht möglich");
    if (s.menge < 0)
        return QStringLiteral("Menge nicht gefunden - Import nicht möglich");
    return {};
}

ListeLesen leseTextliste(const QString& datei) {
    ListeLesen r;
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        r.fehler = QStringLiteral("Die Datei %1 kann nicht gelesen werden: %2").arg(QFileInfo(datei).fileName(), f.errorString());
        return r;
    }
    QByteArray bytes = f.readAll();
    f.close();
    // The header cell some lists break in two; mended in the file too, so the list reads alike
    // next time. The sequence is plain ASCII in either code page.
    static const QByteArray gebrochen("Pos.\nPos");
    if (bytes.contains(gebrochen)) {
        bytes.replace(gebrochen, QByteArray("Pos."));
        QFile w(datei);
        if (!w.open(QIODevice::WriteOnly | QIODevice::Truncate) || w.write(bytes) != bytes.size()) {
            r.fehler = QStringLiteral("Die Datei %1 kann nicht geschrieben werden: %2").arg(QFileInfo(datei).fileName(), w.errorString());
            return r;
        }
    }
    Positionsliste liste;
    QStringList zeilen = dekodieren(bytes).split(QLatin1Char('\n'));
    if (!zeilen.isEmpty() && zeilen.back().isEmpty())
        zeilen.removeLast();
    for (QString& z : zeilen) {
        if (z.endsWith(QLatin1Char('\r')))
            z.chop(1);
        liste.zeilen.push_back(felder(z));
    }
    r.liste = std::move(liste);
    return r;
}

ListeLesen leseArbeitsmappe(const QString& datei) {
    ListeLesen r;
    const bool xlsx = QFileInfo(datei).suffix().compare(QLatin1String("xlsx"), Qt::CaseInsensitive) == 0;
    articles::BlattLesen gelesen = xlsx ? articles::leseXlsx(datei) : articles::leseXls(datei);
    if (!gelesen.blatt) {
        r.fehler = gelesen.fehler;
        return r;
    }
    const articles::Arbeitsblatt& blatt = *gelesen.blatt;
    Positionsliste liste;
    const int spalten = blatt.spaltenAnzahl();
    const int zeilen = blatt.zeilenAnzahl() == 0 ? 0 : blatt.zeilenNummer(blatt.zeilenAnzahl() - 1) + 1;
    liste.zeilen.assign(std::size_t(zeilen), std::vector<QVariant>(std::size_t(spalten)));
    for (const articles::Arbeitsblatt::Zeile& z : blatt.zeilen)
        for (const auto& [c, wert] : z.zellen)
            liste.zeilen[std::size_t(z.nummer)][std::size_t(c)] = wert;
    r.liste = std::move(liste);
    return r;
}

}  // namespace mivo::sales::outside
