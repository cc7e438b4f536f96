#pragma once

#include "ui/base/LazyPage.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>

class QAbstractButton;
class QButtonGroup;
class QTabWidget;

class QColor;

namespace mivo::ui {

class StandardForm2;

// The pages of a frame whose contents are built on their first activation, each chosen by a
// button above the frame. Pages are named by their captions; one removed never comes back.
// The frame keeps which pages it has, how their buttons are placed and what a page holds.
class LazyPages {
public:
    struct Seite {
        QString caption;
        QWidget* tab = nullptr;
        QAbstractButton* knopf = nullptr;
        LazyPage* inhalt = nullptr;
        int aufgebaut = 0;
    };
    // Builds the content of a page into its tab.
    using Bauer = std::function<LazyPage*(Seite& seite)>;

    // Makes the page choice `kopf` (unplaced, without layout) with its exclusive button group.
    LazyPages(QTabWidget& frame, const StandardForm2& form, Bauer bauer);

    // The page choice shown above the frame; the form places it.
    QWidget* kopf() const { return kopf_; }

    // A page as the next tab, with its button on the page choice; the caller places the button.
    Seite& hinzufuegen(const QString& caption, QWidget* tab);
    // Takes a page and its button out; the caller disposes of the returned tab.
    QWidget* entfernen(Seite& seite);

    Seite* seite(const QString& caption);
    const Seite* seite(const QString& caption) const;
    Seite* seiteAn(int index);
    std::deque<Seite>& alle() { return seiten_; }

    QStringList seiten() const;  // captions of the pages present, in tab order
    int index(const QString& caption) const;  // -1 when absent
    bool zeigen(const QString& caption);
    QAbstractButton* knopf(const QString& caption) const;
    LazyPage* inhalt(const QString& caption) const;
    int aufgebaut(const QString& caption) const;  // how often its content was built (once at most)

    // The page's content, built now when it is not yet.
    LazyPage* bauen(Seite& seite);
    // The page becomes the active one: the one before is left, the new one activated (built
    // on its first activation). Returns the page left, if another one was active.
    Seite* wechseln(Seite* neu);
    void aktivieren(Seite& seite);
    Seite* aktiv() const { return aktiv_; }
    void setAktiv(Seite* seite) { aktiv_ = seite; }
    // Every built page shows its rows again.
    void auffrischen();
    // The colour and weight of a page's button caption (a page that holds something stands out).
    void beschriftung(const QString& caption, const QColor& farbe, bool fett);
    // Places the buttons of the present pages on the page choice in rows as even as they allow,
    // at most `hoechstens` a row, in a grid so that the buttons of all rows line up.
    void knoepfeOrdnen(int hoechstens);

private:
    QTabWidget& frame_;
    const StandardForm2& form_;
    QPointer<QWidget> kopf_;
    QButtonGroup* knoepfe_ = nullptr;
    Bauer bauer_;
    std::deque<Seite> seiten_;
    Seite* aktiv_ = nullptr;
};

}  // namespace mivo::ui
