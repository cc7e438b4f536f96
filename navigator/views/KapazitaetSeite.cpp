#include "navigator/views/KapazitaetSeite.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace mivo::navigator::views {

namespace {

const QLocale kDeutsch(QLocale::German, QLocale::Germany);

QString zahl(double v) { return kDeutsch.toString(std::round(v * 100.0) / 100.0, 'f', 2); }
QString esc(const QString& s) { return s.toHtmlEscaped(); }
QString bild(const char* datei, int breite, int hoehe) {
    return QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\" border=\"0\">").arg(QString::fromLatin1(datei)).arg(breite).arg(hoehe);
}
QString klein(const QString& s) { return QStringLiteral("<small>") + s + QStringLiteral("</small>"); }
QString link(const QString& ziel, const QString& inhalt) { return QStringLiteral("<a href=\"%1\">%2</a>").arg(ziel, inhalt); }

QString faltbild(bool hatInhalt, bool offen) {
    if (!hatInhalt)
        return {};
    return bild(offen ? "minus.gif" : "plus.gif", 9, 9) + u' ';
}

struct Zeilen {
    const QString& vorlage;
    QHash<QString, QString> feste;
    QString text;
    void anfuegen(const QString& i1, const QString& i2, const QString& i3, const QString& i4, const QString& balken) {
        QHash<QString, QString> w = feste;
        w.insert(QStringLiteral("inhalt1"), i1);
        w.insert(QStringLiteral("inhalt2"), i2);
        w.insert(QStringLiteral("inhalt3"), i3);
        w.insert(QStringLiteral("inhalt4"), i4);
        w.insert(QStringLiteral("inhalt5"), QString());
        w.insert(QStringLiteral("balken"), balken);
        text += vorlageFuellen(vorlage, w);
    }
};

}  // namespace

QString vorlageFuellen(const QString& vorlage, const QHash<QString, QString>& werte) {
    static const QRegularExpression platz(QStringLiteral("<<([A-Za-z_][A-Za-z0-9_]*)>>"));
    QString out;
    qsizetype bis = 0;
    for (auto it = platz.globalMatch(vorlage); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const auto wert = werte.constFind(m.captured(1).toLower());
        if (wert == werte.constEnd())
            continue;
        out += QStringView(vorlage).mid(bis, m.capturedStart() - bis);
        out += *wert;
        bis = m.capturedEnd();
    }
    out += QStringView(vorlage).mid(bis);
    return out;
}

Balken balken(double soll, double ist, double geplant, double faktor) {
    const double rest = std::max(0.0, geplant - ist);
    const double frei = soll - ist - rest;
    Balken b;
    if (frei > 0)
        b.grau = int(std::lround(frei * faktor));
    else
        b.rot = int(std::lround(std::abs(frei) * faktor));
    b.gruen = int(std::lround(ist * faktor));
    b.blau = int(std::lround(rest * faktor));
    return b;
}

QString balkenHtml(const Balken& b) {
    if (b.gruen <= 0 && b.rot <= 0 && b.blau <= 0 && b.grau <= 0)
        return {};
    const QString grenze = bild("grenze.gif", 1, 16);
    QString out = grenze;
    const std::pair<const char*, int> teile[] = {{"gruen.gif", b.gruen}, {"rot.gif", b.rot}, {"blau.gif", b.blau}, {"grau.gif", b.grau}};
    for (const auto& [datei, breite] : teile)
        if (breite > 0)
            out += bild(datei, breite, 16) + grenze;
    return out;
}

std::optional<QString> kapazitaetsseite(const Kapazitaetswoche& woche, const Kapazitaetsfalten& falten,
                                        const std::optional<QString>& zeilenVorlage, const std::optional<QString>& seitenVorlage) {
    if (!zeilenVorlage || woche.gruppen.empty())
        return std::nullopt;
    double groesste = 0;
    for (const KapaGruppe& g : woche.gruppen)
        groesste = std::max(groesste, g.soll);
    const double skala = std::round(groesste);
    // Every capacity 0: no scale, empty bars.
    const double faktor = skala > 0 ? 200.0 / skala : 0.0;
    const QString cspace = bild("transpix.gif", 16, 10), cspace2 = bild("transpix.gif", 32, 10);
    Zeilen zeilen{*zeilenVorlage, {{QStringLiteral("cspace"), cspace}, {QStringLiteral("cspace2"), cspace2}}, {}};
    for (const KapaGruppe& g : woche.gruppen) {
        double ist = 0, geplant = 0;
        for (const KapaBuchung& b : woche.buchungen)
            if (b.gruppe == g.id)
                ist += b.stunden;
        for (const KapaPlan& p : woche.plan)
            if (p.gruppe == g.id)
                geplant += p.stunden;
        std::vector<const KapaWerker*> werker;
        for (const KapaWerker& k : woche.werker)
            if (k.gruppe == g.id && k.person > 0)
                werker.push_back(&k);
        const bool offen = falten.offen(g.id);
        const QString titel = faltbild(!werker.empty(), offen) + esc(g.name) + QStringLiteral("&nbsp; (%1)").arg(werker.size());
        zeilen.anfuegen(link(gruppenLink(g.id), titel), zahl(g.soll), zahl(ist), zahl(geplant),
                        balkenHtml(balken(g.soll, ist, geplant, faktor)));
        if (!offen)
            continue;
        for (const KapaWerker* k : werker) {
            double wPlan = 0, wIst = 0;
            std::vector<const KapaPlan*> zeilenDesWerkers;
            for (const KapaPlan& p : woche.plan)
                if (p.gruppe == g.id && p.person == k->person) {
                    wPlan += p.stunden;
                    zeilenDesWerkers.push_back(&p);
                }
            for (const KapaBuchung& b : woche.buchungen)
                if (b.gruppe == g.id && b.person == k->person)
                    wIst += b.stunden;
            const bool werkerOffen = falten.offen(g.id, k->person);
            const QString name = faltbild(!zeilenDesWerkers.empty(), werkerOffen) + esc(k->nachname) + QStringLiteral(", ") + esc(k->vorname);
            zeilen.anfuegen(klein(cspace + link(werkerLink(g.id, k->person), name)), klein(zahl(k->kapa - k->fehl)), klein(zahl(wIst)),
                            klein(zahl(wPlan)), QString());
            if (!werkerOffen)
                continue;
            for (const KapaPlan* p : zeilenDesWerkers) {
                double aufPosition = 0;
                for (const KapaBuchung& b : woche.buchungen)
                    if (b.person == k->person && b.position == p->position)
                        aufPosition += b.stunden;
                const QString etikett = cspace2 + esc(p->auftrag) + QStringLiteral("<br>") + cspace2 +
                                        link(positionsLink(p->position), QStringLiteral("Pos. ") + esc(p->pos));
                zeilen.anfuegen(klein(etikett), QString(), klein(zahl(aufPosition)), klein(zahl(p->stunden)),
                                klein(p->datum.toString(QStringLiteral("dd.MM.yyyy")) + cspace + esc(p->arbeitsschritt)));
            }
        }
    }
    if (!seitenVorlage)
        return std::nullopt;
    QHash<QString, QString> werte{
        {QStringLiteral("ueschi1"), QStringLiteral("Kapazitätsgruppe (Anzahl)")},
        {QStringLiteral("ueschi2"), QStringLiteral("Kapazität (Std)")},
        {QStringLiteral("ueschi3"), QStringLiteral("Istzeit(Std)")},
        {QStringLiteral("ueschi4"), QStringLiteral("Eingeplant (Std)")},
        {QStringLiteral("ueschi5"), QString()},
        {QStringLiteral("ueschiso"), QStringLiteral("Legende")},
        {QStringLiteral("inhaltso"), QStringLiteral("Grau = Kapazität<br>Grün = Verbraucht<br>Rot = Kapazität überschritten<br>Blau = geplant")},
        {QStringLiteral("ctabelle"), zeilen.text},
        {QStringLiteral("cspace"), cspace},
        {QStringLiteral("cspace2"), cspace2},
        {QStringLiteral("kw"), QStringLiteral("KW %1/%2").arg(woche.kw).arg(woche.jahr)},
    };
    for (int i = 0; i < 5; ++i)
        werte.insert(QStringLiteral("uschi%1").arg(i + 1), QString::number(std::lround(skala * i / 4.0)));
    return vorlageFuellen(*seitenVorlage, werte);
}

QString kapazitaetsvorlagen(const QString& programmordner) { return QDir(programmordner).filePath(QStringLiteral("html/kapazität")); }

std::optional<QString> vorlageLesen(const QString& datei) {
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(f.readAll());
}

std::optional<QString> seiteAblegen(const QString& vorlagenordner, const QString& tempordner, const QString& html) {
    QDir ziel(tempordner);
    if (!ziel.exists() && !QDir().mkpath(tempordner))
        return std::nullopt;
    const QDir quelle(vorlagenordner);
    for (const QString& name : quelle.entryList(QDir::Files)) {
        // Files left from an earlier page are replaced.
        QFile::remove(ziel.filePath(name));
        QFile::copy(quelle.filePath(name), ziel.filePath(name));
    }
    QFile out(ziel.filePath(QStringLiteral("index.htm")));
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return std::nullopt;
    out.write(html.toUtf8());
    return out.fileName();
}

}  // namespace mivo::navigator::views
