#pragma once

#include "articles/prices/Artikelliste.h"

#include <QPoint>
#include <QTabBar>

class QWidget;

namespace mivo::articles::prices {

// The tabs "Einkaufspreise", "Verkaufspreise" and "sonstiges" the bulk price forms share.
// Choosing another tab opens that form by name with the same article list at this window's
// place and closes this window; a form that is not there leaves this one open on its tab.
class PreisReiter : public QTabBar {
    Q_OBJECT
public:
    enum Seite { Einkauf = 0, Verkauf = 1, Sonstiges = 2 };
    PreisReiter(Seite aktiv, QWidget* fenster, std::function<Artikelliste()> liste);

    // The registered names of the three forms.
    static QString formName(Seite seite);
    // The tab's job in German words, for the message when its form is not there.
    static QString seite(Seite s);

private:
    void wechseln(int index);
    Seite aktiv_;
    QWidget* fenster_;
    std::function<Artikelliste()> liste_;
};

// The form's arguments: the article list, then the screen position of the form it replaces.
QVariantList reiterArgumente(const Artikelliste& liste, const QPoint& position);
// Moves a form opened from a tab to the position its arguments give.
void anPositionAusArgumenten(QWidget& fenster, const QVariantList& args);

}  // namespace mivo::articles::prices
