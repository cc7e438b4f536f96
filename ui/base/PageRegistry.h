#pragma once

#include "ui/base/LazyPage.h"

#include <QHash>
#include <QString>
#include <functional>

namespace mivo::ui {

// Says "<Befehl> nicht verfügbar" for a command nobody registered.
void befehlFehlt(const QString& befehl);

// What later subsystems plug into a form whose pages get `Kontext`: page contents by their
// container's class name, and commands by their caption. A form keeps one instance, so the
// registrations live with the form's library.
template <class Kontext, class Page = LazyPage>
class PageRegistry {
public:
    using Bauer = std::function<Page*(Kontext& kontext, QWidget* parent)>;
    using Befehl = std::function<void(Kontext& kontext)>;

    // An empty function takes the registration back.
    void registerSeite(const QString& klasse, Bauer bauer) { setzen(bauer_, klasse, std::move(bauer)); }
    // The registered builder, or an empty function.
    Bauer seitenBauer(const QString& klasse) const { return bauer_.value(klasse); }

    void registerBefehl(const QString& befehl, Befehl ausfuehren) { setzen(befehle_, befehl, std::move(ausfuehren)); }
    bool hasBefehl(const QString& befehl) const { return befehle_.contains(befehl); }
    // Carries the command out, or says it is not available.
    void befehl(const QString& befehl, Kontext& kontext) const {
        if (const Befehl b = befehle_.value(befehl))
            b(kontext);
        else
            befehlFehlt(befehl);
    }

private:
    template <class Fn>
    static void setzen(QHash<QString, Fn>& liste, const QString& name, Fn fn) {
        if (fn)
            liste.insert(name, std::move(fn));
        else
            liste.remove(name);
    }

    QHash<QString, Bauer> bauer_;
    QHash<QString, Befehl> befehle_;
};

}  // namespace mivo::ui
