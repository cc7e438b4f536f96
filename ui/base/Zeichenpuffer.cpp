#include "ui/base/Zeichenpuffer.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QCache>
#include <QComboBox>
#include <QFont>
#include <QGlyphRun>
#include <QImage>
#include <QGroupBox>
#include <QHash>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QRegion>
#include <QStyleOption>
#include <QTextLayout>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <unordered_map>

namespace mivo::ui {

namespace {

// One picture per look: the style's kind, the element, its size, state, palette and direction,
// the device's pixel ratio and what of the element's own option changes its look.
struct BildSchluessel {
    quintptr stil = 0;
    int element = 0;  // primitive elements as they are, complex controls above 0x10000
    int breite = 0;
    int hoehe = 0;
    uint zustand = 0;
    size_t farben = 0;  // the palette's colours, hashed (farbenVon)
    QPalette palette;
    int richtung = 0;
    int teilung = 100;
    std::array<int, 8> eigen{};
    bool operator==(const BildSchluessel& o) const {
        return stil == o.stil && element == o.element && breite == o.breite && hoehe == o.hoehe && zustand == o.zustand &&
               farben == o.farben && richtung == o.richtung && teilung == o.teilung && eigen == o.eigen &&
               palette == o.palette;
    }
};
size_t qHash(const BildSchluessel& k, size_t seed = 0) {
    return qHashMulti(seed, k.stil, k.element, k.breite, k.hoehe, k.zustand, k.farben, k.richtung, k.teilung,
                      qHashRange(k.eigen.begin(), k.eigen.end()));
}

// Forms give boxes palettes of their own (a colour for a kind of field), made anew at each
// opening: pictures are kept by the palette's colours, not by the palette made. Hashing them
// is done once per palette made.
size_t farbenVon(const QPalette& palette) {
    static QHash<qint64, size_t> bekannt;
    if (const auto it = bekannt.constFind(palette.cacheKey()); it != bekannt.cend())
        return *it;
    size_t h = 0;
    for (int gruppe = 0; gruppe < int(QPalette::NColorGroups); ++gruppe)
        for (int rolle = 0; rolle < int(QPalette::NColorRoles); ++rolle) {
            const QBrush& b = palette.brush(QPalette::ColorGroup(gruppe), QPalette::ColorRole(rolle));
            h = qHashMulti(h, b.color().rgba64(), int(b.style()));
        }
    if (bekannt.size() >= 4096)
        bekannt.clear();
    bekannt.insert(palette.cacheKey(), h);
    return h;
}

// Bounded by the pictures' size in kilobytes; Qt's own picture cache stays for Qt's styles.
QCache<BildSchluessel, QPixmap>& bilder() {
    static QCache<BildSchluessel, QPixmap> b(16 * 1024);
    return b;
}

// Only a painter that copies a picture as it would draw the element: untransformed, opaque,
// drawing over what is there.
bool malerKopiertTreu(const QPainter& painter) {
    return painter.device() && painter.worldTransform().type() <= QTransform::TxTranslate && painter.opacity() >= 1.0 &&
           painter.compositionMode() == QPainter::CompositionMode_SourceOver;
}

// The frame of a text box inside a combo or spin box is drawn by its holder.
bool textfeldMitEigenemRahmen(const QWidget* widget) {
    const auto* feld = qobject_cast<const QLineEdit*>(widget);
    if (!feld)
        return false;
    const QWidget* halter = feld->parentWidget();
    return !qobject_cast<const QComboBox*>(halter) && !qobject_cast<const QAbstractSpinBox*>(halter);
}

// What of the element's option and widget changes its look beyond size, state and palette;
// false for what is not kept.
bool eigenesMerkmal(QStyle::PrimitiveElement element, const QStyleOption& option, const QWidget* widget,
                    std::array<int, 8>& eigen) {
    switch (element) {
    case QStyle::PE_PanelLineEdit:
    case QStyle::PE_FrameLineEdit: {
        const auto* rahmen = qstyleoption_cast<const QStyleOptionFrame*>(&option);
        if (!rahmen || !textfeldMitEigenemRahmen(widget))
            return false;
        eigen = {rahmen->lineWidth, rahmen->midLineWidth, int(rahmen->features), int(rahmen->frameShape)};
        return true;
    }
    case QStyle::PE_IndicatorCheckBox:
    case QStyle::PE_IndicatorRadioButton:
        return true;
    case QStyle::PE_FrameGroupBox: {
        // The frame starts below the title, by the title's height when there is one.
        const auto* gruppe = qobject_cast<const QGroupBox*>(widget);
        const auto* rahmen = qstyleoption_cast<const QStyleOptionFrame*>(&option);
        eigen = {gruppe ? 1 : 0, gruppe && gruppe->isCheckable(), gruppe && gruppe->title().isEmpty(),
                 option.fontMetrics.height(), rahmen ? rahmen->lineWidth : -1, rahmen ? int(rahmen->features) : -1};
        return true;
    }
    case QStyle::PE_PanelButtonTool: {
        // A tool button's own panel comes with the plain option.
        if (!qobject_cast<const QToolButton*>(widget))
            return false;
        if (const auto* knopf = qstyleoption_cast<const QStyleOptionToolButton*>(&option))
            eigen = {1, int(knopf->features), int(knopf->toolButtonStyle)};
        return true;
    }
    case QStyle::PE_PanelButtonCommand: {
        // The bevel of push buttons and of tool buttons' panels: whether default or flat.
        if (!qobject_cast<const QAbstractButton*>(widget) && !qobject_cast<const QComboBox*>(widget))
            return false;
        if (const auto* knopf = qstyleoption_cast<const QStyleOptionButton*>(&option))
            eigen = {1, int(knopf->features)};
        return true;
    }
    default:
        return false;
    }
}

bool eigenesMerkmal(const QStyle& basis, QStyle::ComplexControl control, const QStyleOptionComplex& option,
                    const QWidget* widget, std::array<int, 8>& eigen) {
    if (control != QStyle::CC_ScrollBar)
        return false;
    const auto* leiste = qstyleoption_cast<const QStyleOptionSlider*>(&option);
    // A scroll bar that fades in and out draws from its animation.
    if (!leiste || basis.styleHint(QStyle::SH_ScrollBar_Transient, &option, widget))
        return false;
    eigen = {int(leiste->orientation), leiste->minimum, leiste->maximum, leiste->sliderPosition, leiste->pageStep,
             leiste->upsideDown, int(option.subControls), int(option.activeSubControls)};
    return true;
}

// `rand`: pixels around the option's rect the element may draw into (a tab reaches into its
// neighbour's).
template <typename Option, typename Zeichnen>
void ausBild(const QStyle& basis, BildSchluessel schluessel, const Option& option, QPainter* painter, Zeichnen zeichnen,
             int rand = 0) {
    schluessel.stil = reinterpret_cast<quintptr>(basis.metaObject());
    const qreal teilung = painter->device()->devicePixelRatioF();
    schluessel.breite = option.rect.width();
    schluessel.hoehe = option.rect.height();
    schluessel.zustand = uint(option.state);
    schluessel.farben = farbenVon(option.palette);
    schluessel.palette = option.palette;
    schluessel.richtung = int(option.direction);
    schluessel.teilung = qRound(teilung * 100);
    const QPixmap* bild = bilder().object(schluessel);
    if (!bild) {
        const QPoint ecke(rand, rand);
        auto neu = std::make_unique<QPixmap>((option.rect.size() + QSize(2 * rand, 2 * rand)) * teilung);
        neu->setDevicePixelRatio(teilung);
        neu->fill(Qt::transparent);
        QPainter maler(neu.get());
        maler.setFont(painter->font());
        maler.setRenderHints(painter->renderHints());
        Option kopie(option);
        kopie.rect = QRect(ecke, option.rect.size());
        zeichnen(kopie, maler);
        maler.end();
        const int kb = std::max<int>(1, int(qint64(neu->width()) * neu->height() * 4 / 1024));
        bild = neu.get();
        if (!bilder().insert(schluessel, neu.release(), kb)) {
            zeichnen(option, *painter);  // larger than the whole cache: drawn directly
            return;
        }
    }
    const QPoint ecke = option.rect.topLeft() - QPoint(rand, rand);
    inStreifen(painter, QRect(ecke, bild->deviceIndependentSize().toSize()), [&] { painter->drawPixmap(ecke, *bild); });
}

// A caption laid out once keeps its shaped glyphs: drawing it again is a copy of them.
// Keyed by what the layout depends on: the text, its mnemonic handling, the font and the
// device's resolution.
struct TextSchluessel {
    QString text;
    QFont font;
    int dpi = 0;
    int mnemonik = 0;  // 0 none, 1 shown, 2 hidden
    bool operator==(const TextSchluessel& o) const {
        return dpi == o.dpi && mnemonik == o.mnemonik && text == o.text && font == o.font;
    }
};
size_t qHash(const TextSchluessel& k, size_t seed = 0) {
    return qHashMulti(seed, k.text, k.font, k.dpi, k.mnemonik);
}

struct GesetzterText {
    QTextLayout layout;
    qreal hoehe = 0;
    qreal breite = 0;
    qreal vorschub = 0;
    QRect tinte;  // where its glyphs and underlines may draw, around the drawing point, with a margin
    quint64 nummer = 0;  // names its pictures: a layout dropped from its cache leaves them unused
    // Whether its picture copies as the glyphs are set, for the last colour asked (bildGleichtText).
    QRgb treuFarbe = 0;
    bool treuGlatt = true;
    int treu = -1;
};

QCache<TextSchluessel, GesetzterText>& gesetzteTexte() {
    static QCache<TextSchluessel, GesetzterText> texte(4000);
    return texte;
}

bool einfacheZeile(int flags, const QString& text, const QFont& font) {
    // Expanding tabs (labels ask for it) changes nothing in a line without one.
    if (text.isEmpty() || (flags & (Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::AlignJustify | Qt::TextJustificationForced |
                                    Qt::TextDontPrint | Qt::TextForceRightToLeft)))
        return false;
    if (font.underline() || font.overline() || font.strikeOut())
        return false;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u == u'\n' || u == u'\r' || u == u'\t' || u == u'\x9c' || u == QChar::LineSeparator ||
            u == QChar::ParagraphSeparator)
            return false;
    }
    return true;
}

// The text shown and its underlined letters, as the painter reads mnemonics: "&&" is one
// ampersand, "&x" underlines x when mnemonics are shown.
QString ohneMnemonik(const QString& text, bool zeigen, QList<QTextLayout::FormatRange>& striche) {
    QString sichtbar;
    sichtbar.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == u'&') {
            if (++i == text.size())
                break;
            if (text.at(i) != u'&' && zeigen) {
                QTextLayout::FormatRange strich;
                strich.start = int(sichtbar.size());
                strich.length = 1;
                strich.format.setFontUnderline(true);
                striche.append(strich);
            }
        }
        sichtbar.append(text.at(i));
    }
    return sichtbar;
}

GesetzterText* setzen(const TextSchluessel& schluessel) {
    QList<QTextLayout::FormatRange> striche;
    const QString sichtbar =
        schluessel.mnemonik ? ohneMnemonik(schluessel.text, schluessel.mnemonik == 1, striche) : schluessel.text;
    if (sichtbar.isEmpty())
        return nullptr;
    auto neu = std::make_unique<GesetzterText>();
    neu->layout.setText(sichtbar);
    neu->layout.setFont(schluessel.font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    option.setAlignment(Qt::AlignLeft);
    neu->layout.setTextOption(option);
    neu->layout.setFormats(striche);
    neu->layout.setCacheEnabled(true);
    neu->layout.beginLayout();
    QTextLine zeile = neu->layout.createLine();
    if (!zeile.isValid()) {
        neu->layout.endLayout();
        return nullptr;
    }
    zeile.setLineWidth(0x01000000);
    zeile.setPosition(QPointF(0, 0));
    const bool eineZeile = !neu->layout.createLine().isValid();
    neu->layout.endLayout();
    if (!eineZeile)
        return nullptr;
    neu->hoehe = zeile.height();
    neu->breite = zeile.naturalTextWidth();
    neu->vorschub = zeile.horizontalAdvance();
    QRectF tinte(0, 0, std::max(neu->breite, neu->vorschub), neu->hoehe);
    for (const QGlyphRun& lauf : zeile.glyphRuns())
        tinte |= lauf.boundingRect();
    neu->tinte = tinte.toAlignedRect().adjusted(-2, -2, 3, 3);
    static quint64 gesetzteBisher = 0;
    neu->nummer = ++gesetzteBisher;
    GesetzterText* gesetzt = neu.get();
    return gesetzteTexte().insert(schluessel, neu.release()) ? gesetzt : nullptr;
}

// A caption's picture: its glyphs as the painter sets them on a transparent ground, in one
// colour and at one position within a pixel (in 64ths, the painter's own steps). Copied over a
// ground it gives what setting the glyphs there gives, up to the rounding of an edge's blend,
// for a tenth of the work.
struct TextBildSchluessel {
    quint64 text = 0;  // GesetzterText::nummer
    QRgb farbe = 0;
    bool glatt = true;
    int bruchX = 0;
    int bruchY = 0;
    bool operator==(const TextBildSchluessel& o) const {
        return text == o.text && farbe == o.farbe && glatt == o.glatt && bruchX == o.bruchX && bruchY == o.bruchY;
    }
};
size_t qHash(const TextBildSchluessel& k, size_t seed = 0) {
    return qHashMulti(seed, k.text, k.farbe, k.glatt, k.bruchX, k.bruchY);
}

QCache<TextBildSchluessel, QPixmap>& textBilder() {
    static QCache<TextBildSchluessel, QPixmap> b(4 * 1024);  // kilobytes
    return b;
}

QPixmap textBild(const GesetzterText& gesetzt, const QPen& stift, bool glatt, QPointF innen) {
    QPixmap bild(gesetzt.tinte.size());
    bild.fill(Qt::transparent);
    QPainter maler(&bild);
    maler.setRenderHint(QPainter::TextAntialiasing, glatt);
    maler.setPen(stift);
    gesetzt.layout.lineAt(0).draw(&maler, innen - QPointF(gesetzt.tinte.topLeft()));
    return bild;
}

// Whether a picture copies as the glyphs are set, per font and colour: a platform that blends
// text with a gamma or by subpixel on an opaque ground sets them otherwise than on a
// transparent one. Tried once on the first caption of each.
bool bildGleichtText(const GesetzterText& gesetzt, const QFont& font, const QPen& stift, bool glatt) {
    struct Art {
        QFont font;
        QRgb farbe;
        bool glatt;
        bool operator==(const Art& o) const { return farbe == o.farbe && glatt == o.glatt && font == o.font; }
    };
    struct ArtHash {
        size_t operator()(const Art& a) const { return qHashMulti(0, a.font, a.farbe, a.glatt); }
    };
    static std::unordered_map<Art, bool, ArtHash> geprueft;
    const Art art{font, stift.color().rgba(), glatt};
    if (const auto it = geprueft.find(art); it != geprueft.end())
        return it->second;
    const QPointF innen(0.5, 0.25);  // within a pixel, where rounding shows
    const QPixmap bild = textBild(gesetzt, stift, glatt, innen);
    QImage direkt(gesetzt.tinte.size(), QImage::Format_RGB32);
    direkt.fill(Qt::white);
    QImage kopiert = direkt;
    {
        QPainter maler(&direkt);
        maler.setRenderHint(QPainter::TextAntialiasing, glatt);
        maler.setPen(stift);
        gesetzt.layout.lineAt(0).draw(&maler, innen - QPointF(gesetzt.tinte.topLeft()));
    }
    {
        QPainter maler(&kopiert);
        maler.drawPixmap(0, 0, bild);
    }
    bool gleich = true;
    for (int y = 0; gleich && y < direkt.height(); ++y) {
        const auto* a = reinterpret_cast<const QRgb*>(direkt.constScanLine(y));
        const auto* b = reinterpret_cast<const QRgb*>(kopiert.constScanLine(y));
        for (int x = 0; gleich && x < direkt.width(); ++x)
            gleich = std::abs(qRed(a[x]) - qRed(b[x])) <= 2 && std::abs(qGreen(a[x]) - qGreen(b[x])) <= 2 &&
                     std::abs(qBlue(a[x]) - qBlue(b[x])) <= 2;
    }
    if (geprueft.size() >= 1024)
        geprueft.clear();
    geprueft.emplace(art, gleich);
    return gleich;
}

// Draws the caption's line at `punkt` from its picture, where a copy is pixel for pixel what
// the painter would set: a raster painter moved by whole pixels, opaque, drawing over, with a
// plain colour onto a device of true colours. False where it must be set directly.
bool ausTextBild(QPainter* painter, GesetzterText& gesetzt, QPointF punkt) {
    QPaintEngine* engine = painter->paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !malerKopiertTreu(*painter) ||
        painter->device()->depth() < 24 || painter->pen().brush().style() != Qt::SolidPattern)
        return false;
    const QTransform geraet = painter->deviceTransform();
    if (geraet.type() > QTransform::TxTranslate || geraet.dx() != std::floor(geraet.dx()) ||
        geraet.dy() != std::floor(geraet.dy()))
        return false;
    const bool glatt = painter->testRenderHint(QPainter::TextAntialiasing);
    const QRgb farbe = painter->pen().color().rgba();
    if (gesetzt.treu < 0 || gesetzt.treuFarbe != farbe || gesetzt.treuGlatt != glatt) {
        gesetzt.treu = bildGleichtText(gesetzt, painter->font(), painter->pen(), glatt);
        gesetzt.treuFarbe = farbe;
        gesetzt.treuGlatt = glatt;
    }
    if (!gesetzt.treu)
        return false;
    // The line sets its glyphs from the point cut to 64ths (as QFixed::fromReal cuts).
    const auto stelle = [](qreal logisch, qreal verschoben, int& ganz, int& bruch) {
        const qint64 feste = qint64(logisch * 64) + qint64(verschoben) * 64;
        ganz = int(feste >= 0 ? feste / 64 : -((-feste + 63) / 64));
        bruch = int(feste - qint64(ganz) * 64);
    };
    QPoint ganz;
    int bruchX = 0, bruchY = 0;
    stelle(punkt.x(), geraet.dx(), ganz.rx(), bruchX);
    stelle(punkt.y(), geraet.dy(), ganz.ry(), bruchY);
    const TextBildSchluessel schluessel{gesetzt.nummer, farbe, glatt, bruchX, bruchY};
    const QPixmap* bild = textBilder().object(schluessel);
    if (!bild) {
        auto neu = std::make_unique<QPixmap>(textBild(gesetzt, painter->pen(), glatt, QPointF(bruchX / 64.0, bruchY / 64.0)));
        const int kb = std::max<int>(1, int(qint64(neu->width()) * neu->height() * 4 / 1024));
        bild = neu.get();
        if (!textBilder().insert(schluessel, neu.release(), kb))
            return false;
    }
    painter->drawPixmap(ganz - QPoint(int(geraet.dx()), int(geraet.dy())) + gesetzt.tinte.topLeft(), *bild);
    return true;
}

}  // namespace

bool primitiveGepuffert(const QStyle& basis, QStyle::PrimitiveElement element, const QStyleOption* option,
                        QPainter* painter, const QWidget* widget) {
    BildSchluessel schluessel;
    if (!option || !painter || option->rect.isEmpty() || !malerKopiertTreu(*painter) ||
        !eigenesMerkmal(element, *option, widget, schluessel.eigen))
        return false;
    schluessel.element = int(element);
    const auto zeichnen = [&](const QStyleOption& o, QPainter& p) { basis.drawPrimitive(element, &o, &p, widget); };
    // Copied as the option's own kind: the style reads the fields of its kind.
    if (const auto* rahmen = qstyleoption_cast<const QStyleOptionFrame*>(option))
        ausBild(basis, schluessel, *rahmen, painter, zeichnen);
    else if (const auto* knopf = qstyleoption_cast<const QStyleOptionToolButton*>(option))
        ausBild(basis, schluessel, *knopf, painter, zeichnen);
    else if (const auto* schalter = qstyleoption_cast<const QStyleOptionButton*>(option))
        ausBild(basis, schluessel, *schalter, painter, zeichnen);
    else if (option->type == QStyleOption::SO_Default)
        ausBild(basis, schluessel, *option, painter, zeichnen);
    else
        return false;
    return true;
}

bool komplexGepuffert(const QStyle& basis, QStyle::ComplexControl control, const QStyleOptionComplex* option,
                      QPainter* painter, const QWidget* widget) {
    BildSchluessel schluessel;
    if (!option || !painter || option->rect.isEmpty() || !malerKopiertTreu(*painter) ||
        !eigenesMerkmal(basis, control, *option, widget, schluessel.eigen))
        return false;
    const auto* leiste = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (!leiste)
        return false;
    schluessel.element = 0x10000 + int(control);
    ausBild(basis, schluessel, *leiste, painter,
            [&](const QStyleOptionSlider& o, QPainter& p) { basis.drawComplexControl(control, &o, &p, widget); });
    return true;
}

bool steuerGepuffert(const QStyle& basis, QStyle::ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) {
    const auto* reiter = qstyleoption_cast<const QStyleOptionTab*>(option);
    if (element != QStyle::CE_TabBarTabShape || !reiter || !painter || option->rect.isEmpty() || !malerKopiertTreu(*painter))
        return false;
    BildSchluessel schluessel;
    schluessel.element = 0x20000 + int(element);
    schluessel.eigen = {int(reiter->shape), int(reiter->position), int(reiter->selectedPosition), int(reiter->features),
                        int(reiter->documentMode), int(reiter->cornerWidgets)};
    ausBild(
        basis, schluessel, *reiter, painter,
        [&](const QStyleOptionTab& o, QPainter& p) { basis.drawControl(element, &o, &p, widget); }, 4);
    return true;
}

bool textGepuffert(QPainter* painter, const QRect& rect, int flags, const QString& text) {
    if (!painter || !painter->device() || painter->layoutDirection() == Qt::RightToLeft ||
        painter->pen().style() == Qt::NoPen)
        return false;
    const QFont font = painter->font();
    if (!einfacheZeile(flags, text, font))
        return false;
    const int mnemonik = !text.contains(u'&') ? 0 : (flags & Qt::TextHideMnemonic) ? 2 : (flags & Qt::TextShowMnemonic) ? 1 : 0;
    const TextSchluessel schluessel{text, font, painter->device()->logicalDpiY(), mnemonik};
    GesetzterText* gesetzt = gesetzteTexte().object(schluessel);
    if (!gesetzt && !(gesetzt = setzen(schluessel)))
        return false;
    const Qt::Alignment ausrichtung =
        QStyle::visualAlignment(Qt::LeftToRight, Qt::Alignment(flags & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)));
    // Placed as the painter places one line: its height and width decide the offsets and
    // whether it is clipped, its advance where a right or centred line starts.
    qreal yoff = 0;
    if (ausrichtung & Qt::AlignBottom)
        yoff = rect.height() - gesetzt->hoehe;
    else if (ausrichtung & Qt::AlignVCenter)
        yoff = (rect.height() - gesetzt->hoehe) / 2;
    qreal xoff = 0;
    if (ausrichtung & Qt::AlignRight)
        xoff = rect.width() - gesetzt->breite;
    else if (ausrichtung & Qt::AlignHCenter)
        xoff = (rect.width() - gesetzt->breite) / 2;
    const QRectF umriss(rect.x() + xoff, rect.y() + yoff, gesetzt->breite, gesetzt->hoehe);
    const bool beschneiden = !(flags & Qt::TextDontClip) && !QRectF(rect).contains(umriss);
    if (beschneiden) {
        painter->save();
        painter->setClipRect(rect, Qt::IntersectClip);
    }
    xoff = 0;
    if (ausrichtung & Qt::AlignRight)
        xoff = rect.width() - gesetzt->vorschub;
    else if (ausrichtung & Qt::AlignHCenter)
        xoff = (rect.width() - gesetzt->vorschub) / 2;
    const QPointF punkt(rect.x() + xoff, rect.y() + yoff);
    if (!ausTextBild(painter, *gesetzt, punkt))
        gesetzt->layout.lineAt(0).draw(painter, punkt);
    if (beschneiden)
        painter->restore();
    return true;
}

namespace {
constexpr int kStreifen = 95;  // rows the painter still fills without its helpers
constexpr int kRand = 32;
constexpr int kHoechstensStuecke = 16;
thread_local bool imStreifen = false;
}  // namespace

void inStreifen(QPainter* painter, const QRect& rect, const std::function<void()>& zeichnen) {
    QPaintEngine* engine = painter ? painter->paintEngine() : nullptr;
    if (imStreifen || rect.height() <= kStreifen || !engine || engine->type() != QPaintEngine::Raster ||
        painter->deviceTransform().type() > QTransform::TxTranslate) {
        zeichnen();
        return;
    }
    const QTransform geraet = painter->deviceTransform();
    QRegion frei(rect.adjusted(-kRand, -kRand, kRand, kRand));
    if (const QRegion system = engine->systemClip(); !system.isEmpty())
        frei &= system.translated(-qRound(geraet.dx()), -qRound(geraet.dy()));
    if (painter->hasClipping())
        frei &= painter->clipRegion();
    if (frei.rectCount() > kHoechstensStuecke) {
        zeichnen();
        return;
    }
    imStreifen = true;
    for (const QRect& stueck : frei)
        for (int y = stueck.top(); y <= stueck.bottom(); y += kStreifen) {
            painter->save();
            painter->setClipRect(QRect(stueck.left(), y, stueck.width(), std::min(kStreifen, stueck.bottom() + 1 - y)),
                                 Qt::ReplaceClip);
            zeichnen();
            painter->restore();
        }
    imStreifen = false;
}

}  // namespace mivo::ui
