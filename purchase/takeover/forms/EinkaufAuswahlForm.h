#pragma once

#include "purchase/takeover/Artikelbelege.h"

#include <QDialog>

#include <functional>
#include <optional>

namespace mivo::purchase::takeover::forms {

// `einkauf_auswahl` ("Einkauf"): which purchase document to make for an article and supplier
// of the supplier prices page: "Preisanfrage", "Bestellung", "Materialanfrage",
// "Materialanforderung". The choice makes the document with one position of the article and
// opens it.
class EinkaufAuswahlForm : public QDialog {
    Q_OBJECT
public:
    using BelegOeffnen = std::function<void(qint64 besid)>;
    EinkaufAuswahlForm(qint64 adrid, qint64 artid, ArtikelbelegDialoge dialoge, BelegOeffnen oeffnen, QWidget* parent = nullptr);

    // The choice by kind (1, 0, 11, 10): the document made, none when refused.
    std::optional<qint64> waehlen(int art);

private:
    qint64 adrid_ = 0, artid_ = 0;
    ArtikelbelegDialoge dialoge_;
    BelegOeffnen oeffnen_;
};

}  // namespace mivo::purchase::takeover::forms
