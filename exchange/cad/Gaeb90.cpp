#include "exchange/cad/Gaeb90.h"

#include "platform/db/Decimal.h"
#include "platform/os/Textzeilen.h"
#include "schema/Fields.h"

#include <QHash>
#include <QStringDecoder>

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
int laenge(const QString& zeile) {
    int l = int(zeile.size());
    while (l > 0 && zeile[l - 1].isSpace())
        --l;
    return l;
}

// Eleven digits with three implied decimals.
db::Decimal menge(const QString& feld) {
    QString ziffern;
    for (QChar c : feld)
        if (c.isDigit())
            ziffern += c;
    ziffern = ziffern.rightJustified(4, QLatin1Char('0'));
    return db::Decimal::parse(QStringView(ziffern.left(ziffern.size() - 3) + QLatin1Char('.') + ziffern.right(3))).value_or(db::Decimal());
}

// Why a record cannot be read; empty when it can. A record is a line of at most 80 columns
// whose kind is two digits or capitals; a file whose first record carries its running number
// in columns 75-80 carries it in every record (a line cut short lacks it). Blank lines pass.
QString schaden(const QString& zeile, bool nummern) {
    const int l = laenge(zeile);
    if (l == 0)
        return {};
    if (gaebSteuerzeichen(zeile))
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

// The file's records as the reader looks at them: the current one and those after it, read
// when first asked for; the ones before are let go. Reading stops at a record that cannot be
// read, and `fehler` says which.
class Fenster {
public:
    Fenster(QIODevice& quelle, const QString& datei) : zeilen_(quelle), datei_(datei) {}

    // Record `i` (from 0), nullptr past the end.
    const QString* bei(qsizetype i) {
        while (!ende_ && i >= basis_ + qsizetype(z_.size()))
            laden();
        return i >= basis_ && i < basis_ + qsizetype(z_.size()) ? &z_[std::size_t(i - basis_)] : nullptr;
    }
    // Records before `i` are not asked for again.
    void ab(qsizetype i) {
        while (basis_ < i && !z_.empty()) {
            z_.pop_front();
            ++basis_;
        }
    }
    QString fehler;

private:
    void laden() {
        if (!zeilen_.naechste()) {
            ende_ = true;
            return;
        }
        QString z = cp850_.isValid() ? cp850_.decode(zeilen_.zeile()) : QString::fromLatin1(zeilen_.zeile());
        if (!nummernBekannt_ && laenge(z) > 0) {
            nummern_ = mitNummer(z);
            nummernBekannt_ = true;
        }
        if (const QString grund = schaden(z, nummern_); !grund.isEmpty()) {
            fehler = gaebUnlesbar(datei_, QStringLiteral("GAEB-90"), zeilen_.nummer(), grund);
            ende_ = true;
            return;
        }
        z_.push_back(std::move(z));
    }

    os::Textzeilen zeilen_;
    QStringDecoder cp850_{"IBM850"};
    QString datei_;
    std::deque<QString> z_;
    qsizetype basis_ = 0;
    bool ende_ = false, nummern_ = false, nummernBekannt_ = false;
};

class Leser {
public:
    Leser(QIODevice& quelle, const QString& datei) : f_(quelle, datei) {}

    GaebLesung lesen() {
        seite_.tabelle(QStringLiteral("Projekt-Info"), 4);
        for (i_ = 0;; ++i_) {
            f_.ab(i_);
            const QString* aktuell = f_.bei(i_);
            if (!aktuell)
                break;
            const QString& zeile = *aktuell;
            const QStringView art = QStringView(zeile).left(2);
            if (hinweismodus_) {
                if (art == QLatin1String("26"))
                    continue;
                if (ersteUeberspringen_) {
                    ersteUeberspringen_ = false;
                    continue;
                }
                hinweismodus_ = false;
            }
            if (art == QLatin1String("11"))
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
    // The kind of record `i`; empty past the end. A view into the window, which keeps its
    // records in place while they are asked for.
    QStringView artBei(qsizetype i) {
        const QString* z = f_.bei(i);
        return z ? QStringView(*z).left(2) : QStringView();
    }
    bool laufEnde() { return artBei(i_ + 1) != artBei(i_); }
    void kopf(const char* feld, const QString& wert) { e_.ausschreibung.kopf.insert(n(feld), wert); }
    std::vector<AusschreibungsZeile>& zeilen() { return e_.ausschreibung.zeilen; }

    void satz(QStringView art, const QString& zeile) {
        const int l = laenge(zeile);
        if (art == QLatin1String("00")) {
            const QString phase = spalten(zeile, 11, 12);
            kopf(K::agb_ccat, phase);
            seite_.zeile(QStringLiteral("Vergabeart"), gaebHtml(phase));
            maske_ = zeile.mid(std::max(0, l - 18), 9);
        } else if (art == QLatin1String("01")) {
            const QString label = spalten(zeile, 3, 42);
            kopf(K::agb_clblboq, label);
            kopf(K::agb_copendate, spalten(zeile, 51, 58));
            kopf(K::agb_copentime, spalten(zeile, 59, 63));
            kopf(K::agb_cevalend, spalten(zeile, 64, 71));
            seite_.zeile(QStringLiteral("LV-Bezeichnung"), gaebHtml(label));
        } else if (art == QLatin1String("02")) {
            projekt_ += spalten(zeile, 3, 62);
            if (laufEnde()) {
                seite_.zeile(QStringLiteral("Projekt"), gaebHtml(projekt_));
                kopf(K::agb_clblprj, projekt_);
            }
        } else if (art == QLatin1String("03")) {
            auftraggeber_ += spalten(zeile, 3, 62);
            if (laufEnde()) {
                seite_.zeile(QStringLiteral("Auftraggeber"), gaebHtml(auftraggeber_));
                kopf(K::agb_cname1, auftraggeber_);
            }
        } else if (art == QLatin1String("08")) {
            seite_.zeile(QStringLiteral("Währung"), gaebHtml(spalten(zeile, 3, l - 6)));
        } else if (art == QLatin1String("11")) {
            const Gaeb90Ordnung o = gaeb90Ordnung(maske_, spalten(zeile, 3, 11).trimmed(), false);
            gruppe_ = {o.nummer, QString(), o.level, o.eltern};
            level_ = o.level;
        } else if (art == QLatin1String("12")) {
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
        } else if (art == QLatin1String("20")) {
            hinweisAllein();
        } else if (art == QLatin1String("21")) {
            position(zeile);
        } else if (art == QLatin1String("25")) {
            kurz_ += spalten(zeile, 3, 72).trimmed();
            if (laufEnde()) {
                seite_.zeile({}, gaebHtml(kurz_));
                if (artBei(i_ + 1) != QLatin1String("26"))
                    texteSpeichern();
            }
        } else if (art == QLatin1String("26")) {
            const QString teil = spalten(zeile, 6, 60);
            lang_ += teil + kCr;
            seitentext_ += gaebHtml(teil) + QStringLiteral("<br>");
            if (positionGesehen_ && artBei(i_ + 1) == QLatin1String("20"))
                hinweisAnhaengen();
            if (laufEnde()) {
                seite_.zeile({}, seitentext_);
                texteSpeichern();
            }
        } else if (art == QLatin1String("31")) {
            offen_ = -1;
            kurz_.clear();
            lang_.clear();
            seitentext_.clear();
        } else if (art == QLatin1String("T0") && !bedingungenOffen_) {
            AusschreibungsZeile g;
            g.eltern = g.ordinal = QStringLiteral("T0");
            g.kurztext = QStringLiteral("Vertragsbedingungen");
            g.gruppe = true;
            zeilen().push_back(g);
            bedingungen_.clear();
            bedingungenOffen_ = true;
        } else if (art == QLatin1String("T1")) {
            bedingungen_ += spalten(zeile, 3, 74) + kCr;
        } else if (art == QLatin1String("T9") || art == QLatin1String("T0")) {
            AusschreibungsZeile t;
            t.eltern = QStringLiteral("T0");
            t.ordinal = QStringLiteral("T1");
            t.kurztext = QStringLiteral("Vertragsbedingungen");
            t.menge = db::Decimal::parse(u"1").value_or(db::Decimal());
            t.level = 1;
            t.text = bedingungen_;
            zeilen().push_back(t);
            bedingungen_.clear();
            bedingungenOffen_ = false;
        }
    }

    void position(const QString& zeile) {
        const QString roh = spalten(zeile, 3, 11);
        const Gaeb90Ordnung o = gaeb90Ordnung(maske_, roh.left(laenge(roh)), true);
        AusschreibungsZeile p;
        p.ordinal = o.nummer;
        p.level = o.level;
        p.eltern = gruppe_.nummer;
        p.bez = gruppe_.titel;
        p.name = projekt_;
        p.menge = menge(spalten(zeile, 24, 34));
        p.einheit = spalten(zeile, 35, 38).trimmed();
        if (p.einheit == QString::fromUtf8("mý"))
            p.einheit = QString::fromUtf8("m²");
        p.alternativ = spalten(zeile, 12, 14) == QLatin1String("NEN");
        zeilen().push_back(p);
        seite_.zeile(gaebHtml(p.ordinal), gaebHtml(p.menge.toString(3) + QLatin1Char(' ') + p.einheit));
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
        for (qsizetype j = zwanzig + 1; artBei(j) == QLatin1String("26"); ++j) {
            const QString& z = *f_.bei(j);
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
        ersterHinweis_ = artBei(i_ + 1 + h.size()) != QLatin1String("20");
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
    Gruppe gruppe_;
    QHash<QString, QString> titel_;  // the title of every group read, by its number
    int level_ = 0;
    QString kurz_, lang_, seitentext_, bedingungen_;
    int offen_ = -1;
    bool positionGesehen_ = false, gruppeGesehen_ = false, hinweismodus_ = false, ersteUeberspringen_ = false;
    bool ersterHinweis_ = true, bedingungenOffen_ = false;
};

}  // namespace

Gaeb90Ordnung gaeb90Ordnung(const QString& maske, const QString& roh, bool position) {
    const int c1 = int(maske.count(QLatin1Char('1'))), c2 = int(maske.count(QLatin1Char('2'))),
              cp = int(maske.count(QLatin1Char('P'))), ci = int(maske.count(QLatin1Char('I')));
    const int r = int(roh.size());
    Gaeb90Ordnung o;
    QStringList teile;
    QString index;
    int pos = 0;
    auto nimm = [&](int l) {
        const QString t = roh.mid(pos, l);
        pos += l;
        return t;
    };
    if (c1 > 0) {
        teile << nimm(c1);
        o.level = 0;
    }
    if (c2 > 0 && r > c1) {
        teile << nimm(c2);
        o.level = 1;
    }
    if (cp > 0 && r > c1 + c2) {
        teile << nimm(cp);
        o.level = 2;
    }
    if (ci > 0 && r > c1 + c2 + cp) {
        index = nimm(ci);
        o.level = 3;
    }
    if (position) {
        for (const QString& t : teile)
            o.nummer += t + QLatin1Char('.');
        o.nummer += index;
    } else {
        if (!index.isEmpty())
            teile << index;
        o.nummer = teile.join(QLatin1Char('.'));
        const int punkt = int(o.nummer.lastIndexOf(QLatin1Char('.')));
        o.eltern = punkt < 0 ? QString() : o.nummer.left(punkt);
    }
    return o;
}

GaebLesung gaeb90(QIODevice& quelle, const QString& datei) { return Leser(quelle, datei).lesen(); }

}  // namespace mivo::exchange::cad
