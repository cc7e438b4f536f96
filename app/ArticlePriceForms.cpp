#include "app/ArticlePriceForms.h"

#include "articles/costing/forms/StaffelKalkulation.h"
#include "articles/forms/PreisSeitenRegistrierung.h"
#include "articles/forms/Staffelpreisblock.h"
#include "frame/dialogs/NichtVerfuegbar.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/Staffelpreise.h"
#include "sales/positions/forms/PositionSeite.h"
#include "ui/base/StandardForm2.h"

#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace mivo::app {

namespace {

// The blocks placed on the position forms' pages, by the editor they show.
QHash<const sales::PositionEdit*, QPointer<articles::Staffelpreisblock>>& positionsBloecke() {
    static QHash<const sales::PositionEdit*, QPointer<articles::Staffelpreisblock>> b;
    return b;
}

// Page "Staffelpreise" of the position form: the quantity-break block over the document's
// quantities and the position's tier prices and discounts.
class PositionStaffelSeite : public sales::forms::PositionSeite {
public:
    PositionStaffelSeite(sales::forms::PositionSeitenKontext& k, QWidget* parent) : PositionSeite(parent), kontext_(k) {
        setObjectName(QStringLiteral("staffelpreise"));
        auto* l = new QVBoxLayout(this);
        block = new articles::Staffelpreisblock(k.edit.session(), k.form.binder(), true, this);
        block->hide();
        aelter_ = new QLabel(this);
        aelter_->hide();
        l->addWidget(aelter_);
        l->addWidget(block);
        l->addStretch(1);
        positionsBloecke().insert(&k.edit, block);
    }
    ~PositionStaffelSeite() override { positionsBloecke().remove(&kontext_.edit); }
    void aktivieren(bool) override {
        // The older panel of the feature switch is not built: the page says so instead.
        const bool raster = sales::staffelseiteAktivieren(kontext_.edit) == sales::StaffelLayout::Raster;
        if (!raster && aelter_->text().isEmpty())
            aelter_->setText(frame::nichtVerfuegbarText("staffelpreistafel", QStringLiteral("Die ältere Staffelpreistafel ist nicht verfügbar.")));
        aelter_->setVisible(!raster);
        block->setVisible(raster);
    }
    void auffrischen() override {
        if (block->isVisible())
            block->refreshTotal();
    }
    articles::Staffelpreisblock* block = nullptr;

private:
    sales::forms::PositionSeitenKontext& kontext_;
    QLabel* aelter_ = nullptr;
};

}  // namespace

void registerArticlePriceForms() {
    articles::registerArtikelPreisSeiten();
    articles::costing::registerStaffelKalkulation();
    sales::forms::registerPositionSeite(QStringLiteral("staffelpreise"),
                                        [](sales::forms::PositionSeitenKontext& k, QWidget* parent) -> sales::forms::PositionSeite* {
                                            return new PositionStaffelSeite(k, parent);
                                        });
    sales::PositionDienste dienste = sales::positionDienste();
    dienste.staffelpreise = [](sales::PositionEdit& edit) {
        articles::Staffelpreisblock* block = positionsBloecke().value(&edit);
        if (!block)
            return;
        block->show();
        block->refreshTotal();
    };
    sales::setPositionDienste(std::move(dienste));
}

}  // namespace mivo::app
