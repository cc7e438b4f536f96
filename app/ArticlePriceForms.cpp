#include "app/ArticlePriceForms.h"

#include "articles/KalkRefresh.h"
#include "articles/forms/ArtikelForm.h"
#include "articles/forms/ArtikelNeuKalk.h"
#include "articles/forms/ArtikelSeiten.h"
#include "articles/forms/ArtikelSeitenrahmen.h"
#include "articles/forms/LieferantenSeite.h"
#include "articles/forms/Staffelpreisblock.h"
#include "articles/forms/StaffelpreiseSeite.h"
#include "articles/forms/VkPreiseSeite.h"
#include "articles/costing/forms/KalkulationSeite.h"
#include "frame/dialogs/MessageService.h"
#include "platform/db/Cursor.h"
#include "schema/Fields.h"
#include "sales/positions/editor/PositionDienste.h"
#include "sales/positions/editor/PositionEdit.h"
#include "sales/positions/editor/Staffelpreise.h"
#include "sales/positions/forms/PositionSeite.h"
#include "ui/base/StandardForm2.h"

#include <QHash>
#include <QPointer>
#include <QVBoxLayout>

namespace mivo::app {

namespace {

using articles::ArtikelSeitenKontext;
using db::Decimal;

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
        l->addWidget(block);
        l->addStretch(1);
        positionsBloecke().insert(&k.edit, block);
    }
    ~PositionStaffelSeite() override { positionsBloecke().remove(&kontext_.edit); }
    void aktivieren(bool) override { sales::staffelseiteAktivieren(kontext_.edit); }
    void auffrischen() override {
        if (block->isVisible())
            block->refreshTotal();
    }
    articles::Staffelpreisblock* block = nullptr;

private:
    sales::forms::PositionSeitenKontext& kontext_;
};

// `NeuKalk` through the form's costing page (built now when it is not yet); a laser part is
// priced by its sheet-part costing without the page.
std::optional<Decimal> neuKalk(ArtikelSeitenKontext& k, const Decimal& menge, int staffel) {
    auto* form = qobject_cast<articles::ArtikelForm*>(&k.form);
    articles::costing::KalkulationSeite* seite = nullptr;
    if (form && form->seiten)
        if (auto* c = qobject_cast<articles::ContainerSeite*>(form->seiten->aufbauen(QStringLiteral("Kalkulation"))))
            seite = dynamic_cast<articles::costing::KalkulationSeite*>(c->container());
    if (seite)
        return seite->kalkulation().neukalk(menge, staffel, true);
    const db::Cursor* a = k.artikel(false);
    const int art = a ? a->value(QString::fromUtf8(fields::artikel::art_nfert)).toInt() : 0;
    if (art == 3 || art == 5) {
        articles::KostenKalkulation ohneSeite(k.form.session(), k.artnid);
        return ohneSeite.neukalk(menge, staffel, true);
    }
    frame::basemsgbox(QStringLiteral("Dieser Artikel hat keine Kalkulation, aus der die Staffelpreise berechnet werden können."),
                      frame::ButtonsOk | frame::IconExclamation);
    return std::nullopt;
}

}  // namespace

void registerArticlePriceForms() {
    articles::registerArtikelSeite(QStringLiteral("lieferanten"), [](ArtikelSeitenKontext& k, QWidget* parent) {
        return new articles::LieferantenSeite(k, parent);
    });
    articles::registerArtikelSeite(QStringLiteral("staffelpreise"), [](ArtikelSeitenKontext& k, QWidget* parent) {
        return new articles::StaffelpreiseSeite(k, parent);
    });
    articles::registerArtikelSeite(QStringLiteral("VK-Preise"), [](ArtikelSeitenKontext& k, QWidget* parent) {
        return new articles::VkPreiseSeite(k, parent);
    });
    articles::artikelPreisDienste().neuKalk = neuKalk;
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
