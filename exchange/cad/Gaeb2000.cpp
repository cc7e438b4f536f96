#include "exchange/cad/Gaeb2000.h"

#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "schema/Fields.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocument>

namespace mivo::exchange::cad {

namespace K = mivo::fields::aufgaeb;
using sales::outside::AusschreibungsZeile;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QChar kCr = QLatin1Char('\r');

struct Daten {
    QString tag, wert;
};
// [tag]value[end]: the tag between the first "[" and the "]" after it, the value up to the next "[".
Daten daten(const QString& zeile) {
    Daten d;
    const int auf = int(zeile.indexOf(QLatin1Char('[')));
    const int zu = auf < 0 ? -1 : int(zeile.indexOf(QLatin1Char(']'), auf));
    if (zu < 0)
        return d;
    d.tag = zeile.mid(auf + 1, zu - auf - 1);
    const int naechste = int(zeile.indexOf(QLatin1Char('['), zu));
    d.wert = zeile.mid(zu + 1, naechste < 0 ? -1 : naechste - zu - 1);
    return d;
}

QStringList zeilenVon(const QString& text) {
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    return text.split(umbruch);
}

// The text of a section from its first opening marker to the next closing marker.
QStringList abschnitt(const QString& text, const QString& name) {
    const QString auf = QStringLiteral("#begin[") + name + QLatin1Char(']');
    const QString zu = QStringLiteral("#end[") + name + QLatin1Char(']');
    const int a = int(text.indexOf(auf));
    if (a < 0)
        return {};
    const int start = a + int(auf.size());
    const int e = int(text.indexOf(zu, start));
    QStringList z = zeilenVon(text.mid(start, e < 0 ? -1 : e - start));
    if (!z.isEmpty() && z.front().trimmed().isEmpty())
        z.removeFirst();
    return z;
}

bool marke(const QString& zeile, const char* text) { return zeile.trimmed().compare(QLatin1String(text), Qt::CaseInsensitive) == 0; }

class Leser {
public:
    explicit Leser(const QString& text) : text_(text) {}

    GaebLesung lesen() {
        // The project name and label go into every row: read them first.
        for (const QString& z : abschnitt(text_, QStringLiteral("PrjInfo"))) {
            const Daten d = daten(z);
            if (d.tag.toUpper() == QLatin1String("NAME"))
                name_ = d.wert.trimmed();
            else if (d.tag.toUpper() == QLatin1String("BEZ"))
                label_ = d.wert;
        }
        projektInfo();
        vergabeInfo();
        lvInfo();
        seite_.tabelle(QStringLiteral("Leistungsverzeichnis"), 2);
        seite_.zeile(QStringLiteral("Ordnungszahl<br>(Pos.-Nr.)"), QStringLiteral("Menge Einheit<br>Leistungsbeschreibung"),
                     QStringLiteral("Einheitspreis<br>in EUR"), QStringLiteral("Gesamtbetrag<br>in EUR"));
        seite_.tabelleEnde();
        seite_.roh(QStringLiteral("<hr>"));
        seite_.tabelle();
        seite_.roh(QStringLiteral("<tr><td></td></tr>"));
        lv();
        seite_.tabelleEnde();
        e_.seite = seite_.fertig();
        return std::move(e_);
    }

private:
    void kopf(const char* feld, const QString& wert) { e_.ausschreibung.kopf.insert(n(feld), wert); }
    std::vector<AusschreibungsZeile>& zeilen() { return e_.ausschreibung.zeilen; }

    void infoZeile(const Daten& d, const QString& label) {
        seite_.zeile(label.isEmpty() ? gaebHtml(d.tag.toUpper()) : label, gaebHtml(d.wert));
    }

    void projektInfo() {
        seite_.tabelle(QStringLiteral("Projekt-Info"), 4);
        for (const QString& z : abschnitt(text_, QStringLiteral("PrjInfo"))) {
            const Daten d = daten(z);
            const QString t = d.tag.toUpper();
            infoZeile(d, t == QLatin1String("NAME")     ? QStringLiteral("Projektname")
                         : t == QLatin1String("BEZ")    ? QStringLiteral("Projektbezeichnung")
                         : t == QLatin1String("WAE")    ? QStringLiteral("Währung")
                         : t == QLatin1String("WAEBEZ") ? QStringLiteral("Bez. Währung")
                                                        : QString());
        }
        if (!name_.isEmpty())
            kopf(K::agb_cnameprj, name_);
        if (!label_.isEmpty())
            kopf(K::agb_clblprj, label_);
        seite_.zeile({}, {});
        seite_.tabelleEnde();
    }

    void vergabeInfo() {
        seite_.tabelle(QStringLiteral("Vergabe-Info"), 4);
        const int dp = int(text_.indexOf(QLatin1String("[DP]")));
        const int ende = dp < 0 ? -1 : int(text_.indexOf(QLatin1String("[end]"), dp));
        seite_.zeile(QStringLiteral("Vergabeart"), dp < 0 ? QString() : gaebHtml(text_.mid(dp + 4, ende < 0 ? -1 : ende - dp - 4)));
        for (const QString& z : abschnitt(text_, QStringLiteral("VergabeInfo"))) {
            const Daten d = daten(z);
            const QString t = d.tag.toUpper();
            const struct {
                const char* tag;
                const char* label;
                const char* feld;
            } felder[] = {{"WAE", "Währung", nullptr},
                          {"WAEBEZ", "Bez. Währung", nullptr},
                          {"ERDATUM", "Datum der Angebotseröffnung", K::agb_copendate},
                          {"ERUHRZEIT", "Uhrzeit der Angebotseröffnung", K::agb_copentime},
                          {"ABGABEORT", "Abgabeort", K::agb_csubmloc},
                          {"ZUSENDE", "Ende der Zuschlagsfrist", K::agb_cevalend},
                          {"AUSFBEGINN", "Ausführungsbeginn", K::agb_ccnststart},
                          {"AUSFENDE", "Ausführungsende", K::agb_ccnstend},
                          {"ART", "Art", K::agb_ccat}};
            QString label;
            for (const auto& f : felder)
                if (t == QLatin1String(f.tag)) {
                    label = QString::fromUtf8(f.label);
                    if (f.feld)
                        kopf(f.feld, d.wert);
                }
            infoZeile(d, label);
        }
        seite_.zeile({}, {});
        seite_.tabelleEnde();
    }

    // The OZ structure from the LVGlied entries, each read by its tags: the kind (the value right
    // after the entry line, "LVStufe" or "Position"), its name [Bez] and its length [Laenge], up
    // to the next entry. A missing [Bez] shifts nothing.
    void lvInfo() {
        seite_.tabelle(QStringLiteral("LV-Info"), 2);
        const QStringList z = abschnitt(text_, QStringLiteral("LVInfo"));
        QStringList stufen;
        for (int i = 0; i < z.size(); ++i) {
            const Daten d = daten(z[i]);
            const QString t = d.tag.toUpper();
            if (t == QLatin1String("NAME")) {
                kopf(K::agb_clvname, d.wert);
                infoZeile(d, QStringLiteral("LV-Name"));
            } else if (t == QLatin1String("KURZLANG")) {
                infoZeile(d, QStringLiteral("Textfassung"));
            } else if (t == QLatin1String("BEZ")) {
                kopf(K::agb_clblboq, d.wert);
                infoZeile(d, QStringLiteral("LV-Bezeichnung"));
            } else if (t == QLatin1String("LVGLIED")) {
                int j = i + 1;
                const QString art = j < z.size() ? daten(z[j]).wert.trimmed() : QString();
                QString bez, laenge;
                // The entry ends with its length; a name only counts before it.
                for (++j; j < z.size(); ++j) {
                    const Daten e = daten(z[j]);
                    const QString et = e.tag.toUpper();
                    if (et == QLatin1String("LVGLIED") || z[j].trimmed().startsWith(QLatin1Char('#'))) {
                        --j;
                        break;
                    }
                    if (et == QLatin1String("BEZ") && bez.isEmpty())
                        bez = e.wert;
                    if (et == QLatin1String("LAENGE")) {
                        laenge = e.wert.trimmed();
                        break;
                    }
                }
                struktur_ += laenge.left(1);
                if (art.compare(QLatin1String("LVStufe"), Qt::CaseInsensitive) == 0)
                    stufen << bez;
                else if (art.compare(QLatin1String("Position"), Qt::CaseInsensitive) == 0)
                    seite_.zeile(QStringLiteral("LVStufenbez."), gaebHtml(stufen.join(QStringLiteral(" | "))));
                for (int k = i + 1; k <= j && k < z.size(); ++k)
                    infoZeile(daten(z[k]), QString());
                i = j;
            } else if (t == QLatin1String("ANZEPANTEILE")) {
                const int anzahl = d.wert.trimmed().toInt();
                QStringList teile{d.wert.trimmed()};
                for (int k = 1; k <= anzahl && i + k < z.size(); ++k)
                    teile << daten(z[i + k]).wert;
                seite_.zeile(QStringLiteral("EPAnteile"), gaebHtml(teile.join(QStringLiteral(" | "))));
                seite_.zeile({}, {});
                i += anzahl;
            } else {
                infoZeile(d, QString());
            }
        }
        seite_.zeile({}, {});
        seite_.tabelleEnde();
    }

    struct Bereich {
        QString nummer, titel;
    };

    void lv() {
        const QStringList z = abschnitt(text_, QStringLiteral("LV"));
        for (int i = 0; i < z.size(); ++i) {
            const QString& zeile = z[i];
            const Daten d = daten(zeile);
            if (marke(zeile, "#end[LVBereich]")) {
                if (!offen_.empty())
                    offen_.pop_back();
                level_ = std::max(0, level_ - 1);
            } else if (marke(zeile, "#begin[LVBereich]")) {
                bereich(z, i);
            } else if (d.tag == QLatin1String("Kurztext")) {
                seite_.zeile({}, gaebHtml(d.wert));
                if (!zeilen().empty())
                    zeilen().back().kurztext = d.wert;
            } else if (d.tag == QLatin1String("Langtext") || langOffen_) {
                langtext(zeile);
            } else if (marke(zeile, "#begin[Position]") || inPosition_) {
                position(zeile, d);
            }
        }
    }

    // Number and title of a section by their tags in its head (the lines up to the next marker);
    // a head without tags is read by position.
    void bereich(const QStringList& z, int i) {
        hinweis_.clear();
        hinweisZeile_.clear();
        QString roh, titel;
        bool getaggt = false;
        for (int j = i + 1; j < z.size() && !z[j].trimmed().startsWith(QLatin1Char('#')); ++j) {
            const Daten d = daten(z[j]);
            const QString t = d.tag.toUpper();
            if (t == QLatin1String("OZ")) {
                roh = d.wert;
                getaggt = true;
            } else if ((t == QLatin1String("BEZ") || t == QLatin1String("BEZEICHNUNG")) && titel.isEmpty()) {
                titel = d.wert;
                getaggt = true;
            }
        }
        if (!getaggt) {
            roh = i + 1 < z.size() ? daten(z[i + 1]).wert : QString();
            titel = i + 2 < z.size() ? daten(z[i + 2]).wert : QString();
        }
        const QString nummer = getpos(roh, struktur_);
        seite_.zeile(gaebHtml(nummer), gaebHtml(titel));
        AusschreibungsZeile g;
        g.auswahl = 1;
        g.projekt = name_.left(20);
        g.name = label_;
        if (!offen_.empty())
            g.eltern = offen_.back().nummer;
        g.ordinal = nummer;
        g.kurztext = titel;
        g.level = level_;
        g.gruppe = true;
        zeilen().push_back(g);
        offen_.push_back({nummer, titel});
        zuletzt_ = {nummer, titel};
        ++level_;
    }

    void position(const QString& zeile, const Daten& d) {
        if (!inPosition_) {
            hinweis_.clear();
            hinweisZeile_.clear();
            AusschreibungsZeile p;
            p.auswahl = 1;
            p.projekt = name_.left(20);
            p.name = label_;
            p.level = level_;
            zeilen().push_back(p);
            positionsZeile_ = {QString(), QString()};
            inPosition_ = true;
        }
        AusschreibungsZeile& p = zeilen().back();
        p.eltern = zuletzt_.nummer;
        const QString t = d.tag.toUpper();
        if (t == QLatin1String("OZ")) {
            p.ordinal = getpos(d.wert, struktur_);
            positionsZeile_.first = gaebHtml(p.ordinal);
        } else if (t == QLatin1String("BEDARF")) {
            const QString w = d.wert.trimmed().toUpper();
            if (w == QLatin1String("E")) {
                hinweis_ = QStringLiteral("***Bedarfsposition ohne GB***");
                p.alternativ = true;
            } else if (w == QLatin1String("M")) {
                hinweis_ = QStringLiteral("***Bedarfsposition mit GB***");
            }
            hinweisZeile_ = hinweis_;
            hatHinweiszeile_ = true;
        } else if (t == QLatin1String("MENGE")) {
            QString wert = d.wert.trimmed();
            if (wert.contains(QLatin1Char(',')) && !wert.contains(QLatin1Char('.')))
                wert.replace(QLatin1Char(','), QLatin1Char('.'));
            p.menge = db::Decimal::parse(QStringView(wert)).value_or(db::Decimal());
            mengentext_ = d.wert.trimmed();
        } else if (t == QLatin1String("ME")) {
            p.einheit = d.wert.trimmed();
            positionsZeile_.second = gaebHtml(mengentext_ + QLatin1Char(' ') + p.einheit);
        } else if (marke(zeile, "#begin[Beschreibung]")) {
            if (hatHinweiszeile_)
                seite_.zeile({}, gaebHtml(hinweisZeile_));
            hatHinweiszeile_ = false;
            seite_.zeile(positionsZeile_.first, positionsZeile_.second);
        } else if (marke(zeile, "#end[Position]")) {
            inPosition_ = false;
        }
    }

    // RTF lines between [Langtext] and [end], joined by line breaks: a "\par" at a line's end
    // keeps its word boundary.
    void langtext(const QString& zeile) {
        static const QRegularExpression ende(QStringLiteral("\\[end\\]"), QRegularExpression::CaseInsensitiveOption);
        QString rest = zeile;
        if (!langOffen_) {
            const int a = int(zeile.indexOf(QLatin1String("[Langtext]"), 0, Qt::CaseInsensitive));
            rest = zeile.mid(a + 10);
            langOffen_ = true;
            lang_.clear();
        }
        const QRegularExpressionMatch m = ende.match(rest);
        const bool fertig = m.hasMatch();
        if (fertig)
            rest = rest.left(int(m.capturedStart()));
        if (!lang_.isEmpty())
            lang_ += QLatin1Char('\n');
        lang_ += rest.trimmed();
        if (!fertig)
            return;
        langOffen_ = false;
        const QString text = gaebRtfText(lang_);
        seite_.zeile({}, gaebHtml(text).replace(QLatin1Char('\n'), QStringLiteral("<br>")));
        if (!zeilen().empty()) {
            QString t = text;
            t.replace(QLatin1Char('\n'), kCr);
            zeilen().back().text = hinweis_.isEmpty() ? t : hinweis_ + kCr + t;
        }
    }

    const QString text_;
    GaebLesung e_;
    GaebSeite seite_;
    QString name_, label_, struktur_;
    int level_ = 0;
    std::vector<Bereich> offen_;
    Bereich zuletzt_;
    bool inPosition_ = false, langOffen_ = false, hatHinweiszeile_ = false;
    QString lang_, hinweis_, hinweisZeile_, mengentext_;
    std::pair<QString, QString> positionsZeile_;
};

}  // namespace

GaebLesung gaeb2000(const QByteArray& inhalt) {
    QStringDecoder ansi("windows-1252");
    return Leser(ansi.isValid() ? ansi(inhalt) : QString::fromLatin1(inhalt)).lesen();
}

QString getpos(const QString& roh, const QString& struktur) {
    QString nummer;
    int s = 0;
    for (QChar c : struktur) {
        const int d = c.digitValue();
        if (d <= 0)
            continue;
        if (!roh.mid(s).trimmed().isEmpty()) {
            QString teil = roh.mid(s, d);
            if (teil.trimmed().isEmpty())
                teil = QString(d, QLatin1Char('_'));
            nummer += teil + QLatin1Char('.');
        }
        s += d;
    }
    return nummer;
}

QString gaebRtfText(const QString& rtf) {
    if (!rtf.trimmed().startsWith(QLatin1Char('{')))
        return rtf;
    QTextDocument doc;
    QString fehler;
    if (!rtf::readRtf(rtf.toLatin1(), doc, &fehler))
        return {};  // never the control words of a text that cannot be read
    return rtf::plainTextOf(doc).trimmed();
}

}  // namespace mivo::exchange::cad
