/*
 * Prints a picture of a window on one page: druck grabs the window, lets the given question set up
 * the printer, and paints the picture scaled to the page.
 */
#include "navigator/Bildschirmfoto.h"

#include "frame/dialogs/MessageService.h"

#include <QPainter>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QWidget>

namespace mivo::navigator {

bool druckerFragen(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Bildschirmfoto drucken"));
    return dialog.exec() == QDialog::Accepted;
}

bool druck(QWidget* window, const DruckerFrage& frage) {
    if (!window)
        return false;
    // Taken before the dialog covers the window.
    const QPixmap bild = window->grab();
    QPrinter printer(QPrinter::HighResolution);
    // Set before the question, so that the printer goes into it with the orientation that suits
    // the picture; a square one is printed upright.
    printer.setPageOrientation(bild.width() > bild.height() ? QPageLayout::Landscape : QPageLayout::Portrait);
    // An empty function counts as cancelled.
    if (!frage || !frage(printer))
        return false;
    QPainter painter;
    if (!painter.begin(&printer)) {
        frame::basemsgbox(QStringLiteral("Das Bildschirmfoto konnte nicht gedruckt werden: Der Drucker ist nicht bereit."),
                          frame::IconExclamation, QStringLiteral("Bildschirmfoto"));
        return false;
    }
    const QRect seite = painter.viewport();
    // A window of 1600 by 900 on a page of 6000 by 4000 becomes 6000 by 3375, placed at the top
    // left.
    const QSize passend = bild.size().scaled(seite.size(), Qt::KeepAspectRatio);
    painter.drawPixmap(QRect(seite.topLeft(), passend), bild);
    painter.end();
    return true;
}

}  // namespace mivo::navigator
