#include "ui/base/BaseLabel.h"

#include "ui/base/Textmasse.h"

#include <QMovie>
#include <QPicture>
#include <QTextDocument>

namespace mivo::ui {

BaseLabel::BaseLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

bool BaseLabel::nurText() const {
    const Qt::TextFormat format = textFormat();
    const bool plain = format == Qt::PlainText || (format == Qt::AutoText && !Qt::mightBeRichText(text()));
    return plain && !wordWrap() && !buddy() && focusPolicy() == Qt::NoFocus &&
           !(textInteractionFlags() & (Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard)) && !movie() &&
           pixmap().isNull() && picture().isNull();
}

Textmasse BaseLabel::masse() const {
    ensurePolished();  // as QLabel measures: the style may still set the font
    const auto qt = [this] { return Textmasse{QLabel::sizeHint(), QLabel::minimumSizeHint()}; };
    if (!nurText())
        return qt();
    // Qt measures the text within margin, indent, frame and contents margins, at least the
    // minimum size, aligned by the direction.
    const QMargins innen = contentsMargins();
    return gemessen(text(), font(), Textart::Beschriftung,
                    {int(alignment()), margin(), indent(), frameWidth(), innen.left(), innen.top(), innen.right(),
                     innen.bottom(), minimumWidth(), minimumHeight(), int(layoutDirection())},
                    qt);
}

QSize BaseLabel::sizeHint() const { return masse().hint; }

QSize BaseLabel::minimumSizeHint() const { return masse().minimum; }

}  // namespace mivo::ui
