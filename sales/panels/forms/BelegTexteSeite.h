#pragma once

#include "sales/documents/forms/BelegPanels.h"
#include "sales/panels/forms/TextePanel.h"

namespace mivo::sales::panels::forms {

// The sales document form as host of the text blocks panel: its document `auftrag` in the
// form's session, the form's binder, read-only while the form or the document is.
class BelegTexteHost : public TexteHost {
public:
    explicit BelegTexteHost(sales::forms::BelegSeitenKontext& kontext) : kontext_(kontext) {}
    db::DataSession& session() override;
    ui::Binder& binder() override;
    bool lesend() const override;

private:
    sales::forms::BelegSeitenKontext& kontext_;
};

// The page "Texte" of the sales document form: the panel with `ctyp` "auftrag".
class BelegTexteSeite : public sales::forms::BelegSeite {
    Q_OBJECT
public:
    BelegTexteSeite(sales::forms::BelegSeitenKontext& kontext, QWidget* parent = nullptr);
    void aktivieren(bool erstes) override;
    void auffrischen() override;
    TextePanel* panel() const { return panel_; }

private:
    BelegTexteHost host_;
    TextePanel* panel_ = nullptr;
};

}  // namespace mivo::sales::panels::forms
