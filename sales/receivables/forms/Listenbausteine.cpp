#include "sales/receivables/forms/Listenbausteine.h"

#include "frame/errors/Geschuetzt.h"
#include "schema/Fields.h"
#include "ui/base/BaseButton.h"
#include "ui/base/BaseComboText.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/StandardForm.h"

#include <QFont>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace mivo::sales::forms {

namespace Ad = mivo::fields::adresse;

namespace {
constexpr int kTypAdresse = 1;
}

ui::BaseLabel* listenUeberschrift(ui::StandardForm& dialog, const QString& titel) {
    auto* ueberschrift = new ui::BaseLabel(titel, &dialog);
    ueberschrift->setObjectName(QStringLiteral("ueberschrift"));
    QFont gross = ueberschrift->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 1.2);
    ueberschrift->setFont(gross);
    return ueberschrift;
}

ui::BaseComboText* kundenauswahl(ui::StandardForm& dialog, const QString& alias, const QString& feld, int unterart) {
    auto* kunde = new ui::BaseComboText(&dialog);
    kunde->setObjectName(QStringLiteral("kunde"));
    kunde->settings.ntype = kTypAdresse;
    kunde->settings.subtype = unterart;
    kunde->settings.cnummerfeld = QString::fromUtf8(Ad::adr_cdeb);
    kunde->settings.canzeigefeld = QString::fromUtf8(Ad::adr_cmatch);
    dialog.binder().bind(*kunde, alias, feld);
    kunde->Init();
    kunde->textBox()->setMinimumWidth(220);
    return kunde;
}

ListenKnoepfe listenSpalte(ui::StandardForm& dialog, ui::BaseLabel* ueberschrift, QLayout* auswahl, std::function<void()> ok,
                           std::function<void()> abbrechen) {
    ListenKnoepfe k;
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    // A failure of the run reaches the user as a message titled as the dialog, never further.
    k.ok = ui::addRowButton(knoepfe, &dialog, QStringLiteral("OK"),
                            [&dialog, ok = std::move(ok)] { frame::geschuetzt(dialog.windowTitle(), ok); });
    k.ok->setObjectName(QStringLiteral("ok"));
    k.ok->setDefault(true);
    k.abbrechen = ui::addRowButton(knoepfe, &dialog, QStringLiteral("Abbrechen"), std::move(abbrechen));
    k.abbrechen->setObjectName(QStringLiteral("abbrechen"));

    auto* spalte = new QVBoxLayout(&dialog);
    spalte->addWidget(ueberschrift);
    spalte->addLayout(auswahl);
    spalte->addStretch();
    spalte->addLayout(knoepfe);
    return k;
}

}  // namespace mivo::sales::forms
