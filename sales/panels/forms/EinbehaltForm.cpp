/*
 * Edits rate and purpose of one retention, and holds the registered way to reach such a form. The
 * public constructor delegates to the private one, opens the retention and only then creates and
 * binds the two boxes. On OK, beforeSave() lets the retention check and write itself before the
 * form counts as saved.
 */
#include "sales/panels/forms/EinbehaltForm.h"

#include "frame/dialogs/MessageService.h"
#include "frame/errors/UserError.h"
#include "platform/db/DataSession.h"
#include "platform/hooks/HookCatalog.h"
#include "schema/Fields.h"
#include "ui/base/BaseLabel.h"
#include "ui/base/BaseTextBox.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace mivo::sales::forms {

namespace D = mivo::fields::auftragdetail;

namespace {
QString n(const char* name) { return QString::fromUtf8(name); }

ui::FormSetup inSitzung(ui::FormSetup setup, panels::Einbehalt& e) {
    return ui::inSitzung(std::move(setup), e.session(), e.database(), QStringLiteral("einbehalt"));
}

// A static inside the function is created on first use, so registering works even while other
// static objects are still being initialised.
panels::EinbehaltFormular& formularRef() {
    static panels::EinbehaltFormular f;
    return f;
}
}  // namespace

// Replaces whatever was registered before; an empty callable means that none is available.
void setEinbehaltFormular(panels::EinbehaltFormular formular) { formularRef() = std::move(formular); }
const panels::EinbehaltFormular& einbehaltFormular() { return formularRef(); }

namespace {
// The lambda asks when it is called, not when this static object is built, so a form registered
// later at start is still seen.
const hooks::Declaration kHooks("sales::forms", {{"einbehaltFormular", [] { return static_cast<bool>(einbehaltFormular()); }}});
}  // namespace

// The base class reads *einbehalt before the member takes over the pointer; the retention itself
// does not move in memory.
EinbehaltForm::EinbehaltForm(const ui::FormSetup& setup, std::unique_ptr<panels::Einbehalt> einbehalt, QWidget* parent)
    : StandardForm2(inSitzung(setup, *einbehalt), parent), einbehalt_(std::move(einbehalt)) {
    setObjectName(QStringLiteral("einbehalt"));
    setWindowTitle(QStringLiteral("Einbehalt"));
    titleLabel()->hide();
}

EinbehaltForm::EinbehaltForm(const ui::FormSetup& setup, std::unique_ptr<panels::Einbehalt> einbehalt, qint64 adtid, qint64 aufid,
                             QWidget* parent)
    : EinbehaltForm(setup, std::move(einbehalt), parent) {
    // Stays false on a refusal as well as on an exception, and only the latter shows a message
    // here. satz and zweck are then still null, so geoeffnet() has to be asked first.
    bool offen = false;
    try {
        offen = einbehalt_->oeffnen(adtid, aufid);
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("Einbehalt"));
    }
    if (!offen)
        return;
    const QString alias = n(panels::Einbehalt::kWerte);
    // Both boxes below bind to this same alias, the cursor holding the retention's values.
    setMainCursor(alias);
    auto* raster = new QGridLayout;
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Satz"), this), 0, 0);
    satz = new ui::BaseTextBox(this);
    satz->setObjectName(n(D::adt_nparam1));
    satz->setMaximumWidth(90);
    binder().bind(*satz, alias, n(D::adt_nparam1));
    auto* prozent = new QHBoxLayout;
    prozent->addWidget(satz);
    prozent->addWidget(new ui::BaseLabel(QStringLiteral("%"), this));
    prozent->addStretch(1);
    raster->addLayout(prozent, 0, 1);
    raster->addWidget(new ui::BaseLabel(QStringLiteral("Zweck"), this), 1, 0);
    zweck = new ui::BaseTextBox(this);
    zweck->setObjectName(n(D::adt_cprodukt));
    binder().bind(*zweck, alias, n(D::adt_cprodukt));
    raster->addWidget(zweck, 1, 1);
    raster->setColumnStretch(1, 1);
    raster->setRowStretch(2, 1);
    contentLayout()->addLayout(raster);
    resize(460, 170);
    // The result of init() decides, so the form can count as not opened even though the retention
    // was.
    geoeffnet_ = init();
}

EinbehaltForm::~EinbehaltForm() = default;

bool EinbehaltForm::beforeSave() {
    // The retention's OK writes its row; the standard save that follows finds nothing left.
    try {
        if (!einbehalt_->ok())
            return false;
    } catch (const std::exception& e) {
        frame::basemsgbox(frame::userErrorMessage(e), frame::IconStop, QStringLiteral("Einbehalt"));
        return false;
    }
    // Reached only after ok() agreed; a refusal or an exception leaves the flag untouched.
    lsaved = true;
    return true;
}

}  // namespace mivo::sales::forms
