#include "ui/base/Textmasse.h"

#include <QDialogButtonBox>
#include <QHash>
#include <QStyle>
#include <vector>

namespace mivo::ui {

namespace {

struct Schluessel {
    QString text;
    QString schrift;
    Textart art;
    std::vector<qint64> werte;
    bool operator==(const Schluessel&) const = default;
};

size_t qHash(const Schluessel& s, size_t seed = 0) {
    return qHashRange(s.werte.begin(), s.werte.end(), qHashMulti(seed, s.text, s.schrift, int(s.art)));
}

constexpr qsizetype kHoechstens = 4096;  // the captions of every form, with room to spare

// The widgets of a form share one font: its key is taken once.
const QString& schriftSchluessel(const QFont& font) {
    static QFont zuletzt;
    static QString schluessel;
    if (schluessel.isEmpty() || !(font == zuletzt)) {
        zuletzt = font;
        schluessel = font.key() + QLatin1Char('/') + QString::number(int(font.hintingPreference()));
    }
    return schluessel;
}

}  // namespace

Textmasse gemessen(const QString& text, const QFont& font, Textart art, std::initializer_list<qint64> werte,
                   const std::function<Textmasse()>& messen) {
    static QHash<Schluessel, Textmasse> masse;
    Schluessel s{text, schriftSchluessel(font), art, werte};
    if (const auto it = masse.constFind(s); it != masse.constEnd())
        return *it;
    const Textmasse m = messen();
    if (masse.size() >= kHoechstens)
        masse.clear();
    masse.insert(std::move(s), m);
    return m;
}

QSize TextKnopf::sizeHint() const {
    ensurePolished();  // as QPushButton measures: the style may still set the font
    const auto qt = [this] {
        const QSize s = QPushButton::sizeHint();
        return Textmasse{s, s};
    };
    if (!icon().isNull() || menu() || qobject_cast<QDialogButtonBox*>(parentWidget()))
        return qt().hint;  // an icon or a menu enters the size as well
    // Qt measures the text and lets the style add the frame of the button's features.
    const QSize symbol = iconSize();
    return gemessen(text(), font(), Textart::Knopf,
                    {qint64(autoDefault()), qint64(isDefault()), qint64(isFlat()), symbol.width(), symbol.height(),
                     qint64(layoutDirection()), qint64(reinterpret_cast<quintptr>(style())), qint64(qHash(style()->name()))},
                    qt)
        .hint;
}

}  // namespace mivo::ui
