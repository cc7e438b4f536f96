#pragma once

#include <QFont>
#include <QPushButton>
#include <QSize>
#include <QString>
#include <functional>
#include <initializer_list>

namespace mivo::ui {

// The forms show the same captions in the same font again and again, and measuring a text
// lays it out, which costs more than making its widget. What a widget measured is kept by what
// the size follows: the text, the font and the widget's own settings that enter it.
struct Textmasse {
    QSize hint;
    QSize minimum;
};

// What kind of widget measures.
enum class Textart { Beschriftung, Knopf };

// The sizes of `text` in `font` for a widget of the kind and the settings `werte` (what of it
// enters the size); `messen` measures them the first time.
Textmasse gemessen(const QString& text, const QFont& font, Textart art, std::initializer_list<qint64> werte,
                   const std::function<Textmasse()>& messen);

// A text button of the boxes (the lookups' "Suchen" and "Ansehen"): measured once for all
// buttons of its text and look.
class TextKnopf : public QPushButton {
public:
    TextKnopf(const QString& text, QWidget* parent) : QPushButton(text, parent) {}
    QSize sizeHint() const override;
};

}  // namespace mivo::ui
