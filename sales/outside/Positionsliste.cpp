#include "sales/outside/Positionsliste.h"

#include "articles/import/Arbeitsblatt.h"
#include "platform/ini/Cp1252.h"
#include "platform/os/Einlesegrenze.h"
#include "platform/os/Textzeilen.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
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

// The fields of a text line into `felder` (at most 19, each cut to 100 characters; nothing when
// null); true when the line ends inside a quoted field. Double quotes open a field whose text
// so far is blank, a doubled quote inside stands for one, a quote after the closing one is
// text. A field without quotes is taken from the line as it stands.
bool felderLesen(QStringView zeile, QList<QString>* felder) {
    QString feld;
    qsizetype anfang = 0;
    bool inAnfuehrung = false, angefuehrt = false, leer = true;
    const auto ablegen = [&](qsizetype ende) {
        if (felder && felder->size() < kTextSpalten)
            felder->push_back((angefuehrt ? QStringView(feld) : zeile.sliced(anfang, ende - anfang)).left(kFeldLaenge).toString());
        anfang = ende + 1;
        feld.clear();
        angefuehrt = false;
        leer = true;
    };
    for (qsizetype i = 0; i < zeile.size(); ++i) {
        const QChar c = zeile[i];
        if (inAnfuehrung) {
            if (c == u'"' && i + 1 < zeile.size() && zeile[i + 1] == u'"') {
                feld += c;
                ++i;
            } else if (c == u'"') {
                inAnfuehrung = false;
            } else {
                feld += c;
            }
        } else if (c == u'"' && leer && !angefuehrt) {
            feld.clear();
            inAnfuehrung = angefuehrt = true;
        } else if (c == u';') {
            ablegen(i);
        } else {
            if (angefuehrt)
                feld += c;
            leer = leer && c.isSpace();
        }
    }
    const bool offen = inAnfuehrung;
    ablegen(zeile.size());
    return offen;
}

// A character no text list holds: a control character other than tab and carriage return, or
// a byte the code page leaves unassigned (a binary, NUL-filled or UTF-16 file).
bool steuerzeichen(QStringView zeile) {
    for (const QChar c : zeile) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t' && u != u'\r') || (u >= 0x80 && u <= 0x9F))
            return true;
    }
    return false;
}

// The lines of a list file with the header cell some lists break in two ("Pos." a line feed
// "Pos") joined again, as replacing that sequence in the whole file would.
class Listenzeilen {
public:
    explicit Listenzeilen(QIODevice& quelle) : roh_(quelle, {.umbruch = os::Zeilenumbruch::Zeilenvorschub}) {}
    // The next line into `zeile`, `nummer` the file's line it starts on.
    bool naechste(QByteArray& zeile, qint64& nummer) {
        QByteArray z;
        bool ohne = false;
        if (vorrat_) {
            z = std::move(vorratZeile_);
            nummer = vorratNummer_;
            ohne = vorratOhne_;
            vorrat_ = false;
        } else {
            if (!roh_.naechste())
                return false;
            z = roh_.zeile().toByteArray();
            nummer = roh_.nummer();
            ohne = roh_.ohneUmbruch();
        }
        static const QByteArray kEnde("Pos."), kAnfang("Pos");
        qsizetype frei = 0;  // where a new "Pos." may begin: not in the "Pos" just consumed
        while (!ohne && QByteArrayView(z).sliced(frei).endsWith(kEnde)) {
            if (!roh_.naechste())
                break;
            const QByteArrayView weiter = roh_.zeile();
            if (!weiter.startsWith(kAnfang)) {
                vorratZeile_ = weiter.toByteArray();
                vorratNummer_ = roh_.nummer();
                vorratOhne_ = roh_.ohneUmbruch();
                vorrat_ = true;
                break;
            }
            frei = z.size();
            z += weiter.sliced(kAnfang.size());
            ohne = roh_.ohneUmbruch();
            repariert_ = true;
        }
        zeile = std::move(z);
        ohneUmbruch_ = ohne;
        return true;
    }
    bool ohneUmbruch() const { return ohneUmbruch_; }
    bool repariert() const { return repariert_; }
    // Why the lines ended before the file did (a read error), empty at its end.
    const QString& fehler() const { return roh_.fehler(); }

private:
    os::Textzeilen roh_;
    QByteArray vorratZeile_;
    qint64 vorratNummer_ = 0;
    bool vorrat_ = false, vorratOhne_ = false, ohneUmbruch_ = false, repariert_ = false;
};

QString nichtLesbar(const QString& datei) { return QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(QFileInfo(datei).fileName()); }

// The mended list written back: the same bytes but the broken header cells.
bool repariertSchreiben(QFile& quelle, const QString& datei) {
    if (!quelle.seek(0))
        return false;
    QSaveFile ziel(datei);
    if (!ziel.open(QIODevice::WriteOnly))
        return false;
    Listenzeilen zeilen(quelle);
    QByteArray z;
    qint64 nummer = 0;
    while (zeilen.naechste(z, nummer)) {
        if (!zeilen.ohneUmbruch())
            z += '\n';
        if (ziel.write(z) != z.size())
            return false;
    }
    if (!zeilen.fehler().isEmpty())
        return false;  // half a list is not written over the whole one
    quelle.close();
    return ziel.commit();
}

}  // namespace

int Positionsliste::spaltenAnzahl(int zeile) const {
    if (zeile < 0 || zeile >= zeilenAnzahl())
        return 0;
    return textzeilen.empty() ? int(zeilen[std::size_t(zeile)].size()) : kTextSpalten;
}

QVariant Positionsliste::zelle(int zeile, int spalte) const {
    if (zeile < 0 || zeile >= zeilenAnzahl() || spalte < 0)
        return {};
    if (!textzeilen.empty()) {
        if (spalte >= kTextSpalten)
            return {};
        // A row's cells are asked for one after the other: its fields are kept until another row's are.
        if (gemerkt_ != zeile) {
            gemerkteFelder_.clear();
            felderLesen(textzeilen[std::size_t(zeile)], &gemerkteFelder_);
            gemerkt_ = zeile;
        }
        return spalte < gemerkteFelder_.size() ? QVariant(gemerkteFelder_[spalte]) : QVariant();
    }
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
    if (liste.zeilenAnzahl() == 0)
        return s;
    const int spalten = liste.spaltenAnzahl(0);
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
    if (const std::optional<QString> zuGross = os::zuGrossZumEinlesen(datei)) {
        r.fehler = *zuGross;
        return r;
    }
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly)) {
        r.fehler = nichtLesbar(datei);
        return r;
    }
    const QString name = QFileInfo(datei).fileName();
    // UTF-8 (as most programs write today) when the whole file is; a cp1252 text with umlauts
    // never is: at the first line that is not, the file is read again in the program's code page.
    for (const bool utf8 : {true, false}) {
        if (!utf8 && !f.seek(0)) {
            r.fehler = nichtLesbar(datei);
            return r;
        }
        Positionsliste liste;
        Listenzeilen zeilen(f);
        QStringDecoder dekoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QByteArray roh;
        qint64 nummer = 0;
        bool andereKodierung = false;
        while (zeilen.naechste(roh, nummer)) {
            if (roh.endsWith('\r'))
                roh.chop(1);
            QString z = utf8 ? dekoder.decode(roh) : ini::decodeCp1252(roh);
            if (utf8 && dekoder.hasError()) {
                andereKodierung = true;
                break;
            }
            if (utf8 && liste.textzeilen.empty() && z.startsWith(QChar(0xFEFF)))
                z.remove(0, 1);
            if (steuerzeichen(z)) {
                r.fehler = QStringLiteral("Die Datei %1 ist keine lesbare Liste: Zeile %2 enthält Zeichen, die in einer Textdatei nicht vorkommen.")
                               .arg(name)
                               .arg(nummer);
                return r;
            }
            // A file cut off inside a quoted field lacks the rest of its last line.
            if (zeilen.ohneUmbruch() && felderLesen(z, nullptr)) {
                r.fehler = QStringLiteral("Die Datei %1 ist unvollständig: Zeile %2 endet mitten in einem Feld.").arg(name).arg(nummer);
                return r;
            }
            liste.textzeilen.push_back(std::move(z));
        }
        if (andereKodierung)
            continue;
        if (!zeilen.fehler().isEmpty()) {
            r.fehler = name + QStringLiteral(": ") + zeilen.fehler();
            return r;
        }
        if (zeilen.repariert() && !repariertSchreiben(f, datei)) {
            r.fehler = QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(name);
            return r;
        }
        liste.textzeilen.shrink_to_fit();
        r.liste = std::move(liste);
        return r;
    }
    r.fehler = nichtLesbar(datei);
    return r;
}

ListeLesen leseArbeitsmappe(const QString& datei) {
    ListeLesen r;
    if (const std::optional<QString> zuGross = os::zuGrossZumEinlesen(datei)) {
        r.fehler = *zuGross;
        return r;
    }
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
