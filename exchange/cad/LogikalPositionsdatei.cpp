/*
 * Turns an exported position XML into a `LogikalPosition`. `logikalPositionLesen` loads the tree,
 * finds the position and its five sections, and only then fills the result, so a missing section
 * never yields a half-filled one. Profiles go through `profil`, the other sections are read in
 * place, and numeric attributes pass through `logikalZahl`. The section pointers point into the
 * tree held by the local read result, which has to live until the last value is copied.
 */
#include "exchange/cad/LogikalPositionsdatei.h"

#include "sales/outside/XmlElement.h"

#include <QRegularExpression>

namespace mivo::exchange::cad {

using sales::outside::XmlElement;

namespace {

QString a(const XmlElement& e, const char* name) { return e.attr(QString::fromLatin1(name)); }
double z(const XmlElement& e, const char* name) { return logikalZahl(a(e, name)); }

// Every element of the name below `e` (at any depth), in document order.
void alle(const XmlElement& e, const QString& name, std::vector<const XmlElement*>& r) {
    // A match is searched for further matches too, so nested elements of the same name are all
    // collected, the outer one before the inner.
    for (const auto& k : e.kinder) {
        if (k->name == name)
            r.push_back(k.get());
        alle(*k, name, r);
    }
}
const XmlElement* erstesDarunter(const XmlElement& e, const char* name) {
    // The search starts at the children, so `e` itself is never the result; the first child that
    // yields a hit decides.
    for (const auto& k : e.kinder)
        if (const XmlElement* t = k->erstes(QString::fromLatin1(name)))
            return t;
    return nullptr;
}

LogikalProfil profil(const XmlElement& e) {
    LogikalProfil p;
    p.nummer = a(e, "Number").trimmed();
    p.name = a(e, "Name");
    p.menge = z(e, "Qty");
    // The file's length is scaled by 1000 to millimetres: "1.25" becomes 1250.
    p.laenge = z(e, "Length") * 1000.0;
    p.teil = a(e, "PieceId");
    p.schnittL1 = z(e, "CutLeft");
    p.schnittL2 = z(e, "CutLeft2");
    p.schnittR1 = z(e, "CutRight");
    p.schnittR2 = z(e, "CutRight2");
    p.gewoelbt = z(e, "Arched") != 0;
    // `NotchLeft` decides for both sides. Without it both notches stay unset, which differs from a
    // notch of 0.
    if (e.attribute.contains(QStringLiteral("NotchLeft"))) {
        p.kerbeL = z(e, "NotchLeft");
        p.kerbeR = z(e, "NotchRight");
    }
    // Text made only of blanks, such as the indentation of the file, does not count as content.
    p.mitKindern = !e.kinder.empty() || !e.text.trimmed().isEmpty();
    std::vector<const XmlElement*> subs;
    alle(e, QStringLiteral("Subprofile"), subs);
    for (const XmlElement* s : subs)
        p.subprofile.push_back({a(*s, "Number").trimmed(), a(*s, "Name").trimmed(), z(*s, "Weight"), z(*s, "Perimeter"),
                                z(*s, "VisibleSurface"), int(z(*s, "Position"))});
    // `BiColor` takes precedence wherever it stands; `Color` is looked at only without it. With
    // neither, the coating stays unset.
    if (const XmlElement* b = erstesDarunter(e, "BiColor")) {
        LogikalBeschichtung c;
        c.zweifarbig = true;
        c.typInnen = a(*b, "TypeInside");
        c.innen = a(*b, "Inside");
        c.typAussen = a(*b, "TypeOutside");
        c.aussen = a(*b, "Outside");
        p.beschichtung = c;
    } else if (const XmlElement* f = erstesDarunter(e, "Color")) {
        LogikalBeschichtung c;
        c.typ = a(*f, "Type");
        c.farbe = a(*f, "Description");
        p.beschichtung = c;
    }
    return p;
}

}  // namespace

double logikalZahl(const QString& text) {
    // Only the leading number counts and the rest is dropped: "12.5 mm" gives 12.5, "1,5" gives 1
    // and "1e3" gives 1, as neither a comma nor an exponent belongs to the pattern.
    static const QRegularExpression fuehrend(QStringLiteral("^\\s*([-+]?(\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = fuehrend.match(text);
    return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
}

std::optional<LogikalPosition> logikalPositionLesen(const QString& datei, QString& fehler) {
    const sales::outside::XmlLesen x = sales::outside::xmlLesen(datei);
    if (!x.wurzel) {
        fehler = QStringLiteral("Die Positionsdatei %1 kann nicht gelesen werden: %2").arg(datei, x.fehler);
        return std::nullopt;
    }
    const XmlElement* pos = x.wurzel->erstes(QStringLiteral("Position"));
    if (!pos) {
        fehler = QStringLiteral("Die Positionsdatei %1 enthält keine Position.").arg(datei);
        return std::nullopt;
    }
    const XmlElement* abschnitt[5] = {};
    // The order of these names fixes the indexes 0 to 4 used below; a new section belongs at the
    // end, or the indexes have to move with it.
    const char* namen[5] = {"Profiles", "Fittings", "Accessories", "Glasses", "Calculation"};
    for (int i = 0; i < 5; ++i) {
        abschnitt[i] = erstesDarunter(*pos, namen[i]);
        if (!abschnitt[i]) {
            fehler = QStringLiteral("In der Positionsdatei %1 fehlt der Abschnitt „%2“.").arg(datei, QString::fromLatin1(namen[i]));
            return std::nullopt;
        }
    }
    LogikalPosition p;
    for (const auto& e : abschnitt[0]->kinder)
        p.profile.push_back(profil(*e));
    for (const auto& e : abschnitt[1]->kinder)
        p.beschlaege.push_back({a(*e, "Number").trimmed(), a(*e, "Name"), z(*e, "Qty"), LogikalTeilzeile::Art::Stueck});
    for (const auto& e : abschnitt[2]->kinder) {
        // An accessory starts without a quantity. The element name picks the attribute: `Piece`
        // reads `Qty`, `Length` reads `Length` unscaled, and another name stays at `Ohne` with 0.
        LogikalTeilzeile t{a(*e, "Number").trimmed(), a(*e, "Name"), 0, LogikalTeilzeile::Art::Ohne};
        if (e->name == QLatin1String("Piece")) {
            t.art = LogikalTeilzeile::Art::Stueck;
            t.menge = z(*e, "Qty");
        } else if (e->name == QLatin1String("Length")) {
            t.art = LogikalTeilzeile::Art::Laenge;
            t.menge = z(*e, "Length");
        }
        p.zubehoer.push_back(std::move(t));
    }
    for (const auto& e : abschnitt[3]->kinder)
        p.glaeser.push_back({a(*e, "Name").trimmed(), z(*e, "Strength"), z(*e, "Qty"), z(*e, "WidthMM"), z(*e, "HeightMM")});
    const XmlElement& kalk = *abschnitt[4];
    p.preis = z(kalk, "Price");
    // One entry per child keeps the places. With a `Wageprices` element second of three, holding
    // manufacturing minutes 30 and 12.5, the result is nullopt, {30, 12.5}, nullopt. A
    // `Wageprices` without such children gives an empty list, not nullopt.
    for (const auto& w : kalk.kinder) {
        if (w->name.compare(QLatin1String("Wageprices"), Qt::CaseInsensitive) != 0) {
            p.zeiten.emplace_back(std::nullopt);
            continue;
        }
        std::vector<double> minuten;
        for (const auto& m : w->kinder)
            if (m->name.contains(QLatin1String("Manufacturing"), Qt::CaseInsensitive))
                minuten.push_back(z(*m, "Minutes"));
        p.zeiten.emplace_back(std::move(minuten));
    }
    return p;
}

}  // namespace mivo::exchange::cad
