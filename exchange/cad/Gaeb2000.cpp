#include "exchange/cad/Gaeb2000.h"

#include "exchange/cad/GaebCodepage.h"
#include "exchange/cad/GaebRtf.h"
#include "platform/os/Textzeilen.h"
#include "platform/rtf/RtfReader.h"
#include "platform/rtf/RtfWriter.h"
#include "schema/Fields.h"

#include <QTextDocument>

#include <algorithm>
#include <deque>

namespace mivo::exchange::cad {

namespace K = mivo::fields::aufgaeb;
using sales::outside::AusschreibungsZeile;

namespace {

QString n(const char* name) { return QString::fromUtf8(name); }
const QChar kCr = QLatin1Char('\r');

// [tag]value[end]: the tag between the first "[" and the "]" after it, the value up to the
// next "["; views into the line (null where it has no tag).
struct Sicht {
    QStringView tag, wert;
};
Sicht sicht(QStringView zeile) {
    Sicht d;
    const qsizetype auf = zeile.indexOf(QLatin1Char('['));
    const qsizetype zu = auf < 0 ? -1 : zeile.indexOf(QLatin1Char(']'), auf);
    if (zu < 0)
        return d;
    d.tag = zeile.mid(auf + 1, zu - auf - 1);
    const qsizetype naechste = zeile.indexOf(QLatin1Char('['), zu);
    d.wert = zeile.mid(zu + 1, naechste < 0 ? -1 : naechste - zu - 1);
    return d;
}
// The same as texts of their own, for what is kept.
struct Daten {
    QString tag, wert;
};
Daten daten(const QString& zeile) {
    const Sicht s = sicht(zeile);
    return {s.tag.toString(), s.wert.toString()};
}

// `text.toUpper() == ziel` without a text of its own for the common ASCII tag; any other
// character goes through the full upper-casing, which may change the length.
bool gross(QStringView text, QLatin1StringView ziel) {
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x80; }))
        return text.toString().toUpper() == ziel;
    if (text.size() != ziel.size())
        return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text[i].unicode();
        if (c >= u'a' && c <= u'z')
            c -= u'a' - u'A';
        if (c != char16_t(ziel[i].unicode()))
            return false;
    }
    return true;
}

// `text` (case-insensitively) from `von` on, for a text that begins with a character only
// itself folds to ("[", "#"): only where that character stands can it begin, so those places
// are found by the fast search for one character and compared there.
qsizetype suchenOhneFall(QStringView zeile, QLatin1StringView text, qsizetype von = 0) {
    const QChar erstes = text.front();
    for (qsizetype i = zeile.indexOf(erstes, von); i >= 0 && i + text.size() <= zeile.size(); i = zeile.indexOf(erstes, i + 1))
        if (zeile.sliced(i, text.size()).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Where the marker `marke` stands in `zeile` (case-sensitively): only a line with "#" can
// hold one, and most lines have none.
qsizetype markeSuchen(const QString& zeile, const QString& marke) {
    return zeile.contains(QLatin1Char('#')) ? zeile.indexOf(marke) : -1;
}

// The line, trimmed, is `text` (any case): "#" first and the length alike before the letters
// are compared.
bool marke(QStringView zeile, QLatin1StringView text) {
    const QStringView t = zeile.trimmed();
    return t.size() == text.size() && t.startsWith(QLatin1Char('#')) && t.compare(text, Qt::CaseInsensitive) == 0;
}
template <std::size_t N>
bool marke(QStringView zeile, const char (&text)[N]) {
    return marke(zeile, QLatin1StringView(text, qsizetype(N - 1)));
}

// A section taken by its exact name from its first opening marker to the next closing marker
// of that name, wherever on their lines they stand: the rest of the opening line when it is
// not blank, the lines between, and what stands before the closing marker on its line.
class Abschnitt {
public:
    explicit Abschnitt(const char* name)
        : auf_(QStringLiteral("#begin[") + QLatin1String(name) + QLatin1Char(']')), zu_(QStringLiteral("#end[") + QLatin1String(name) + QLatin1Char(']')) {}
    enum class Stand { Vorher, Offen, Fertig };
    // Hands each line of the section to `zeile` as the file passes by.
    template <class F>
    void lesen(const QString& z, F&& zeile) {
        if (stand_ == Stand::Fertig)
            return;
        QString rest = z;
        bool erste = false;
        if (stand_ == Stand::Vorher) {
            const qsizetype a = markeSuchen(z, auf_);
            if (a < 0)
                return;
            rest = z.mid(a + auf_.size());
            stand_ = Stand::Offen;
            erste = true;
        }
        const qsizetype e = markeSuchen(rest, zu_);
        if (e >= 0) {
            stand_ = Stand::Fertig;
            rest.truncate(e);
        }
        if (!erste || !rest.trimmed().isEmpty())
            zeile(rest);
    }
    Stand stand() const { return stand_; }
    // This line opens the section.
    bool oeffnet(const QString& z) const { return stand_ == Stand::Vorher && markeSuchen(z, auf_) >= 0; }
    void vonVorn() { stand_ = Stand::Vorher; }

private:
    const QString auf_, zu_;
    Stand stand_ = Stand::Vorher;
};

constexpr QLatin1StringView kEnde{"[end]"};

// Why a line cannot be read, empty when it can. Outside a value that runs over several lines
// (an RTF long text) every line is blank, a marker "#name[...]" or a data line "[tag]..."; a
// data line without "[end]" opens such a value. `steuer`: the line holds a character no text
// record holds.
class Pruefung {
public:
    QString zeile(const QString& z, bool steuer) {
        if (steuer)
            return QStringLiteral("Steuerzeichen oder unbekannte Bytes");
        if (wertOffen_) {
            wertOffen_ = suchenOhneFall(z, kEnde) < 0;
            return {};
        }
        const QStringView t = QStringView(z).trimmed();
        if (t.isEmpty())
            return {};
        if (t.startsWith(QLatin1Char('#'))) {
            if (!istMarke(t))
                return QStringLiteral("unvollständige Abschnittsmarke");
            if (erste_ && marke(t, QLatin1StringView("#begin[GAEB]")))
                umschlag_ = true;
            if (marke(t, QLatin1StringView("#end[GAEB]")))
                umschlagZu_ = true;
            erste_ = false;
            return {};
        }
        erste_ = false;
        const qsizetype zu = t.indexOf(QLatin1Char(']'));
        if (!t.startsWith(QLatin1Char('[')) || zu < 0)
            return QStringLiteral("weder Abschnittsmarke noch Datenzeile");
        wertOffen_ = suchenOhneFall(t, kEnde, zu) < 0;
        return {};
    }
    // At the end of the file: what a file cut short lacks.
    QString ende() const {
        if (wertOffen_)
            return QStringLiteral("der Wert endet nicht mit [end], die Datei ist unvollständig");
        if (umschlag_ && !umschlagZu_)
            return QStringLiteral("#end[GAEB] fehlt, die Datei ist unvollständig");
        return {};
    }

private:
    // "#", letters, "[", anything but "]", "]".
    static bool istMarke(QStringView t) {
        qsizetype i = 1;
        while (i < t.size() && ((t[i] >= u'A' && t[i] <= u'Z') || (t[i] >= u'a' && t[i] <= u'z')))
            ++i;
        return i > 1 && i < t.size() && t[i] == u'[' && t.indexOf(u']', i + 1) > i;
    }
    bool wertOffen_ = false, erste_ = true, umschlag_ = false, umschlagZu_ = false;
};

class Leser {
public:
    // The page and the rows reserved for what a file of its size holds, with room to spare: an
    // item takes some nine lines, 240 bytes, and gives some 550 characters of page.
    Leser(QIODevice& quelle, const QString& datei) : zeilen_(quelle), datei_(datei) {
        seite_.reservieren(quelle.size() * 5 / 2);
        e_.ausschreibung.zeilen.reserve(std::size_t(quelle.size() / 200));
    }

    GaebLesung lesen() {
        // The rows of the bill of quantities go straight into the page as the file passes; the
        // information tables before them are known at the end and put in there.
        const qsizetype infoStelle = seite_.laenge();
        seite_.tabelle(QStringLiteral("Leistungsverzeichnis"), 2);
        seite_.zeile(QStringLiteral("Ordnungszahl<br>(Pos.-Nr.)"), QStringLiteral("Menge Einheit<br>Leistungsbeschreibung"),
                     QStringLiteral("Einheitspreis<br>in EUR"), QStringLiteral("Gesamtbetrag<br>in EUR"));
        seite_.tabelleEnde();
        seite_.roh(QStringLiteral("<hr>"));
        seite_.tabelle();
        seite_.roh(QStringLiteral("<tr><td></td></tr>"));
        // One pass: the three information sections are small and kept; the bill of quantities is
        // read as it passes when its OZ structure is known by then, else in a second pass.
        if (!durchlauf(false)) {
            GaebLesung f;
            f.fehler = fehler_;
            return f;
        }
        if (lvNachholen_) {
            zeilen_.vonVorn();
            lv_.vonVorn();
            durchlauf(true);
        }
        lvEnde();
        seite_.tabelleEnde();
        for (const QString& z : std::as_const(prjZeilen_)) {
            const Daten d = daten(z);
            if (d.tag.toUpper() == QLatin1String("NAME"))
                name_ = d.wert.trimmed();
            else if (d.tag.toUpper() == QLatin1String("BEZ"))
                label_ = d.wert;
        }
        // The project name and label go into every row.
        for (AusschreibungsZeile& z : zeilen()) {
            z.projekt = name_.left(20);
            z.name = label_;
        }
        GaebSeite info(false);
        projektInfo(info);
        vergabeInfo(info);
        info.roh(lvInfoSeite_.teil());
        seite_.einfuegen(infoStelle, info.teil());
        e_.seite = seite_.fertig();
        return std::move(e_);
    }

private:
    // The file's lines once through; false when a line cannot be read.
    bool durchlauf(bool nurLv) {
        while (zeilen_.naechste()) {
            const bool steuer = ansi_.lesen(zeilen_.zeile(), zeile_);
            const QString& z = zeile_;
            if (!nurLv) {
                if (const QString grund = pruefung_.zeile(z, steuer); !grund.isEmpty()) {
                    fehler_ = gaebUnlesbar(datei_, QStringLiteral("GAEB-2000"), zeilen_.nummer(), grund);
                    return false;
                }
                prjInfo_.lesen(z, [&](const QString& t) { prjZeilen_ << t; });
                vergabe_.lesen(z, [&](const QString& t) { vergabeZeilen_ << t; });
                lvInfo_.lesen(z, [&](const QString& t) { lvInfoZeilen_ << t; });
                if (lvInfo_.stand() == Abschnitt::Stand::Fertig && !lvInfoGelesen_) {
                    lvInfo();
                    lvInfoGelesen_ = true;
                }
                dp(z);
            }
            if (!nurLv && !lvInfoGelesen_ && lv_.oeffnet(z))
                lvNachholen_ = true;
            lv_.lesen(z, [&](const QString& t) {
                if (nurLv || !lvNachholen_)
                    lvZeile(t);
            });
        }
        if (!zeilen_.fehler().isEmpty()) {  // a read error is no end of the file
            fehler_ = gaebUnlesbar(datei_, QStringLiteral("GAEB-2000"), zeilen_.nummer() + 1, zeilen_.fehler());
            return false;
        }
        if (!nurLv) {
            if (const QString grund = pruefung_.ende(); !grund.isEmpty()) {
                fehler_ = gaebUnlesbar(datei_, QStringLiteral("GAEB-2000"), zeilen_.nummer(), grund);
                return false;
            }
            if (!lvInfoGelesen_) {
                lvInfo();
                lvInfoGelesen_ = true;
            }
        }
        return true;
    }

    // The first "[DP]" of the file up to the next "[end]".
    void dp(const QString& z) {
        if (dpFertig_)
            return;
        QString rest = z;
        if (!dpOffen_) {
            const qsizetype a = z.indexOf(QLatin1String("[DP]"));
            if (a < 0)
                return;
            rest = z.mid(a + 4);
            dpOffen_ = true;
        } else {
            dpWert_ += QLatin1Char('\n');
        }
        const qsizetype e = rest.indexOf(QLatin1String("[end]"));
        dpWert_ += e < 0 ? rest : rest.left(e);
        dpFertig_ = e >= 0;
    }

    void kopf(const char* feld, const QString& wert) { e_.ausschreibung.kopf.insert(n(feld), wert); }
    std::vector<AusschreibungsZeile>& zeilen() { return e_.ausschreibung.zeilen; }

    static void infoZeile(GaebSeite& seite, const Daten& d, const QString& label) {
        seite.zeile(label.isEmpty() ? gaebHtml(d.tag.toUpper()) : label, gaebHtml(d.wert));
    }

    void projektInfo(GaebSeite& seite) {
        seite.tabelle(QStringLiteral("Projekt-Info"), 4);
        for (const QString& z : std::as_const(prjZeilen_)) {
            const Daten d = daten(z);
            const QString t = d.tag.toUpper();
            infoZeile(seite, d, t == QLatin1String("NAME")     ? QStringLiteral("Projektname")
                         : t == QLatin1String("BEZ")    ? QStringLiteral("Projektbezeichnung")
                         : t == QLatin1String("WAE")    ? QStringLiteral("Währung")
                         : t == QLatin1String("WAEBEZ") ? QStringLiteral("Bez. Währung")
                                                        : QString());
        }
        if (!name_.isEmpty())
            kopf(K::agb_cnameprj, name_);
        if (!label_.isEmpty())
            kopf(K::agb_clblprj, label_);
        seite.zeile({}, {});
        seite.tabelleEnde();
    }

    void vergabeInfo(GaebSeite& seite) {
        seite.tabelle(QStringLiteral("Vergabe-Info"), 4);
        seite.zeile(QStringLiteral("Vergabeart"), gaebHtml(dpWert_));
        for (const QString& z : std::as_const(vergabeZeilen_)) {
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
            infoZeile(seite, d, label);
        }
        seite.zeile({}, {});
        seite.tabelleEnde();
    }

    // The OZ structure from the LVGlied entries, each read by its tags: the kind (the value right
    // after the entry line, "LVStufe" or "Position"), its name [Bez] and its length [Laenge], up
    // to the next entry. A missing [Bez] shifts nothing.
    void lvInfo() {
        lvInfoSeite_.tabelle(QStringLiteral("LV-Info"), 2);
        const QStringList& z = lvInfoZeilen_;
        QStringList stufen;
        for (int i = 0; i < z.size(); ++i) {
            const Daten d = daten(z[i]);
            const QString t = d.tag.toUpper();
            if (t == QLatin1String("NAME")) {
                kopf(K::agb_clvname, d.wert);
                infoZeile(lvInfoSeite_, d, QStringLiteral("LV-Name"));
            } else if (t == QLatin1String("KURZLANG")) {
                infoZeile(lvInfoSeite_, d, QStringLiteral("Textfassung"));
            } else if (t == QLatin1String("BEZ")) {
                kopf(K::agb_clblboq, d.wert);
                infoZeile(lvInfoSeite_, d, QStringLiteral("LV-Bezeichnung"));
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
                    lvInfoSeite_.zeile(QStringLiteral("LVStufenbez."), gaebHtml(stufen.join(QStringLiteral(" | "))));
                for (int k = i + 1; k <= j && k < z.size(); ++k)
                    infoZeile(lvInfoSeite_, daten(z[k]), QString());
                i = j;
            } else if (t == QLatin1String("ANZEPANTEILE")) {
                const int anzahl = d.wert.trimmed().toInt();
                QStringList teile{d.wert.trimmed()};
                for (int k = 1; k <= anzahl && i + k < z.size(); ++k)
                    teile << daten(z[i + k]).wert;
                lvInfoSeite_.zeile(QStringLiteral("EPAnteile"), gaebHtml(teile.join(QStringLiteral(" | "))));
                lvInfoSeite_.zeile({}, {});
                i += anzahl;
            } else {
                infoZeile(lvInfoSeite_, d, QString());
            }
        }
        lvInfoSeite_.zeile({}, {});
        lvInfoSeite_.tabelleEnde();
    }

    struct Bereich {
        QString nummer, titel;
    };

    // A line of the bill of quantities as the file passes by. A section's head is read ahead up
    // to the next marker, so its opening line waits until that marker has come.
    void lvZeile(const QString& zeile) {
        lvVorrat_.push_back(zeile);
        while (!lvVorrat_.empty() && (!marke(lvVorrat_.front(), "#begin[LVBereich]") || kopfVollstaendig()))
            lvVerarbeiten();
    }
    void lvEnde() {
        while (!lvVorrat_.empty())
            lvVerarbeiten();
    }
    bool kopfVollstaendig() const {
        for (std::size_t j = 1; j < lvVorrat_.size(); ++j)
            if (QStringView(lvVorrat_[j]).trimmed().startsWith(QLatin1Char('#')))
                return true;
        return false;
    }
    void lvVerarbeiten() {
        const QString zeile = lvVorrat_.front();
        const Sicht d = sicht(zeile);
        if (marke(zeile, "#end[LVBereich]")) {
            if (!offen_.empty())
                offen_.pop_back();
            level_ = std::max(0, level_ - 1);
        } else if (marke(zeile, "#begin[LVBereich]")) {
            bereich(lvVorrat_);
        } else if (d.tag == QLatin1String("Kurztext")) {
            const QString wert = d.wert.toString();
            seite_.zeile({}, gaebHtml(wert));
            if (!zeilen().empty())
                zeilen().back().kurztext = wert;
        } else if (d.tag == QLatin1String("Langtext") || langOffen_) {
            langtext(zeile);
        } else if (marke(zeile, "#begin[Position]") || inPosition_) {
            position(zeile, d);
        }
        lvVorrat_.pop_front();
    }

    // Number and title of a section by their tags in its head (the lines up to the next marker);
    // a head without tags is read by position.
    void bereich(const std::deque<QString>& z) {
        hinweis_.clear();
        hinweisZeile_.clear();
        QString roh, titel;
        bool getaggt = false;
        for (std::size_t j = 1; j < z.size() && !QStringView(z[j]).trimmed().startsWith(QLatin1Char('#')); ++j) {
            const Sicht d = sicht(z[j]);
            if (gross(d.tag, QLatin1StringView("OZ"))) {
                roh = d.wert.toString();
                getaggt = true;
            } else if ((gross(d.tag, QLatin1StringView("BEZ")) || gross(d.tag, QLatin1StringView("BEZEICHNUNG"))) && titel.isEmpty()) {
                titel = d.wert.toString();
                getaggt = true;
            }
        }
        if (!getaggt) {
            roh = z.size() > 1 ? sicht(z[1]).wert.toString() : QString();
            titel = z.size() > 2 ? sicht(z[2]).wert.toString() : QString();
        }
        const QString nummer = getpos(roh, struktur_);
        seite_.zeile(gaebHtml(nummer), gaebHtml(titel));
        AusschreibungsZeile g;
        g.auswahl = 1;
        if (!offen_.empty()) {
            g.eltern = offen_.back().nummer;
            g.bez = offen_.back().titel;
        }
        g.ordinal = nummer;
        g.kurztext = titel;
        g.level = level_;
        g.gruppe = true;
        zeilen().push_back(g);
        offen_.push_back({nummer, titel});
        zuletzt_ = {nummer, titel};
        ++level_;
    }

    void position(const QString& zeile, const Sicht& d) {
        if (!inPosition_) {
            hinweis_.clear();
            hinweisZeile_.clear();
            AusschreibungsZeile p;
            p.auswahl = 1;
            p.level = level_;
            zeilen().push_back(p);
            positionsZeile_ = {QString(), QString()};
            inPosition_ = true;
        }
        AusschreibungsZeile& p = zeilen().back();
        p.eltern = zuletzt_.nummer;
        p.bez = zuletzt_.titel;
        if (gross(d.tag, QLatin1StringView("OZ"))) {
            p.ordinal = getpos(d.wert, struktur_);
            positionsZeile_.first = gaebHtml(p.ordinal);
        } else if (gross(d.tag, QLatin1StringView("BEDARF"))) {
            const QStringView w = d.wert.trimmed();
            if (gross(w, QLatin1StringView("E"))) {
                hinweis_ = QStringLiteral("***Bedarfsposition ohne GB***");
                p.alternativ = true;
            } else if (gross(w, QLatin1StringView("M"))) {
                hinweis_ = QStringLiteral("***Bedarfsposition mit GB***");
            }
            hinweisZeile_ = hinweis_;
            hatHinweiszeile_ = true;
        } else if (gross(d.tag, QLatin1StringView("MENGE"))) {
            QString wert = d.wert.trimmed().toString();
            if (wert.contains(QLatin1Char(',')) && !wert.contains(QLatin1Char('.')))
                wert.replace(QLatin1Char(','), QLatin1Char('.'));
            p.menge = db::Decimal::parse(QStringView(wert)).value_or(db::Decimal());
            mengentext_ = d.wert.trimmed().toString();
        } else if (gross(d.tag, QLatin1StringView("ME"))) {
            p.einheit = d.wert.trimmed().toString();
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
        QString rest = zeile;
        if (!langOffen_) {
            const int a = int(suchenOhneFall(zeile, QLatin1StringView("[Langtext]")));
            rest = zeile.mid(a + 10);
            langOffen_ = true;
            lang_.clear();
        }
        const qsizetype ende = suchenOhneFall(rest, kEnde);
        const bool fertig = ende >= 0;
        if (fertig)
            rest.truncate(ende);
        if (!lang_.isEmpty())
            lang_ += QLatin1Char('\n');
        lang_ += rest.trimmed();
        if (!fertig)
            return;
        langOffen_ = false;
        const QString text = gaebRtfText(lang_, &rtfDokument_);
        seite_.zeile({}, gaebHtml(text).replace(QLatin1Char('\n'), QStringLiteral("<br>")));
        if (!zeilen().empty()) {
            QString t = text;
            t.replace(QLatin1Char('\n'), kCr);
            zeilen().back().text = hinweis_.isEmpty() ? t : hinweis_ + kCr + t;
        }
    }

    os::Textzeilen zeilen_;
    const QString datei_;
    GaebCodepage ansi_{"windows-1252"};
    QString zeile_;  // the line being read, its storage kept from line to line
    Pruefung pruefung_;
    QString fehler_;
    Abschnitt prjInfo_{"PrjInfo"}, vergabe_{"VergabeInfo"}, lvInfo_{"LVInfo"}, lv_{"LV"};
    QStringList prjZeilen_, vergabeZeilen_, lvInfoZeilen_;
    bool lvInfoGelesen_ = false, lvNachholen_ = false;
    bool dpOffen_ = false, dpFertig_ = false;
    QString dpWert_;
    std::deque<QString> lvVorrat_;
    GaebSeite lvInfoSeite_{false};
    QTextDocument rtfDokument_;  // one for every long text: making one costs more than reading a text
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

GaebLesung gaeb2000(QIODevice& quelle, const QString& datei) { return Leser(quelle, datei).lesen(); }

QString getpos(QStringView roh, QStringView struktur) {
    QString nummer;
    int s = 0;
    for (QChar c : struktur) {
        const int d = c.digitValue();
        if (d <= 0)
            continue;
        if (!roh.mid(s).trimmed().isEmpty()) {
            const QStringView teil = roh.mid(s, d);
            if (teil.trimmed().isEmpty())
                nummer += QString(d, QLatin1Char('_'));
            else
                nummer += teil;
            nummer += QLatin1Char('.');
        }
        s += d;
    }
    return nummer;
}

QString gaebRtfText(const QString& rtf, QTextDocument* dokument) {
    if (!rtf.trimmed().startsWith(QLatin1Char('{')))
        return rtf;
    const QByteArray bytes = rtf.toLatin1();
    if (std::optional<QString> schlicht = gaebRtfSchlicht(bytes))
        return *std::move(schlicht);
    QTextDocument eigenes;
    QTextDocument& doc = dokument ? *dokument : eigenes;
    QString fehler;
    if (!rtf::readRtf(bytes, doc, &fehler))
        return {};  // never the control words of a text that cannot be read
    return rtf::plainTextOf(doc).trimmed();
}

}  // namespace mivo::exchange::cad
