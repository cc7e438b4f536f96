#include "articles/prices/forms/PreisReiter.h"

#include "frame/dialogs/MessageService.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "frame/nav/EntryForms.h"

#include <QSignalBlocker>
#include <QWidget>

namespace mivo::articles::prices {

PreisReiter::PreisReiter(Seite aktiv, QWidget* fenster, std::function<Artikelliste()> liste)
    : QTabBar(fenster), aktiv_(aktiv), fenster_(fenster), liste_(std::move(liste)) {
    setObjectName(QStringLiteral("Pageframe1"));
    addTab(QStringLiteral("Einkaufspreise"));
    addTab(QStringLiteral("Verkaufspreise"));
    addTab(QStringLiteral("sonstiges"));
    setCurrentIndex(aktiv);
    connect(this, &QTabBar::currentChanged, this, &PreisReiter::wechseln);
}

QString PreisReiter::seite(Seite s) {
    switch (s) {
    case Einkauf: return QStringLiteral("Die Einkaufspreisanpassung");
    case Verkauf: return QStringLiteral("Die Verkaufspreisanpassung");
    case Sonstiges: break;
    }
    return QStringLiteral("Die sonstige Preisanpassung");
}

namespace {
// The pages' forms, by page.
constexpr const char* kReiterFormNames[] = {"preisanpassung", "preisanpassung2", "preisanpassung3"};
}  // namespace

QString PreisReiter::formName(Seite seite) { return QString::fromLatin1(kReiterFormNames[seite]); }

void PreisReiter::wechseln(int index) {
    if (index == aktiv_ || index < 0)
        return;
    const QString name = formName(Seite(index));
    if (!nav::entryFormRegistered(name)) {
        frame::nichtVerfuegbar(name, seite(Seite(index)) + QStringLiteral(" ist noch nicht verfügbar."), frame::IconInformation,
                               QStringLiteral("Preisanpassung"));
        const QSignalBlocker block(this);
        setCurrentIndex(aktiv_);
        return;
    }
    fenster_->hide();
    if (nav::openEntryForm({name, reiterArgumente(liste_(), fenster_->pos()), false, false})) {
        fenster_->close();
        return;
    }
    fenster_->show();
    const QSignalBlocker block(this);
    setCurrentIndex(aktiv_);
}

QVariantList reiterArgumente(const Artikelliste& liste, const QPoint& position) {
    return {alsArgument(liste), position.x(), position.y()};
}

void anPositionAusArgumenten(QWidget& fenster, const QVariantList& args) {
    if (args.size() >= 3)
        fenster.move(args.at(1).toInt(), args.at(2).toInt());
}

}  // namespace mivo::articles::prices
