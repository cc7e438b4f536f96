#include "ui/base/ProgramStyle.h"

#include "ui/base/Zeichenpuffer.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHash>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

namespace mivo::ui {

namespace {

constexpr char kAuswahl[] = "mivoAuswahl";

// The base style with its standard icons kept and the chosen page coloured.
class ProgramStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    // An icon asked for with an option (which may carry a direction or a state) is built each
    // time as before; without one it depends only on the icon and the layout direction.
    QIcon standardIcon(StandardPixmap bild, const QStyleOption* option, const QWidget* widget) const override {
        if (option)
            return QProxyStyle::standardIcon(bild, option, widget);
        const int key = int(bild) * 2 + (QGuiApplication::isRightToLeft() ? 1 : 0);
        if (const auto bekannt = icons_.constFind(key); bekannt != icons_.cend())
            return *bekannt;
        return *icons_.insert(key, QProxyStyle::standardIcon(bild, option, widget));
    }

    // The selected tab is a plain area in the colour, its caption drawn on it as usual.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter, const QWidget* widget) const override {
        if ((element == CE_TabBarTabShape || element == CE_TabBarTab) && (option->state & State_Selected) &&
            selectionMarked(widget)) {
            painter->fillRect(option->rect, selectionColour());
            if (element == CE_TabBarTab)
                proxy()->drawControl(CE_TabBarTabLabel, option, painter, widget);
            return;
        }
        if (!steuerGepuffert(*baseStyle(), element, option, painter, widget))
            inStreifen(painter, option->rect, [&] { QProxyStyle::drawControl(element, option, painter, widget); });
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (!primitiveGepuffert(*baseStyle(), element, option, painter, widget))
            inStreifen(painter, option->rect, [&] { QProxyStyle::drawPrimitive(element, option, painter, widget); });
    }

    // As the base style draws an item's text (in its role's colour; a disabled one is greyed by
    // its palette's group), a one-line caption from its kept layout.
    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette, bool enabled,
                      const QString& text, QPalette::ColorRole role) const override {
        if (text.isEmpty() ||
            (!enabled && (baseStyle()->styleHint(SH_EtchDisabledText) || baseStyle()->styleHint(SH_DitherDisabledText))))
            return QProxyStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
        const QPen vorher = painter->pen();
        if (role != QPalette::NoRole)
            painter->setPen(QPen(palette.brush(role), vorher.widthF()));
        if (!textGepuffert(painter, rect, flags, text))
            painter->drawText(rect, flags, text);
        painter->setPen(vorher);
    }

    // The checked button is drawn as the base style draws a checked button of that colour.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (control == CC_ToolButton && (option->state & State_On) && selectionMarked(widget))
            if (const auto* knopf = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
                QStyleOptionToolButton gefaerbt(*knopf);
                gefaerbt.palette.setColor(QPalette::Button, selectionColour());
                gefaerbt.palette.setColor(QPalette::Window, selectionColour());
                QProxyStyle::drawComplexControl(control, &gefaerbt, painter, widget);
                return;
            }
        if (komplexGepuffert(*baseStyle(), control, option, painter, widget))
            return;
        // A group box holds its title and frame: the frame is drawn in bands on its own.
        if (control == CC_GroupBox)
            QProxyStyle::drawComplexControl(control, option, painter, widget);
        else
            inStreifen(painter, option->rect, [&] { QProxyStyle::drawComplexControl(control, option, painter, widget); });
    }

private:
    mutable QHash<int, QIcon> icons_;
};

}  // namespace

void installProgramStyle() {
    QStyle* jetzt = QApplication::style();
    if (!jetzt || dynamic_cast<ProgramStyle*>(jetzt))
        return;
    // A base of the same kind, made by name: the application deletes the style it replaces.
    QApplication::setStyle(new ProgramStyle(jetzt->name()));
}

QColor selectionColour() { return QColor(0xcf, 0xe3, 0xff); }

void markSelection(QWidget& widget) {
    widget.setProperty(kAuswahl, true);
    if (widget.isVisible())
        widget.update();
}

bool selectionMarked(const QWidget* widget) { return widget && widget->property(kAuswahl).toBool(); }

}  // namespace mivo::ui
