#include "exchange/cad/Gaeb90.h"

#include "exchange/cad/GaebCodepage.h"
#include "platform/db/Decimal.h"
#include "platform/os/Textzeilen.h"
#include "schema/Fields.h"

#include <QHash>

#include <algorithm>
#include <deque>

namespace mivo::exchange::cad {

namespace K = mivo::fields::aufgaeb;
using sales::outside::AusschreibungsZeile;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QChar kCr = QLatin1Char('\r');

// Columns counted from 1, both ends included.
QString spalten(const QString& zeile, int von, int bis) { return zeile.mid(von - 1, std::max(0, bis - von + 1)); }
int laenge(QStringView zeile) {
    int l = int(zeile.size());
    while (l > 0 && zeile[l - 1].isSpace())
        --l;
    return l;
}

// Eleven digits with three implied decimals: the digits right-justified to four with zeros,
// the point before the last three.
db::Decimal menge(QStringView feld) {
    const qsizetype stellen = std::count_if(feld.begin(), feld.end(), [](QChar c) { return c.isDigit(); });
    char16_t ziffern[16];
    qsizetype n = 0;
    for (qsizetype i = stellen; i < 4; ++i)
        ziffern[n++] = u'0';
    for (QChar c : feld)
        if (c.isDigit() && n < 15)
            ziffern[n++] = c.unicode();
    char16_t text[17];
    qsizetype t = 0;
    for (qsizetype i = 0; i < n; ++i) {
        if (i == n - 3)
            text[t++] = u'.';
        text[t++] = ziffern[i];
    }
    return db::Decimal::parse(QStringView(text, t)).value_or(db::Decimal());
}

// The kind of a record (its first two columns) as one number, for a switch; lines shorter
// than two columns keep their length in it, so that no two kinds that differ compare alike.
constexpr quint64 art(QStringView a) {
    if (a.size() >= 2)
        return (quint64(2) << 32) | (quint64(a[0].unicode()) << 16) | a[1].unicode();
    return a.isEmpty() ? 0 : (quint64(1) << 32) | a[0].unicode();
}
constexpr quint64 art(const char (&a)[3]) { return (quint64(2) << 32) | (quint64(uchar(a[0])) << 16) | uchar(a[1]); }

// Why a record cannot be read; empty when it can. A record is a line of at most 80 columns
// whose kind is two digits or capitals; a file whose first record carries its running number
// in columns 75-80 carries it in every record (a line cut short lacks it). Blank lines pass.
// `steuer`: the line holds a character no text record holds.
QString schaden(const QString& zeile, bool nummern, bool steuer) {
    const int l = laenge(zeile);
    if (l == 0)
        return {};
    if (steuer)
        return QStringLiteral("Steuerzeichen oder unbekannte Bytes");
    if (l > 80)
        return QStringLiteral("länger als 80 Spalten");
    const auto satzart = [](QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z'); };
    if (zeile.size() < 2 || !satzart(zeile[0]) || !satzart(zeile[1]))
        return QStringLiteral("keine Satzart in den Spalten 1 und 2");
    if (nummern && (l != 80 || !std::all_of(zeile.begin() + 74, zeile.begin() + 80, [](QChar c) { return c.isDigit(); })))
        return QStringLiteral("keine laufende Nummer in den Spalten 75 bis 80, der Satz ist unvollständig");
    return {};
}

bool mitNummer(const QString& zeile) {
    return laenge(zeile) == 80 && std::all_of(zeile.begin() + 74, zeile.begin() + 80, [](QChar c) { return c.isDigit(); });
}

// The OZ mask counted once: how many columns each level takes ("1", "2", "P", "I").
struct Gliederung {
    Gliederung() = default;
    explicit Gliederung(const QString& maske)
        : c1(int(maske.count(QLatin1Char('1')))), c2(int(maske.count(QLatin1Char('2')))), cp(int(maske.count(QLatin1Char('P')))),
          ci(int(maske.count(QLatin1Char('I')))) {}
    int c1 = 0, c2 = 0, cp = 0, ci = 0;
};

Gaeb90Ordnung ordnung(const Gliederung& g, QStringView roh, bool position) {
    const int r = int(roh.size());
    Gaeb90Ordnung o;
    QStringView teile[4];
    int anzahl = 0;
    QStringView index;
    bool mitIndex = false;
    int pos = 0;
    auto nimm = [&](int l) {
        const QStringView t = roh.mid(pos, l);
        pos += l;
        return t;
    };
    if (g.c1 > 0) {
        teile[anzahl++] = nimm(g.c1);
        o.level = 0;
    }
    if (g.c2 > 0 && r > g.c1) {
        teile[anzahl++] = nimm(g.c2);
        o.level = 1;
    }
    if (g.cp > 0 && r > g.c1 + g.c2) {
        teile[anzahl++] = nimm(g.cp);
        o.level = 2;
    }
    if (g.ci > 0 && r > g.c1 + g.c2 + g.cp) {
        index = nimm(g.ci);
        mitIndex = true;
        o.level = 3;
    }
    if (position) {
        // Each part followed by "."; then the index. Nothing taken at all: no number.
        if (anzahl == 0 && !mitIndex)
            return o;
        o.nummer.reserve(r + anzahl);
        for (int i = 0; i < anzahl; ++i) {
            o.nummer += teile[i];
            o.nummer += QLatin1Char('.');
        }
        o.nummer += index;
        return o;
    }
    // The parts and a non-empty index joined by "."; nothing but empty parts: no number.
    if (!index.isEmpty())
        teile[anzahl++] = index;
    qsizetype laenge = anzahl > 0 ? anzahl - 1 : 0;
    for (int i = 0; i < anzahl; ++i)
        laenge += teile[i].size();
    if (laenge > 0) {
        o.nummer.reserve(laenge);
        for (int i = 0; i < anzahl; ++i) {
            if (i > 0)
                o.nummer += QLatin1Char('.');
            o.nummer += teile[i];
        }
    }
    const int punkt = int(o.nummer.lastIndexOf(QLatin1Char('.')));
    o.eltern = punkt < 0 ? QString() : o.nummer.left(punkt);
    return o;
}

// The file's records as the reader looks at them: the current one and those after it, read
// when first asked for; the ones before are let go (their storage serves the next ones).
// Reading stops at a record that cannot be read, and `fehler` says which.
class Fenster {
public:
    Fenster(QIODevice& quelle, const QString& datei) : zeilen_(quelle), datei_(datei) {}

    struct Satz {
        QString text;
        quint64 art = 0;  // art(text.left(2))
    };

    // Record `i` (from 0), nullptr past the end.
    const Satz* bei(qsizetype i) {
        while (!ende_ && i >= basis_ + qsizetype(z_.size()))
            laden();
        return i >= basis_ && i < basis_ + qsizetype(z_.size()) ? &z_[std::size_t(i - basis_)] : nullptr;
    }
    // Records before `i` are not asked for again.
    void ab(qsizetype i) {
        while (basis_ < i && !z_.empty()) {
            frei_.push_back(std::move(z_.front().text));
            z_.pop_front();
            ++basis_;
        }
    }
    QString fehler;

private:
    void laden() {
        if (!zeilen_.naechste()) {
            if (!zeilen_.fehler().isEmpty())  // a read error is no end of the file
                fehler = gaebUnlesbar(datei_, QStringLiteral("GAEB-90"), zeilen_.nummer() + 1, zeilen_.fehler());
            ende_ = true;
            return;
        }
        QString z;
        if (!frei_.empty()) {
            z = std::move(frei_.back());
            frei_.pop_back();
        }
        const bool steuer = cp850_.lesen(zeilen_.zeile(), z);
        if (!nummernBekannt_ && laenge(z) > 0) {
            nummern_ = mitNummer(z);
            nummernBekannt_ = true;
        }
        if (const QString grund = schaden(z, nummern_, steuer); !grund.isEmpty()) {
            fehler = gaebUnlesbar(datei_, QStringLiteral("GAEB-90"), zeilen_.nummer(), grund);
            ende_ = true;
            return;
        }
        const quint64 a = art(QStringView(z).left(2));
        z_.push_back({std::move(z), a});
    }

    os::Textzeilen zeilen_;
    GaebCodepage cp850_{"IBM850"};
    QString datei_;
    std::deque<Satz> z_;
    std::vector<QString> frei_;
    qsizetype basis_ = 0;
    bool ende_ = false, nummern_ = false, nummernBekannt_ = false;
};

class Leser {
public:
    // The page and the rows reserved for what a file of its size holds, with room to spare: a
    // record of 82 bytes gives some 160 characters of page, an item takes four records.
    Leser(QIODevice& quelle, const QString& datei) : f_(quelle, datei) {
        seite_.reservieren(quelle.size() * 5 / 2);
        e_.ausschreibung.zeilen.reserve(std::size_t(quelle.size() / 256));
    }

    GaebLesung lesen() {
        seite_.tabelle(QStringLiteral("Projekt-Info"), 4);
        for (i_ = 0;; ++i_) {
            f_.ab(i_);
            const Fenster::Satz* aktuell = f_.bei(i_);
            if (!aktuell)
                break;
            const QString& zeile = aktuell->text;
            const quint64 art = aktuell->art;
            if (hinweismodus_) {
                if (art == cad::art("26"))
                    continue;
                if (ersteUeberspringen_) {
                    ersteUeberspringen_ = false;
                    continue;
                }
                hinweismodus_ = false;
            }
            if (art == cad::art("11"))
                gruppeGesehen_ = true;
            satz(art, zeile);
        }
        if (!f_.fehler.isEmpty()) {
            GaebLesung f;
            f.fehler = f_.fehler;
            return f;
        }
        seite_.zeile({}, {});
        seite_.tabelleEnde();
        e_.seite = seite_.fertig();
        return std::move(e_);
    }

private:
    // The kind of record `i`; that of an empty line past the end.
    quint64 artBei(qsizetype i) {
        const Fenster::Satz* z = f_.bei(i);
        return z ? z->art : 0;
    }
    bool laufEnde() { return artBei(i_ + 1) != artBei(i_); }
    void kopf(const char* feld, const QString& wert) { e_.ausschreibung.kopf.insert(n(feld), wert); }
    std::vector<AusschreibungsZeile>& zeilen() { return e_.ausschreibung.zeilen; }

    void satz(quint64 satzart, const QString& zeile) {
        const int l = laenge(zeile);
        switch (satzart) {
        case art("00"): {
            const QString phase = spalten(zeile, 11, 12);
            kopf(K::agb_ccat, phase);
            seite_.zeile(QStringLiteral("Vergabeart"), gaebHtml(phase));
            maske_ = zeile.mid(std::max(0, l - 18), 9);
            gliederung_ = Gliederung(maske_);
            break;
        }
        case art("01"): {
            const QString label = spalten(zeile, 3, 42);
            kopf(K::agb_clblboq, label);
            kopf(K::agb_copendate, spalten(zeile, 51, 58));
            kopf(K::agb_copentime, spalten(zeile, 59, 63));
            kopf(K::agb_cevalend, spalten(zeile, 64, 71));
            seite_.zeile(QStringLiteral("LV-Bezeichnung"), gaebHtml(label));
            break;
        }
        case art("02"):
            projekt_ += spalten(zeile, 3, 62);
            if (laufEnde()) {
                seite_.zeile(QStringLiteral("Projekt"), gaebHtml(projekt_));
                kopf(K::agb_clblprj, projekt_);
            }
            break;
        case art("03"):
            auftraggeber_ += spalten(zeile, 3, 62);
            if (laufEnde()) {
                seite_.zeile(QStringLiteral("Auftraggeber"), gaebHtml(auftraggeber_));
                kopf(K::agb_cname1, auftraggeber_);
            }
            break;
        case art("08"): seite_.zeile(QStringLiteral("Währung"), gaebHtml(spalten(zeile, 3, l - 6))); break;
        case art("11"): {
            const Gaeb90Ordnung o = ordnung(gliederung_, spalten(zeile, 3, 11).trimmed(), false);
            gruppe_ = {o.nummer, QString(), o.level, o.eltern};
            level_ = o.level;
            break;
        }
        case art("12"):
            gruppe_.titel += spalten(zeile, 3, 42).trimmed();
            seite_.zeile(gaebHtml(gruppe_.nummer), {});
            if (laufEnde()) {
                AusschreibungsZeile g;
                g.name = projekt_;
                g.eltern = gruppe_.eltern;
                g.bez = titel_.value(gruppe_.eltern);
                g.kurztext = gruppe_.titel;
                g.ordinal = gruppe_.nummer;
                g.level = gruppe_.level;
                g.gruppe = true;
                zeilen().push_back(g);
                titel_.insert(gruppe_.nummer, gruppe_.titel);
            }
            break;
        case art("20"): hinweisAllein(); break;
        case art("21"): position(zeile); break;
        case art("25"):
            kurz_ += spalten(zeile, 3, 72).trimmed();
            if (laufEnde()) {
                seite_.zeile({}, gaebHtml(kurz_));
                if (artBei(i_ + 1) != art("26"))
                    texteSpeichern();
            }
            break;
        case art("26"): {
            const QStringView teil = QStringView(zeile).mid(5, 55);
            lang_ += teil;
            lang_ += kCr;
            GaebAnhang(seitentext_).text(teil).roh(QLatin1StringView("<br>"));
            if (positionGesehen_ && artBei(i_ + 1) == art("20"))
                hinweisAnhaengen();
            if (laufEnde()) {
                seite_.zeile({}, seitentext_);
                texteSpeichern();
            }
            break;
        }
        case art("31"):
            offen_ = -1;
            kurz_.clear();
            lang_.clear();
            seitentext_.clear();
            break;
        case art("T0"):
            if (!bedingungenOffen_) {
                AusschreibungsZeile g;
                g.eltern = g.ordinal = QStringLiteral("T0");
                g.kurztext = QStringLiteral("Vertragsbedingungen");
                g.gruppe = true;
                zeilen().push_back(std::move(g));
                bedingungen_.clear();
                bedingungenOffen_ = true;
            } else {
                bedingungenEnde();
            }
            break;
        case art("T1"):
            bedingungen_ += spalten(zeile, 3, 74) + kCr;
            break;
        case art("T9"): bedingungenEnde(); break;
        default: break;
        }
    }

    void bedingungenEnde() {
        AusschreibungsZeile t;
        t.eltern = QStringLiteral("T0");
        t.ordinal = QStringLiteral("T1");
        t.kurztext = QStringLiteral("Vertragsbedingungen");
        t.menge = db::Decimal::parse(u"1").value_or(db::Decimal());
        t.level = 1;
        t.text = bedingungen_;
        zeilen().push_back(std::move(t));
        bedingungen_.clear();
        bedingungenOffen_ = false;
    }

    void position(const QString& zeile) {
        const QStringView roh = QStringView(zeile).mid(2, 9);
        Gaeb90Ordnung o = ordnung(gliederung_, roh.left(laenge(roh)), true);
        AusschreibungsZeile p;
        p.ordinal = std::move(o.nummer);
        p.level = o.level;
        p.eltern = gruppe_.nummer;
        p.bez = gruppe_.titel;
        p.name = projekt_;
        p.menge = menge(QStringView(zeile).mid(23, 11));
        p.einheit = QStringView(zeile).mid(34, 4).trimmed().toString();
        if (p.einheit == u"mý")
            p.einheit = QStringLiteral("m²");
        p.alternativ = QStringView(zeile).mid(11, 3) == u"NEN";
        seite_.zeile(gaebHtml(p.ordinal), gaebHtml(p.menge.toString(3) + QLatin1Char(' ') + p.einheit));
        zeilen().push_back(std::move(p));
        offen_ = int(zeilen().size()) - 1;
        positionGesehen_ = true;
        level_ = o.level;
    }

    void texteSpeichern() {
        if (offen_ >= 0) {
            AusschreibungsZeile& p = zeilen()[std::size_t(offen_)];
            p.kurztext = p.bez = kurz_;
            p.text = lang_;
            offen_ = -1;
            level_ = std::max(0, level_ - 1);
        }
        kurz_.clear();
        lang_.clear();
        seitentext_.clear();
    }

    // The 26 lines right after the 20 at `zwanzig`.
    QStringList hinweiszeilen(qsizetype zwanzig) {
        QStringList h;
        for (qsizetype j = zwanzig + 1; artBei(j) == art("26"); ++j) {
            const QString& z = f_.bei(j)->text;
            h << spalten(z, 3, laenge(z) - 6).trimmed();
        }
        return h;
    }

    void hinweisAnhaengen() {
        const QStringList h = hinweiszeilen(i_ + 1);
        if (!h.join(QString()).trimmed().isEmpty()) {
            lang_ += QStringLiteral("Hinweistext:") + kCr + kCr;
            seitentext_ += QStringLiteral("Hinweistext:<br><br>");
            for (const QString& s : h) {
                lang_ += s + kCr;
                seitentext_ += gaebHtml(s) + QStringLiteral("<br>");
            }
        }
        hinweismodus_ = true;
        ersteUeberspringen_ = true;
    }

    void hinweisAllein() {
        hinweismodus_ = true;
        const QStringList h = hinweiszeilen(i_);
        QString eltern = gruppe_.nummer;
        if (!gruppeGesehen_) {
            eltern = QStringLiteral("H20");
            if (ersterHinweis_) {
                AusschreibungsZeile g;
                g.eltern = g.ordinal = QStringLiteral("H20");
                g.kurztext = QStringLiteral("Hinweistexte");
                g.level = level_;
                g.gruppe = true;
                zeilen().push_back(g);
            }
        }
        AusschreibungsZeile t;
        t.eltern = eltern;
        t.ordinal = QStringLiteral("H1");
        t.kurztext = QStringLiteral("Hinweistext");
        t.level = level_ + 1;
        t.text = h.join(kCr);
        zeilen().push_back(t);
        QStringList seite;
        for (const QString& s : h)
            seite << gaebHtml(s);
        seite_.zeile({}, seite.join(QStringLiteral("<br>")));
        ersterHinweis_ = artBei(i_ + 1 + h.size()) != art("20");
    }

    struct Gruppe {
        QString nummer, titel;
        int level = 0;
        QString eltern;
    };

    Fenster f_;
    qsizetype i_ = 0;
    GaebLesung e_;
    GaebSeite seite_;
    QString maske_, projekt_, auftraggeber_;
    Gliederung gliederung_;  // maske_ counted
    Gruppe gruppe_;
    QHash<QString, QString> titel_;  // the title of every group read, by its number
    int level_ = 0;
    QString kurz_, lang_, seitentext_, bedingungen_;
    int offen_ = -1;
    bool positionGesehen_ = false, gruppeGesehen_ = false, hinweismodus_ = false, ersteUeberspringen_ = false;
    bool ersterHinweis_ = true, bedingungenOffen_ = false;
};

}  // namespace

Gaeb90Ordnung gaeb90Ordnung(const QString& maske, const QString& roh, bool position) { return ordnung(Gliederung(maske), roh, position); }

GaebLesung gaeb90(QIODevice& quelle, const QString& datei) { return Leser(quelle, datei).lesen(); }

}  // namespace mivo::exchange::cad
