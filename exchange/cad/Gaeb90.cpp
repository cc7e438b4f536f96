#include "exchange/cad/Gaeb90.h"

#include "platform/db/Decimal.h"
#include "schema/Fields.h"

#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>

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

class Leser {
public:
    explicit Leser(const QStringList& zeilen) : z_(zeilen) {}

    GaebLesung lesen() {
        seite_.tabelle(QStringLiteral("Projekt-Info"), 4);
        for (i_ = 0; i_ < z_.size(); ++i_) {
            const QString& zeile = z_[i_];
            const QString art = zeile.left(2);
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
        seite_.zeile({}, {});
        seite_.tabelleEnde();
        e_.seite = seite_.fertig();
        return std::move(e_);
    }

private:
    QString artBei(int i) const { return i >= 0 && i < z_.size() ? z_[i].left(2) : QString(); }
    bool laufEnde() const { return artBei(i_ + 1) != artBei(i_); }
    void kopf(const char* feld, const QString& wert) { e_.ausschreibung.kopf.insert(n(feld), wert); }
    std::vector<AusschreibungsZeile>& zeilen() { return e_.ausschreibung.zeilen; }

    void satz(const QString& art, const QString& zeile) {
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
                g.kurztext = gruppe_.titel;
                g.ordinal = gruppe_.nummer;
                g.level = gruppe_.level;
                g.gruppe = true;
                zeilen().push_back(g);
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
        const Gaeb90Ordnung o = gaeb90Ordnung(maske_, spalten(zeile, 3, 11).remove(QRegularExpression(QStringLiteral("\\s+$"))), true);
        AusschreibungsZeile p;
        p.ordinal = o.nummer;
        p.level = o.level;
        p.eltern = gruppe_.nummer;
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
            p.kurztext = kurz_;
            p.text = lang_;
            offen_ = -1;
            level_ = std::max(0, level_ - 1);
        }
        kurz_.clear();
        lang_.clear();
        seitentext_.clear();
    }

    // The 26 lines right after the 20 at `zwanzig`.
    QStringList hinweiszeilen(int zwanzig) const {
        QStringList h;
        for (int j = zwanzig + 1; artBei(j) == QLatin1String("26"); ++j)
            h << spalten(z_[j], 3, laenge(z_[j]) - 6).trimmed();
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
        ersterHinweis_ = artBei(i_ + 1 + int(h.size())) != QLatin1String("20");
    }

    struct Gruppe {
        QString nummer, titel;
        int level = 0;
        QString eltern;
    };

    const QStringList& z_;
    int i_ = 0;
    GaebLesung e_;
    GaebSeite seite_;
    QString maske_, projekt_, auftraggeber_;
    Gruppe gruppe_;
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

GaebLesung gaeb90(const QByteArray& inhalt) {
    QStringDecoder cp850("IBM850");
    const QString text = cp850.isValid() ? cp850(inhalt) : QString::fromLatin1(inhalt);
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    QStringList zeilen = text.split(umbruch);
    while (!zeilen.isEmpty() && zeilen.back().isEmpty())
        zeilen.removeLast();
    return Leser(zeilen).lesen();
}

}  // namespace mivo::exchange::cad
