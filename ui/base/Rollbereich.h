#pragma once

#include <QScrollArea>

namespace mivo::ui {

// A scrolled holder for a page's parts that scrolls up and down only: it is as wide as its
// content needs (the window cannot be made narrower than the page, as without the holder), and
// a window lower than the content scrolls it instead of squeezing the fields.
class Rollbereich : public QScrollArea {
public:
    explicit Rollbereich(QWidget* parent = nullptr);
    void setInhalt(QWidget* inhalt);

    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

    // A window's first size is its size hint cut to two thirds of the screen, so the page would
    // open squeezed and scrolled: the window grows to its own width and until the holder shows
    // all of its content, within the screen's free area (a larger size set before comes down to
    // it), and moves back into that area.
    void fensterHoeheAnpassen(QWidget& fenster) const;
    // The same within the free area `frei` (screen coordinates).
    void fensterEinpassen(QWidget& fenster, const QRect& frei) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int breiteFuer(int inhalt) const;
    void fensterVerbreitern();
};

}  // namespace mivo::ui
