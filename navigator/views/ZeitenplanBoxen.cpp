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

// `makebox` for one plan row: its planned and booked minutes, its place in the day and among
// the boxes drawn so far, then the box with its shift picture and breaks in the register.
class Boxbau {
public:
    Boxbau(const Zeitenplan& plan, const Geometrie& g, int z, int j, const QDate& tag, const Planzeile& p, const Zeitquellen& quellen,
           Zeichnung& out)
        : plan_(plan), g_(g), z_(z), j_(j), tag_(tag), p_(p), quellen_(quellen), out_(out), cw_(g.cellwidth),
          u_(g.ansicht == 3 ? 960.0 : 60.0), werker_(p.werker[0]),
          jetzt_(wanduhr(quellen.jetzt.isValid() ? quellen.jetzt : QDateTime::currentDateTime())) {}

    bool zeichnen() {
        sollBestimmen();
        const Modelltag modell = quellen_.wotag ? quellen_.wotag(tag_, werker_) : Modelltag{};
        startBestimmen(modell);
        pausenImFenster(modell);
        lang_ = erfasst_ ? px(soll_) : px(soll_ + pause_);
        buchungenAuswerten();
        if (automatisch_)
            automatischPlatzieren();
        unterzeilenTeilen();
        const double tagesende = g_.ansicht == 3 ? 1440.0 / 960.0 * cw_ : 24.0 * cw_;
        lang_ = std::max(0.0, std::min(lang_, tagesende - start_));
        tagX_ = g_.ansicht == 3 ? kLinks + (j_ - 1) * cw_ : kLinks + 24.0 * (j_ - 1) * cw_;
        const std::size_t index = boxAnlegen();
        eintragen(index, beiwerkAnlegen(out_.elemente[index].rect));
        return true;
    }

private:
    struct Pause {
        double start, lang;
    };

    double px(double minuten) const { return minuten / u_ * cw_; }
    // Whether the register row covers the start or the end of this box.
    bool ueberdeckt(const Registerzeile& r) const { return enthaelt(r, start_) || enthaelt(r, start_ + lang_ - 1); }

    // Planned minutes; a quick job without them is as long as its recorded time.
    void sollBestimmen() {
        soll_ = p_.soll2 < 0 ? 1 : p_.soll2;
        if (p_.schnell && soll_ == 0) {
            soll_ = p_.ist;
            erfasst_ = true;
        }
        if (soll_ == 0) {
            const Sollzeitwerte s = plan_.sollzeiten.value(p_.sollzeit);
            soll_ = (s.menge * s.te + s.tr) * p_.menge;
        }
    }

    // Start: a fixed time, else after the last box of the position on that day, else the
    // model's start; only boxes without fixed time and bookings are placed automatically.
    void startBestimmen(const Modelltag& modell) {
        if (const auto fest = uhrzeit(p_.start)) {
            startMinute_ = *fest;
            start_ = px(startMinute_);
            return;
        }
        automatisch_ = true;
        const Registerzeile* letzte = nullptr;
        for (const Registerzeile& r : out_.register_)
            if (r.position == p_.position && r.tag == tag_)
                letzte = &r;
        if (letzte) {
            start_ = letzte->start + letzte->lang;
            startMinute_ = start_ / cw_ * u_;  // the earlier box's end as a time of day
        } else {
            startMinute_ = uhrzeit(modell.von).value_or(0);
            start_ = px(startMinute_);
        }
    }

    // Model breaks inside the box's time span [start, start + P - 1 s].
    void pausenImFenster(const Modelltag& modell) {
        const double fensterEnde = startMinute_ + soll_ - 1.0 / 60.0;
        for (const QString& fenster : modell.pausen) {
            const auto f = pausenfenster(fenster);
            if (!f)
                continue;
            const double von = f->first, bis = f->second;
            const bool zaehlt =
                (von >= startMinute_ && von <= fensterEnde) || (bis - 1.0 / 60.0 >= startMinute_ && bis - 1.0 / 60.0 <= fensterEnde);
            if (!zaehlt)
                continue;
            pause_ += bis - von;
            pausen_.push_back({px(von), px(bis - von)});
        }
    }

    // Bookings of this plan row and its first worker: finished ones replace the running ones.
    void buchungenAuswerten() {
        std::vector<const Buchung*> laufend, fertig;
        for (const Buchung& b : plan_.buchungen)
            if (b.planzeile == p_.id && b.person == werker_ && b.datum.date() == tag_) {
                if (b.art == 1)
                    laufend.push_back(&b);
                else if (b.art == 2)
                    fertig.push_back(&b);
            }
        if (fertig.empty())
            laufendeAuswerten(laufend);
        else
            fertigeAuswerten(fertig);
        if (gebucht_) {
            automatisch_ = false;
            farbe_ = ist_ > soll_ ? kUeberschritten : (p_.schnell ? kSchnellGebucht : kGebucht);
        }
    }

    // Every stamp as wall-clock time, as the load gives them.
    static QDateTime zeitVon(const Buchung& b) { return wanduhr(b.datum.isValid() ? b.datum : b.beginn); }

    // A running booking ends at the worker's first go after it, not later than the day after
    // the box's date; without one it runs until now (a day at most), less the breaks.
    void laufendeAuswerten(const std::vector<const Buchung*>& laufend) {
        for (const Buchung* b : laufend) {
            const QDateTime beginn = wanduhr(b->beginn.isValid() ? b->beginn : b->datum);
            const QDateTime grenze(tag_.addDays(2), QTime(0, 0), Qt::UTC);
            const Buchung* geht = nullptr;
            for (const Buchung& g8 : plan_.buchungen) {
                if (g8.art != 8 || g8.person != werker_)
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
                endeZeit = jetzt_.date() > beginn.date() ? beginn.addSecs(24 * 3600) : jetzt_;
                endeText = QStringLiteral("läuft");
            }
            const double pausenStunden =
                quellen_.pause ? quellen_.pause(QDateTime(beginn.date(), beginn.time()), QDateTime(endeZeit.date(), endeZeit.time()), werker_)
                               : 0;
            ist_ += std::max(0.0, double(beginn.secsTo(endeZeit) / 60) - pausenStunden * 60.0);
            zeilen_ << hhmm(beginn) + QStringLiteral(" - ") + endeText;
            gebucht_ = true;
        }
    }

    // Finished bookings newest first, each begun at its own begin or the latest running one.
    void fertigeAuswerten(std::vector<const Buchung*> fertig) {
        std::sort(fertig.begin(), fertig.end(), [](const Buchung* a, const Buchung* b) { return a->datum > b->datum; });
        const Buchung* neuesteLaufende = nullptr;
        for (const Buchung& b : plan_.buchungen)
            if (b.planzeile == p_.id && b.person == werker_ && b.art == 1 && (!neuesteLaufende || b.datum > neuesteLaufende->datum))
                neuesteLaufende = &b;
        for (const Buchung* b : fertig) {
            const QDateTime beginn = wanduhr(b->beginn.isValid() ? b->beginn : (neuesteLaufende ? neuesteLaufende->datum : QDateTime()));
            zeilen_ << hhmm(beginn) + QStringLiteral(" - ") + ende(beginn, wanduhr(b->datum));
            ist_ += b->stunden * 60.0;
            fertigBeginn_ = beginn.date();  // the oldest comes last
        }
        gebucht_ = true;
    }

    // Automatic placement after the boxes of the same worker on that day, at most 20 moves.
    void automatischPlatzieren() {
        for (int zug = 0; zug < 20; ++zug) {
            const auto im = std::find_if(out_.register_.begin(), out_.register_.end(),
                                         [&](const Registerzeile& r) { return r.werker == werker_ && r.tag == tag_ && ueberdeckt(r); });
            if (im == out_.register_.end())
                break;
            start_ = im->start + im->lang;
        }
    }

    // Overlapping boxes of the same position share the lower half in sub-rows; the earlier
    // ones (nine at most) move with their shift picture and breaks into theirs.
    void unterzeilenTeilen() {
        for (const Registerzeile& r : out_.register_)
            if (r.position == p_.position && r.tag == tag_ && ueberdeckt(r))
                ++n_;
        h_ = 32.0 / (n_ + 1);
        int geaendert = 0;
        for (const Registerzeile& r : out_.register_) {
            if (geaendert >= 9)
                break;
            if (r.position != p_.position || r.tag != tag_ || !ueberdeckt(r))
                continue;
            QRectF& rect = out_.elemente[r.element].rect;
            rect.moveTop(kZeilenhoehe * (r.reihe - 1) + 64 + r.zeile * h_);
            rect.setHeight(h_ + 1);
            for (std::size_t b : r.beiwerk) {
                QRectF& teil = out_.elemente[b].rect;
                teil.moveTop(rect.top());
                if (out_.elemente[b].art == Element::Art::Pause)
                    teil.setHeight(rect.height());
            }
            ++geaendert;
        }
    }

    // The box element with its tooltip: workers and step, date, bookings, planned, break and
    // booked hours (the seven-week view counts the breaks into the planned hours).
    std::size_t boxAnlegen() {
        QStringList namen;
        for (qint64 w : p_.werker)
            if (w != 0) {
                const Person person = plan_.personen.value(w);
                namen << person.vorname.trimmed().left(1) + u'.' + person.nachname.trimmed();
            }
        const QString schritt = plan_.schritte.value(p_.schritt).trimmed();
        Element box;
        box.art = Element::Art::Box;
        box.name = QStringLiteral("box%1").arg(p_.id);
        box.rect = QRectF(tagX_ + start_, kZeilenhoehe * (z_ - 1) + 64 + n_ * h_, lang_ + 1, h_ + 1);
        box.farbe = farbe_;
        box.rahmen = true;
        box.deckend = true;
        box.ebene = 1;
        box.formular = QStringLiteral("tagplan");
        box.id = p_.id;
        QStringList tip{namen.join(u'/') + QStringLiteral(" (") + schritt + u')'};
        if (g_.ansicht != 3) {
            tip << (fertigBeginn_.isValid() ? fertigBeginn_ : jetzt_.date()).toString(QStringLiteral("dd.MM.yyyy")) << QString();
            tip += zeilen_;
            tip << stunden("Sollzeit", soll_) << stunden("Pause", pause_) << stunden("Istzeit", ist_);
        } else {
            tip << tag_.toString(QStringLiteral("dd.MM.yyyy")) + u' ' + zeilen_.join(u' ');
            tip << stunden("Sollzeit", soll_ + pause_) << stunden("Istzeit", ist_);
        }
        box.tooltip = tip.join(u'\n');
        out_.elemente.push_back(box);
        return out_.elemente.size() - 1;
    }

    // The shift picture and the break shapes of the box, outside the seven-week view. The box's
    // place comes by value: the elements it stands among grow here.
    std::vector<std::size_t> beiwerkAnlegen(const QRectF boxRect) {
        std::vector<std::size_t> beiwerk;
        if (g_.ansicht == 3)
            return beiwerk;
        if (p_.schicht) {
            Element bild;
            bild.art = Element::Art::Bild;
            bild.name = QStringLiteral("schicht%1").arg(p_.id);
            bild.rect = QRectF(boxRect.topLeft(), QSizeF(16, 16));
            bild.bild = QStringLiteral("schicht1");
            bild.tooltip = QStringLiteral("Schicht");
            bild.ebene = 1;
            out_.elemente.push_back(std::move(bild));
            beiwerk.push_back(out_.elemente.size() - 1);
        }
        int k = 0;
        for (const Pause& pz : pausen_) {
            Element s;
            s.art = Element::Art::Pause;
            s.name = QStringLiteral("pause%1_%2").arg(p_.id).arg(++k);
            s.rect = QRectF(tagX_ + pz.start, boxRect.top(), pz.lang + 1, boxRect.height());
            s.farbe = QColor(128, 128, 128);
            s.rahmen = true;
            s.tooltip = QStringLiteral("Pause");
            s.ebene = 1;
            out_.elemente.push_back(std::move(s));
            beiwerk.push_back(out_.elemente.size() - 1);
        }
        return beiwerk;
    }

    void eintragen(std::size_t index, std::vector<std::size_t> beiwerk) {
        Registerzeile r;
        r.tag = tag_;
        r.werker = werker_;
        r.start = start_;
        r.lang = lang_;
        r.schritt = p_.schritt;
        r.raff = p_.raff;
        r.position = p_.position;
        r.element = index;
        r.beiwerk = std::move(beiwerk);
        r.zeile = n_;
        r.reihe = z_;
        out_.register_.push_back(r);
    }

    const Zeitenplan& plan_;
    const Geometrie& g_;
    const int z_, j_;
    const QDate tag_;
    const Planzeile& p_;
    const Zeitquellen& quellen_;
    Zeichnung& out_;
    const double cw_;
    const double u_;  // minutes per cell
    const qint64 werker_;
    const QDateTime jetzt_;
    double soll_ = 0;
    bool erfasst_ = false;
    double start_ = 0, startMinute_ = 0;
    bool automatisch_ = false;
    std::vector<Pause> pausen_;
    double pause_ = 0, lang_ = 0;
    double ist_ = 0;
    QStringList zeilen_;
    bool gebucht_ = false;
    QDate fertigBeginn_;
    QColor farbe_ = kOhneBuchung;
    int n_ = 0;      // sub-row
    double h_ = 32;  // sub-row height
    double tagX_ = 0;
};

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
    return Boxbau(plan, g, z, j, tag, p, quellen, out).zeichnen();
}

}  // namespace mivo::navigator::views
