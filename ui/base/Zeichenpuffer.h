#pragma once

#include <QStyle>

#include <functional>

class QPainter;
class QRect;
class QString;
class QStyleOption;
class QStyleOptionComplex;
class QWidget;

namespace mivo::ui {

// What the program's style draws again and again in the same shape: the frames of text boxes
// and group boxes, the marks of check and option boxes, the panels of buttons, the shapes of
// tabs and the scroll bars, of one size, state and palette; and the one-line captions of
// labels, buttons and tabs in one font. A form shows dozens of each, and drawing a frame's
// rounded outline or laying out a caption costs more than the rest of a box's painting: each
// is made once, then copied, or drawn again from what was laid out.

// Draws `element` as `basis` would, from a picture of it kept per size, state and palette.
// False (and nothing drawn) for an element or a case that is not kept: the caller draws it.
bool primitiveGepuffert(const QStyle& basis, QStyle::PrimitiveElement element, const QStyleOption* option,
                        QPainter* painter, const QWidget* widget);
bool komplexGepuffert(const QStyle& basis, QStyle::ComplexControl control, const QStyleOptionComplex* option,
                      QPainter* painter, const QWidget* widget);

// The shape of a tab, from its kept picture as above.
bool steuerGepuffert(const QStyle& basis, QStyle::ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget);

// Draws a one-line caption as QPainter::drawText(rect, flags, text) does, from its layout kept
// per text, font and mnemonic handling. False (and nothing drawn) for what the painter must lay
// out itself: more than one line, tabs, wrapping, justification, decorated fonts, right to left.
bool textGepuffert(QPainter* painter, const QRect& rect, int flags, const QString& text);

// Qt's raster painter hands a fill or copy of 96 rows or more to its worker threads and waits
// for them; for a frame, a panel or a scroll bar the handing over costs more than the drawing,
// and a form paints dozens of them. `zeichnen` draws an element of `rect` as it would, in
// pieces: each rectangle of what may be painted (the element and a margin, within the
// painter's and the system's clip) in bands of fewer rows, each clipped to it, which the
// painter fills and copies by row without help. The same pixels, without the waits. Directly
// for a short element, another painter than the raster one, a transformed painter, and within
// a drawing already in pieces.
void inStreifen(QPainter* painter, const QRect& rect, const std::function<void()>& zeichnen);

}  // namespace mivo::ui
