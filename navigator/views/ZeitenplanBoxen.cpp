#include "navigator/views/ZeitenplanZeichnung.h"

#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace mivo::navigator::views {

namespace {

std::optional<int> uhrzeit(QStringView t) {
    static const QRegularExpression form(QStringLiteral("^([01][0-9]|2[0-3]):([0-5][0-9])$"));
    const auto m = form.match(t.toString());
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toInt() * 60 + m.captured(2).toInt();
}

QString stunden(const char* vor, double minuten) {
    static const QLocale deutsch(QLocale::German, QLocale::Germany);
    QString zahl = deutsch.toString(std::round(minuten / 60.0 * 100.0) / 100.0, 'f', 2);
    zahl.remove(deutsch.groupSeparator());
    return QString::fromUtf8(vor) + u' ' + zahl.rightJustified(7) + QStringLiteral(" Std");
}

QString hhmm(const QDateTime& t) { return t.toString(QStringLiteral("hh:mm")); }
// The end as time, or as date and time when it lies on another day than the begin.
QString ende(const QDateTime& beginn, const QDateTime& e) {
    return e.date() == beginn.date() ? hhmm(e) : e.toString(QStringLiteral("dd.MM.yyyy hh:mm"));
}

bool enthaelt(const Registerzeile& r, double punkt) { return punkt >= r.start && punkt <= r.start + r.lang - 1; }

}  // namespace

std::optional<std::pair<int, int>> pausenfenster(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() != 11 || t[5] != u'-')
        return std::nullopt;
    const auto von = uhrzeit(QStringView(t).left(5));
    const auto bis = uhrzeit(QStringView(t).mid(6, 5));
    if (!von || !bis || *bis <= *von)
        return std::nullopt;
    return std::pair{*von, *bis};
}

bool zeichneBox(const Zeitenplan& plan, const Geometrie& g, int z, int j, const QDate& tag, const Planzeile& p,
                const Zeitquellen& quellen, Zeichnung& out) {
    const double cw = g.cellwidth;
    const double u = g.ansicht == 3 ? 960.0 : 60.0;  // minutes per cell
    const auto px = [&](double minuten) { return minuten / u * cw; };

    // Planned minutes; a quick job without them is as long as its recorded time.
    double soll = p.soll2 < 0 ? 1 : p.soll2;
    bool erfasst = false;
    if (p.schnell && soll == 0) {
        soll = p.ist;
        erfasst = true;
    }
    if (soll == 0) {
        const Sollzeitwerte s = plan.sollzeiten.value(p.sollzeit);
        soll = (s.menge * s.te + s.tr) * p.menge;
    }

    QStringList namen;
    for (qint64 w : p.werker)
        if (w != 0) {
            const Person person = plan.personen.value(w);
            namen << person.vorname.trimmed().left(1) + u'.' + person.nachname.trimmed();
        }
    const QString werkertext = namen.join(u'/');
    const QString schritt = plan.schritte.value(p.schritt).trimmed();
    const qint64 werker = p.werker[0];
    const Modelltag modell = quellen.wotag ? quellen.wotag(tag, werker) : Modelltag{};

    // Start: a fixed time, else after the last box of the position on that day, else the
    // model's start; only boxes without fixed time and bookings are placed automatically.
    double start = 0;
    double startMinute = 0;
    bool automatisch = false;
    if (const auto fest = uhrzeit(p.start)) {
        startMinute = *fest;
        start = px(startMinute);
    } else {
        automatisch = true;
        const Registerzeile* letzte = nullptr;
        for (const Registerzeile& r : out.register_)
            if (r.position == p.position && r.tag == tag)
                letzte = &r;
        if (letzte) {
            start = letzte->start + letzte->lang;
            startMinute = start / cw * u;  // the earlier box's end as a time of day
        } else {
            startMinute = uhrzeit(modell.von).value_or(0);
            start = px(startMinute);
        }
    }

    // Model breaks inside the box's time span [start, start + P - 1 s].
    struct Pause {
        double start, lang;
    };
    std::vector<Pause> pausen;
    double pause = 0;
    const double fensterEnde = startMinute + soll - 1.0 / 60.0;
    for (const QString& fenster : modell.pausen) {
        const auto f = pausenfenster(fenster);
        if (!f)
            continue;
        const double von = f->first, bis = f->second;
        const bool zaehlt = (von >= startMinute && von <= fensterEnde) || (bis - 1.0 / 60.0 >= startMinute && bis - 1.0 / 60.0 <= fensterEnde);
        if (!zaehlt)
            continue;
        pause += bis - von;
        pausen.push_back({px(von), px(bis - von)});
    }
    double lang = erfasst ? px(soll) : px(soll + pause);

    // Bookings of this plan row and its first worker.
    double ist = 0;
    QStringList zeilen;
    bool gebucht = false;
    QDate fertigBeginn;
    std::vector<const Buchung*> laufend, fertig;
    for (const Buchung& b : plan.buchungen)
        if (b.planzeile == p.id && b.person == werker && b.datum.date() == tag) {
            if (b.art == 1)
                laufend.push_back(&b);
            else if (b.art == 2)
                fertig.push_back(&b);
        }
    // Every stamp as wall-clock time, as the load gives them.
    const QDateTime jetzt = wanduhr(quellen.jetzt.isValid() ? quellen.jetzt : QDateTime::currentDateTime());
    const auto zeitVon = [](const Buchung& b) { return wanduhr(b.datum.isValid() ? b.datum : b.beginn); };
    if (fertig.empty()) {
        for (const Buchung* b : laufend) {
            const QDateTime beginn = wanduhr(b->beginn.isValid() ? b->beginn : b->datum);
            const QDateTime grenze(tag.addDays(2), QTime(0, 0), Qt::UTC);  // not later than the day after the box's date
            const Buchung* geht = nullptr;
            for (const Buchung& g8 : plan.buchungen) {
                if (g8.art != 8 || g8.person != werker)
                    continue;
                const QDateTime t = zeitVon(g8);
                if (t > beginn && t < grenze && (!geht || t < zeitVon(*geht)))
                    geht = &g8;
            }
            QDateTime endeZeit;
            QString endeText;
            if (geht) {
                endeZeit = zeitVon(*geht);
                endeText = ende(beginn, endeZeit);
            } else {
                endeZeit = jetzt.date() > beginn.date() ? beginn.addSecs(24 * 3600) : jetzt;
                endeText = QStringLiteral("läuft");
            }
            const double pausenStunden =
                quellen.pause ? quellen.pause(QDateTime(beginn.date(), beginn.time()), QDateTime(endeZeit.date(), endeZeit.time()), werker) : 0;
            ist += std::max(0.0, double(beginn.secsTo(endeZeit) / 60) - pausenStunden * 60.0);
            zeilen << hhmm(beginn) + QStringLiteral(" - ") + endeText;
            gebucht = true;
        }
    } else {
        // Finished bookings replace the running ones; newest first.
        std::sort(fertig.begin(), fertig.end(), [](const Buchung* a, const Buchung* b) { return a->datum > b->datum; });
        const Buchung* neuesteLaufende = nullptr;
        for (const Buchung& b : plan.buchungen)
            if (b.planzeile == p.id && b.person == werker && b.art == 1 && (!neuesteLaufende || b.datum > neuesteLaufende->datum))
                neuesteLaufende = &b;
        for (const Buchung* b : fertig) {
            const QDateTime beginn = wanduhr(b->beginn.isValid() ? b->beginn : (neuesteLaufende ? neuesteLaufende->datum : QDateTime()));
            zeilen << hhmm(beginn) + QStringLiteral(" - ") + ende(beginn, wanduhr(b->datum));
            ist += b->stunden * 60.0;
            fertigBeginn = beginn.date();  // the oldest comes last
        }
        gebucht = true;
    }
    QColor farbe = kOhneBuchung;
    if (gebucht) {
        automatisch = false;
        farbe = ist > soll ? kUeberschritten : (p.schnell ? kSchnellGebucht : kGebucht);
    }

    // Automatic placement after the boxes of the same worker on that day, at most 20 moves.
    if (automatisch)
        for (int zug = 0; zug < 20; ++zug) {
            const auto im = std::find_if(out.register_.begin(), out.register_.end(), [&](const Registerzeile& r) {
                return r.werker == werker && r.tag == tag && (enthaelt(r, start) || enthaelt(r, start + lang - 1));
            });
            if (im == out.register_.end())
                break;
            start = im->start + im->lang;
        }

    // Overlapping boxes of the same position share the lower half in sub-rows.
    int n = 0;
    for (const Registerzeile& r : out.register_)
        if (r.position == p.position && r.tag == tag && (enthaelt(r, start) || enthaelt(r, start + lang - 1)))
            ++n;
    const double h = 32.0 / (n + 1);
    const double oben = kZeilenhoehe * (z - 1) + 64;
    int geaendert = 0;
    for (const Registerzeile& r : out.register_) {
        if (geaendert >= 9)
            break;
        if (r.position == p.position && r.tag == tag && (enthaelt(r, start) || enthaelt(r, start + lang - 1))) {
            QRectF& rect = out.elemente[r.element].rect;
            rect.moveTop(kZeilenhoehe * (r.reihe - 1) + 64 + r.zeile * h);
            rect.setHeight(h + 1);
            for (std::size_t b : r.beiwerk) {
                QRectF& teil = out.elemente[b].rect;
                teil.moveTop(rect.top());
                if (out.elemente[b].art == Element::Art::Pause)
                    teil.setHeight(rect.height());
            }
            ++geaendert;
        }
    }

    const double tagesende = g.ansicht == 3 ? 1440.0 / 960.0 * cw : 24.0 * cw;
    lang = std::max(0.0, std::min(lang, tagesende - start));

    const double tagX = g.ansicht == 3 ? kLinks + (j - 1) * cw : kLinks + 24.0 * (j - 1) * cw;
    Element box;
    box.art = Element::Art::Box;
    box.name = QStringLiteral("box%1").arg(p.id);
    box.rect = QRectF(tagX + start, oben + n * h, lang + 1, h + 1);
    box.farbe = farbe;
    box.rahmen = true;
    box.deckend = true;
    box.ebene = 1;
    box.formular = QStringLiteral("tagplan");
    box.id = p.id;
    QStringList tip{werkertext + QStringLiteral(" (") + schritt + u')'};
    if (g.ansicht != 3) {
        tip << (fertigBeginn.isValid() ? fertigBeginn : jetzt.date()).toString(QStringLiteral("dd.MM.yyyy")) << QString();
        tip += zeilen;
        tip << stunden("Sollzeit", soll) << stunden("Pause", pause) << stunden("Istzeit", ist);
    } else {
        tip << tag.toString(QStringLiteral("dd.MM.yyyy")) + u' ' + zeilen.join(u' ');
        tip << stunden("Sollzeit", soll + pause) << stunden("Istzeit", ist);
    }
    box.tooltip = tip.join(u'\n');
    out.elemente.push_back(box);
    const std::size_t index = out.elemente.size() - 1;
    std::vector<std::size_t> beiwerk;
    if (g.ansicht != 3) {
        if (p.schicht) {
            Element bild;
            bild.art = Element::Art::Bild;
            bild.name = QStringLiteral("schicht%1").arg(p.id);
            bild.rect = QRectF(box.rect.topLeft(), QSizeF(16, 16));
            bild.bild = QStringLiteral("schicht1");
            bild.tooltip = QStringLiteral("Schicht");
            bild.ebene = 1;
            out.elemente.push_back(std::move(bild));
            beiwerk.push_back(out.elemente.size() - 1);
        }
        int k = 0;
        for (const Pause& pz : pausen) {
            Element s;
            s.art = Element::Art::Pause;
            s.name = QStringLiteral("pause%1_%2").arg(p.id).arg(++k);
            s.rect = QRectF(tagX + pz.start, box.rect.top(), pz.lang + 1, box.rect.height());
            s.farbe = QColor(128, 128, 128);
            s.rahmen = true;
            s.tooltip = QStringLiteral("Pause");
            s.ebene = 1;
            out.elemente.push_back(std::move(s));
            beiwerk.push_back(out.elemente.size() - 1);
        }
    }
    Registerzeile r;
    r.tag = tag;
    r.werker = werker;
    r.start = start;
    r.lang = lang;
    r.schritt = p.schritt;
    r.raff = p.raff;
    r.position = p.position;
    r.element = index;
    r.beiwerk = std::move(beiwerk);
    r.zeile = n;
    r.reihe = z;
    out.register_.push_back(r);
    return true;
}

}  // namespace mivo::navigator::views
