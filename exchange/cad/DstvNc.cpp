#include "exchange/cad/DstvNc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <map>

namespace mivo::exchange::cad {

namespace {

constexpr int kKopfzeilen = 25;  // "ST" and the 24 header lines
constexpr int kKlemmlaenge = 400;
constexpr int kSchnittbreite = 9;
constexpr double kMindestlaenge = 800.0;

struct Zeile {
    int nummer;  // 1-based line of the file
    QString text;
};

// The identifiers that open the blocks after the header; one of them before line 25 means the
// header is short.
bool blockkennung(const QString& zeile) {
    static const QStringList kennungen = {QStringLiteral("BO"), QStringLiteral("SI"), QStringLiteral("AK"),
                                          QStringLiteral("IK"), QStringLiteral("PU"), QStringLiteral("KO"),
                                          QStringLiteral("SC"), QStringLiteral("TO"), QStringLiteral("UE"),
                                          QStringLiteral("PR"), QStringLiteral("KA"), QStringLiteral("EN")};
    return kennungen.contains(zeile.trimmed());
}

QString text(const QString& zeile, int breite) { return zeile.trimmed().left(breite); }

// The number at the start of the line, 0 when there is none.
double zahl(const QString& zeile) {
    static const QRegularExpression muster(QStringLiteral("^\\s*([+-]?(\\d+(\\.\\d*)?|\\.\\d+))"));
    const QRegularExpressionMatch m = muster.match(zeile);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

QString zweistellig(double v) { return QString::number(v, 'f', 2); }
QString dreistellig(double v) { return QString::number(v, 'f', 3); }

bool istPlatte(const NcTeil& t) { return t.profilart.trimmed().toUpper() == QLatin1String("B"); }

QString profilUndWerkstoff(const NcTeil& t) { return t.profil.trimmed() + QLatin1Char(' ') + t.werkstoff.trimmed(); }

// The fields of a record, each of fixed width; the first value too large is kept as the error.
class Satz {
public:
    explicit Satz(QByteArray& ziel) : ziel_(ziel) {}
    void fest(const char* s) { ziel_ += s; }
    void textfeld(const QString& s, int breite) { ziel_ += s.left(breite).leftJustified(breite, QLatin1Char(' ')).toLatin1(); }
    void nullen(const QString& s, int breite, const QString& was) { rechts(s, breite, QLatin1Char('0'), was); }
    void zahl(double v, int breite, const QString& was) {
        rechts(QString::number(std::llround(v)), breite, QLatin1Char(' '), was);
    }
    void leer(int breite) { ziel_ += QByteArray(breite, ' '); }
    QString fehler;

private:
    void rechts(const QString& s, int breite, QChar fuellung, const QString& was) {
        if (s.size() > breite && fehler.isEmpty())
            fehler = QStringLiteral("%1 hat mehr als %2 Stellen").arg(was).arg(breite);
        ziel_ += s.right(breite).rightJustified(breite, fuellung).toLatin1();
    }
    QByteArray& ziel_;
};

QString teilName(const NcTeil& t) {
    return QStringLiteral("Das Teil %1 aus %2").arg(t.posnr.trimmed(), QDir::toNativeSeparators(t.datei));
}

}  // namespace

const QStringList& ncSpalten() {
    static const QStringList s = {
        QStringLiteral("auftragsnr"), QStringLiteral("zeichnungsnr"), QStringLiteral("teilenr"), QStringLiteral("posnr"),
        QStringLiteral("werkstoff"),  QStringLiteral("anzahl"),       QStringLiteral("profil"),  QStringLiteral("profilart"),
        QStringLiteral("laenge"),     QStringLiteral("breite"),       QStringLiteral("fh"),      QStringLiteral("fd"),
        QStringLiteral("bd"),         QStringLiteral("radius"),       QStringLiteral("gewicht"), QStringLiteral("fläche"),
        QStringLiteral("w1"),         QStringLiteral("w2"),           QStringLiteral("w3"),      QStringLiteral("w4"),
        QStringLiteral("info1"),      QStringLiteral("info2"),        QStringLiteral("info3"),   QStringLiteral("info4")};
    return s;
}

QString ncWert(const NcTeil& t, int spalte) {
    switch (spalte) {
    case 0: return t.auftragsnr;
    case 1: return t.zeichnungsnr;
    case 2: return t.teilenr;
    case 3: return t.posnr;
    case 4: return t.werkstoff;
    case 5: return QString::number(t.anzahl);
    case 6: return t.profil;
    case 7: return t.profilart;
    case 8: return zweistellig(t.laenge);
    case 9: return zweistellig(t.breite);
    case 10: return zweistellig(t.fh);
    case 11: return zweistellig(t.fd);
    case 12: return zweistellig(t.bd);
    case 13: return zweistellig(t.radius);
    case 14: return dreistellig(t.gewicht);
    case 15: return dreistellig(t.flaeche);
    case 16: return dreistellig(t.w1);
    case 17: return dreistellig(t.w2);
    case 18: return dreistellig(t.w3);
    case 19: return dreistellig(t.w4);
    case 20: return t.info1;
    case 21: return t.info2;
    case 22: return t.info3;
    case 23: return t.info4;
    default: return {};
    }
}

NcLesung ncDateiLesen(const QString& datei) {
    NcLesung l;
    const QString name = QDir::toNativeSeparators(datei);
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        l.fehler = QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(name);
        return l;
    }
    // Latin-1 keeps every byte as one character, so the list writes them back unchanged.
    const QString inhalt = QString::fromLatin1(f.readAll());
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    const QStringList roh = inhalt.split(umbruch);
    QVector<Zeile> zeilen;
    for (int i = 0; i < roh.size() && zeilen.size() < kKopfzeilen; ++i) {
        if (roh[i].trimmed().startsWith(QLatin1String("**")))
            continue;
        if (!zeilen.isEmpty() && blockkennung(roh[i]))
            break;
        zeilen.push_back({i + 1, roh[i]});
    }
    if (zeilen.isEmpty() || zeilen.front().text.trimmed() != QLatin1String("ST")) {
        l.fehler = QStringLiteral("Datei %1, Zeile %2: Die Datei beginnt nicht mit dem Kopfblock ST.")
                       .arg(name)
                       .arg(zeilen.isEmpty() ? 1 : zeilen.front().nummer);
        return l;
    }
    if (zeilen.size() < kKopfzeilen) {
        l.fehler = QStringLiteral("Datei %1, Zeile %2: Der Kopfblock ST hat nur %3 von %4 Zeilen.")
                       .arg(name)
                       .arg(zeilen.back().nummer + 1)
                       .arg(zeilen.size())
                       .arg(kKopfzeilen);
        return l;
    }
    auto z = [&](int n) { return zeilen[n - 1].text; };
    NcTeil t;
    t.datei = datei;
    t.auftragsnr = text(z(2), 20);
    t.zeichnungsnr = text(z(3), 20);
    t.teilenr = text(z(4), 20);
    t.posnr = text(z(5), 20);
    t.werkstoff = text(z(6), 20);
    t.anzahl = static_cast<int>(zahl(z(7)));
    t.profil = text(z(8), 20);
    t.profilart = text(z(9), 2);
    t.laenge = zahl(z(10));
    t.breite = zahl(z(11));
    t.fh = zahl(z(12));
    t.fd = zahl(z(13));
    t.bd = zahl(z(14));
    t.radius = zahl(z(15));
    t.gewicht = zahl(z(16));
    t.flaeche = zahl(z(17));
    t.w1 = zahl(z(18));
    t.w2 = zahl(z(19));
    t.w3 = zahl(z(20));
    t.w4 = zahl(z(21));
    t.info1 = text(z(22), 80);
    t.info2 = text(z(23), 80);
    t.info3 = text(z(24), 80);
    t.info4 = text(z(25), 80);
    l.teil = std::move(t);
    return l;
}

QStringList ncDateien(const QString& ordner) {
    QStringList dateien;
    const QFileInfoList eintraege = QDir(ordner).entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& e : eintraege) {
        const QString endung = e.suffix().toLower();
        if (endung == QLatin1String("nc") || endung == QLatin1String("nc1"))
            dateien << e.absoluteFilePath();
    }
    return dateien;
}

void ncAuftragsnrErsetzen(QVector<NcTeil>& teile, const QString& einstellung) {
    if (teile.isEmpty() || teile.front().auftragsnr != QLatin1String("-"))
        return;
    for (NcTeil& t : teile)
        t.auftragsnr = einstellung.trimmed().left(20);
}

QVector<NcTeil> ncSchnittteile(const QVector<NcTeil>& teile) {
    QVector<NcTeil> s;
    for (const NcTeil& t : teile)
        if (t.laenge >= kMindestlaenge)
            s.push_back(t);
    std::stable_sort(s.begin(), s.end(), [](const NcTeil& a, const NcTeil& b) {
        if (a.profil != b.profil)
            return a.profil < b.profil;
        if (a.werkstoff != b.werkstoff)
            return a.werkstoff < b.werkstoff;
        return a.laenge < b.laenge;
    });
    return s;
}

int stangenlaenge(double laengsterTeil) {
    for (int stange : {10000, 12000, 15000, 18000})
        if (stange > laengsterTeil + kKlemmlaenge + kSchnittbreite)
            return stange;
    return 0;
}

OptiDatei optiSchreiben(const QVector<NcTeil>& teile, int aktuell) {
    OptiDatei o;
    QByteArray& b = o.inhalt;
    auto abbrechen = [&](const QString& wer, const QString& fehler) {
        o.inhalt.clear();
        o.fehler = QStringLiteral("%1 passt nicht in die Schnittliste: %2.").arg(wer, fehler);
        return o;
    };

    b += "$0";
    b += "20";
    b += "0000001";
    b += "04000";
    b += "00100";

    {
        Satz s(b);
        s.fest("$1");
        const NcTeil* t = aktuell >= 0 && aktuell < teile.size() ? &teile[aktuell] : nullptr;
        s.nullen(t ? t->auftragsnr.trimmed() : QString(), 7, QStringLiteral("Die Auftragsnummer"));
        s.textfeld(QStringLiteral("Schnittliste"), 30);
        s.textfeld(QString(), 30);
        s.textfeld(QString(), 10);
        if (!s.fehler.isEmpty())
            return abbrechen(teilName(*t), s.fehler);
    }

    std::map<std::pair<QString, QString>, double> laengste;  // (profile, steel) → longest part
    for (const NcTeil& t : teile) {
        if (istPlatte(t))
            continue;
        Satz s(b);
        s.fest("$2");
        s.nullen(QString::number(t.anzahl), 5, QStringLiteral("Die Anzahl"));
        s.zahl(t.laenge * 100, 7, QStringLiteral("Die Länge"));
        s.textfeld(t.posnr, 6);
        s.textfeld(profilUndWerkstoff(t), 28);
        s.fest("C030030400");
        s.zahl(kSchnittbreite * 10, 3, QStringLiteral("Die Schnittbreite"));
        s.zahl(t.breite * 100, 5, QStringLiteral("Die Profilhöhe"));
        s.leer(20);
        s.zahl(0, 7, QStringLiteral("Der Durchmesser"));
        s.zahl(t.bd * 100, 7, QStringLiteral("Die Wandstärke"));
        s.textfeld(QStringList{t.info1.trimmed(), t.info2.trimmed(), t.info3.trimmed(), t.info4.trimmed()}.join(QLatin1Char(' ')), 20);
        if (!s.fehler.isEmpty())
            return abbrechen(teilName(t), s.fehler);
        double& l = laengste[{t.profil.trimmed(), t.werkstoff.trimmed()}];
        l = std::max(l, t.laenge);
    }

    for (const auto& [art, laenge] : laengste) {
        const int stange = stangenlaenge(laenge);
        if (stange == 0)
            continue;
        Satz s(b);
        s.fest("$3");
        s.fest("00000");
        s.fest("0000000");
        s.leer(65);
        s.textfeld(art.first + QLatin1Char(' ') + art.second, 28);
        s.zahl(stange, 5, QStringLiteral("Die Stangenlänge"));
        s.leer(39);
    }
    b += "$9";
    return o;
}

}  // namespace mivo::exchange::cad
