#include "masters/settings/forms/Knopfleiste.h"

#include "frame/core/AppContext.h"
#include "frame/dialogs/MessageService.h"
#include "masters/settings/SysEinstExport.h"
#include "ui/base/BaseButton.h"

#include <QHBoxLayout>

namespace mivo::masters::settings::forms {

QHBoxLayout* knopfleiste(ui::BaseButton* exportKnopf, std::initializer_list<ui::BaseButton*> rechts) {
    exportKnopf->setAutoDefault(false);
    exportKnopf->setVisible(frame::appContext().run.lentwicklung);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(exportKnopf);
    knoepfe->addStretch(1);
    for (ui::BaseButton* b : rechts) {
        b->setAutoDefault(false);
        knoepfe->addWidget(b);
    }
    return knoepfe;
}

void systemExportieren(QWidget* parent, const std::function<QString(QWidget*)>& datei) {
    const QString ziel = datei ? datei(parent) : QString();
    if (ziel.isEmpty())
        return;
    if (const QString fehler = exportSyseinst(ziel); !fehler.isEmpty())
        frame::basemsgbox(fehler, frame::IconExclamation, QStringLiteral("Export Sys."));
}

}  // namespace mivo::masters::settings::forms
