#pragma once

#include "platform/db/Decimal.h"

#include <QDate>
#include <QString>

namespace mivo::masters {

// What the window `limit` ("Limitüberprüfung") shows.
struct LimitWindowValues {
    db::Decimal limit;
    db::Decimal offeneAuftraege;
    db::Decimal offeneLieferscheine;
    db::Decimal offeneRechnungen;
    db::Decimal offeneGutschriften;
    QDate gueltigBis;              // the stored validity date; invalid = none
    QDate today;
    bool betraegeVerborgen = false;  // the user may not see prices

    // limit - (orders + delivery notes + invoices - credit notes)
    db::Decimal differenz() const;
    bool ueberschritten() const;
    // The hint on the validity date; empty = the hint line is hidden.
    QString hinweis() const;
    // An amount as the window shows it ("###,###,###.## €"), or "*" when amounts are hidden.
    QString betrag(const db::Decimal& amount) const;
};

inline const QString kLimitUeberschritten = QStringLiteral("Das Kreditlimit des Kunden wurde überschritten !");

// The screen side of the check: the busy pointer while it sums and the modal window. The
// widgets layer registers one; without it the window says that it is not available.
class LimitWindow {
public:
    virtual ~LimitWindow() = default;
    virtual void setBusy(bool busy) = 0;
    // Modal: returns when the window was closed.
    virtual void show(const LimitWindowValues& values) = 0;
};

// Registration (not owned; null restores the message "nicht verfügbar").
void setLimitWindow(LimitWindow* window);
LimitWindow& limitWindow();

}  // namespace mivo::masters
