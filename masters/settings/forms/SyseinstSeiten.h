#pragma once

#include "ui/base/LazyPage.h"
#include "ui/base/PageRegistry.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace mivo::masters::settings::forms {

class SyseinstForm;

struct SyseinstKontext {
    SyseinstForm& form;
};

// A value page of the system settings form, plugged in by its subsystem under its caption.
// The form loads every page when it opens, checks all of them before a save writes anything,
// then writes them in the save order.
class SyseinstSeite : public ui::LazyPage {
    Q_OBJECT
public:
    using ui::LazyPage::LazyPage;
    void aktivieren(bool) override {}
    virtual void laden() {}
    // Empty when the values can be written, else the German message.
    virtual QString pruefen() { return {}; }
    // Empty on success, else the message naming the file or key.
    virtual QString schreiben() { return {}; }
};

using SyseinstSeitenBauer = std::function<SyseinstSeite*(SyseinstKontext&, QWidget* parent)>;
void registerSyseinstSeite(const QString& caption, SyseinstSeitenBauer bauer);
SyseinstSeitenBauer syseinstSeitenBauer(const QString& caption);

// The captions of the eighteen tabs in order; the first is the switch catalogue.
const QStringList& syseinstReiter();
// The value pages in the order the save writes them.
const QStringList& syseinstSpeicherfolge();

}  // namespace mivo::masters::settings::forms
