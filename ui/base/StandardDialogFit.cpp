#include "ui/base/StandardDialogFit.h"

#include <QApplication>
#include <QEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

namespace mivo::ui {

namespace {

constexpr int kBreite = 900;
constexpr int kHoehe = 560;

class DialogFit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched); dialog && !dialog->property(kGesehen).toBool()) {
                dialog->setProperty(kGesehen, true);
                einpassen(*dialog);
            }
        return QObject::eventFilter(watched, event);
    }

private:
    static constexpr const char* kGesehen = "mivoDialogFit";

    static void einpassen(QFileDialog& dialog) {
        // Size, kind and date follow their texts as the folder's rows come in; the name takes
        // the rest.
        for (QTreeView* liste : dialog.findChildren<QTreeView*>()) {
            QHeaderView* kopf = liste->header();
            for (int spalte = 1; spalte < kopf->count(); ++spalte)
                kopf->setSectionResizeMode(spalte, QHeaderView::ResizeToContents);
            kopf->setStretchLastSection(false);
            kopf->setSectionResizeMode(0, QHeaderView::Stretch);
        }
        const QScreen* screen = dialog.screen();
        const QRect frei = screen ? screen->availableGeometry() : QRect(0, 0, kBreite, kHoehe);
        const QSize ziel(std::min(std::max(dialog.width(), kBreite), frei.width()), std::min(std::max(dialog.height(), kHoehe), frei.height()));
        if (ziel != dialog.size()) {
            // At its first showing the dialog has no place of its own yet: over its window, else
            // in the middle of the screen.
            const QWidget* ueber = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
            const QPoint mitte = ueber && ueber->isVisible() ? ueber->frameGeometry().center() : frei.center();
            dialog.resize(ziel);
            QRect g = dialog.geometry();
            g.moveCenter(mitte);
            g.moveLeft(std::clamp(g.left(), frei.left(), std::max(frei.left(), frei.right() - g.width())));
            g.moveTop(std::clamp(g.top(), frei.top(), std::max(frei.top(), frei.bottom() - g.height())));
            dialog.move(g.topLeft());
        }
    }
};

}  // namespace

void fitStandardDialogs(QApplication& app) { app.installEventFilter(new DialogFit(&app)); }

}  // namespace mivo::ui
